// Drag-list boxes: a press starts a drag once event 106 allows it, the insert mark follows the
// mouse, and the drop moves the dragged item, with its data, to where it was dropped before event
// 109 reports it.
#include "controls/drag_list.h"

#include <commctrl.h>

#include <string>

#include "controls/control_lists.h"
#include "controls/list_operations.h"
#include "core/dispatch.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "vorna.h"

namespace vn {
namespace {

// Where the current drag began.
struct DragList {
    int32_t item = -1;
    bool dragging = false;
};

DragList g_list;

void select_item(HWND list, int32_t item)
{
    if (item >= 0 && item < SendMessageA(list, LB_GETCOUNT, 0, 0))
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

// Moves item from to the index at, with its text (or, for an owner-drawn list without texts, its
// value) and its item data; the index where it ended up.
int32_t move_item(HWND list, int32_t from, int32_t at)
{
    const auto style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE));
    const bool values = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
    const LRESULT data = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(from), 0);
    LRESULT inserted = LB_ERR;
    if (values) {
        inserted = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(at), data);
    } else {
        const std::string text = list_item_text(list, from);
        inserted = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str()));
        if (inserted >= 0)
            SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(inserted), data);
    }
    if (inserted == LB_ERR || inserted == LB_ERRSPACE)
        return from;
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(at < from ? from + 1 : from), 0);
    return at < from ? at : at - 1;
}

LRESULT ONDRAGLISTMSG(HWND form, WPARAM, const DRAGLISTINFO *info)
{
    if (!info)
        return 0;
    const HWND list = info->hWnd;
    // Only a press or a move scrolls the list; the drop reads the item where the mouse is.
    const int32_t item = LBItemFromPt(list, info->ptCursor, info->uNotification != DL_DROPPED);
    const HWND parent = GetParent(list);
    std::string form_name = FORMNAMEBYHANDLE(form);
    if (form_name.empty())
        form_name = FORMNAMEBYHANDLE(OWNERFORMOF(list));
    const int32_t id = GetDlgCtrlID(list);
    int32_t value = item, cancel = 0;
    switch (info->uNotification) {
    case DL_BEGINDRAG:
        raise_event(form_name, id, VNE_DRAG_QUERY, value, cancel);
        if (cancel || !IsWindow(list))
            return 0;
        g_list = {item, true};
        DrawInsert(parent, list, item);
        return 1;
    case DL_DRAGGING:
        if (item < 0) {
            DrawInsert(parent, list, -1);
            return DL_STOPCURSOR;
        }
        DrawInsert(parent, list, item);
        select_item(list, item);
        return item == g_list.item ? DL_MOVECURSOR : DL_COPYCURSOR;
    case DL_DROPPED: {
        DrawInsert(parent, list, -1);
        int32_t dropped = item;
        if (dropped < 0) {
            dropped = g_list.item;
            select_item(list, dropped);
        } else if (g_list.dragging) {
            // The moved item is selected where it ended up.
            const bool moves = dropped != g_list.item && g_list.item >= 0;
            select_item(list, moves ? move_item(list, g_list.item, dropped) : dropped);
        }
        g_list.dragging = false;
        value = dropped;
        raise_event(form_name, id, VNE_DROP, value, cancel);
        return 1;
    }
    case DL_CANCELDRAG:
        DrawInsert(parent, list, -1);
        select_item(list, g_list.item);
        g_list.dragging = false;
        return 0;
    default: return 0;
    }
}

} // namespace

LRESULT on_drag_list_message(HWND form, WPARAM wparam, LPARAM lparam)
{
    return ONDRAGLISTMSG(form, wparam, reinterpret_cast<const DRAGLISTINFO *>(lparam));
}

void drag_list_reset() noexcept { g_list = {}; }

} // namespace vn
