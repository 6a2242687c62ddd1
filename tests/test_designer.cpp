// The run-time designer with real mouse input: rubber bands on a grid, controls moved and sized in
// design mode, drags ended by destroying what they drag or capture, the band's look, the
// drag-rectangle list, the form-size grid, the designer cursors and the drag-handle control.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::T;

namespace {

constexpr int kFirst = 10, kSecond = 11, kHandles = 20;
constexpr UINT kSetColor = 1124, kAttach = 1125, kSetSquare = 1126, kGetAttached = 1145, kGetSquare = 1146,
               kGetInset = 1147, kClickTiming = 1148;

HWND form_window() { return VN_HANDLE(T("main"), 0); }
HWND control(int id) { return VN_HANDLE(T("main"), id); }

// A form with two designable buttons and a drag-handle control (hidden), run with the body in its
// ready event. The grid is 8 x 8 and design mode is off when the body starts.
void in_designer(const std::function<void()> &body,
                 const std::function<void(const vt::Event &, int32_t &, int32_t &)> &on_event = {})
{
    vt::Run run;
    run.start = [] {
        VN_FORM(T("main"), T(""), T("Designer"), 2, 2, 70, 26, T(""));
        VN_SUBCLASS(1);
        VN_BUTTON(kFirst, 1, 1, 8, 2, T("First"), T(""));
        VN_BUTTON(kSecond, 1, 1, 8, 2, T("Second"), T(""));
        VN_HANDLECTRL(kHandles, 0, 0, 2, 2, T("H"));
        VN_SUBCLASS(0);
        VN_SETGRID(8, 8);
    };
    run.on_event = on_event;
    vt::in_ready_form(run, [&] {
        SetWindowPos(form_window(), HWND_TOP, 20, 20, 420, 340, SWP_SHOWWINDOW);
        MoveWindow(control(kFirst), 13, 40, 80, 24, TRUE);
        MoveWindow(control(kSecond), 200, 200, 80, 24, TRUE);
        vt::settle();
        body();
        VN_SUBCLASSMODE(0);
    });
}

RECT placed(HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&area), 2);
    return area;
}

// Event values of a code on a form, from index `from` on.
std::vector<int32_t> values(const std::string &form, int32_t code, int32_t cid = 0, size_t from = 0)
{
    std::vector<int32_t> found;
    for (size_t i = from; i < vt::events().size(); ++i)
        if (vt::events()[i].form == form && vt::events()[i].code == code && vt::events()[i].cid == cid)
            found.push_back(vt::events()[i].value);
    return found;
}

int32_t packed(int x, int y) { return y * 65536 + x; }

// What R2_NOTXORPEN makes of the band's pen over a pixel.
COLORREF inverted(COLORREF pen, COLORREF under) { return ~(pen ^ under) & 0xFFFFFF; }
constexpr COLORREF kBandPen = RGB(32, 32, 32);

} // namespace

TEST_CASE("a rubber band on the grid: events 100 and 101 snapped, drawn over the form and gone afterwards")
{
    in_designer([] {
        const HWND form = form_window();
        const COLORREF background = vt::pixel(form, 150, 120), button_face = vt::pixel(control(kFirst), 37, 7);
        const int objects = vt::gdi_objects();
        CHECK(VN_SETCAPTURE(T("main")) == 1);
        CHECK(VN_SETCAPTURE(T("nosuchform")) == 0);
        vt::mouse_down(form, 13, 7);
        CHECK(values("MAIN", VNE_DRAG_START) == std::vector<int32_t>{packed(8, 0)});
        CHECK(GetCapture() == form);
        vt::mouse_move_to(form, 30, 20);
        // The band's lower edge (y 47) crosses the first button (13, 40 .. 92, 63).
        vt::mouse_move_to(form, 150, 50);
        CHECK(vt::pixel(form, 50, 47) == inverted(kBandPen, button_face));
        vt::mouse_move_to(form, 150, 130);
        CHECK(vt::pixel(form, 50, 47) == button_face);
        // The band runs from (8, 0) to (143, 127), its frame inverted, its inside untouched.
        CHECK(vt::pixel(form, 8, 60) == inverted(kBandPen, vt::pixel(form, 300, 60)));
        CHECK(vt::pixel(form, 143, 20) == inverted(kBandPen, background));
        CHECK(vt::pixel(form, 150, 120) == background);
        vt::mouse_move_to(form, 50, 30);
        CHECK(vt::pixel(form, 143, 20) == background); // the old band is gone
        vt::mouse_up(form, 50, 30);
        CHECK(values("MAIN", VNE_DRAG_END) == std::vector<int32_t>{packed(47, 23)});
        CHECK(vt::pixel(form, 8, 10) == vt::pixel(form, 300, 10));
        CHECK(GetCapture() == nullptr);
        CHECK(vt::gdi_objects() == objects);
        // The capture served one band: the next press is an ordinary one.
        vt::mouse_down(form, 100, 100);
        vt::mouse_up(form, 100, 100);
        CHECK(vt::count("MAIN", VNE_DRAG_START) == 1);
        CHECK(values("MAIN", VNE_LBUTTON_DOWN).back() == packed(100, 100));
    });
}

TEST_CASE("moving a control in design mode: grid line to grid line, only once the mouse has crossed one")
{
    struct Case {
        int dx, dy, left, top;
    } cases[] = {
        {2, 0, 13, 40}, {3, 0, 16, 40}, {10, 0, 16, 40}, {11, 0, 24, 40}, {-4, 0, 13, 40},
        {-5, 0, 8, 40}, {0, 7, 13, 40}, {0, 8, 13, 48}, {-13, -40, 0, 0},
    };
    in_designer([&] {
        const HWND form = form_window(), button = control(kFirst);
        VN_SUBCLASSMODE(1);
        int x = 40;
        for (const Case &c : cases) {
            CAPTURE(c.dx);
            CAPTURE(c.dy);
            MoveWindow(button, 13, 40, 80, 24, TRUE);
            vt::settle();
            const size_t mark = vt::events().size();
            // Presses at one point in quick succession would be double clicks.
            x = x == 40 ? 60 : 40;
            vt::drag(form, x, 52, x + c.dx, 52 + c.dy);
            const RECT now = placed(button);

            CHECK(now.left == c.left);
            CHECK(now.top == c.top);
            CHECK(now.right - now.left == 80);
            CHECK(now.bottom - now.top == 24);
            // The control's drag start and end, once each; no band events on the form.
            CHECK(values("MAIN", VNE_DRAG_START, kFirst, mark).size() == 1);
            CHECK(values("MAIN", VNE_DRAG_END, kFirst, mark).size() == 1);
            CHECK(values("MAIN", VNE_DRAG_START, 0, mark).empty());
            CHECK(GetCapture() == nullptr);
        }
        // Out of design mode the press is the button's own again.
        VN_SUBCLASSMODE(0);
        MoveWindow(button, 13, 40, 80, 24, TRUE);
        vt::drag(form, 50, 52, 90, 92);
        CHECK(placed(button).left == 13);
    });
}

TEST_CASE("sizing a control from its edges and corners on the grid, never below 8 pixels from the fixed edge")
{
    struct Case {
        int x, y, dx, dy;
        RECT expected;
    } cases[] = {
        {90, 52, 13, 0, {13, 40, 104, 64}},    // right edge: 92 + 13 = 105 snaps to 103 (inclusive)
        {15, 52, -9, 0, {0, 40, 93, 64}},      // left edge: 13 - 9 = 4 snaps to 0
        {90, 52, -200, 0, {13, 40, 22, 64}},   // at least 8 pixels right of the left edge
        {15, 52, 200, 0, {84, 40, 93, 64}},    // at most 8 pixels left of the right edge
        {50, 62, 0, 20, {13, 40, 93, 80}},     // bottom: 63 + 20 = 83 snaps to 79
        {90, 62, 20, 20, {13, 40, 112, 80}},   // bottom-right corner
        {15, 42, -20, -20, {0, 16, 93, 64}},   // top-left corner
    };
    in_designer([&] {
        const HWND form = form_window(), button = control(kFirst);
        VN_SUBCLASSMODE(1);
        for (const Case &c : cases) {
            CAPTURE(c.x);
            CAPTURE(c.dx);
            MoveWindow(button, 13, 40, 80, 24, TRUE);
            vt::settle();
            vt::drag(form, c.x, c.y, c.x + c.dx, c.y + c.dy);
            const RECT now = placed(button);
            CHECK(now.left == c.expected.left);
            CHECK(now.top == c.expected.top);
            CHECK(now.right == c.expected.right);
            CHECK(now.bottom == c.expected.bottom);
        }
    });
}

TEST_CASE("destroying the dragged control or the capture form mid-drag ends it, and the next drag works")
{
    in_designer([] {
        const HWND form = form_window();
        const LONG style = GetWindowLongA(form, GWL_STYLE);
        const int objects = vt::gdi_objects();
        VN_SUBCLASSMODE(1);
        vt::mouse_down(form, 50, 52);
        vt::mouse_move_to(form, 70, 70);
        CHECK(GetCapture() == form);
        CHECK((GetWindowLongA(form, GWL_STYLE) & WS_CLIPCHILDREN) == 0);
        VN_UNLOADCONTROL(T("main"), kFirst);
        CHECK(GetCapture() == nullptr);
        CHECK(GetWindowLongA(form, GWL_STYLE) == style);
        CHECK(vt::gdi_objects() == objects);
        vt::mouse_move_to(form, 90, 90);
        vt::mouse_up(form, 90, 90);
        CHECK(IsWindow(control(kSecond)));
        // The next drag moves the other button.
        vt::drag(form, 240, 212, 280, 212);
        CHECK(placed(control(kSecond)).left == 240);

        // A band on a second form that goes away while the band is drawn.
        VN_FORM(T("other"), T(""), T("Other"), 30, 2, 30, 20, T(""));
        const HWND other = VN_HANDLE(T("other"), 0);
        vt::settle();
        CHECK(VN_SETCAPTURE(T("other")) == 1);
        vt::mouse_down(other, 20, 20);
        vt::mouse_move_to(other, 60, 50);
        CHECK(GetCapture() == other);
        VN_UNLOADFORM(T("other"));
        CHECK(GetCapture() == nullptr);
        vt::mouse_up(form, 60, 50);
        CHECK(vt::gdi_objects() == objects);
        // The designer is free again: a band on the first form.
        const size_t mark = vt::events().size();
        CHECK(VN_SETCAPTURE(T("main")) == 1);
        vt::drag(form, 20, 100, 100, 160);
        CHECK(values("MAIN", VNE_DRAG_START, 0, mark) == std::vector<int32_t>{packed(16, 96)});
        CHECK(values("MAIN", VNE_DRAG_END, 0, mark) == std::vector<int32_t>{packed(95, 159)});
        CHECK(GetCapture() == nullptr);
    });
}

TEST_CASE("a capture taken away ends the band with event 101 once; a control drag stops where the mouse was")
{
    in_designer([] {
        const HWND form = form_window(), second = control(kSecond);
        CHECK(VN_SETCAPTURE(T("main")) == 1);
        vt::mouse_down(form, 20, 20);
        vt::mouse_move_to(form, 60, 44);
        VN_SETCAPTUREEX(second);
        CHECK(values("MAIN", VNE_DRAG_END) == std::vector<int32_t>{packed(55, 39)});
        CHECK(vt::find("MAIN", VNE_CAPTURE_CHANGED, static_cast<size_t>(vt::find("MAIN", VNE_DRAG_END))) >= 0);
        ReleaseCapture();
        vt::mouse_up(form, 60, 44);
        CHECK(vt::count("MAIN", VNE_DRAG_END) == 1);

        VN_SUBCLASSMODE(1);
        vt::mouse_down(form, 50, 52);
        vt::mouse_move_to(form, 66, 60);
        VN_SETCAPTUREEX(second);
        CHECK(placed(control(kFirst)).left == 24);
        CHECK(placed(control(kFirst)).top == 48);
        ReleaseCapture();
        vt::mouse_up(form, 66, 60);
        CHECK(placed(control(kFirst)).left == 24);
    });
}
