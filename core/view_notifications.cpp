// List views and tree views: what their notifications ask becomes events, and a cancel refuses
// it. Edited labels are stored here, and a drag's start registers its item with the item drag.
// A handler may destroy the control that raised its event, so the control is checked again
// before it is used after an event.
#include "core/view_notifications.h"

#include <commctrl.h>

#include <cstdint>

#include "controls/item_drag.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kMostColumns = 1000;

bool g_right_drag = false; // event 106 of a right-button drag runs

// Registers the dragged item, lets event 106 start a drag, and forgets what it did not take.
Outcome begin_drag(Notice &notice, int32_t item, POINT at, int32_t kind)
{
    const bool right = notice.header->code == LVN_BEGINRDRAG || notice.header->code == TVN_BEGINRDRAGA;
    notice.result = 0;
    SETDRAGSOURCE(notice.form, notice.cid, notice.control, item, at.x, at.y, kind);
    {
        FlagScope running(g_right_drag, right);
        raise(notice, VNE_DRAG_QUERY, item);
    }
    clear_drag_source();
    return Outcome::handled;
}

// The edited label is stored here, and only its text: the control may hand over the item's state
// and data as well. An edit given up has no text and leaves the label. `text` names the item.
template <class Item> Outcome store_label(Notice &notice, const Item &edited, Item text, UINT text_flag, UINT set_item)
{
    if ((edited.mask & text_flag) && edited.pszText) {
        text.mask = text_flag;
        text.pszText = edited.pszText;
        SendMessageA(notice.control, set_item, 0, reinterpret_cast<LPARAM>(&text));
    }
    notice.result = 0;
    return Outcome::handled;
}

// List views

Outcome list_begin_label_edit(Notice &notice)
{
    return answer_cancel(notice, raise(notice, VNE_BEGIN_LABEL_EDIT, as<NMLVDISPINFOA>(notice).item.iItem));
}

Outcome list_end_label_edit(Notice &notice)
{
    const LVITEMA &edited = as<NMLVDISPINFOA>(notice).item;
    LVITEMA text{};
    text.iItem = edited.iItem;
    text.iSubItem = edited.iSubItem;
    return store_label(notice, edited, text, LVIF_TEXT, LVM_SETITEMA);
}

Outcome list_column_click(Notice &notice)
{
    raise(notice, VNE_CHANGE, as<NMLISTVIEW>(notice).iSubItem);
    notice.result = 0;
    return Outcome::handled;
}

Outcome list_item_changing(Notice &notice)
{
    const auto &change = as<NMLISTVIEW>(notice);
    if (!(change.uChanged & LVIF_STATE) || !((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
        return Outcome::unhandled;
    const bool selecting = change.uNewState & LVIS_SELECTED;
    const Raised raised = raise(notice, selecting ? VNE_SEL_CHANGING : VNE_SEL_CHANGED, change.iItem);
    notice.result = selecting && raised.cancel ? 1 : 0;
    return Outcome::handled;
}

VNLVCLICK click_record(HWND list, POINT at, int32_t item)
{
    VNLVCLICK record{at.x, at.y, 0, 0, 0, item};
    int32_t left = 0;
    for (int32_t column = 0; column < kMostColumns; ++column) {
        const auto width = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        if (left + width > at.x) {
            RECT bounds{LVIR_BOUNDS, 0, 0, 0};
            const bool has_item =
                item >= 0 && SendMessageA(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&bounds));
            record.column_x = at.x - left;
            record.item_y = has_item ? at.y - bounds.top : 0;
            record.column = column;
            return record;
        }
        left += width;
    }
    return {0, 0, 0, 0, 0, item}; // right of the last column
}

Outcome list_click(Notice &notice)
{
    const bool twice = notice.header->code == NM_DBLCLK;
    const POINT at = as<NMITEMACTIVATE>(notice).ptAction;
    LVHITTESTINFO hit{};
    hit.pt = at;
    const auto item =
        static_cast<int32_t>(SendMessageA(notice.control, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    notice.result = 0;
    raise(notice, twice ? VNE_DBLCLICK : VNE_CLICK, item);
    if (!IsWindow(notice.control))
        return Outcome::handled;
    VNLVCLICK record = click_record(notice.control, at, item);
    raise(notice, twice ? VNE_LV_DBLCLICK : VNE_LV_CLICK, as_value(&record));
    return Outcome::handled;
}

Outcome list_begin_drag(Notice &notice)
{
    const int32_t item = as<NMLISTVIEW>(notice).iItem;
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(notice.control, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
    UpdateWindow(notice.control);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(notice.control, &cursor);
    return begin_drag(notice, item, cursor, 2);
}

// Tree views

Outcome tree_begin_label_edit(Notice &notice)
{
    return answer_cancel(notice, raise(notice, VNE_BEGIN_LABEL_EDIT, as_value(as<NMTVDISPINFOA>(notice).item.hItem)));
}

Outcome tree_end_label_edit(Notice &notice)
{
    const TVITEMA &edited = as<NMTVDISPINFOA>(notice).item;
    TVITEMA text{};
    text.hItem = edited.hItem;
    return store_label(notice, edited, text, TVIF_TEXT, TVM_SETITEMA);
}

Outcome tree_expanding(Notice &notice)
{
    const auto &change = as<NMTREEVIEWA>(notice);
    notice.result = 0;
    int32_t event = 0;
    if (change.action == TVE_COLLAPSE || change.action == (TVE_COLLAPSE | TVE_COLLAPSERESET))
        event = VNE_TV_COLLAPSING;
    else if (change.action == TVE_EXPAND)
        event = VNE_TV_EXPANDING;
    else
        return Outcome::handled;
    return answer_cancel(notice, raise(notice, event, as_value(change.itemNew.hItem)));
}

Outcome tree_selection_changing(Notice &notice)
{
    const auto &change = as<NMTREEVIEWA>(notice);
    // The old item is read before the event: the handler may change the tree.
    const int32_t old_item = as_value(change.itemOld.hItem);
    const Raised raised = raise(notice, VNE_SEL_CHANGING, as_value(change.itemNew.hItem));
    if (!raised.cancel)
        raise(notice, VNE_SEL_CHANGED, old_item);
    return answer_cancel(notice, raised);
}

Outcome tree_begin_drag(Notice &notice)
{
    const auto &drag = as<NMTREEVIEWA>(notice);
    return begin_drag(notice, as_value(drag.itemNew.hItem), drag.ptDrag, 1);
}

constexpr NotifyRow kViewRows[] = {
    {"SYSLISTVIEW32", LVN_BEGINLABELEDITA, list_begin_label_edit},
    {"SYSLISTVIEW32", LVN_COLUMNCLICK, list_column_click},
    {"SYSLISTVIEW32", LVN_ENDLABELEDITA, list_end_label_edit},
    {"SYSLISTVIEW32", LVN_ITEMCHANGING, list_item_changing},
    {"SYSLISTVIEW32", NM_CLICK, list_click},
    {"SYSLISTVIEW32", NM_DBLCLK, list_click},
    {"SYSLISTVIEW32", LVN_BEGINDRAG, list_begin_drag},
    {"SYSLISTVIEW32", LVN_BEGINRDRAG, list_begin_drag},
    {"SYSTREEVIEW32", TVN_BEGINLABELEDITA, tree_begin_label_edit},
    {"SYSTREEVIEW32", TVN_ENDLABELEDITA, tree_end_label_edit},
    {"SYSTREEVIEW32", TVN_ITEMEXPANDINGA, tree_expanding},
    {"SYSTREEVIEW32", TVN_SELCHANGINGA, tree_selection_changing},
    {"SYSTREEVIEW32", TVN_BEGINDRAGA, tree_begin_drag},
    {"SYSTREEVIEW32", TVN_BEGINRDRAGA, tree_begin_drag},
};

} // namespace

Outcome view_notification(Notice &notice, std::string_view class_name)
{
    return carry_out(kViewRows, class_name, notice);
}

bool right_drag_running() noexcept { return g_right_drag; }

} // namespace vn
