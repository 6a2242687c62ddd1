// The run-time designer with real mouse input: rubber bands on a grid, controls moved and sized in
// design mode, drags ended by destroying what they drag or capture, the band's look, the
// drag-rectangle list, the form-size grid, the designer cursors and the drag-handle control.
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

// The designer's form with the first button at (13, 40), 80 x 24.
void in_designer(const std::function<void()> &body, const vt::Handler &on_event = {})
{
    vt::designer::in_form("Designer", {13, 40, 80, 24}, {}, body, on_event);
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
        const HWND form = vt::form_window("main");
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
        vt::save_screenshot("designer_band.bmp", form);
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
        {2, 0, 13, 40}, {3, 0, 16, 40}, {10, 0, 16, 40}, {11, 0, 24, 40},  {-4, 0, 13, 40},
        {-5, 0, 8, 40}, {0, 7, 13, 40}, {0, 8, 13, 48},  {-13, -40, 0, 0},
    };
    in_designer([&] {
        const HWND form = vt::form_window("main"), button = control(kFirst);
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
            const RECT now = rect_in_parent(button);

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
        CHECK(rect_in_parent(button).left == 13);
    });
}

TEST_CASE("sizing a control from its edges and corners on the grid, never below 8 pixels from the fixed edge")
{
    struct Case {
        int x, y, dx, dy;
        RECT expected;
    } cases[] = {
        {90, 52, 13, 0, {13, 40, 104, 64}},  // right edge: 92 + 13 = 105 snaps to 103 (inclusive)
        {15, 52, -9, 0, {0, 40, 93, 64}},    // left edge: 13 - 9 = 4 snaps to 0
        {90, 52, -200, 0, {13, 40, 22, 64}}, // at least 8 pixels right of the left edge
        {15, 52, 200, 0, {84, 40, 93, 64}},  // at most 8 pixels left of the right edge
        {50, 62, 0, 20, {13, 40, 93, 80}},   // bottom: 63 + 20 = 83 snaps to 79
        {90, 62, 20, 20, {13, 40, 112, 80}}, // bottom-right corner
        {15, 42, -20, -20, {0, 16, 93, 64}}, // top-left corner
    };
    in_designer([&] {
        const HWND form = vt::form_window("main"), button = control(kFirst);
        VN_SUBCLASSMODE(1);
        for (const Case &c : cases) {
            CAPTURE(c.x);
            CAPTURE(c.dx);
            MoveWindow(button, 13, 40, 80, 24, TRUE);
            vt::settle();
            vt::drag(form, c.x, c.y, c.x + c.dx, c.y + c.dy);
            const RECT now = rect_in_parent(button);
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
        const HWND form = vt::form_window("main");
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
        CHECK(rect_in_parent(control(kSecond)).left == 240);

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
        const HWND form = vt::form_window("main"), second = control(kSecond);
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
        CHECK(rect_in_parent(control(kFirst)).left == 24);
        CHECK(rect_in_parent(control(kFirst)).top == 48);
        ReleaseCapture();
        vt::mouse_up(form, 66, 60);
        CHECK(rect_in_parent(control(kFirst)).left == 24);
    });
}

TEST_CASE("the band's look: pen width, colour and shape, and the values that fall back to the defaults")
{
    struct Case {
        int32_t width, color, shape;
        int inside_x; // a pixel of the frame (x at y 100), and one just inside it
        COLORREF pen;
    } cases[] = {
        {3, RGB(200, 0, 0), 0, 0, RGB(200, 0, 0)},
        {20, -5, 3, 0, kBandPen}, // circles with pen 1 and the default colour
        {2, RGB(0, 0, 255), 99, 0, kBandPen},
    };
    in_designer([&] {
        const HWND form = vt::form_window("main");
        int x = 96;
        for (const Case &c : cases) {
            CAPTURE(c.shape);
            VN_SETDRAGRECTATTRIBUTES(c.width, c.color, c.shape);
            const COLORREF background = vt::pixel(form, 250, 100);
            REQUIRE(VN_SETCAPTURE(T("main")) == 1);
            x = x == 96 ? 104 : 96; // on the grid, and never two presses at one point (a double click)
            vt::mouse_down(form, x, 96);
            vt::mouse_move_to(form, x + 60, 136);
            if (c.shape == 3) {
                // A circle of radius 40 around (x, 96): its leftmost pixel and its centre.
                CHECK(vt::pixel(form, x - 40, 96) == inverted(c.pen, background));
                CHECK(vt::pixel(form, x - 39, 96) == background);
                CHECK(vt::pixel(form, x, 96) == background);
            } else {
                // A rectangle from (x, 96) on; the pen of width w lies inside it.
                const int width = c.shape == 0 ? c.width : 1;
                CHECK(vt::pixel(form, x, 110) == inverted(c.pen, background));
                CHECK(vt::pixel(form, x + width - 1, 110) == inverted(c.pen, background));
                CHECK(vt::pixel(form, x + width, 110) == background);
            }
            vt::mouse_up(form, x + 60, 136);
            CHECK(vt::pixel(form, x, 110) == background);
        }
    });
}

TEST_CASE("a filled drag-rectangle list moves the controls' outlines unsnapped and empties with the band")
{
    in_designer([] {
        const HWND form = vt::form_window("main");
        const COLORREF face = vt::pixel(form, 300, 150), button_face = vt::pixel(control(kFirst), 5, 10);
        VN_ADDDRAGRECT(T("main"), kFirst);
        VN_ADDDRAGRECT(T("main"), kSecond);
        VN_ADDDRAGRECT(T("main"), 999); // no such control: nothing
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::mouse_down(form, 150, 150);
        vt::mouse_move_to(form, 153, 152);
        vt::mouse_move_to(form, 155, 153);
        // The buttons' outlines (13, 40 .. 93, 64) and (200, 200 .. 280, 224) moved by (5, 3).
        CHECK(vt::pixel(form, 18, 50) == inverted(kBandPen, button_face));
        CHECK(vt::pixel(form, 205, 215) == inverted(kBandPen, face));
        CHECK(vt::pixel(form, 200, 215) != inverted(kBandPen, face));
        vt::mouse_up(form, 155, 153);
        CHECK(values("MAIN", VNE_DRAG_START) == std::vector<int32_t>{packed(150, 150)});
        CHECK(values("MAIN", VNE_DRAG_END) == std::vector<int32_t>{packed(155, 153)});
        CHECK(vt::pixel(form, 205, 215) != inverted(kBandPen, face));
        // Emptied: the next band is an ordinary, snapped rectangle.
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::drag(form, 130, 130, 135, 133);
        CHECK(values("MAIN", VNE_DRAG_START).back() == packed(128, 128));
        CHECK(values("MAIN", VNE_DRAG_END).back() == packed(135, 128)); // at least the start
        // A capture switched off before any press leaves the list alone.
        VN_ADDDRAGRECT(T("main"), kFirst);
        REQUIRE(VN_SETCAPTURE(T("")) == 1);
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::drag(form, 170, 170, 175, 173);
        CHECK(values("MAIN", VNE_DRAG_START).back() == packed(170, 170)); // unsnapped: the list was used
        // An empty form name empties the list before any band.
        VN_ADDDRAGRECT(T("main"), kFirst);
        VN_ADDDRAGRECT(T(""), 0);
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::drag(form, 150, 150, 155, 153);
        CHECK(values("MAIN", VNE_DRAG_START).back() == packed(144, 144));
    });
}

TEST_CASE("VN_SETCAPTURED starts a band only inside event 89 or 43; VN_SETCAPTURE with no name ends one")
{
    bool captured_in_event = false;
    int32_t result_in_event = -1;
    in_designer(
        [&] {
            const HWND form = vt::form_window("main");
            CHECK(VN_SETCAPTURED(T("main")) == 0);
            CHECK(!GetCapture());
            captured_in_event = true;
            vt::mouse_down(form, 110, 100);
            captured_in_event = false;
            CHECK(result_in_event == 1);
            CHECK(values("MAIN", VNE_DRAG_START) == std::vector<int32_t>{packed(104, 96)});
            CHECK(GetCapture() == form);
            vt::mouse_move_to(form, 150, 150);
            vt::mouse_up(form, 150, 150);
            CHECK(values("MAIN", VNE_DRAG_END) == std::vector<int32_t>{packed(143, 143)});

            // Switched off while the band is drawn: it ends at once, without event 101.
            const int objects = vt::gdi_objects();
            REQUIRE(VN_SETCAPTURE(T("main")) == 1);
            vt::mouse_down(form, 130, 120);
            vt::mouse_move_to(form, 170, 160);
            CHECK(VN_SETCAPTURE(T("")) == 1);
            CHECK(GetCapture() == nullptr);
            CHECK(vt::gdi_objects() == objects);
            vt::mouse_up(form, 170, 160);
            CHECK(vt::count("MAIN", VNE_DRAG_END) == 1);
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (captured_in_event && event.form == "MAIN" && event.cid == 0 && event.code == VNE_LBUTTON_DOWN)
                result_in_event = VN_SETCAPTURED(T("main"));
        });
}

TEST_CASE("the form-size grid: a form with Z and + snaps its client size to the steps and the offset")
{
    struct Case {
        int32_t grid, offset;
        int width, height; // asked client size
        int snapped_width, snapped_height;
    } cases[] = {
        {10, 0, 203, 107, 200, 100},  {10, 5, 203, 107, 200, 105}, {10, 321, 203, 107, 200, 100},
        {200, 0, 300, 270, 256, 256}, {-7, 0, 230, 170, 0, 0},
    };
    in_designer([&] {
        VN_FORM(T("sized"), T(""), T("Sized"), 30, 2, 30, 20, T("Z+"));
        const HWND sized = VN_HANDLE(T("sized"), 0);
        vt::settle();
        int32_t cell_width = 0, cell_height = 0;
        VN_GETCHARSIZE(0, &cell_width, &cell_height, 1);
        for (const Case &c : cases) {
            CAPTURE(c.grid);
            CAPTURE(c.offset);
            VN_SETFGRID(c.grid);
            VN_SETFGRIDHOFFSET(c.offset);
            RECT window{}, client{};
            GetWindowRect(sized, &window);
            GetClientRect(sized, &client);
            SetWindowPos(sized, nullptr, 0, 0, window.right - window.left - client.right + c.width,
                         window.bottom - window.top - client.bottom + c.height, SWP_NOMOVE | SWP_NOZORDER);
            vt::settle();
            GetClientRect(sized, &client);
            // Below -2 the step is the character cell.
            const int w = c.snapped_width ? c.snapped_width : c.width / cell_width * cell_width;
            const int h = c.snapped_height ? c.snapped_height : c.height / cell_height * cell_height;
            CHECK(client.right == w);
            CHECK(client.bottom == h);
        }
        VN_UNLOADFORM(T("sized"));
    });
}

TEST_CASE("designer cursors: a form's, the capture form's, and numbers that name no cursor")
{
    in_designer([] {
        const HWND form = vt::form_window("main");
        VN_SETCURSOR(T(""), 2);
        const HCURSOR hand = GetCursor();
        VN_SETCURSOR(T(""), 5);
        const HCURSOR box = GetCursor();
        REQUIRE(hand != box);
        VN_SETCURSOR(T("f_normal"), 2);
        VN_SETCURSOR(T("F_READY"), 5);
        VN_SETCURSOR(T("F_NORMAL"), 99); // no cursor there: unchanged
        vt::mouse_move_to(form, 150, 150);
        vt::mouse_move_to(form, 152, 150);
        CHECK(GetCursor() == hand);
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::mouse_move_to(form, 150, 150);
        CHECK(GetCursor() == box);
        VN_SETCAPTURE(T(""));
        vt::mouse_move_to(form, 152, 150);
        CHECK(GetCursor() == hand);
        // "F_DRAG" while a band is drawn.
        VN_SETCURSOR(T("F_DRAG"), 5);
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::mouse_down(form, 150, 150);
        vt::mouse_move_to(form, 170, 170);
        CHECK(GetCursor() == box);
        vt::mouse_up(form, 170, 170);
        // A designable control: "C_OVER" outside design mode, "C_MOVE" over its middle in it.
        const HWND button = control(kFirst);
        VN_SETCURSOR(T("C_OVER"), 5);
        VN_SETCURSOR(T("C_MOVE"), 2);
        vt::mouse_move_to(button, 40, 12);
        vt::mouse_move_to(button, 41, 12);
        CHECK(GetCursor() == box);
        VN_SUBCLASSMODE(1);
        vt::mouse_move_to(button, 40, 12);
        CHECK(GetCursor() == hand);
        VN_SUBCLASSMODE(0);
    });
}

TEST_CASE("while the capture is on, designable controls let the press through to the form's band")
{
    in_designer([] {
        const HWND form = vt::form_window("main"), button = control(kFirst);
        VN_SUBCLASSMODE(1);
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::drag(form, 50, 52, 120, 100);
        CHECK(values("MAIN", VNE_DRAG_START) == std::vector<int32_t>{packed(48, 48)});
        CHECK(values("MAIN", VNE_DRAG_END) == std::vector<int32_t>{packed(119, 95)});
        CHECK(values("MAIN", VNE_DRAG_START, kFirst).empty());
        CHECK(rect_in_parent(button).left == 13);
        // The band served once: the sub-mode is back, and a press on the button drags it.
        vt::drag(form, 40, 52, 60, 52);
        CHECK(rect_in_parent(button).left == 32);
    });
}

TEST_CASE("the grid shown on a form: dots every grid step in the grid colour")
{
    in_designer([] {
        const HWND form = vt::form_window("main");
        const COLORREF background = vt::pixel(form, 301, 301);
        VN_SETGRID(10, 20);
        VN_SETGRIDCOLOR(0, 1);
        VN_SETGRIDDISPLAY(T("main"), 1);
        vt::settle();
        CHECK(vt::pixel(form, 300, 280) == RGB(0, 0, 0));
        CHECK(vt::pixel(form, 310, 300) == RGB(0, 0, 0));
        CHECK(vt::pixel(form, 305, 300) == background);
        CHECK(vt::pixel(form, 300, 290) == background);
        VN_SETGRIDDISPLAY(T("main"), 7); // not a mode: none
        vt::settle();
        CHECK(vt::pixel(form, 300, 280) == background);
    });
}

TEST_CASE("shape 7 moves an image of an image list with a dragged control; a plain band draws a rectangle")
{
    in_designer([] {
        const HWND form = vt::form_window("main"), button = control(kFirst);
        VN_DEFIMAGELIST(1, 16, 1);
        const HIMAGELIST list = VN_IMGLISTHANDLE(1);
        REQUIRE(list);
        HDC screen = GetDC(nullptr);
        const HBITMAP blue = CreateCompatibleBitmap(screen, 16, 16);
        HDC memory = CreateCompatibleDC(screen);
        const HGDIOBJ previous = SelectObject(memory, blue);
        const RECT all{0, 0, 16, 16};
        const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(memory, &all, brush);
        SelectObject(memory, previous);
        DeleteObject(brush);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        REQUIRE(ImageList_AddMasked(list, blue, RGB(255, 0, 255)) == 0);
        DeleteObject(blue);

        VN_SETDRAGRECTATTRIBUTES(1, 0, 7);
        VN_SUBCLASSMODE(1);
        const COLORREF face = vt::pixel(button, 40, 12);
        vt::mouse_down(form, 50, 52);
        vt::mouse_move_to(form, 55, 52);
        vt::mouse_move_to(form, 58, 52);
        // Tracked at 16, 40 (80 x 24): the 16 x 16 image centred, at 48, 44.
        CHECK(vt::pixel(form, 49, 45) == RGB(0, 0, 255));
        CHECK(vt::pixel(form, 63, 59) == RGB(0, 0, 255));
        CHECK(vt::pixel(form, 64, 52) != RGB(0, 0, 255));
        vt::mouse_up(form, 58, 52);
        CHECK(rect_in_parent(button).left == 16);
        CHECK(vt::pixel(button, 40, 12) == face);
        VN_SUBCLASSMODE(0);

        // No control is moved: the band is a rectangle.
        const COLORREF background = vt::pixel(form, 150, 150);
        REQUIRE(VN_SETCAPTURE(T("main")) == 1);
        vt::mouse_down(form, 120, 120);
        vt::mouse_move_to(form, 180, 180);
        CHECK(vt::pixel(form, 120, 150) == inverted(kBandPen, background));
        vt::mouse_up(form, 180, 180);
        VN_SETDRAGRECTATTRIBUTES(1, 0, 0);
    });
}

TEST_CASE("grid settings are clamped, and the designer's exports do nothing outside a run")
{
    CHECK(VN_SETCAPTURE(T("main")) == 0);
    CHECK(VN_SETCAPTURED(T("main")) == 0);
    VN_SETGRID(3, 3);
    VN_HANDLECTRL(5, 0, 0, 5, 5, T(""));
    VN_ADDDRAGRECT(T("main"), 1);
    VN_SETHCTRLBUDDY(T("main"), 5, 6, 1);
    in_designer([] {
        const HWND button = control(kFirst);
        struct Case {
            int32_t x, y;
            RECT expected; // where VN_SNAPCONTROL puts the button from (13, 70)
        } cases[] = {{0, 100, {13, 64, 93, 88}}, {5, 7, {10, 70, 90, 94}}, {65, 9, {0, 63, 80, 87}}};
        for (const Case &c : cases) {
            CAPTURE(c.x);
            VN_SETGRID(c.x, c.y);
            MoveWindow(button, 13, 70, 80, 24, TRUE);
            VN_SNAPCONTROL(T("main"), kFirst);
            const RECT now = rect_in_parent(button);
            CHECK(EqualRect(&c.expected, &now));
        }
        // The grid from a font's character size.
        int32_t width = 0, height = 0;
        VN_GETCHARSIZE(0, &width, &height, 1);
        REQUIRE(width > 1);
        VN_SETGRIDCHARSIZE(0, 1);
        MoveWindow(button, width + 1, 70, 80, 24, TRUE);
        VN_SNAPCONTROL(T("main"), kFirst);
        CHECK(rect_in_parent(button).left == width);
        VN_SETGRIDCHARSIZE(0, 12345); // no such mode: unchanged
        MoveWindow(button, width + 1, 70, 80, 24, TRUE);
        VN_SNAPCONTROL(T("main"), kFirst);
        CHECK(rect_in_parent(button).left == width);
    });
}
