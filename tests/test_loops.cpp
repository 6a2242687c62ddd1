// Message loops and pre-translation: key and mouse-move events, the Escape trap, dialog
// navigation, VN_DOEVENTS, the game loop and key states.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::form_window;
using vt::S;
using vt::T;
using vt::text_of;

namespace {

HWND child(HWND parent, const char *kind, int id, int x, int y, DWORD style = 0)
{
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, 80, 24, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// Runs a body in the ready event of a visible, active main form.
void in_main_form(const std::function<void()> &body, const vt::Handler &on_event = {})
{
    vt::Run run;
    run.start = [&] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 40, 15, T("")); };
    run.on_event = on_event;
    vt::in_ready_form(run, [&] {
        SetForegroundWindow(form_window("MAIN"));
        body();
    });
}

std::vector<vt::Event> codes(std::initializer_list<int32_t> wanted)
{
    std::vector<vt::Event> found;
    for (const vt::Event &event : vt::events())
        for (int32_t code : wanted)
            if (event.code == code)
                found.push_back(event);
    return found;
}

} // namespace

TEST_CASE("key events: mode 1 and 2, a changed key reaches the control, a cancelled one is dropped")
{
    HWND edit = nullptr;
    in_main_form(
        [&] {
            edit = child(form_window("MAIN"), "EDIT", 10, 10, 10);
            SetFocus(edit);
            VN_ALLOWKEYEVENTS(1);
            vt::press_key('A'); // becomes "b"
            vt::press_key('C'); // dropped
            vt::press_key('D');
            CHECK(vt::wait_until([&] { return text_of(edit) == "bd"; }));
            const auto key_events = codes({VNE_KEY_DOWN, VNE_CHAR});
            REQUIRE(!key_events.empty());
            CHECK(key_events[0].form == "MAIN");
            CHECK(key_events[0].cid == 10);
            // System keys are posted: a real Alt press would open the menu loop.
            PostMessageA(edit, WM_SYSKEYUP, 'X', 0xC0000001);
            vt::settle();
            CHECK(codes({VNE_SYSKEY_DOWN, VNE_SYSKEY_UP}).empty());
            VN_ALLOWKEYEVENTS(2);
            PostMessageA(edit, WM_SYSKEYUP, 'X', 0xC0000001);
            CHECK(vt::wait_until([] { return !codes({VNE_SYSKEY_UP}).empty(); }));
            VN_ALLOWKEYEVENTS(7); // not a mode: unchanged
            VN_ALLOWKEYEVENTS(0);
        },
        [](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.code == VNE_CHAR && value == 'a')
                value = 'b';
            if (event.code == VNE_KEY_DOWN && value == 'C')
                cancel = 1;
            if (event.code == VNE_CHAR && value == 'c')
                cancel = 1;
        });
}

TEST_CASE("mouse moves: leaving one control for another raises leave, enter, then the move")
{
    int32_t keys = -1;
    in_main_form(
        [&] {
            const HWND form = form_window("MAIN");
            const HWND first = child(form, "STATIC", 10, 10, 10), second = child(form, "STATIC", 11, 10, 40);
            VN_ALLOWMOUSEMOVEEVENTS(1);
            vt::settle();
            vt::clear_events();
            PostMessageA(first, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
            PostMessageA(second, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(5, 6));
            CHECK(vt::wait_until([] {
                for (const vt::Event &event : vt::events())
                    if (event.code == VNE_MOUSE_MOVE && event.cid == 11)
                        return true;
                return false;
            }));
            VN_ALLOWMOUSEMOVEEVENTS(0);
            std::vector<std::pair<int32_t, int32_t>> seen; // (code, ID) of the two controls' events
            for (const vt::Event &event : codes({VNE_MOUSE_ENTER, VNE_MOUSE_LEAVE, VNE_MOUSE_MOVE}))
                if (event.cid == 10 || event.cid == 11)
                    seen.emplace_back(event.code, event.cid);
            const std::vector<std::pair<int32_t, int32_t>> expected = {{VNE_MOUSE_ENTER, 10},
                                                                       {VNE_MOUSE_MOVE, 10},
                                                                       {VNE_MOUSE_LEAVE, 10},
                                                                       {VNE_MOUSE_ENTER, 11},
                                                                       {VNE_MOUSE_MOVE, 11}};
            CHECK(seen == expected);
            for (const vt::Event &event : codes({VNE_MOUSE_MOVE}))
                if (event.cid == 11)
                    CHECK(event.value == MAKELPARAM(5, 6));
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.code == VNE_MOUSE_MOVE && event.cid == 11)
                keys = cancel; // the cancel argument carries the key-state flags
        });
    CHECK(keys == MK_SHIFT);
}

TEST_CASE("the Escape trap turns Escape in an edit field into event 32, and nothing else")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND edit = child(main, "EDIT", 10, 10, 10);
        const HWND list = child(main, "LISTBOX", 11, 10, 50);
        VN_TRAPESC(1);
        SetFocus(edit);
        vt::press_key(VK_ESCAPE);
        CHECK(vt::wait_until([] { return !codes({VNE_CHAR}).empty(); }));
        auto chars = codes({VNE_CHAR});
        REQUIRE(chars.size() == 1);
        CHECK(chars[0].value == VK_ESCAPE);
        CHECK(chars[0].cid == 10);
        SetFocus(list);
        vt::press_key(VK_ESCAPE);
        vt::settle();
        CHECK(codes({VNE_CHAR}).size() == 1);
        VN_TRAPESC(0);
    });
}

TEST_CASE("dialog navigation follows the dialog mode")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND first = child(main, "EDIT", 10, 10, 10);
        const HWND second = child(main, "EDIT", 11, 10, 50);
        SetFocus(first);
        vt::press_key(VK_TAB);
        CHECK(vt::wait_until([&] { return GetFocus() == second; }));
        VN_SETDLGMSGMODE(0);
        vt::press_key(VK_TAB);
        vt::settle();
        CHECK(GetFocus() == second);
        VN_SETDLGMSGMODE(1);
    });
}

TEST_CASE("VN_DOEVENTS handles at most n messages, n in 1..255")
{
    in_main_form([] {
        vt::settle();
        for (int i = 0; i < 300; ++i)
            VN_POSTEVENT(T("main"), i, 0);
        const auto posted = [] { return vt::count("MAIN", VNE_POSTED); };
        VN_DOEVENTS(0);
        CHECK(posted() == 1);
        VN_DOEVENTS(2);
        CHECK(posted() == 3);
        VN_DOEVENTS(1000);
        CHECK(posted() == 258);
        VN_DOEVENTS(255);
        CHECK(posted() == 300);
    });
}

TEST_CASE("the game loop raises idle events 1..limit, and an unknown form turns it off")
{
    std::vector<int32_t> ticks;
    vt::Run run;
    run.start = [] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 20, 8, T("")); };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form == "MAIN" && event.code == VNE_READY)
            VN_DEFGAMELOOP(T("{ME}"), 5, 3);
        if (event.code == VNE_IDLE) {
            CHECK(event.form == "MAIN");
            CHECK(event.cid == 5);
            ticks.push_back(event.value);
            if (ticks.size() == 7) {
                VN_DEFGAMELOOP(T("nowhere"), 0, 0);
                VN_POSTEVENT(T("main"), 99, 0);
            }
        }
        if (event.code == VNE_POSTED && event.cid == 99)
            VN_UNLOADFORM(T("main"));
    };
    CHECK(vt::run(run) == 0);
    CHECK(ticks == std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1});
}

TEST_CASE("key states: bit 0 down, bit 1 toggled")
{
    int32_t while_down = -1;
    in_main_form(
        [&] {
            SetFocus(child(form_window("MAIN"), "EDIT", 10, 10, 10));
            VN_ALLOWKEYEVENTS(1);
            vt::press_key(VK_F5);
            CHECK(vt::wait_until([&] { return while_down >= 0; }));
            CHECK(while_down == 1);
            CHECK((VN_GETKEYSTATE(VK_F5, 0) & 1) == 0);
            CHECK((VN_GETKEYSTATE(VK_F5, 1) & ~3) == 0);
            const int before = VN_GETKEYSTATE(VK_CAPITAL, 0) & 2;
            vt::press_key(VK_CAPITAL);
            CHECK(vt::wait_until([&] { return (VN_GETKEYSTATE(VK_CAPITAL, 0) & 2) != before; }));
            vt::press_key(VK_CAPITAL);
            vt::settle();
            VN_ALLOWKEYEVENTS(0);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &) {
            if (event.code == VNE_KEY_DOWN && value == VK_F5)
                while_down = VN_GETKEYSTATE(VK_F5, 0) & 1;
        });
}

TEST_CASE("class aliases: a window of an aliased class counts as that class, and a long name harms no alias")
{
    in_main_form([] {
        WNDCLASSA kind{};
        kind.lpfnWndProc = DefWindowProcA;
        kind.hInstance = GetModuleHandleA(nullptr);
        kind.lpszClassName = "HostPanel";
        RegisterClassA(&kind);
        const HWND host = CreateWindowExA(0, "HostPanel", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
        VN_ALLOWKEYEVENTS(1);
        const auto key_downs = [] { return vt::count("", VNE_KEY_DOWN); };
        PostMessageA(host, WM_KEYDOWN, 'Q', 1);
        vt::settle();
        CHECK(key_downs() == 0); // no form around it
        VN_MATCHCLASS(T(std::string(45, 'L')), T("VORNA_TYPE1_32"));
        VN_MATCHCLASS(T("  hostpanel "), T("vorna_type1_32"));
        VN_MATCHCLASS(T("hostpanel"), T("EDIT")); // the first alias wins
        PostMessageA(host, WM_KEYDOWN, 'Q', 1);
        CHECK(vt::wait_until([&] { return key_downs() == 1; }));
        VN_ALLOWKEYEVENTS(0);
        DestroyWindow(host);
    });
}
