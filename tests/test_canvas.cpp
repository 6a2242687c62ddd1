// The canvas control: its class, buffers (one or two; screen bitmaps or DIB sections of 16, 24 and
// 32 bits), drawing between VN_STARTDRAW and VN_ENDDRAW, logical sizes and press positions, repaint
// rectangles, the paint hook, direct pixel access, and an open canvas that is destroyed, resized or
// painted.
#include <doctest/doctest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/pixels.h"

// After windows.h, which the harness brings.
#include <psapi.h>

using vt::T;

namespace {

// COLORREF keeps red in its lowest byte, so kRed is 0x0000FF and kBlue is 0xFF0000; a 32-bit DIB
// pixel has these two swapped, which is why the pixel tests pass colours through VN_DIBCOL.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kYellow = RGB(255, 255, 0);
// Colour numbers for VN_COLOR. The tests expect the first argument to come out as the outline and
// the second as the fill, as kRed and kBlue on the canvas.
constexpr int32_t kRedNumber = 12, kBlueNumber = 9;
constexpr const char *kCanvasClass = "VORNA_CANVAS_32";

// The canvas style bits that the control constructor sets from its letters.
constexpr LONG kCross = 1, kDib16 = 8 | 2, kDib24 = 8 | 4, kDib32 = 8 | 6, kTwoBuffers = 16;

// Messages sent straight to the canvas window. For kPressX and kPressY, wparam is a range and
// lparam says whether to scale to it; for kBitmap, wparam is the buffer number, counted from 1.
enum : UINT {
    kPressX = 1124,
    kPressY = 1125,
    kDrawingDc = 1126,
    kPixels = 1128,
    kClear = 1129,
    kSelectBuffer = 1130,
    kCopyBuffer = 1131,
    kBitmap = 1133
};

// Returns the window of the form itself, which VN_HANDLE gives for control id 0. The same name
// then finds the form and its canvases in the VN_ calls.
HWND make_form(const char *name)
{
    VN_FORM(T(name), T(""), T(name), 1, 1, 70, 30, T(""));
    return VN_HANDLE(T(name), 0);
}

// Goes round the control constructor, so a test can choose the style bits and the size in pixels
// directly. The id travels in the menu argument, as for any child window, and is what the VN_
// calls later look the canvas up by.
HWND make_canvas(HWND parent, int id, LONG bits, int width, int height, int x = 0, int y = 0)
{
    return CreateWindowExA(0, kCanvasClass, "", WS_CHILD | WS_VISIBLE | bits, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// The bitmap stays the canvas's own: callers may read it but must not delete it, and a resize
// makes the handle out of date.
HBITMAP buffer_bitmap(HWND canvas, int n)
{
    return reinterpret_cast<HBITMAP>(SendMessageA(canvas, kBitmap, static_cast<WPARAM>(n), 0));
}

// A pixel of buffer n, read while the canvas is not open (its bitmaps are out of their DCs).
COLORREF buffer_pixel(HWND canvas, int n, int x, int y) { return vt::bitmap_pixel(buffer_bitmap(canvas, n), x, y); }

// Meant for solid brushes, where lbColor is the whole answer. If GetObjectA fails, the zeroed
// structure makes the result black.
COLORREF brush_color(HBRUSH brush)
{
    LOGBRUSH info{};
    GetObjectA(brush, sizeof info, &info);
    return info.lbColor;
}

// Checks the window on screen, where buffer_pixel checks the bitmap behind it. Painting follows
// the drawing by way of messages, so the pixel is polled rather than read once.
bool shows(HWND canvas, int x, int y, COLORREF color)
{
    return vt::wait_until([&] { return vt::pixel(canvas, x, y) == color; });
}

// A parent of the test's own that records the canvas's commands and answers its questions.
struct HostLog {
    // The wparam and lparam of each WM_COMMAND in order of arrival: the id in the low word of
    // wparam, the notification code in the high word, and the canvas window in lparam.
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    // What the host returns when a child asks about the cursor: 0 leaves the choice to the canvas,
    // 1 says that the parent has set one.
    LRESULT cursor_answer = 0;
} g_host;
// Must be set before a canvas is created on the host, since a new canvas is filled with it, and
// must live as long as the host, since a resize asks for it again.
HBRUSH g_host_brush = nullptr;

// Plays the parent without the library's form code, so the raw messages of the canvas can be
// compared one by one.
LRESULT CALLBACK host_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND: g_host.commands.emplace_back(wparam, lparam); return 0;
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(g_host_brush);
    case WM_SETCURSOR:
        // WM_SETCURSOR carries the window under the pointer. A handle other than the host's own
        // means that a child is asking; the host's own cursor goes the default way.
        if (reinterpret_cast<HWND>(wparam) != window)
            return g_host.cursor_answer;
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND make_host()
{
    WNDCLASSA info{};
    info.lpfnWndProc = host_procedure;
    info.hInstance = GetModuleHandleA(nullptr);
    info.lpszClassName = "CANVASHOST";
    RegisterClassA(&info);
    return CreateWindowExA(0, "CANVASHOST", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 40, 300, 300, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The arguments of one hook call. Right and bottom are the last pixels inside the area: a full
// repaint of a canvas of 100 x 80 gives 99 and 79, beside a width of 100 and a height of 80.
struct PaintCall {
    HWND canvas;
    int32_t sprites, left, top, right, bottom, width, height;
};
std::vector<PaintCall> g_paints;
// Nonzero makes the hook paint yellow and tells the canvas to leave the area alone; 0 makes it
// record the call and lets the canvas copy its buffer.
int32_t g_hook_answer = 0;

// Records first and answers afterwards, so a test sees the call whichever answer is set. It draws
// on the paint DC and leaves the buffer's DC and bitmap untouched.
int32_t VN_CALL paint_hook(HWND canvas, HDC paint_dc, HDC, HBITMAP, int32_t sprites, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, int32_t width, int32_t height)
{
    g_paints.push_back({canvas, sprites, left, top, right, bottom, width, height});
    if (g_hook_answer) {
        HBRUSH yellow = CreateSolidBrush(kYellow);
        // FillRect leaves out the right and bottom edges, so the inclusive corners need one more:
        // 0..99 becomes 0..100. Without it the last row and column would stay unpainted.
        const RECT area{left, top, right + 1, bottom + 1};
        FillRect(paint_dc, &area, yellow);
        DeleteObject(yellow);
    }
    return g_hook_answer;
}

} // namespace

// The checks inside vt::in_start see the class registered; the same lookup after it must fail,
// which shows that the registration ends with the run.
TEST_CASE("the class is registered for the run; a new canvas holds the parent's static background")
{
    const HINSTANCE application = GetModuleHandleA(nullptr);
    vt::in_start([&] {
        WNDCLASSEXA info{};
        info.cbSize = sizeof info;
        REQUIRE(GetClassInfoExA(application, kCanvasClass, &info));
        CHECK(info.style == (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
        CHECK(info.cbWndExtra == 40);
        CHECK(info.cbClsExtra == 0);
        CHECK(info.hbrBackground == nullptr);
        // The class must point at the exported procedure itself, so a program that looks up
        // CANVASCLASSWNDPROC gets the same address as the class holds.
        CHECK(reinterpret_cast<void *>(info.lpfnWndProc) ==
              reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("vorna45.dll"), "CANVASCLASSWNDPROC")));

        const HWND form = make_form("cls");
        const HWND canvas = make_canvas(form, 10, 0, 120, 80);
        REQUIRE(canvas);
        const HWND other = make_canvas(form, 11, kDib32, 50, 40, 130, 0);
        HDC dc = GetDC(canvas);
        // Asks the form the question that a static control would ask and takes the colour of the
        // brush it answers with, so the test does not depend on the system's colours.
        const COLORREF background = brush_color(reinterpret_cast<HBRUSH>(
            SendMessageA(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(canvas))));
        ReleaseDC(canvas, dc);
        CHECK(buffer_pixel(canvas, 1, 0, 0) == background);
        // The last pixel of 120 x 80; together with 0, 0 it shows that the fill reaches both
        // corners.
        CHECK(buffer_pixel(canvas, 1, 119, 79) == background);
        CHECK(buffer_pixel(other, 1, 49, 39) == background);
        CHECK(shows(canvas, 60, 40, background));
        // No text is kept, no background is erased.
        SetWindowTextA(canvas, "words");
        CHECK(GetWindowTextLengthA(canvas) == 0);
        // A result of 1 tells Windows that the erasing is done, so the old picture stays until the
        // paint copies the buffer over it.
        CHECK(SendMessageA(canvas, WM_ERASEBKGND, 0, 0) == 1);

        // The value -5 cannot be a size, so it shows whether the call wrote to the variables at
        // all. Id 0, the form, and id 99, which does not exist, must leave both as they were.
        int32_t width = -5, height = -5;
        VN_GETCANVASSIZE(T("cls"), 10, &width, &height);
        CHECK(width == 120);
        CHECK(height == 80);
        width = height = -5;
        VN_GETCANVASSIZE(T("cls"), 0, &width, &height);
        VN_GETCANVASSIZE(T("cls"), 99, &width, &height);
        CHECK(width == -5);
        CHECK(height == -5);
        DestroyWindow(form);
    });
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    CHECK_FALSE(GetClassInfoExA(application, kCanvasClass, &info));
}

// Two canvases share one drawing state: while the first is open, opening the second must change
// neither the active DC nor the second's buffer.
TEST_CASE("drawing between VN_STARTDRAW and VN_ENDDRAW, one canvas at a time, is shown when it ends")
{
    vt::in_start([] {
        // The control constructor makes the canvas (the cell of 8 x 16 pixels gives 200 x 150).
        VN_DEFCHARSIZE(8, 16);
        const HWND form = make_form("draw");
        VN_CANVAS(10, 0, 0, 25, 9.375f, T(""));
        const HWND canvas = VN_HANDLE(T("draw"), 10), second = make_canvas(form, 11, 0, 100, 100, 210, 0);
        RECT client{};
        GetClientRect(canvas, &client);
        CHECK(client.right == 200);
        CHECK(client.bottom == 150);
        vt::settle();
        CHECK_FALSE(VN_ACTIVECANVASDC());
        VN_COLOR(kRedNumber, kBlueNumber);
        VN_CDRAW(1, 0, 0, 50, 50, 0, 1); // no canvas open: nothing

        VN_STARTDRAW(T("draw"), 10, 0, 0, T(""));
        const HDC dc = VN_ACTIVECANVASDC();
        REQUIRE(dc);
        // The library call and the message to the window must name the same DC, so code that uses
        // either draws on the same buffer.
        CHECK(dc == reinterpret_cast<HDC>(SendMessageA(canvas, kDrawingDc, 0, 0)));
        VN_STARTDRAW(T("draw"), 11, 0, 0, T("")); // a second one does nothing
        CHECK(VN_ACTIVECANVASDC() == dc);
        // Shape 1 is a rectangle here: the corner 10, 10 is expected in the outline colour and 30,
        // 30 in the fill colour.
        VN_CDRAW(1, 10, 10, 60, 50, 0, 1);
        VN_CDRAW(3, 100, 20, 180, 120, 3, 1);
        VN_CPRINT(20, 100, T("On the canvas"));
        // Nothing is shown before the end.
        CHECK(vt::pixel(canvas, 30, 30) != kBlue);
        VN_ENDDRAW();
        CHECK_FALSE(VN_ACTIVECANVASDC());
        CHECK(shows(canvas, 30, 30, kBlue));
        CHECK(vt::pixel(canvas, 10, 10) == kRed);
        // The middle of the shape drawn from 100, 20 to 180, 120: (100 + 180) / 2 is 140 and (20 +
        // 120) / 2 is 70.
        CHECK(vt::pixel(canvas, 140, 70) == kBlue);
        // One pixel to the right of the rectangle that ends at 60, so the fill must not have run
        // over its edge.
        CHECK(buffer_pixel(canvas, 1, 61, 30) != kBlue);
        CHECK(buffer_pixel(second, 1, 30, 30) != kBlue);
        vt::save_screenshot("canvas_draw.bmp", form);

        // Only canvases open: a form or a missing control does nothing.
        VN_STARTDRAW(T("draw"), 0, 0, 0, T(""));
        VN_STARTDRAW(T("draw"), 55, 0, 0, T(""));
        CHECK_FALSE(VN_ACTIVECANVASDC());
        // Ending with nothing open must be harmless, because a program may call it after a
        // VN_STARTDRAW that did nothing.
        VN_ENDDRAW();
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

// The window is 200 x 200 and the logical size 100 x 100, so one unit is two pixels; most of the
// expected numbers below follow from this factor.
TEST_CASE("logical size, press positions and repaint rectangles")
{
    vt::in_start([] {
        const HWND form = make_form("logic");
        const HWND canvas = make_canvas(form, 10, 0, 200, 200);
        vt::settle();
        // Taken before the first drawing, as the colour to compare with wherever nothing should be
        // drawn.
        const COLORREF background = buffer_pixel(canvas, 1, 0, 0);
        VN_COLOR(kRedNumber, kBlueNumber);
        VN_STARTDRAW(T("logic"), 10, 100, 100, T(""));
        VN_CDRAW(1, 0, 0, 99, 99, 0, 1);
        VN_ENDDRAW();
        CHECK(buffer_pixel(canvas, 1, 0, 0) == kRed);
        // Unit 99 starts at pixel 198, so the drawing must reach the last pixel, 199, which is
        // expected in the fill colour. The top right corner has only to differ from the
        // background.
        CHECK(buffer_pixel(canvas, 1, 199, 199) == kBlue);
        CHECK(buffer_pixel(canvas, 1, 199, 0) != background);
        // A side of 0 stays in pixels.
        SendMessageA(canvas, kClear, 0, 0);
        VN_STARTDRAW(T("logic"), 10, 100, 0, T(""));
        // Only x is scaled: units 0..99 cover pixels 0..199 across, while 0..99 down stays 0..99.
        // So 199, 99 is filled and 100, 100, one row below, is not.
        VN_CDRAW(4, 0, 0, 99, 99, 0, 1);
        VN_ENDDRAW();
        CHECK(buffer_pixel(canvas, 1, 199, 99) == kBlue);
        CHECK(buffer_pixel(canvas, 1, 100, 100) == background);

        // Presses: the pixel, or scaled to 0..range - 1.
        vt::click(canvas, 199, 50);
        // The click arrives as input through the message queue, so the press position is polled.
        // The later click at 0, 0 waits for a value other than 199 for the same reason.
        REQUIRE(vt::wait_until([&] { return SendMessageA(canvas, kPressX, 0, 0) == 199; }));
        // The form turns the press into a click of the canvas.
        CHECK(vt::wait_until([] {
            for (const vt::Event &e : vt::events())
                if (e.form == "LOGIC" && e.cid == 10 && e.code == VNE_CLICK)
                    return true;
            return false;
        }));
        CHECK(SendMessageA(canvas, kPressY, 0, 0) == 50);
        // 199 * 100 / 200 is 99.5, and the answer must stay below the range, so it is 99. With a
        // range of 10 the 9.95 likewise gives 9, not 10.
        CHECK(SendMessageA(canvas, kPressX, 100, 1) == 99);
        CHECK(SendMessageA(canvas, kPressX, 10, 1) == 9);
        // Without the flag in lparam, or with a negative range as in the next check, the press
        // comes back in pixels.
        CHECK(SendMessageA(canvas, kPressX, 10, 0) == 199);
        CHECK(SendMessageA(canvas, kPressX, -3, 1) == 199);
        // 50 * 10 / 200 is 2.5 and counts as 3: the result is rounded, not cut off, and held at
        // range - 1 just at the upper end.
        CHECK(SendMessageA(canvas, kPressY, 10, 1) == 3);
        vt::click(canvas, 0, 0);
        REQUIRE(vt::wait_until([&] { return SendMessageA(canvas, kPressX, 0, 0) == 0; }));
        CHECK(SendMessageA(canvas, kPressX, 10, 1) == 0);

        // Rectangles collected while open are all that the end invalidates, in pixels.
        UpdateWindow(canvas);
        VN_STARTDRAW(T("logic"), 10, 100, 100, T(""));
        VN_CSHOWRECT(10, 10, 19, 19);
        VN_CSHOWRECT(40, 30, 39, 50); // x2 < x1: ignored
        VN_ENDDRAW();
        RECT update{};
        // Read before any message is handled: a WM_PAINT would validate the window and leave no
        // update rectangle to look at.
        CHECK(GetUpdateRect(canvas, &update, FALSE));
        CHECK(update.left == 20);
        CHECK(update.top == 20);
        // Corner 19 becomes pixel 38, and the right edge of an update rectangle lies outside it,
        // hence 39. The left edge is simply 10 * 2.
        CHECK(update.right == 39);
        CHECK(update.bottom == 39);
        // Paints at once, which empties the update region; otherwise the next rectangles would be
        // joined to this one.
        UpdateWindow(canvas);
        VN_STARTDRAW(T("logic"), 10, 0, 0, T(""));
        VN_CSHOWRECT(0, 0, 9, 9);
        // GetUpdateRect gives the box around both rectangles, from 0, 0 to 109, 59, so its outer
        // edges are 110 and 60.
        VN_CSHOWRECT(100, 50, 109, 59);
        VN_ENDDRAW();
        CHECK(GetUpdateRect(canvas, &update, FALSE));
        CHECK(update.left == 0);
        CHECK(update.right == 110);
        CHECK(update.bottom == 60);
        UpdateWindow(canvas);
        // With no rectangle collected, the end must invalidate the whole canvas.
        VN_STARTDRAW(T("logic"), 10, 0, 0, T(""));
        VN_ENDDRAW();
        CHECK(GetUpdateRect(canvas, &update, FALSE));
        CHECK(update.right == 200);
        CHECK(update.bottom == 200);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

// Buffers are counted from 1 here, and buffer 1 is the one that is painted on the window. Both
// colours are the same blue, so outline and fill need not be told apart.
TEST_CASE("one buffer or two: selecting and copying buffers")
{
    vt::in_start([] {
        const HWND form = make_form("buffers");
        const HWND one = make_canvas(form, 10, 0, 100, 100), two = make_canvas(form, 11, kTwoBuffers, 100, 100, 110, 0);
        vt::settle();
        const COLORREF background = buffer_pixel(one, 1, 0, 0);
        VN_COLOR(kBlueNumber, kBlueNumber);

        // One buffer: selecting buffer 2 keeps drawing in buffer 1; there is nothing to copy.
        CHECK(SendMessageA(one, kSelectBuffer, 2, 0) == 0);
        VN_STARTDRAW(T("buffers"), 10, 0, 0, T(""));
        VN_CSELECTBUFFER(2);
        VN_CDRAW(4, 0, 0, 9, 9, 0, 1);
        VN_CCOPYBUFFER(1, 2, 0);
        VN_ENDDRAW();
        CHECK(buffer_pixel(one, 1, 5, 5) == kBlue);

        // Two: buffer 2 is drawn on unseen and shown by copying it to buffer 1.
        CHECK(SendMessageA(two, kCopyBuffer, 0, 0) == 0); // not open
        VN_STARTDRAW(T("buffers"), 11, 0, 0, T(""));
        VN_CSELECTBUFFER(2);
        // After the switch, both ways of asking for the DC must agree on the one for buffer 2.
        CHECK(VN_ACTIVECANVASDC() == reinterpret_cast<HDC>(SendMessageA(two, kDrawingDc, 0, 0)));
        VN_CDRAW(4, 0, 0, 49, 49, 0, 1);
        VN_CSELECTBUFFER(3); // not a buffer: no change
        VN_CDRAW(4, 50, 50, 59, 59, 0, 1);
        VN_CSELECTBUFFER(1);
        VN_CDRAW(4, 90, 90, 99, 99, 0, 1);
        VN_ENDDRAW();
        CHECK(buffer_pixel(two, 2, 20, 20) == kBlue);
        // Proves that the bad number 3 left buffer 2 selected: this square was drawn after that
        // call.
        CHECK(buffer_pixel(two, 2, 55, 55) == kBlue);
        CHECK(buffer_pixel(two, 1, 20, 20) == background);
        CHECK(buffer_pixel(two, 1, 95, 95) == kBlue);
        CHECK(shows(two, 95, 95, kBlue));
        CHECK(vt::pixel(two, 20, 20) == background);

        VN_STARTDRAW(T("buffers"), 11, 0, 0, T(""));
        VN_CCOPYBUFFER(2, 2, 0); // no such pair
        // The arguments are source, destination and operation; operation 0 is a plain copy, so
        // buffer 1 takes on what buffer 2 holds.
        VN_CCOPYBUFFER(2, 1, 0);
        VN_ENDDRAW();
        CHECK(buffer_pixel(two, 1, 20, 20) == kBlue);
        CHECK(shows(two, 20, 20, kBlue));
        // Operation 1 inverts: buffer 2 XOR buffer 1 clears what both hold.
        VN_STARTDRAW(T("buffers"), 11, 0, 0, T(""));
        VN_CCOPYBUFFER(2, 1, 1);
        VN_ENDDRAW();
        CHECK(buffer_pixel(two, 1, 20, 20) == RGB(0, 0, 0));

        // Clearing fills both buffers with the background again.
        CHECK(SendMessageA(two, kClear, 1, 0) == 1);
        // Both buffers are read directly, so no wait for a paint is needed; with one buffer
        // skipped, the blue or the black from above would still be there.
        CHECK(buffer_pixel(two, 1, 20, 20) == background);
        CHECK(buffer_pixel(two, 2, 20, 20) == background);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

// One access is open at a time, and the get, put and address calls work on it without naming a
// canvas. They must give 0 or null, and write nothing, when it is closed or the position lies
// outside.
TEST_CASE("direct pixel access to DIB buffers stays inside them")
{
    vt::in_start([] {
        const HWND form = make_form("pixels");
        const HWND plain = make_canvas(form, 10, 0, 10, 10), deep = make_canvas(form, 11, kDib32, 40, 30, 20, 0);
        make_canvas(form, 12, kDib24, 10, 5, 70, 0);
        make_canvas(form, 13, kDib24, 4, 3, 90, 0);
        make_canvas(form, 14, kDib16, 6, 4, 100, 0);
        make_canvas(form, 15, kDib32 | kTwoBuffers, 8, 8, 110, 0);
        vt::settle();
        CHECK_FALSE(VN_STARTDRAWBYPTR(T("pixels"), 10, 0)); // a screen bitmap has no pixel address
        CHECK_FALSE(VN_STARTDRAWBYPTR(T("pixels"), 0, 0));
        CHECK(VN_DIBGET32(0, 0) == 0);
        CHECK(SendMessageA(plain, kPixels, 0, 0) == 0);

        // 24 bits, 10 pixels: rows of 32 bytes; blue, green, red in memory.
        auto *bytes = static_cast<uint8_t *>(VN_STARTDRAWBYPTR(T("pixels"), 12, 0));
        REQUIRE(bytes);
        // Rows of a DIB are padded to a multiple of 4 bytes: 10 pixels of 3 bytes are 30, padded
        // to 32. Row 2 therefore starts at byte 64.
        CHECK(VN_DIBOFFSETY(1) == 32);
        CHECK(VN_DIBPTRY(2) == bytes + 64);
        // The canvas is 5 pixels high, so the rows are 0..4 and row 5 is the first one past the
        // end.
        CHECK(VN_DIBPTRY(5) == nullptr);
        CHECK(VN_DIBPTRY(-1) == nullptr);
        // Pixel 1 of row 1 starts at byte 32 + 3. The 0x7F in the top byte must be dropped: stored
        // as a fourth byte, it would land in the next pixel, at 32 + 6.
        VN_DIBPUT24(1, 1, static_cast<int32_t>(VN_DIBCOL(RGB(10, 20, 30))) | static_cast<int32_t>(0x7F000000));
        CHECK(bytes[32 + 3] == 30);
        CHECK(bytes[32 + 4] == 20);
        CHECK(bytes[32 + 5] == 10);
        CHECK(bytes[32 + 6] != 0x7F);
        CHECK(VN_DIBGET24(1, 1) == static_cast<int32_t>(VN_DIBCOL(RGB(10, 20, 30))));
        VN_ENDDRAWBYPTR();
        CHECK(VN_DIBGET24(1, 1) == 0);
        CHECK(VN_DIBOFFSETY(1) == 0);

        // 32 bits: what the drawing calls put there, in pixel order; VN_DIBCOL swaps back and forth.
        VN_COLOR(kRedNumber, kRedNumber);
        VN_STARTDRAW(T("pixels"), 11, 0, 0, T(""));
        VN_CDRAW(4, 0, 0, 9, 9, 0, 1);
        VN_ENDDRAW();
        REQUIRE(VN_STARTDRAWBYPTR(T("pixels"), 11, 0));
        // The mask drops the fourth byte, which is no part of the colour. VN_DIBCOL turns kRed,
        // 0x0000FF, into 0xFF0000, the order of the pixel in memory.
        CHECK((VN_DIBGET32(5, 5) & 0xFFFFFF) == static_cast<int32_t>(VN_DIBCOL(kRed)));
        VN_DIBPUT32(20, 20, static_cast<int32_t>(VN_DIBCOL(kGreen)));
        VN_ENDDRAWBYPTR();
        InvalidateRect(deep, nullptr, FALSE);
        // Row 20 of the access must be row 20 from the top of the window. With rows stored from
        // the bottom up, the pixel of this canvas of 30 rows would appear in row 9.
        CHECK(shows(deep, 20, 20, kGreen));
        // The lowest and the third byte change places, 0x44 with 0x22, while the middle byte and
        // the top byte stay.
        CHECK(VN_DIBCOL(0x11223344) == 0x11443322);
        CHECK(VN_DIBCOL(RGB(64, 128, 255)) == 0x00408000u + 255);

        // 16 bits read back sign-extended.
        REQUIRE(VN_STARTDRAWBYPTR(T("pixels"), 14, 0));
        CHECK(VN_DIBOFFSETY(1) == 12);
        // Pixel 5, 3 is the last of 6 x 4. Just the low 16 bits, 0xFFFF, are stored, and they read
        // back as -1.
        VN_DIBPUT16(5, 3, 0x1234FFFF);
        CHECK(VN_DIBGET16(5, 3) == -1);
        VN_DIBPUT16(0, 0, 0x7ABC);
        CHECK(VN_DIBGET16(0, 0) == 0x7ABC);

        // Outside the buffer nothing is read or written, also where the value is wider than the pixel.
        bytes = static_cast<uint8_t *>(VN_STARTDRAWBYPTR(T("pixels"), 13, 0));
        REQUIRE(bytes);
        CHECK(VN_DIBOFFSETY(1) == 12); // 4 pixels of 3 bytes need no padding
        // The buffer is 4 x 3 with rows of 12 bytes. For 24 bits, 4, 0 would fall on byte 12, the
        // start of row 1, so each coordinate needs its own check, not just the offset. 4, 2 would
        // be byte 36, just past the end, and the extreme values would overflow an offset computed
        // before the check.
        const struct {
            int32_t x, y;
        } outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}, {4, 2}};
        // A copy of all 3 * 12 = 36 bytes, to find a stray write anywhere in the buffer.
        const std::vector<uint8_t> before(bytes, bytes + 36);
        for (const auto &at : outside) {
            CAPTURE(at.x);
            CAPTURE(at.y);
            VN_DIBPUT32(at.x, at.y, -1);
            VN_DIBPUT24(at.x, at.y, -1);
            VN_DIBPUT16(at.x, at.y, -1);
            CHECK(VN_DIBGET32(at.x, at.y) == 0);
            CHECK(VN_DIBGET16(at.x, at.y) == 0);
        }
        // The pixel starts at 2 * 12 + 3 * 3 = 33, so its bytes are 33..35 and a write of four
        // would touch byte 36, outside the buffer.
        VN_DIBPUT32(3, 2, -1); // the last pixel has 3 bytes, not 4
        CHECK(std::memcmp(before.data(), bytes, 36) == 0);
        VN_DIBPUT24(3, 2, -1);
        // Unlike the 16-bit read, this one is not sign-extended: the top byte is 0.
        CHECK(VN_DIBGET24(3, 2) == 0xFFFFFF);
        CHECK(VN_DIBGET32(3, 2) == 0);

        // The second buffer, when there is one.
        CHECK_FALSE(VN_STARTDRAWBYPTR(T("pixels"), 13, 1));
        // The buffer is counted from 0 here, 1 being the second one, whereas VN_CSELECTBUFFER
        // counts from 1.
        void *second = VN_STARTDRAWBYPTR(T("pixels"), 15, 1);
        CHECK(second);
        CHECK(second != VN_STARTDRAWBYPTR(T("pixels"), 15, 0));

        // Resizing or destroying the canvas ends the access: the old pixels are gone.
        REQUIRE(VN_STARTDRAWBYPTR(T("pixels"), 11, 0));
        VN_DIBPUT32(0, 0, 7);
        CHECK(VN_DIBGET32(0, 0) == 7);
        // The size message is handled before MoveWindow returns, so the very next read already
        // meets the closed access. The put after it must not write through the old address.
        MoveWindow(deep, 20, 0, 41, 30, TRUE);
        CHECK(VN_DIBGET32(0, 0) == 0);
        VN_DIBPUT32(0, 0, 7);
        CHECK(VN_DIBPTRY(0) == nullptr);
        REQUIRE(VN_STARTDRAWBYPTR(T("pixels"), 11, 0));
        // The new access uses the new width: 41 pixels of 4 bytes are 164 bytes a row.
        CHECK(VN_DIBOFFSETY(1) == 41 * 4);
        DestroyWindow(deep);
        CHECK(VN_DIBGET32(0, 0) == 0);
        VN_DIBPUT32(0, 0, 7);
        CHECK(VN_DIBPTRY(0) == nullptr);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

// Each part changes the window between VN_STARTDRAW and VN_ENDDRAW, when the buffers are selected
// into DCs and the library holds on to the open canvas.
TEST_CASE("an open canvas that is destroyed, resized or painted leaves nothing behind")
{
    vt::in_start([] {
        const HWND form = make_form("open");
        vt::settle();
        VN_COLOR(kRedNumber, kBlueNumber);

        // Destroyed while open: nothing is open any more, and another canvas opens.
        HWND doomed = make_canvas(form, 10, kDib32, 100, 100);
        make_canvas(form, 11, 0, 100, 100, 110, 0);
        VN_STARTDRAW(T("open"), 10, 0, 0, T(""));
        VN_CDRAW(1, 0, 0, 50, 50, 0, 1);
        DestroyWindow(doomed);
        CHECK_FALSE(VN_ACTIVECANVASDC());
        // Drawing and ending after the loss must be harmless, since a program in the middle of its
        // drawing cannot know that the window is gone.
        VN_CDRAW(1, 0, 0, 50, 50, 0, 1);
        VN_ENDDRAW();
        VN_STARTDRAW(T("open"), 11, 0, 0, T(""));
        CHECK(VN_ACTIVECANVASDC());
        VN_ENDDRAW();

        // Resized while open: the same DC draws on the new buffers, in the logical size still.
        const HWND resized = make_canvas(form, 12, 0, 100, 100, 0, 110);
        VN_STARTDRAW(T("open"), 12, 100, 100, T(""));
        const HDC dc = VN_ACTIVECANVASDC();
        MoveWindow(resized, 0, 110, 300, 200, TRUE);
        // A program may have kept the DC from before the resize, so the canvas must put its new
        // bitmaps into that same DC.
        CHECK(VN_ACTIVECANVASDC() == dc);
        VN_CDRAW(1, 0, 0, 99, 99, 0, 1);
        VN_ENDDRAW();
        // The logical 100 x 100 now spans 300 x 200, three pixels by two to a unit, so units up to
        // 99 must reach the last pixel, 299, 199.
        CHECK(buffer_pixel(resized, 1, 299, 199) == kBlue);
        CHECK(buffer_pixel(resized, 1, 0, 0) == kRed);
        CHECK(shows(resized, 290, 190, kBlue));

        // Painted while open: the paint copies pixels, whatever the logical size, and the bitmaps
        // go back out of their DCs at the end.
        const HWND painted = make_canvas(form, 13, 0, 200, 100, 110, 0);
        vt::settle();
        const COLORREF background = vt::pixel(painted, 50, 50);
        VN_STARTDRAW(T("open"), 13, 100, 100, T(""));
        // On 200 x 100 pixels, x counts double and y single: the square should cover pixels
        // 100..199 by 50..99. So 150, 75 lies inside it and 50, 25 outside.
        VN_CDRAW(4, 50, 50, 99, 99, 0, 1);
        InvalidateRect(painted, nullptr, FALSE);
        UpdateWindow(painted);
        CHECK(shows(painted, 150, 75, kBlue));
        CHECK(vt::pixel(painted, 50, 25) == background);
        VN_ENDDRAW();
        HDC memory = CreateCompatibleDC(nullptr);
        // A bitmap can be selected into one DC at a time, so this succeeds only if VN_ENDDRAW has
        // taken it out of the canvas's DC.
        HGDIOBJ old = SelectObject(memory, buffer_bitmap(painted, 1));
        CHECK(old);
        // The canvas's bitmap must leave the temporary DC before that is deleted, or the canvas
        // could not select it for its next drawing.
        SelectObject(memory, old);
        DeleteDC(memory);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

// The canvases sit on the plain host window, not on a form, so what reaches the parent is exactly
// what the canvas sends.
TEST_CASE("the canvas tells its parent of presses and focus, and asks it for colour and cursor")
{
    g_host_brush = CreateSolidBrush(kGreen);
    vt::in_start([] {
        const HWND host = make_host();
        const HWND canvas = make_canvas(host, 42, kDib32 | kCross, 120, 90);
        const HWND plain = make_canvas(host, 43, 0, 60, 60, 130, 0);
        vt::settle();
        CHECK(buffer_pixel(canvas, 1, 10, 10) == kGreen);
        CHECK(shows(canvas, 10, 10, kGreen));

        // Drops whatever creation and settling have sent, so the first command recorded is the one
        // for the click.
        g_host.commands.clear();
        vt::click(canvas, 30, 20);
        REQUIRE(vt::wait_until([] { return !g_host.commands.empty(); }));
        // The low word is the id of the canvas; code 0 is a single press, and the double click
        // below gives code 1.
        CHECK(g_host.commands[0].first == MAKEWPARAM(42, 0));
        CHECK(g_host.commands[0].second == reinterpret_cast<LPARAM>(canvas));
        CHECK(SendMessageA(canvas, kPressX, 0, 0) == 30);
        g_host.commands.clear();
        SendMessageA(canvas, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
        SetFocus(canvas);
        // Windows tells the window that loses the focus before the one that gains it, hence
        // WM_KILLFOCUS from 42 ahead of WM_SETFOCUS from 43.
        SetFocus(plain);
        std::vector<WPARAM> got;
        for (const auto &command : g_host.commands)
            got.push_back(command.first);
        const std::vector<WPARAM> expected = {MAKEWPARAM(42, 1), MAKEWPARAM(42, WM_SETFOCUS),
                                              MAKEWPARAM(42, WM_KILLFOCUS), MAKEWPARAM(43, WM_SETFOCUS)};
        CHECK(got == expected);

        // The cursor: cross or arrow by style, unless the parent set one.
        const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
        // A third cursor to start from, so either choice of the canvas shows as a change, and its
        // absence shows as the wait cursor still in place. System cursors are shared, so their
        // handles can be compared.
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        g_host.cursor_answer = 0;
        CHECK(SendMessageA(canvas, WM_SETCURSOR, reinterpret_cast<WPARAM>(canvas), client) == 1);
        CHECK(GetCursor() == LoadCursorA(nullptr, IDC_CROSS));
        CHECK(SendMessageA(plain, WM_SETCURSOR, reinterpret_cast<WPARAM>(plain), client) == 1);
        CHECK(GetCursor() == LoadCursorA(nullptr, IDC_ARROW));
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        g_host.cursor_answer = 1;
        SendMessageA(canvas, WM_SETCURSOR, reinterpret_cast<WPARAM>(canvas), client);
        CHECK(GetCursor() == LoadCursorA(nullptr, IDC_WAIT));

        // A resize clears to the parent's brush again.
        void *pixels = reinterpret_cast<void *>(SendMessageA(canvas, kPixels, 0, 0));
        REQUIRE(pixels);
        // Ten rows of 120 pixels of 4 bytes, 4800 bytes, which take in the pixel 5, 5 checked
        // next. The address is good until the resize below replaces the buffer.
        std::memset(pixels, 0, 120 * 4 * 10); // the top rows black
        CHECK(buffer_pixel(canvas, 1, 5, 5) == RGB(0, 0, 0));
        MoveWindow(canvas, 0, 0, 100, 80, TRUE);
        CHECK(buffer_pixel(canvas, 1, 5, 5) == kGreen);
        CHECK(shows(canvas, 5, 5, kGreen));
        DestroyWindow(host);
    });
    // Deleted after the host and its canvases are gone, as they ask for this brush while they
    // live.
    DeleteObject(g_host_brush);
}

// The hook is one setting for the whole program, not for one canvas, so the test takes it off
// again before it goes on.
TEST_CASE("the paint hook paints instead of the canvas, or lets it copy its buffer")
{
    vt::in_start([] {
        const HWND form = make_form("hook");
        const HWND canvas = make_canvas(form, 10, 0, 100, 80);
        vt::settle();
        const COLORREF background = vt::pixel(canvas, 50, 40);
        g_paints.clear();
        // The answer is set before the hook goes in, so the first paint already finds it.
        g_hook_answer = 1;
        VN_HOOKCANVASPAINT(paint_hook);
        InvalidateRect(canvas, nullptr, FALSE);
        CHECK(shows(canvas, 50, 40, kYellow));
        // Stops the test here if there was no call, because back() on an empty vector is
        // undefined.
        REQUIRE_FALSE(g_paints.empty());
        CHECK(g_paints.back().canvas == canvas);
        CHECK(g_paints.back().sprites == 0);
        CHECK(g_paints.back().right == 99);
        CHECK(g_paints.back().bottom == 79);
        CHECK(g_paints.back().width == 100);
        CHECK(g_paints.back().height == 80);
        // The yellow went to the window's DC alone, so the buffer still has its background, and
        // the next paint with answer 0 brings that back.
        CHECK(buffer_pixel(canvas, 1, 50, 40) == background);

        g_hook_answer = 0;
        InvalidateRect(canvas, nullptr, FALSE);
        CHECK(shows(canvas, 50, 40, background));
        VN_HOOKCANVASPAINT(nullptr);
        const size_t calls = g_paints.size();
        InvalidateRect(canvas, nullptr, FALSE);
        // Forces the paint now; without it the count could stay the same merely because no paint
        // had come yet.
        UpdateWindow(canvas);
        CHECK(g_paints.size() == calls);

        // WM_PRINTCLIENT copies the buffer into a DC of the caller's.
        VN_COLOR(kBlueNumber, kBlueNumber);
        VN_STARTDRAW(T("hook"), 10, 0, 0, T(""));
        VN_CDRAW(4, 0, 0, 99, 79, 0, 1);
        VN_ENDDRAW();
        vt::Surface target(100, 80);
        // Without PRF_CLIENT nothing is copied and the target stays white. The next request does
        // name the client area, but with PRF_CHECKVISIBLE a hidden canvas must refuse it.
        SendMessageA(canvas, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.dc()), PRF_ERASEBKGND);
        CHECK(target.at(10, 10) == RGB(255, 255, 255));
        ShowWindow(canvas, SW_HIDE);
        SendMessageA(canvas, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.dc()), PRF_CLIENT | PRF_CHECKVISIBLE);
        CHECK(target.at(10, 10) == RGB(255, 255, 255));
        // Without the visibility check, the hidden canvas still copies its buffer.
        SendMessageA(canvas, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.dc()), PRF_CLIENT);
        CHECK(target.at(10, 10) == kBlue);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

TEST_CASE("the erase-background record")
{
    vt::in_start([] {
        // Made-up handle values: they are copied and compared, and no drawing is done with them.
        HDC dc = reinterpret_cast<HDC>(0x1234);
        int32_t right = -1, bottom = -1;
        CHECK(VN_STARTERASEBG(nullptr, &dc, &right, &bottom) == 0);
        CHECK(dc == reinterpret_cast<HDC>(0x1234));
        CHECK(right == -1);
        // The record holds a DC, a width and a height, while the call gives the last pixels: 30 -
        // 1 is 29 and 20 - 1 is 19.
        const VNERASEBG record{0x5678, 30, 20};
        CHECK(VN_STARTERASEBG(&record, &dc, &right, &bottom) == 1);
        CHECK(dc == reinterpret_cast<HDC>(0x5678));
        CHECK(right == 29);
        CHECK(bottom == 19);
        int32_t cancel = 0;
        VN_ENDERASEBG(&cancel);
        CHECK(cancel == 1);
        // A null pointer must be accepted too; the test passes if the call returns.
        VN_ENDERASEBG(nullptr);
    });
}

TEST_CASE("captures that give nothing allocate nothing")
{
    vt::in_start([] {
        // Each failed capture returns a null text; a result made before the capture and never
        // returned would stay allocated for good. (Wine reports the private bytes as the page-file use.)
        auto committed = [] {
            PROCESS_MEMORY_COUNTERS_EX counters{};
            counters.cb = sizeof counters;
            GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&counters),
                                 sizeof counters);
            return counters.PagefileUsage;
        };
        // A warm-up, so that memory taken once on first use is already counted in the first
        // measurement.
        for (int i = 0; i < 1000; ++i)
            vt::S(VN_COPYWINDOW(nullptr, 0));
        const SIZE_T before = committed();
        // Makes 200000 failed captures, 50000 by each of the four functions. A loss of some 21
        // bytes per call in just one of them would add up to the allowed 1 MiB.
        for (int i = 0; i < 50000; ++i) {
            vt::S(VN_COPYWINDOW(nullptr, i % 2));
            vt::S(VN_COPYFORM(T("none"), 0));
            vt::S(VN_COPYCONTROL(T("none"), 1, 0));
            vt::S(VN_GETCANVASPICT(T("none"), 1, 1, 0, 0));
        }
        const SIZE_T after = committed();
        CAPTURE(before);
        CAPTURE(after);
        // The margin of 1 MiB leaves room for ordinary movement of the heap, which an exact
        // comparison would report as a loss.
        CHECK(after < before + 1024 * 1024);
    });
}

// The round number picks the canvas kind, logical size, shapes and disturbances through different
// remainders, so the rounds run through many combinations of them.
TEST_CASE("a thousand rounds of every canvas operation keep the count of GDI objects")
{
    vt::in_start([] {
        const HWND form = make_form("rounds");
        const HWND kept = make_canvas(form, 10, kDib24 | kTwoBuffers, 120, 90);
        VN_DEFPOLY(T("(0,0)(1,0)(0.5,1)"));
        VN_HOOKCANVASPAINT(paint_hook);
        g_hook_answer = 0;
        auto round = [&](int i) {
            static const LONG kinds[] = {0, kDib16, kDib24, kDib32, kTwoBuffers, kDib32 | kTwoBuffers | kCross};
            // The width goes from 60 to 66 with period 7 and the kind has period 6, so each pair
            // of them returns after 42 rounds.
            const HWND canvas = make_canvas(form, 20, kinds[i % 6], 60 + i % 7, 40, 200, 0);
            VN_COLOR(i % 2 ? kRedNumber : -1, kBlueNumber);
            VN_STARTDRAW(T("rounds"), 20, i % 3 ? 0 : 50, i % 3 ? 0 : 50, T(""));
            VN_CDRAW(1 + i % 4, 0, 0, 30, 30, i % 3, 1);
            VN_CDRAW(50, 0, 0, 30, 30, 0, 1);
            VN_CPRINT(2, 2, T("x"));
            // Also called for the kinds with one buffer, where the selection and the copy below
            // must do nothing and leak nothing.
            VN_CSELECTBUFFER(2);
            VN_CDRAW(4, 5, 5, 9, 9, 0, 1);
            VN_CCOPYBUFFER(2, 1, 0);
            VN_CSHOWRECT(0, 0, 5, 5);
            VN_CSHOWRECT(6, 6, 9, 9);
            VN_CSCROLL(0, 0, 20, 20, 2, 2);
            // Of every five rounds, one resizes the open canvas, one paints it and one destroys
            // it; the other two finish undisturbed.
            if (i % 5 == 0)
                MoveWindow(canvas, 200, 0, 70, 50, FALSE);
            if (i % 5 == 1)
                UpdateWindow(canvas);
            if (i % 5 == 2)
                DestroyWindow(canvas); // while open
            VN_ENDDRAW();
            // Opens the lasting canvas straight afterwards, which works only if the first one,
            // destroyed or not, no longer counts as open.
            VN_STARTDRAW(T("rounds"), 10, 0, 0, T(""));
            VN_CDRAW(3, 0, 0, 50, 50, 0, 1);
            VN_ENDDRAW();
            // Odd rounds ask for the second buffer. The result is null for screen bitmaps, for
            // kinds without that buffer and for a canvas destroyed above, and then the pixel calls
            // are skipped.
            if (VN_STARTDRAWBYPTR(T("rounds"), 20, i % 2)) {
                VN_DIBPUT32(1, 1, i);
                VN_DIBGET32(1, 1);
            }
            VN_ENDDRAWBYPTR();
            SendMessageA(kept, kClear, i % 2, 0);
            InvalidateRect(kept, nullptr, FALSE);
            UpdateWindow(kept);
            // The copies are named pictures, the library's until freed.
            VN_FREEIMAGE(VN_GETCANVASPICT(T("rounds"), 10, 1 + i % 2, i % 3 * 20, 0));
            VN_FREEIMAGE(VN_COPYCONTROL(T("rounds"), 10, i % 2));
            VN_FREEIMAGE(VN_COPYFORM(T("rounds"), i % 2));
            HDC screen = GetDC(nullptr);
            VN_DCDRAWCANVAS(screen, T("rounds"), 10, 0, 0, 10, 10);
            VN_DCDRAWCANVASSP(screen, T("rounds"), 10, 0, 0, 10, 10);
            ReleaseDC(nullptr, screen);
            VN_LDRAWCANVAS(T("rounds"), 10, 0, 0, 10, 10);
            VN_DRAWSPRITES(T("rounds"), 10, 1, 1);
            // In the rounds where i % 5 is 2 the canvas is already gone.
            if (IsWindow(canvas))
                DestroyWindow(canvas);
        };
        // Two rounds before counting, so that objects the library or Windows makes once and keeps
        // are not taken for a loss.
        round(0);
        round(1);
        vt::settle();
        const int before = vt::gdi_objects();
        for (int i = 2; i <= 1001; ++i)
            round(i);
        vt::settle();
        // The count must match exactly after the 1000 rounds from 2 to 1001, so even a single
        // object lost in one rare combination is noticed.
        CHECK(vt::gdi_objects() == before);
        VN_HOOKCANVASPAINT(nullptr);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}
