// What the notification test programs share: a visible, active main form whose ready event runs
// the body, the events recorded since a mark, controls made as an application makes them, and
// messages sent to the form as a control would send them. Stand-in windows carry the class names
// of the library's own controls and of its sibling modules.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "harness/harness.h"

namespace notif {

using vt::T;

using Handler = std::function<void(const vt::Event &, int32_t &value, int32_t &cancel)>;

inline HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }

inline HWND child(HWND parent, const char *kind, int id, int x, int y, int width, int height, DWORD style = 0,
                  const char *text = "")
{
    return CreateWindowExA(0, kind, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// The handler of the running test, besides recording; set by in_main_form.
inline Handler g_handler;

// Runs a body in the ready event of a visible, active main form, with a handler for its events.
inline void in_main_form(const std::function<void(HWND)> &body, Handler handler = {}, const char *letters = "")
{
    vt::Run run;
    bool done = false;
    g_handler = std::move(handler);
    run.start = [&] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 80, 30, T(letters)); };
    run.on_event = [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (g_handler)
            g_handler(event, value, cancel);
        if (event.form == "MAIN" && event.code == VNE_READY && !done) {
            done = true;
            const HWND main = form_window("MAIN");
            SetForegroundWindow(main);
            body(main);
            if (IsWindow(main))
                VN_UNLOADFORM(T("main"));
        }
    };
    vt::run(run);
    g_handler = {};
}

// The events with these codes since `from`, in order.
inline std::vector<vt::Event> events_of(std::initializer_list<int32_t> codes, size_t from = 0)
{
    std::vector<vt::Event> found;
    for (size_t i = from; i < vt::events().size(); ++i)
        for (int32_t code : codes)
            if (vt::events()[i].code == code)
                found.push_back(vt::events()[i]);
    return found;
}

inline bool same(const vt::Event &event, int32_t cid, int32_t code, int32_t value)
{
    return event.form == "MAIN" && event.cid == cid && event.code == code && event.value == value;
}

// Waits for an event of this code and control since `from`; the first such event.
inline const vt::Event *wait_for(int32_t code, int32_t cid, size_t from)
{
    const vt::Event *found = nullptr;
    vt::wait_until([&] {
        for (size_t i = from; i < vt::events().size() && !found; ++i)
            if (vt::events()[i].code == code && vt::events()[i].cid == cid)
                found = &vt::events()[i];
        return found != nullptr;
    });
    return found;
}

inline POINT centre(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// A notification as a control would send it to the form; the form's answer.
template <class Record> LRESULT notify(HWND form, HWND from, UINT code, Record &record)
{
    auto &header = reinterpret_cast<NMHDR &>(record);
    header.hwndFrom = from;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    header.code = code;
    return SendMessageA(form, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&record));
}

inline LRESULT command(HWND form, HWND control, int id, int code)
{
    return SendMessageA(form, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// Stand-ins for the library's own classes and those of its sibling modules: only the class name
// matters to the translation. They answer the list-box queries and record the private messages.
struct StandIn {
    std::vector<std::pair<UINT, LPARAM>> messages;
};
inline StandIn g_stand_in;

inline LRESULT CALLBACK stand_in_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case LB_GETCURSEL: return 4;
    case LB_GETCARETINDEX: return 7;
    case 1126:
    case 1128: g_stand_in.messages.emplace_back(message, lparam); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

inline void register_stand_in(const char *name)
{
    WNDCLASSA kind{};
    kind.lpfnWndProc = stand_in_proc;
    kind.hInstance = GetModuleHandleA(nullptr);
    kind.lpszClassName = name;
    RegisterClassA(&kind);
}

inline int32_t value_of(const void *pointer) { return static_cast<int32_t>(reinterpret_cast<INT_PTR>(pointer)); }

// A report-style list view of two columns (100 and 80 wide) and three items with a sub-item each.
inline HWND report_list(HWND main, int id, DWORD style = 0)
{
    const HWND list = child(main, WC_LISTVIEWA, id, 10, 10, 300, 150, LVS_REPORT | WS_BORDER | style);
    const int widths[] = {100, 80};
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNA info{};
        info.mask = LVCF_WIDTH | LVCF_TEXT;
        info.cx = widths[column];
        info.pszText = const_cast<char *>(column ? "Second" : "First");
        SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&info));
    }
    for (int row = 0; row < 3; ++row) {
        const std::string text = "item " + std::to_string(row);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char *>(text.c_str());
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char *>("sub");
        SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
    return list;
}

inline RECT item_bounds(HWND list, int item)
{
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&bounds));
    return bounds;
}

inline HTREEITEM add_tree_item(HWND tree, HTREEITEM parent, const char *text)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char *>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// A toolbar with text buttons of these command IDs; the first `drop_downs` have an arrow.
inline HWND toolbar(HWND main, int id, std::initializer_list<int> commands, int y, size_t drop_downs = 0)
{
    const HWND bar = CreateWindowExA(
        0, TOOLBARCLASSNAMEA, "",
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NOPARENTALIGN, 10, y, 400, 30, main,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(bar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SendMessageA(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    std::vector<TBBUTTON> buttons;
    std::vector<std::string> texts;
    for (int command : commands)
        texts.push_back("Button " + std::to_string(command));
    for (size_t i = 0; i < texts.size(); ++i) {
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = *(commands.begin() + i);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = static_cast<BYTE>(BTNS_BUTTON | BTNS_AUTOSIZE | (i < drop_downs ? BTNS_DROPDOWN : 0));
        button.iString = reinterpret_cast<INT_PTR>(texts[i].c_str());
        buttons.push_back(button);
    }
    SendMessageA(bar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    return bar;
}

inline POINT button_centre(HWND bar, int index)
{
    RECT bounds{};
    SendMessageA(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&bounds));
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

} // namespace notif
