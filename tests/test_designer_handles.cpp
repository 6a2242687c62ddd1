// The drag-handle control: its frame and squares around an attached control, colours, sizes and
// the no-gap frame, attaching and detaching, click timing, its notifications, and moving and sizing
// a control through its handles with real mouse input in design mode.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/designer_form.h"
#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::T;

namespace {

using vt::control;
using vt::rect_in_parent;
using vt::designer::kFirst;
using vt::designer::kHandles;
using vt::designer::kSecond;

constexpr int kOutsider = 30;
constexpr UINT kSetColor = 1124, kAttach = 1125, kSetSquare = 1126, kGetColor = 1144, kGetAttached = 1145,
               kGetSquare = 1146, kGetInset = 1147, kClickTiming = 1148;
constexpr int kClickStateOffset = 28; // window slot 8

// The designer's form with a frame besides, the first button at (40, 40), 100 x 20.
void in_designer(const std::function<void()> &body, const vt::Handler &on_event = {})
{
    vt::designer::in_form(
        "Handles", {40, 40, 100, 20}, [] { VN_FRAME(kOutsider, 30, 1, 20, 8, T("Box"), T("")); }, body, on_event);
}

bool same(const RECT &a, const RECT &b) { return EqualRect(&a, &b) != 0; }

LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0)
{
    return SendMessageA(window, message, wparam, lparam);
}

// The values of the handles' events 9.
std::vector<int32_t> command_values()
{
    std::vector<int32_t> found;
    for (const vt::Event &event : vt::events())
        if (event.code == VNE_COMMAND && event.cid == kHandles)
            found.push_back(event.value);
    return found;
}

int32_t click_state(HWND handles) { return GetWindowLongA(handles, kClickStateOffset); }

} // namespace

TEST_CASE("attached handles frame the control: window, squares, colours, region and the no-gap frame")
{
    in_designer([] {
        const HWND form = vt::form_window("main"), handles = control(kHandles), button = control(kFirst);
        CHECK(!IsWindowVisible(handles));
        const COLORREF background = vt::pixel(form, 300, 120);
        VN_SETHCTRLBUDDY(T("main"), kHandles, kFirst, 0);
        vt::settle();
        CHECK(IsWindowVisible(handles));
        CHECK(same(rect_in_parent(handles), RECT{32, 32, 148, 68}));
        CHECK(send(handles, kGetAttached) == reinterpret_cast<LRESULT>(button));
        CHECK(send(handles, kGetSquare) == 8);
        CHECK(send(handles, kGetInset) == 8);
        // Squares at x 32, 86, 140 and y 32, 46, 60 (form coordinates): red inside, black outline.
        for (int x : {32, 86, 140})
            for (int y : {32, 46, 60}) {
                if (x == 86 && y == 46)
                    continue; // the button itself
                CAPTURE(x);
                CAPTURE(y);
                CHECK(vt::pixel(form, x + 4, y + 4) == RGB(255, 0, 0));
                CHECK(vt::pixel(form, x, y) == RGB(0, 0, 0));
                CHECK(vt::pixel(form, x + 7, y + 7) == RGB(0, 0, 0));
            }
        // Between the squares the frame is not part of the window: the form shows through.
        CHECK(vt::pixel(form, 60, 35) == background);
        CHECK(vt::pixel(form, 35, 41) == background);

        // Colours: a colour number sets the fill and the alternate fill; lParam 2 the alternate alone.
        VN_SETHCTRLCOLOR(T("main"), kHandles, 9);
        const auto fill = static_cast<COLORREF>(send(handles, kGetColor, 0, 0));
        CHECK(fill == static_cast<COLORREF>(VN_COLORVAL(9, 0)));
        CHECK(send(handles, kGetColor, 0, 2) == static_cast<LRESULT>(fill));
        VN_SETHCTRLCOLOR(T("main"), kHandles, 100000); // no such colour: unchanged
        CHECK(send(handles, kGetColor, 0, 0) == static_cast<LRESULT>(fill));
        CHECK(send(handles, kSetColor, RGB(0, 255, 0), 2) == 1);
        CHECK(send(handles, kSetColor, RGB(0, 255, 0), 3) == 0);
        CHECK(send(handles, kGetColor, 0, 3) == 0);
        CHECK(send(handles, kGetColor, 0, 1) == static_cast<LRESULT>(RGB(0, 0, 0)));
        vt::settle();
        CHECK(vt::pixel(form, 36, 36) == fill);

        // Sizes outside 4..32 change nothing.
        CHECK(send(handles, kSetSquare, 3, 0) == 0);
        CHECK(send(handles, kSetSquare, 33, 0) == 0);
        CHECK(send(handles, kGetSquare) == 8);
        // A bigger square grows the frame; the no-gap frame lies on the control, in the alternate colour.
        VN_SETHCTRLSIZE(T("main"), kHandles, 12, 0);
        CHECK(same(rect_in_parent(handles), RECT{28, 28, 152, 72}));
        VN_SETHCTRLSIZE(T("main"), kHandles, 6, 1);
        vt::settle();
        CHECK(same(rect_in_parent(handles), RECT{40, 40, 140, 60}));
        CHECK(same(rect_in_parent(button), RECT{40, 40, 140, 60}));
        CHECK(send(handles, kGetInset) == 0);
        CHECK(send(handles, kGetSquare) == 6);
        CHECK(vt::pixel(form, 42, 42) == RGB(0, 255, 0));
    });
}

TEST_CASE("the handles carry their control along, attach once, let go of bad and destroyed buddies")
{
    in_designer([] {
        const HWND handles = control(kHandles), button = control(kFirst);
        CHECK(send(handles, kAttach, reinterpret_cast<WPARAM>(button), 0) == 1);
        CHECK(click_state(handles) == 1);
        // The same control again: refused, and the click timing goes on from where it was.
        send(handles, kClickTiming, HTCAPTION, 0);
        CHECK(click_state(handles) == 2);
        CHECK(send(handles, kAttach, reinterpret_cast<WPARAM>(button), 0) == 0);
        CHECK(click_state(handles) == 2);
        // Moving or sizing the handle window moves and sizes the control, and resets the timing.
        MoveWindow(handles, 42, 32, 116, 36, TRUE);
        CHECK(same(rect_in_parent(button), RECT{50, 40, 150, 60}));
        MoveWindow(handles, 42, 32, 126, 46, TRUE);
        CHECK(same(rect_in_parent(button), RECT{50, 40, 160, 70}));
        CHECK(click_state(handles) == 0);
        // A control of another parent, or the handles themselves: refused, and the handles let go.
        const HWND stranger = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE, 5, 5, 30, 20, control(kOutsider),
                                              nullptr, GetModuleHandleA(nullptr), nullptr);
        CHECK(send(handles, kAttach, reinterpret_cast<WPARAM>(stranger), 0) == 0);
        CHECK(send(handles, kGetAttached) == 0);
        CHECK(!IsWindowVisible(handles));
        CHECK(send(handles, kAttach, reinterpret_cast<WPARAM>(handles), 0) == 0);
        CHECK(send(handles, kAttach, 0, 0) == 1);
        // Framing the second button, which then goes away: the handles let go and hide.
        VN_SETHCTRLBUDDY(T("main"), kHandles, kSecond, 0);
        CHECK(IsWindowVisible(handles));
        VN_UNLOADCONTROL(T("main"), kSecond);
        CHECK(send(handles, kGetAttached) == 0);
        CHECK(!IsWindowVisible(handles));
        VN_SETHCTRLBUDDY(T("main"), 999, kFirst, 0);    // no such handles
        VN_SETHCTRLBUDDY(T("main"), kFirst, kFirst, 0); // not handles
        CHECK(send(handles, kGetAttached) == 0);
    });
}

TEST_CASE("click timing: a click that attaches and a second soon after are a double click on the control")
{
    in_designer([] {
        const HWND handles = control(kHandles);
        VN_SUBCLASSMODE(1);
        VN_SETHCTRLBUDDY(T("main"), kHandles, kFirst, 0);
        vt::settle();
        send(handles, kClickTiming, HTCAPTION, MAKELPARAM(90, 90));
        CHECK(vt::count("MAIN", VNE_LBUTTON_DBLCLK) == 0);
        vt::settle();
        send(handles, kClickTiming, HTCAPTION, MAKELPARAM(90, 90));
        CHECK(vt::find("MAIN", VNE_LBUTTON_DBLCLK) >= 0);
        bool on_control = false;
        for (const vt::Event &event : vt::events())
            on_control |= event.code == VNE_LBUTTON_DBLCLK && event.cid == kFirst;
        CHECK(on_control);
        CHECK(click_state(handles) == 0);
    });
}

TEST_CASE("handles with nothing attached report a click and a double click as event 9, while command events are on")
{
    in_designer([] {
        const HWND handles = control(kHandles);
        MoveWindow(handles, 150, 100, 40, 40, TRUE);
        ShowWindow(handles, SW_SHOW);
        vt::settle();
        vt::click(vt::form_window("main"), 153, 103); // the top-left square
        vt::settle();
        send(handles, WM_NCLBUTTONDBLCLK, HTBORDER, 0);
        CHECK(command_values() == std::vector<int32_t>{0, 1});
        VN_ALLOWCOMMANDEVENTS(0);
        vt::click(vt::form_window("main"), 183, 133); // the bottom-right square
        vt::settle();
        send(handles, WM_NCLBUTTONDBLCLK, HTBORDER, 0);
        VN_ALLOWCOMMANDEVENTS(1);
        CHECK(command_values() == std::vector<int32_t>{0, 1});
    });
}

TEST_CASE("in design mode the handles move and size their control on the grid with the mouse")
{
    in_designer([] {
        const HWND form = vt::form_window("main"), handles = control(kHandles), button = control(kFirst);
        VN_SETHCTRLBUDDY(T("main"), kHandles, kFirst, 0);
        VN_SUBCLASSMODE(1);
        vt::settle();
        // A press inside the frame moves: 40 + 20 snaps to 56, 40 + 16 to 56.
        vt::drag(form, 90, 50, 110, 66);
        CHECK(same(rect_in_parent(button), RECT{56, 56, 156, 76}));
        CHECK(same(rect_in_parent(handles), RECT{48, 48, 164, 84}));
        // The bottom-right square sizes: right 155 + 17 snaps to 167, bottom 75 + 9 to 79.
        vt::drag(form, 160, 80, 177, 89);
        CHECK(same(rect_in_parent(button), RECT{56, 56, 168, 80}));
        CHECK(same(rect_in_parent(handles), RECT{48, 48, 176, 88}));
        // The left-middle square: 56 - 30 = 26 snaps to 24.
        vt::drag(form, 51, 66, 21, 66);
        CHECK(same(rect_in_parent(button), RECT{24, 56, 168, 80}));
        CHECK(GetCapture() == nullptr);
    });
}

TEST_CASE("a border press on a control in sub-mode 3 continues as a drag of the handles it gets")
{
    int zone_queries = 0;
    in_designer(
        [&] {
            const HWND form = vt::form_window("main"), second = control(kSecond), handles = control(kHandles);
            VN_SUBCLASSMODE(3);
            vt::mouse_down(form, 240, 212);
            CHECK(send(handles, kGetAttached) == reinterpret_cast<LRESULT>(second));
            CHECK(GetCapture() == form);
            vt::mouse_move_to(form, 260, 222);
            vt::mouse_move_to(form, 265, 230);
            vt::mouse_up(form, 265, 230);
            CHECK(zone_queries >= 1);
            // 200 + 25 snaps to 224, 200 + 18 to 216.
            CHECK(same(rect_in_parent(second), RECT{224, 216, 304, 240}));
            CHECK(same(rect_in_parent(handles), RECT{216, 208, 312, 248}));
            CHECK(GetCapture() == nullptr);
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.code == VNE_LBUTTON_DOWN && event.cid == kSecond)
                VN_SETHCTRLBUDDY(T("main"), kHandles, kSecond, 1);
            // The handles answer with their sizing zones.
            if (event.code == VNE_SIZING_ZONE_QUERY && event.cid == kHandles) {
                ++zone_queries;
                cancel = 1;
            }
        });
}

TEST_CASE("size mode 1 frames a drop-down combo box with its dropped list")
{
    vt::Run run;
    run.start = [] {
        VN_FORM(T("main"), T(""), T("Combo"), 2, 2, 50, 20, T(""));
        VN_COMBOBOX(kFirst, 2, 2, 15, 8, T("one|two|three|"), T(""));
        VN_HANDLECTRL(kHandles, 0, 0, 2, 2, T("H"));
    };
    vt::in_ready_form(run, [] {
        const HWND combo = control(kFirst), handles = control(kHandles);
        RECT dropped{};
        SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        const RECT closed = rect_in_parent(combo);
        VN_SETSIZEMODE(1);
        VN_SETHCTRLBUDDY(T("main"), kHandles, kFirst, 0);
        CHECK(rect_in_parent(handles).bottom - rect_in_parent(handles).top == dropped.bottom - dropped.top + 16);
        VN_SETHCTRLBUDDY(T("main"), kHandles, 0, 0);
        VN_SETSIZEMODE(0);
        VN_SETHCTRLBUDDY(T("main"), kHandles, kFirst, 0);
        CHECK(rect_in_parent(handles).bottom - rect_in_parent(handles).top == closed.bottom - closed.top + 16);
    });
}
