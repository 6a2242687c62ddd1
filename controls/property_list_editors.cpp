// The editors of a property list and the procedure they run under: it reports to the list, and
// the list turns the reports into events.
#include "controls/property_list_editors.h"

#include <cstdint>

#include "core/edge.h"
#include "core/properties.h"

namespace vn {
namespace {

constexpr int kEditorIdBase = 101;

int32_t current_index(HWND list) noexcept
{
    const UINT ask =
        (GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? LB_GETCARETINDEX : LB_GETCURSEL;
    return static_cast<int32_t>(SendMessageA(list, ask, 0, 0));
}

// An editor reports to its list: wParam the editor, lParam the item.
void report(HWND editor, UINT message, int32_t item)
{
    SendMessageA(GetParent(editor), message, reinterpret_cast<WPARAM>(editor), item);
}

int32_t stored_item(HWND editor) noexcept
{
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(get_property(editor, Property::Proplist1)));
}
void store_item(HWND editor, int32_t item) noexcept
{
    set_property(editor, Property::Proplist1, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(item)));
}

LRESULT CALLBACK PLEDITORPROC(HWND editor, UINT message, WPARAM wparam, LPARAM lparam)
{
    const auto previous = reinterpret_cast<WNDPROC>(get_property(editor, Property::ControlItem4));
    if (!previous)
        return DefWindowProcA(editor, message, wparam, lparam);
    return guarded(LRESULT{0}, [&]() -> LRESULT {
        const HWND list = GetParent(editor);
        switch (message) {
        case WM_SETFOCUS:
            store_item(editor, current_index(list));
            report(editor, kEditorFocus, stored_item(editor));
            break;
        case WM_KILLFOCUS:
            report(editor, kEditorBlur, stored_item(editor));
            store_item(editor, -1);
            break;
        case WM_SHOWWINDOW:
            if (lparam != 0)
                break;
            if (wparam) {
                store_item(editor, current_index(list));
                report(editor, kEditorShown, stored_item(editor));
            } else {
                report(editor, kEditorHidden, stored_item(editor));
                store_item(editor, -1);
            }
            break;
        case WM_KEYUP:
            if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
                report(editor, wparam == VK_RETURN ? kEditorEnter : kEditorEscape, stored_item(editor));
                if (IsWindow(list))
                    SetFocus(list);
            }
            break;
        case WM_DESTROY:
            remove_property(editor, Property::ControlItem4);
            remove_property(editor, Property::Proplist1);
            SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            break;
        default: break;
        }
        // A handler of the event may have destroyed the list and this editor with it.
        if (!IsWindow(editor))
            return 0;
        return CallWindowProcA(previous, editor, message, wparam, lparam);
    });
}

HWND make_editor(HWND list, const char *kind, DWORD style, DWORD ex_style, const char *caption, int id)
{
    const HWND editor =
        CreateWindowExA(ex_style, kind, caption, WS_CHILD | style, 0, 0, 64, 20, list,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!editor)
        return nullptr;
    const auto previous = GetWindowLongPtrA(editor, GWLP_WNDPROC);
    set_property(editor, Property::ControlItem4, reinterpret_cast<HANDLE>(previous));
    store_item(editor, -1);
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PLEDITORPROC));
    return editor;
}

} // namespace

std::array<HWND, kPropertyEditors> make_property_editors(HWND list)
{
    return {
        make_editor(list, "EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "", kEditorIdBase),
        make_editor(list, "EDIT", ES_AUTOHSCROLL | ES_NUMBER, WS_EX_CLIENTEDGE, "", kEditorIdBase + 1),
        make_editor(list, "COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, "",
                    kEditorIdBase + 2),
        make_editor(list, "BUTTON", BS_PUSHBUTTON, 0, "...", kEditorIdBase + 3),
    };
}

} // namespace vn
