// Form and control state: values kept with forms and controls, focus, enabling, timers, window
// operations, queries, hooks and switches.
#include <doctest/doctest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "harness/harness.h"

#include <commctrl.h>

using vt::form_window;
using vt::S;
using vt::T;

namespace {

void form(const char *name, const char *parent, const char *letters, float x = 0, float y = 0, float width = 30,
          float height = 10)
{
    VN_FORM(T(name), T(parent), T(name), x, y, width, height, T(letters));
}

// Runs a body inside the ready event of a visible main form, as an application's handler would.
void in_main_form(const std::function<void()> &body, const vt::Handler &on_event = {}, const char *letters = "")
{
    vt::Run run;
    run.start = [&] { form("main", "", letters, 2, 2, 40, 15); };
    run.on_event = on_event;
    vt::in_ready_form(run, body);
}

HWND child(HWND parent, const char *class_name, int id, DWORD style = WS_VISIBLE, int x = 10, int y = 10,
           int width = 80, int height = 24)
{
    return CreateWindowExA(0, class_name, "", WS_CHILD | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// A control that answers the user and private value messages as a subclassed or custom control
// would, and records every message from 1024 up that reaches it.
std::map<int, int> g_values; // (message base - 32868) * 100 + n -> value
std::vector<UINT> g_seen;

LRESULT CALLBACK value_control(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message >= WM_USER)
        g_seen.push_back(message);
    switch (message) {
    case 32868: return g_values[static_cast<int>(wparam)];
    case 32869: g_values[static_cast<int>(wparam)] = static_cast<int>(lparam); return 1;
    case 32870: return g_values[100 + static_cast<int>(wparam)];
    case 32871: g_values[100 + static_cast<int>(wparam)] = static_cast<int>(lparam); return 1;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_value_class()
{
    WNDCLASSA info{};
    info.lpfnWndProc = value_control;
    info.hInstance = GetModuleHandleA(nullptr);
    info.lpszClassName = "TestValueControl";
    RegisterClassA(&info);
}

int32_t as_value(const void *pointer) { return static_cast<int32_t>(reinterpret_cast<INT_PTR>(pointer)); }

} // namespace

TEST_CASE("user values and saved menus live in the form's long slots and go with the form")
{
    vt::in_start([] {
        form("one", "", "");
        VN_SETUSERDATA(T("one"), 1, 11);
        VN_SETUSERDATA(T("one"), 75, 75);
        VN_SETUSERDATA(T("One "), 2, -2); // names are compared trimmed and upper-cased
        for (int n : {0, 76, -1})
            VN_SETUSERDATA(T("one"), n, 999);
        CHECK(VN_GETUSERDATA(T("one"), 1) == 11);
        CHECK(VN_GETUSERDATA(T("ONE"), 2) == -2);
        CHECK(VN_GETUSERDATA(T("one"), 75) == 75);
        CHECK(VN_GETUSERDATA(T("one"), 76) == 0);
        CHECK(VN_GETUSERDATA(T("one"), 0) == 0);
        CHECK(VN_GETUSERDATA(T("nobody"), 1) == 0);

        // Menus 0..25 lie below the user values: menu 25 and user value 1 are different slots.
        const HMENU menu = CreateMenu();
        VN_SAVEMENU(T("one"), 25, menu);
        VN_SAVEMENU(T("one"), 0, reinterpret_cast<HMENU>(0x1234));
        VN_SAVEMENU(T("one"), 26, reinterpret_cast<HMENU>(0x5678));
        VN_SAVEMENU(T("one"), -1, reinterpret_cast<HMENU>(0x5678));
        CHECK(VN_GETMENU(T("one"), 25) == menu);
        CHECK(VN_GETMENU(T("one"), 0) == reinterpret_cast<HMENU>(0x1234));
        CHECK(VN_GETMENU(T("one"), 26) == nullptr);
        CHECK(VN_GETMENU(T("one"), 1) == nullptr);
        CHECK(VN_GETUSERDATA(T("one"), 1) == 11);
        DestroyMenu(menu);

        // A released slot starts from zeros for the next form that takes it.
        DestroyWindow(form_window("ONE"));
        form("two", "", "");
        CHECK(VN_GETUSERDATA(T("two"), 1) == 0);
        CHECK(VN_GETUSERDATA(T("two"), 75) == 0);
        CHECK(VN_GETMENU(T("two"), 0) == nullptr);
        DestroyWindow(form_window("TWO"));
    });
    // Outside a run there are no forms.
    VN_SETUSERDATA(T("two"), 1, 5);
    CHECK(VN_GETUSERDATA(T("two"), 1) == 0);
    CHECK(VN_GETMENU(T("two"), 0) == nullptr);
}

TEST_CASE("'{ME}' names the form whose event is being handled")
{
    int32_t seen = 0;
    in_main_form([&] {
        VN_SETUSERDATA(T("{ME}"), 3, 33);
        seen = VN_GETUSERDATA(T("main"), 3);
    });
    CHECK(seen == 33);
}

TEST_CASE("values of controls: the window's own, the user values and a custom control's private values")
{
    register_value_class();
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND control = child(main, "TestValueControl", 101);
        const HWND label = child(main, "STATIC", 102);

        VN_SETCTRLUSERDATA(T("main"), 102, 4711);
        VN_SETCTRLUSERDATA(T("main"), 0, -9);
        CHECK(GetWindowLongA(label, GWL_USERDATA) == 4711);
        CHECK(VN_GETCTRLUSERDATA(T("main"), 102) == 4711);
        CHECK(VN_GETCTRLUSERDATA(T("main"), 0) == -9);
        CHECK(VN_GETCTRLUSERDATA(T("main"), 999) == 0);

        g_values.clear();
        g_seen.clear();
        VN_SETCTRLPDATA(T("main"), 101, 3, 303);
        VN_SETCUSTCTRLPDATA(T("main"), 101, 2, 202);
        CHECK(g_values[103] == 303);
        CHECK(g_values[2] == 202);
        CHECK(VN_GETCTRLPDATA(T("main"), 101, 3) == 303);
        CHECK(VN_GETCUSTCTRLPDATA(T("main"), 101, 2) == 202);
        CHECK(g_seen == std::vector<UINT>{32871, 32869, 32870, 32868});

        // The current control of VN_STARTCC stands in for an empty form name.
        VN_STARTCC(T("main"), 101);
        VN_SETCTRLPDATA(T(""), 101, 4, 404);
        VN_ENDCC();
        CHECK(g_values[104] == 404);

        // ID 0 never addresses the form, and nothing reaches a control that is not there.
        g_seen.clear();
        VN_SETCTRLPDATA(T("main"), 0, 1, 1);
        VN_SETCUSTCTRLPDATA(T("main"), 0, 1, 1);
        CHECK(VN_GETCTRLPDATA(T("main"), 0, 1) == 0);
        CHECK(VN_GETCUSTCTRLPDATA(T("nobody"), 101, 2) == 0);
        CHECK(g_seen.empty());
        DestroyWindow(control);

        // A control the library subclassed keeps seven user values of its own.
        const HWND edit = child(main, "EDIT", 103);
        VN_SUBCLASSEX(edit, 0);
        VN_SETCTRLPDATA(T("main"), 103, 7, 77);
        VN_SETCTRLPDATA(T("main"), 103, 1, -1);
        VN_SETCTRLPDATA(T("main"), 103, 8, 88);
        CHECK(VN_GETCTRLPDATA(T("main"), 103, 7) == 77);
        CHECK(VN_GETCTRLPDATA(T("main"), 103, 1) == -1);
        CHECK(VN_GETCTRLPDATA(T("main"), 103, 8) == 0);

        CHECK(VN_COPYSL(as_value(main)) == as_value(main));
        CHECK(VN_COPYLS(-2.75f) == -2.75f);
    });
}

TEST_CASE("focus: set by ID through the dialog manager, moved by tab stops, and read back")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND first = child(main, "EDIT", 101, WS_VISIBLE | WS_TABSTOP, 10, 10);
        const HWND second = child(main, "EDIT", 102, WS_VISIBLE | WS_TABSTOP, 10, 40);
        VN_SETFOCUS(T("main"), 102);
        CHECK(GetFocus() != second); // posted: the dialog manager moves it
        CHECK(vt::wait_until([&] { return GetFocus() == second; }));
        CHECK(VN_GETFOCUSID() == 102);
        CHECK(VN_GETFOCUSHANDLE() == second);
        CHECK(S(VN_GETFOCUSFORM()) == "MAIN");

        VN_SETNEXTTAB(T("main"));
        CHECK(vt::wait_until([&] { return GetFocus() == first; }));
        VN_SETPREVTAB(T("main"));
        CHECK(vt::wait_until([&] { return GetFocus() == second; }));

        // A form without controls keeps the focus itself, and a form has no control ID.
        form("empty", "", "", 30, 2, 10, 4);
        const HWND empty = form_window("EMPTY");
        VN_SETFOCUS(T("empty"), 0);
        CHECK(GetFocus() == empty);
        CHECK(VN_GETFOCUSID() == 0);
        CHECK(S(VN_GETFOCUSFORM()) == "EMPTY");

        VN_SETFOCUS(T("main"), 999);
        VN_SETFOCUS(T("nobody"), 101);
        vt::settle();
        CHECK(GetFocus() == empty);
        DestroyWindow(empty);
        SetFocus(nullptr);
        CHECK(VN_GETFOCUSID() == 0);
        CHECK(S(VN_GETFOCUSFORM()).empty());
    });
}

TEST_CASE("enabling forms, controls and toolbar buttons")
{
    register_value_class();
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND edit = child(main, "EDIT", 101);
        const HWND unnamed = child(main, "STATIC", 0);
        VN_DISABLE(T("main"));
        CHECK_FALSE(IsWindowEnabled(main));
        VN_ENABLE(T("main"));
        CHECK(IsWindowEnabled(main));
        VN_DISABLEC(T("main"), 101);
        CHECK_FALSE(IsWindowEnabled(edit));
        VN_ENABLEC(T("main"), 101);
        CHECK(IsWindowEnabled(edit));
        VN_DISABLEC(T("main"), 0); // needs a control: a child without an ID is not one
        CHECK(IsWindowEnabled(unnamed));
        CHECK(IsWindowEnabled(main));

        const HWND toolbar = child(main, TOOLBARCLASSNAMEA, 300, WS_VISIBLE | CCS_NORESIZE, 0, 60, 200, 30);
        SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        TBBUTTON buttons[2] = {};
        for (int i = 0; i < 2; ++i) {
            buttons[i].iBitmap = I_IMAGENONE;
            buttons[i].idCommand = 11 + i;
            buttons[i].fsState = TBSTATE_ENABLED;
            buttons[i].fsStyle = i == 0 ? BTNS_CHECK : BTNS_BUTTON;
        }
        SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
        auto state = [&](UINT query, int command) { return SendMessageA(toolbar, query, command, 0) != 0; };

        VN_DISABLETB(T("main"), 300, 11);
        CHECK_FALSE(state(TB_ISBUTTONENABLED, 11));
        CHECK(state(TB_ISBUTTONENABLED, 12));
        VN_ENABLETB(T("main"), 300, 11);
        CHECK(state(TB_ISBUTTONENABLED, 11));
        VN_SETCHECKTB(T("main"), 300, 11, 5);
        CHECK(state(TB_ISBUTTONCHECKED, 11));
        VN_SETCHECKTB(T("main"), 300, 11, 0);
        CHECK_FALSE(state(TB_ISBUTTONCHECKED, 11));
        VN_HIDETB(T("main"), 300, 12);
        CHECK(state(TB_ISBUTTONHIDDEN, 12));
        VN_SHOWTB(T("main"), 300, 12);
        CHECK_FALSE(state(TB_ISBUTTONHIDDEN, 12));

        // Only toolbars, and only buttons with a command ID.
        const HWND other = child(main, "TestValueControl", 301);
        g_seen.clear();
        VN_DISABLETB(T("main"), 301, 11);
        VN_HIDETB(T("main"), 301, 11);
        CHECK(g_seen.empty());
        VN_DISABLETB(T("main"), 300, 0);
        CHECK(state(TB_ISBUTTONENABLED, 11));
        DestroyWindow(other);
    });
}

TEST_CASE("form timers: event 7 with the timer's ID until it is stopped")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        auto ticks = [](int id) {
            int n = 0;
            for (const auto &event : vt::events())
                n += event.code == VNE_TIMER && event.form == "MAIN" && event.cid == id;
            return n;
        };
        VN_STARTTIMER(T("main"), 5, 0.02f);
        VN_STARTTIMER(T("main"), -3, -1.0f); // below the shortest interval: still a timer
        VN_STARTTIMER(T("main"), 0, 0.02f);  // ID 0 is no timer
        VN_STARTTIMER(T("nobody"), 6, 0.02f);
        CHECK(vt::wait_until([&] { return ticks(5) >= 3 && ticks(-3) >= 3; }));
        CHECK(ticks(0) == 0);
        VN_STOPTIMER(T("main"), 5);
        VN_STOPTIMER(T("main"), -3);
        vt::settle();
        const int stopped = ticks(5);
        // A later timer of the form still runs, so the stopped one would have had its turns.
        VN_STARTTIMER(T("main"), 7, 0.02f);
        CHECK(vt::wait_until([&] { return ticks(7) >= 3; }));
        CHECK(ticks(5) == stopped);
        KillTimer(main, 7);
    });
}

TEST_CASE("window operations: expanding, resizing with the placement modes, dragging, the icon and IDs")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        auto outer = [&] {
            RECT area{};
            GetWindowRect(main, &area);
            return area;
        };
        const RECT before = outer();
        // 2.5625 x 8 = 20.5 pixels wider, 1 x 16 pixels taller.
        VN_EXPANDFORM(T("main"), 2.5625f, 1.0f);
        const int width = before.right - before.left, height = before.bottom - before.top;
        CHECK(outer().right - outer().left == width + 20 + width % 2); // the half goes to the even neighbour
        CHECK(outer().bottom - outer().top == height + 16);
        CHECK(outer().left == before.left);
        CHECK(outer().top == before.top);

        // Mode 0: the client size only; below 0 also the given position.
        VN_RESIZEFORM(T("main"), 5, 4, 30, 10, 0);
        RECT client{};
        GetClientRect(main, &client);
        CHECK(client.right == 240);
        CHECK(client.bottom == 160);
        CHECK(outer().left == before.left);
        VN_RESIZEFORM(T("main"), 5, 4, 20, 8, -1);
        GetClientRect(main, &client);
        CHECK(client.right == 160);
        CHECK(outer().left == 40);
        CHECK(outer().top == 64);
        VN_SETROWCOL(1);
        VN_RESIZEFORM(T("main"), 3, 6, 20, 8, -1); // row 3, column 6
        VN_SETROWCOL(0);
        CHECK(outer().left == 48);
        CHECK(outer().top == 48);
        float x = 0, y = 0, w = 0, h = 0;
        VN_GETAREA(T("main"), 0, &x, &y, &w, &h, T("C"), 0, 0);
        CHECK(w == 20);

        // Above 0 the form's own placement: a centred form comes back to the centre.
        form("centred", "", "C", 0, 0, 20, 6);
        const HWND centred = form_window("CENTRED");
        RECT first{};
        GetWindowRect(centred, &first);
        VN_RESIZEFORM(T("centred"), 0, 0, 10, 4, -1);
        VN_RESIZEFORM(T("centred"), 0, 0, 20, 6, 1);
        RECT again{};
        GetWindowRect(centred, &again);
        CHECK(again.left == first.left);
        CHECK(again.top == first.top);
        DestroyWindow(centred);

        VN_EXPANDFORM(T("nobody"), 5, 5);
        VN_RESIZEFORM(T("nobody"), 0, 0, 1, 1, 0);

        SendMessageA(main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_APPLICATION)));
        CHECK(SendMessageA(main, WM_GETICON, ICON_BIG, 0) != 0);
        VN_SETFORMICON(T("main"), T(""));
        CHECK(SendMessageA(main, WM_GETICON, ICON_BIG, 0) == 0);
        CHECK(SendMessageA(main, WM_GETICON, ICON_SMALL, 0) == 0);

        const HWND label = child(main, "STATIC", 0);
        VN_ASSIGNID(label, 77);
        CHECK(GetDlgCtrlID(label) == 77);
        VN_ASSIGNID(label, 0);
        VN_ASSIGNID(label, -4);
        CHECK(GetDlgCtrlID(label) == 77);
        VN_ASSIGNID(nullptr, 5);
        VN_ASSIGNID(reinterpret_cast<HWND>(0x7FFF0), 5);
        CHECK(VN_HANDLE(T("main"), 77) == label);
    });
}

namespace {

std::atomic<HWND> g_drag_form{nullptr};
std::atomic<DWORD> g_gui_thread{0};

// Waits until the form's modal move loop runs, drags the pointer by 40, 30 and lets go.
DWORD WINAPI drag_pointer(void *)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    for (int i = 0; i < 500 && !(GetGUIThreadInfo(g_gui_thread, &info) && (info.flags & GUI_INMOVESIZE)); ++i)
        Sleep(10);
    POINT at{};
    GetCursorPos(&at);
    for (int step = 1; step <= 4; ++step) {
        SetCursorPos(at.x + 10 * step, at.y + 7 * step + (step == 4 ? 2 : 0));
        mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
        Sleep(20);
    }
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    return 0;
}

} // namespace

TEST_CASE("dragging a form from a button-down event moves it with the pointer")
{
    RECT before{}, after{};
    bool dragged = false;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            GetWindowRect(main, &before);
            g_gui_thread = GetCurrentThreadId();
            vt::move_mouse(main, 60, 60);
            mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
            CHECK(vt::wait_until([&] { return dragged; }));
            GetWindowRect(main, &after);
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.form == "MAIN" && event.code == VNE_LBUTTON_DOWN && !dragged) {
                const HANDLE helper = CreateThread(nullptr, 0, drag_pointer, nullptr, 0, nullptr);
                VN_DRAGFORM(T("main"));
                WaitForSingleObject(helper, 10000);
                CloseHandle(helper);
                dragged = true;
            }
        });
    CHECK(after.left - before.left == 40);
    CHECK(after.top - before.top == 30);
}

TEST_CASE("two system settings switched, saved and restored")
{
    struct Setting {
        UINT get;
        void(VN_CALL *set)(int32_t);
    };
    for (const Setting setting :
         {Setting{SPI_GETDRAGFULLWINDOWS, VN_SETWDRAGMODE}, Setting{SPI_GETFONTSMOOTHING, VN_SETWFONTSMOOTHMODE}}) {
        auto now = [&] {
            BOOL value = FALSE;
            SystemParametersInfoA(setting.get, 0, &value, 0);
            return value != FALSE;
        };
        vt::in_start([&] {
            setting.set(0);
            CHECK_FALSE(now());
            setting.set(3); // nothing was saved: nothing is restored
            CHECK_FALSE(now());
            setting.set(2); // saves "off", then on
            CHECK(now());
            setting.set(0);
            setting.set(3);
            CHECK_FALSE(now());
            setting.set(1);
            setting.set(4); // saves "on" only
            CHECK(now());
            setting.set(0);
            setting.set(7);
            setting.set(-1);
            CHECK_FALSE(now());
            setting.set(3);
            CHECK(now());
            setting.set(0);
        });
        // A new run has nothing saved.
        vt::in_start([&] {
            setting.set(3);
            CHECK_FALSE(now());
        });
    }
}

TEST_CASE("queries: names by window, parents, the top-level form and window states")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        form("page", "main", "P", 1, 1, 10, 5);
        form("inner", "page", "P", 1, 1, 5, 2);
        form("owned", "main", "", 50, 5, 10, 5);
        form("hidden", "", "H");
        const HWND label = child(main, "STATIC", 101);
        const HWND panel = child(main, "STATIC", 102, WS_VISIBLE, 100, 100, 100, 100);
        const HWND deep = child(panel, "STATIC", 103);

        CHECK(S(VN_GETFORMNAME(main)) == "MAIN");
        CHECK(S(VN_GETFORMNAME(label)).empty());
        CHECK(S(VN_GETFORMNAME(nullptr)).empty());
        CHECK(S(VN_GETPARENTFORM(label)) == "MAIN");
        CHECK(S(VN_GETPARENTFORM(deep)) == "MAIN"); // the form that holds the parent
        CHECK(S(VN_GETPARENTFORM(form_window("INNER"))) == "PAGE");
        CHECK(S(VN_GETPARENTFORM(main)).empty());
        CHECK(S(VN_GETFORMPARENT(T("page"))) == "MAIN");
        CHECK(S(VN_GETFORMPARENT(T("owned"))) == "MAIN"); // the owner of a top-level form
        CHECK(S(VN_GETFORMPARENT(T("main"))).empty());
        CHECK(S(VN_GETFORMTOPLEVEL(T("inner"))) == "MAIN");
        CHECK(S(VN_GETFORMTOPLEVEL(T("page"))) == "MAIN");
        CHECK(S(VN_GETFORMTOPLEVEL(T("owned"))) == "OWNED");
        CHECK(S(VN_GETFORMTOPLEVEL(T("nobody"))).empty());

        struct Case {
            const char *form, *keyword;
            int32_t expected;
        };
        const Case forms[] = {
            {"main", "v", 1},     {"main", "Visible", 1}, {"main", "E", 1},      {"main", "enabled", 1},
            {"main", "PG", 0},    {"page", "page", 1},    {"inner", "CHILD", 1}, {"main", "min", 0},
            {"main", "MAX", 0},   {"hidden", "V", 0},     {"hidden", "VS", 0},   {"main", "MDI", 0},
            {"main", "BOGUS", 0}, {"main", "", 0},        {"nobody", "V", 0},    {"main", " V", 0},
        };
        for (const Case &c : forms) {
            CAPTURE(c.form);
            CAPTURE(c.keyword);
            CHECK(VN_ISFORM(T(c.form), T(c.keyword)) == c.expected);
        }
        ShowWindow(main, SW_MAXIMIZE);
        CHECK(VN_ISFORM(T("main"), T("maximized")) == 1);
        ShowWindow(main, SW_MINIMIZE);
        CHECK(VN_ISFORM(T("main"), T("MINIMIZED")) == 1);
        ShowWindow(main, SW_RESTORE);

        // A control on a hidden form is visible by style only.
        const HWND on_hidden = child(form_window("HIDDEN"), "STATIC", 104);
        CHECK(VN_ISCONTROL(T("hidden"), 104, T("V")) == 0);
        CHECK(VN_ISCONTROL(T("hidden"), 104, T("vstyle")) == 1);
        CHECK(VN_ISCONTROL(T("main"), 101, T("child")) == 1);
        CHECK(VN_ISCONTROL(T("main"), 101, T("MDI")) == 0);
        EnableWindow(label, FALSE);
        CHECK(VN_ISCONTROL(T("main"), 101, T("E")) == 0);
        CHECK(VN_ISCONTROL(T("main"), 999, T("V")) == 0);
        DestroyWindow(on_hidden);

        const struct {
            int32_t message;
            const char *kinds;
            int32_t expected;
        } messages[] = {
            {512, "k m", 3}, {512, "KB", 0}, {256, "k", 1},   {264, "K", 1},  {265, "K", 0},
            {513, "b", 2},   {521, "B", 2},  {522, "B", 0},   {513, "KM", 0}, {256, "", 0},
            {255, "K", 0},   {512, "M", 3},  {256, "KBM", 1}, {-1, "KBM", 0},
        };
        for (const auto &c : messages) {
            CAPTURE(c.message);
            CAPTURE(c.kinds);
            CHECK(VN_ISMSG(c.message, T(c.kinds)) == c.expected);
        }

        // The handles kept with a form: its tooltip window exists from its creation.
        const HWND tooltip = VN_TOOLTIPHANDLE(T("main"), 0);
        char class_name[32] = {};
        GetClassNameA(tooltip, class_name, sizeof class_name);
        CHECK(std::string(class_name) == TOOLTIPS_CLASSA);
        CHECK(VN_TOOLTIPHANDLE(T("main"), 1) == nullptr); // no toolbar
        CHECK(VN_STATUSBARHANDLE(T("main")) == nullptr);
        CHECK(VN_ACCELHANDLE(T("main")) == nullptr);
        CHECK(VN_TOOLTIPHANDLE(T("nobody"), 0) == nullptr);
        for (const char *name : {"inner", "page", "owned", "hidden"})
            DestroyWindow(form_window(name));
    });
}

namespace {

std::vector<UINT> g_hooked;
int g_loop_seen = 0;

int32_t VN_CALL swallow_x(HWND, MSG *message)
{
    ++g_loop_seen;
    return message->message == WM_CHAR && message->wParam == 'x';
}

LRESULT VN_CALL answer_hook(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_USER + 77)
        return 1234;
    return 0;
}

LRESULT VN_CALL answer_hook_ex(HWND, UINT message, WPARAM, LPARAM, LRESULT *result)
{
    if (message != WM_USER + 78)
        return 0;
    *result = 99;
    return 1;
}

INT_PTR CALLBACK own_dialog_procedure(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        g_hooked.push_back(message);
    if (message == WM_USER + 79) {
        SetWindowLongA(window, DWL_MSGRESULT, 4242);
        return TRUE;
    }
    return FALSE;
}

std::string edit_text(HWND edit)
{
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    return text;
}

} // namespace

TEST_CASE("hooks: the message loop, the two form hooks and the dialog procedure of the next form")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND edit = child(main, "EDIT", 101, WS_VISIBLE | WS_TABSTOP);
        SetFocus(edit);

        VNMSGLOOPHOOK loop = swallow_x;
        VN_HOOKMSGLOOPPROC(&loop);
        loop = nullptr; // the routine was taken from the variable at the call
        vt::press_key('X');
        vt::press_key('Y');
        CHECK(vt::wait_until([&] { return edit_text(edit) == "y"; }));
        CHECK(g_loop_seen > 0);
        VN_HOOKMSGLOOPPROC(nullptr); // no variable: nothing changes
        vt::press_key('X');
        vt::settle();
        CHECK(edit_text(edit) == "y");
        VN_HOOKMSGLOOPPROC(&loop); // 0 in the variable removes it
        vt::press_key('X');
        CHECK(vt::wait_until([&] { return edit_text(edit) == "yx"; }));

        VNDIALOGHOOK hook = answer_hook;
        VNDIALOGHOOKEX hook_ex = answer_hook_ex;
        VN_HOOKDIALOGPROC(&hook);
        CHECK(SendMessageA(main, WM_USER + 77, 0, 0) == 1234);
        VN_HOOKDIALOGPROCEX(&hook_ex);
        CHECK(SendMessageA(main, WM_USER + 78, 0, 0) == 99);
        CHECK(SendMessageA(main, WM_USER + 77, 0, 0) == 1234); // installing one keeps the other
        hook = nullptr;
        VN_HOOKDIALOGPROC(&hook);
        CHECK(SendMessageA(main, WM_USER + 77, 0, 0) == 0);
        CHECK(SendMessageA(main, WM_USER + 78, 0, 0) == 99);
        hook_ex = nullptr;
        VN_HOOKDIALOGPROCEX(&hook_ex);
        CHECK(SendMessageA(main, WM_USER + 78, 0, 0) == 0);

        DLGPROC procedure = own_dialog_procedure;
        VN_USEDIALOGPROC(&procedure);
        g_hooked.clear();
        form("own", "", "");
        CHECK(g_hooked == std::vector<UINT>{WM_INITDIALOG});
        CHECK(SendMessageA(form_window("OWN"), WM_USER + 79, 0, 0) == 4242);
        form("plain", "", ""); // one form only
        CHECK(SendMessageA(form_window("PLAIN"), WM_USER + 79, 0, 0) == 0);
        CHECK(g_hooked.size() == 1);
        DestroyWindow(form_window("OWN"));
        DestroyWindow(form_window("PLAIN"));

        CHECK((reinterpret_cast<WNDPROC>(GetClassLongA(main, GCL_WNDPROC)) == VN_DPROC()));
    });
}

TEST_CASE("switches: mouse-move events and dropped files")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        auto moves = [] { return vt::count("MAIN", VNE_MOUSE_MOVE); };
        vt::move_mouse(main, 5, 5);
        vt::settle();
        CHECK(moves() == 0);
        VN_ALLOWMOUSEMOVEEVENTS(1);
        vt::move_mouse(main, 20, 20);
        CHECK(vt::wait_until([&] { return moves() > 0; }));
        VN_ALLOWMOUSEMOVEEVENTS(2); // only 0 and 1 are taken
        const int seen = moves();
        vt::move_mouse(main, 30, 30);
        CHECK(vt::wait_until([&] { return moves() > seen; }));
        VN_ALLOWMOUSEMOVEEVENTS(0);
        vt::settle();
        const int off = moves();
        vt::move_mouse(main, 40, 40);
        vt::settle();
        CHECK(moves() == off);

        VN_SETDROPFILES(T("main"), 3);
        CHECK((GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0);
        VN_SETDROPFILES(T("main"), 0);
        CHECK((GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0);

        CHECK(S(VN_GETDROPLIST()).empty());
        vt::drop_files(main, {"C:\\a.txt", "C:\\b c.txt"});
        CHECK(S(VN_GETDROPLIST()) == "C:\\a.txt|C:\\b c.txt|");
        CHECK(S(VN_GETDROPLIST()).empty()); // handed out once
    });
}
