// The shape control: figures and pen styles painted into a bitmap and read back pixel by pixel, and
// the splitter bar dragged with the real mouse between two panes.
#include <doctest/doctest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::T;

namespace {

constexpr COLORREF kInk = RGB(200, 0, 0), kFill = RGB(0, 0, 200), kPaper = RGB(0, 255, 0);
constexpr int32_t kInkNumber = 60, kFillNumber = 61;

// What a shape paints into a 32-bit bitmap of its client size that was filled with kPaper first.
vt::Pixels paint_of(HWND shape)
{
    RECT client{};
    GetClientRect(shape, &client);
    vt::Surface surface(client.right, client.bottom, kPaper);
    SendMessageA(shape, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
    return surface.pixels();
}

// A shape of an exact pixel rectangle on the form "main", in ink on fill.
HWND make_shape(int32_t id, const char *letters, const char *pen_text, RECT at)
{
    VN_SHAPE(id, 1, 1, 5, 5, T(pen_text), T(letters));
    const HWND shape = VN_HANDLE(T("main"), id);
    if (shape) {
        VN_SETCOLOR(T("main"), id, kInkNumber, kFillNumber);
        MoveWindow(shape, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
    }
    return shape;
}

void on_main_form(const std::function<void(HWND form)> &body)
{
    vt::in_start([&] {
        VN_DEFCOLORL(kInkNumber, kInk);
        VN_DEFCOLORL(kFillNumber, kFill);
        VN_FORM(T("main"), T(""), T("Shapes"), 2, 2, 70, 30, T(""));
        const HWND form = VN_HANDLE(T("main"), 0);
        vt::wait_until([&] { return IsWindowVisible(form) != 0; });
        body(form);
        VN_UNLOADFORM(T("main"));
    });
}

RECT rect_in(HWND window, HWND parent)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

bool same(const RECT &a, const RECT &b) { return EqualRect(&a, &b) != 0; }
RECT shifted(RECT rect, int dx) { return {rect.left + dx, rect.top, rect.right + dx, rect.bottom}; }

// Real mouse steps at client coordinates of a window.
void press_at(HWND window, int x, int y)
{
    vt::move_mouse(window, x, y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
}
void release() { mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0); }

// Three side-by-side controls: a left pane, a bar and a right pane.
struct Split {
    HWND form = nullptr, left = nullptr, bar = nullptr, right = nullptr;
};
constexpr int32_t kLeft = 1, kBar = 2, kRight = 3;

Split make_split(HWND form, const char *bar_letters, const char *mode_letters)
{
    Split split{form, nullptr, nullptr, nullptr};
    VN_LABEL(kLeft, 1, 1, 5, 5, T("left"), T(""));
    VN_LABEL(kRight, 1, 1, 5, 5, T("right"), T(""));
    split.left = VN_HANDLE(T("main"), kLeft);
    split.right = VN_HANDLE(T("main"), kRight);
    MoveWindow(split.left, 10, 10, 100, 120, TRUE);
    MoveWindow(split.right, 116, 10, 200, 120, TRUE);
    split.bar = make_shape(kBar, bar_letters, "", {110, 10, 116, 130});
    VN_SETSPLITTERMODE(T("main"), kBar, kLeft, kRight, T(mode_letters));
    vt::settle();
    return split;
}

} // namespace

TEST_CASE("a shape draws its figure in the control's colours with the pen its letters and text choose")
{
    on_main_form([](HWND form) {
        // A filled rounded rectangle with a 2-pixel inside frame; with "I" the same, unfilled.
        const vt::Pixels filled = paint_of(make_shape(10, "[(2", "", {0, 0, 80, 40}));
        CHECK(filled.at(40, 20) == kFill);
        CHECK(filled.at(40, 0) == kInk);
        CHECK(filled.at(40, 1) == kInk);
        CHECK(filled.at(40, 2) == kFill);
        CHECK(filled.at(0, 0) == kPaper); // the rounded corner
        const vt::Pixels hollow = paint_of(make_shape(11, "[(2I", "", {0, 50, 80, 90}));
        CHECK(hollow.at(40, 20) == kPaper);
        CHECK(hollow.at(40, 1) == kInk);

        // A horizontal line in the dash-dot pen: one pixel, broken; thickness 3 draws three.
        const vt::Pixels dashed = paint_of(make_shape(12, "", "-.", {0, 100, 200, 110}));
        CHECK(dashed.count_in_row(0, kInk) > 50);
        CHECK(dashed.count_in_row(0, kInk) < 190);
        CHECK(dashed.count_in_row(1, kInk) == 0);
        const vt::Pixels thick = paint_of(make_shape(13, "3", "-.", {0, 120, 200, 130}));
        for (int y = 0; y < 3; ++y)
            CHECK(thick.count_in_row(y, kInk) == dashed.count_in_row(0, kInk));
        CHECK(thick.count_in_row(3, kInk) == 0);

        // The figures by letter: where each one has ink.
        struct Case {
            const char *letters;
            POINT ink, no_ink;
        };
        const Case cases[] = {
            {"V", {0, 20}, {5, 20}},  {"\\", {20, 20}, {20, 5}}, {"/", {20, 20}, {20, 5}},
            {"[", {0, 20}, {20, 20}}, {"(", {20, 0}, {0, 0}},    {"?", {-1, -1}, {0, 0}},
        };
        int32_t id = 20;
        for (const Case &c : cases) {
            CAPTURE(c.letters);
            const vt::Pixels painted =
                paint_of(make_shape(id++, std::string(c.letters).append("I").c_str(), "", {100, 0, 141, 41}));
            if (c.ink.x >= 0)
                CHECK(painted.at(c.ink.x, c.ink.y) == kInk);
            CHECK(painted.at(c.no_ink.x, c.no_ink.y) == kPaper);
        }
        // "?" draws nothing at all.
        const vt::Pixels nothing = paint_of(VN_HANDLE(T("main"), id - 1));
        for (int y = 0; y < nothing.height; ++y)
            CHECK(nothing.count_in_row(y, kPaper) == nothing.width);

        // The pen follows a new text at once.
        const HWND line = make_shape(40, "", "", {0, 140, 200, 150});
        CHECK(paint_of(line).count_in_row(0, kInk) == 200);
        SetWindowTextA(line, ".");
        CHECK(paint_of(line).count_in_row(0, kInk) < 150);

        vt::settle();
        vt::save_screenshot("shapes.bmp", form);

        // Only an active shape takes the mouse.
        CHECK(SendMessageA(line, WM_NCHITTEST, 0, 0) == HTTRANSPARENT);
        CHECK(SendMessageA(make_shape(41, "A", "", {0, 160, 20, 170}), WM_NCHITTEST, 0, 0) == HTCLIENT);
    });
}

TEST_CASE("a splitter bar dragged with the mouse moves, and its panes follow at the end or live")
{
    on_main_form([](HWND form) {
        const Split split = make_split(form, "A", "H");
        REQUIRE(split.bar != nullptr);
        const RECT bar0 = rect_in(split.bar, form), left0 = rect_in(split.left, form),
                   right0 = rect_in(split.right, form);
        CHECK((GetWindowLongA(split.bar, GWL_EXSTYLE) & WS_EX_TRANSPARENT) == 0);
        // The panes sit just below the bar in the z-order.
        CHECK(GetWindow(split.bar, GW_HWNDNEXT) == split.left);
        CHECK(GetWindow(split.left, GW_HWNDNEXT) == split.right);

        // Not live: only the bar moves while the mouse does; the panes are resized once, at the release.
        VN_SETSPLITTERFORMAT(0, 0, 0);
        const int drags = vt::count("MAIN", VNE_DRAG_START);
        press_at(split.bar, 3, 50);
        CHECK(vt::wait_until([&] { return GetCapture() == split.bar; }));
        CHECK(vt::count("MAIN", VNE_DRAG_START) == drags + 1);
        vt::move_mouse(split.bar, 3 + 40, 50);
        CHECK(vt::wait_until([&] { return same(rect_in(split.bar, form), shifted(bar0, 40)); }));
        CHECK(same(rect_in(split.left, form), left0));
        CHECK(same(rect_in(split.right, form), right0));
        release();
        CHECK(vt::wait_until([&] { return GetCapture() == nullptr; }));
        CHECK(vt::wait_until([&] { return rect_in(split.left, form).right == left0.right + 40; }));
        CHECK(rect_in(split.right, form).left == right0.left + 40);
        CHECK(rect_in(split.right, form).right == right0.right);

        // Live, and dragged past the right pane's far edge: the mouse is held at right - 15.
        VN_SETSPLITTERFORMAT(0, 0, 1);
        const RECT bar1 = rect_in(split.bar, form);
        press_at(split.bar, 3, 50);
        CHECK(vt::wait_until([&] { return GetCapture() == split.bar; }));
        vt::move_mouse(split.bar, 3 - 20, 50);
        CHECK(vt::wait_until([&] { return rect_in(split.left, form).right == left0.right + 20; }));
        vt::move_mouse(form, right0.right + 50, 60);
        const int stop = right0.right - 15; // the mouse x where the bar stops
        const int shift = stop - (bar1.left + 3);
        CHECK(vt::wait_until([&] { return same(rect_in(split.bar, form), shifted(bar1, shift)); }));
        CHECK(rect_in(split.right, form).left == bar1.right + shift);
        release();
        CHECK(vt::wait_until([&] { return GetCapture() == nullptr; }));
        CHECK(same(rect_in(split.bar, form), shifted(bar1, shift)));
        vt::settle();
        vt::save_screenshot("splitter.bmp", form);
    });
}

TEST_CASE("a splitter drag that loses the capture or a pane ends cleanly; inert and inactive bars take no drag")
{
    on_main_form([](HWND form) {
        Split split = make_split(form, "A", "H");
        VN_SETSPLITTERFORMAT(0, 0, 0);
        const RECT left0 = rect_in(split.left, form);

        // Losing the capture finishes the drag at the last position, panes included.
        press_at(split.bar, 3, 50);
        CHECK(vt::wait_until([&] { return GetCapture() == split.bar; }));
        vt::move_mouse(split.bar, 3 + 30, 50);
        CHECK(vt::wait_until([&] { return rect_in(split.bar, form).left == left0.right + 30; }));
        ReleaseCapture();
        CHECK(rect_in(split.left, form).right == left0.right + 30);
        release();
        vt::settle();
        CHECK(rect_in(split.left, form).right == left0.right + 30);

        // A pane destroyed in the middle of a drag ends it: the capture goes, and the bar stays put.
        press_at(split.bar, 3, 50);
        CHECK(vt::wait_until([&] { return GetCapture() == split.bar; }));
        DestroyWindow(split.right);
        const RECT bar1 = rect_in(split.bar, form);
        vt::move_mouse(split.bar, 3 + 10, 50);
        CHECK(vt::wait_until([&] { return GetCapture() == nullptr; }));
        CHECK(same(rect_in(split.bar, form), bar1));
        release();
        vt::settle();

        // The next drag works, between new panes.
        VN_LABEL(kRight + 10, 1, 1, 5, 5, T("new"), T(""));
        const HWND right = VN_HANDLE(T("main"), kRight + 10);
        MoveWindow(right, bar1.right, 10, 150, 120, TRUE);
        VN_SETSPLITTERMODE(T("main"), kBar, kLeft, kRight + 10, T("H"));
        // Pressed elsewhere on the bar: a second press at the same spot would be a double click.
        press_at(split.bar, 3, 90);
        CHECK(vt::wait_until([&] { return GetCapture() == split.bar; }));
        vt::move_mouse(split.bar, 3 - 10, 90);
        release();
        CHECK(vt::wait_until([&] { return rect_in(right, form).left == bar1.right - 10; }));

        // "D": the bar is drawn but inert, with the arrow cursor; without "A" the mouse passes through.
        VN_UNLOADFORM(T("main"));
    });
    on_main_form([](HWND form) {
        const Split look = make_split(form, "A", "HD");
        const int drags = vt::count("MAIN", VNE_DRAG_START);
        vt::move_mouse(look.bar, 3, 50);
        press_at(look.bar, 3, 50);
        release();
        vt::settle();
        CHECK(vt::count("MAIN", VNE_DRAG_START) == drags);
        CHECK(GetCapture() == nullptr);
        SendMessageA(look.bar, WM_SETCURSOR, reinterpret_cast<WPARAM>(look.bar), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        CHECK(GetCursor() == LoadCursorA(nullptr, IDC_ARROW));
        // The look is a raised bar with a grip line in the control's ink.
        const vt::Pixels bar = paint_of(look.bar);
        CHECK(bar.at(3, 60) == kFill);
        CHECK(bar.at(2, 5) == kFill);
        CHECK(bar.at(6 / 2 - 1, 60) == kInk);

        MoveWindow(look.bar, 400, 10, 6, 120, TRUE);
        VN_SHAPE(kBar + 10, 1, 1, 5, 5, T(""), T(""));
        const HWND passive = VN_HANDLE(T("main"), kBar + 10);
        MoveWindow(passive, 110, 10, 6, 120, TRUE);
        VN_SETSPLITTERMODE(T("main"), kBar + 10, kLeft, kRight, T("H"));
        press_at(passive, 3, 50);
        release();
        vt::settle();
        CHECK(vt::count("MAIN", VNE_DRAG_START) == drags);

        // Requests the control does not take change nothing: no letter, ID 0, panes of another parent.
        VN_SETSPLITTERMODE(T("main"), kLeft, kBar, kRight, T("H")); // a label is no shape
        VN_SHAPE(kBar + 11, 1, 1, 5, 5, T(""), T("A"));
        const HWND fresh = VN_HANDLE(T("main"), kBar + 11);
        VN_SETSPLITTERMODE(T("main"), kBar + 11, kLeft, kRight, T(""));
        VN_SETSPLITTERMODE(T("main"), kBar + 11, kLeft, 999, T("V"));
        CHECK((GetWindowLongA(fresh, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0);
    });
}
