// Drawing primitives and text output on device contexts: shapes by code in the current colours, the
// polygon definition, draw modes, scrolling, compass points, block copies, the window DC, the four
// text formats, and the GDI objects all of it leaves behind (none).
#include <doctest/doctest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::Surface;
using vt::T;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255),
                   kGreen = RGB(0, 255, 0), kYellow = RGB(255, 255, 0);
// Palette numbers of those colours.
constexpr int32_t kBlackNumber = 0, kBlueNumber = 9, kGreenNumber = 10, kRedNumber = 12, kYellowNumber = 14,
                  kWhiteNumber = 15;

// Draws with a pen and a brush of the caller's, as the reference that the library must match.
void by_hand(HDC dc, int pen_style, int pen_width, COLORREF pen_color, COLORREF brush_color,
             const std::function<void(HDC)> &draw)
{
    HPEN pen = CreatePen(pen_style, pen_width, pen_color);
    HBRUSH brush = CreateSolidBrush(brush_color);
    HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
    draw(dc);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

HWND make_form(const char *name)
{
    VN_FORM(T(name), T(""), T(name), 4, 4, 40, 14, T(""));
    return VN_HANDLE(T(name), 0);
}

} // namespace

TEST_CASE("shapes by code include their right and bottom pixels and use the current colours")
{
    vt::in_start([] {
        Surface a(60, 40), b(60, 40);
        VN_COLOR(kRedNumber, kBlueNumber);

        // Corners in either order give the same rectangle, the pixels of x2 and y2 included.
        VN_DCDRAW(a.dc(), 1, 30, 20, 10, 5, 0, 1);
        VN_DCDRAW(b.dc(), 1, 10, 5, 30, 20, 0, 1);
        CHECK(a.same_as(b));
        CHECK(a.at(10, 5) == kRed);
        CHECK(a.at(30, 20) == kRed);
        CHECK(a.at(31, 20) == kWhite);
        CHECK(a.at(30, 21) == kWhite);
        CHECK(a.at(20, 12) == kBlue);

        // Unfilled: only the outline; the pen width grows inwards.
        a.clear();
        VN_DCDRAW(a.dc(), 1, 10, 5, 30, 20, 0, 0);
        CHECK(a.at(20, 12) == kWhite);
        CHECK(a.at(10, 12) == kRed);
        a.clear();
        VN_DCDRAW(a.dc(), 1, 10, 5, 30, 20, 3, 1);
        CHECK(a.at(12, 7) == kRed);
        CHECK(a.at(13, 8) == kBlue);
        CHECK(a.at(9, 4) == kWhite);

        // Code 4 is the brush alone: nothing at all with fill 0.
        a.clear();
        VN_DCDRAW(a.dc(), 4, 10, 5, 30, 20, 0, 0);
        CHECK(a.count(kWhite) == 60 * 40);
        VN_DCDRAW(a.dc(), 4, 10, 5, 30, 20, 0, 1);
        CHECK(a.count(kBlue) == 21 * 16);
        CHECK(a.at(30, 20) == kBlue);

        // The ellipse matches one drawn by hand with an inside-frame pen.
        a.clear();
        b.clear();
        VN_DCDRAW(a.dc(), 3, 5, 5, 50, 30, 2, 1);
        by_hand(b.dc(), PS_INSIDEFRAME, 2, kRed, kBlue, [](HDC dc) { Ellipse(dc, 5, 5, 51, 31); });
        CHECK(a.same_as(b));
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("lines: code 0 draws both end pixels, -1 and 5 leave the last out, the dotted bit is for outlines")
{
    vt::in_start([] {
        Surface a(40, 20), b(40, 20);
        VN_COLOR(kBlackNumber, -1);
        VN_DCDRAW(a.dc(), 0, 5, 5, 20, 5, 0, 0);
        CHECK(a.at(5, 5) == kBlack);
        CHECK(a.at(20, 5) == kBlack);
        CHECK(a.count(kBlack) == 16);

        for (const int32_t code : {-1, 5}) {
            a.clear();
            VN_DCDRAW(a.dc(), code, 5, 5, 20, 5, 0, 0);
            CHECK(a.at(5, 5) == kBlack);
            CHECK(a.at(19, 5) == kBlack);
            CHECK(a.at(20, 5) == kWhite);
        }
        // 256 + 0 is still a solid line; 256 + 1 a dotted rectangle.
        a.clear();
        VN_DCDRAW(a.dc(), 256, 5, 5, 20, 5, 0, 0);
        VN_DCDRAW(b.dc(), 0, 5, 5, 20, 5, 0, 0);
        CHECK(a.same_as(b));
        a.clear();
        b.clear();
        VN_DCDRAW(a.dc(), 257, 2, 2, 30, 15, 0, 0);
        VN_DCDRAW(b.dc(), 1, 2, 2, 30, 15, 0, 0);
        CHECK_FALSE(a.same_as(b));
        CHECK(a.count(kBlack) > 10);
        CHECK(a.count(kBlack) < b.count(kBlack));
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("without a valid colour the DC's own pen and brush draw; RGB mode makes its own")
{
    vt::in_start([] {
        Surface a(40, 30);
        HPEN green = CreatePen(PS_SOLID, 1, kGreen);
        HBRUSH yellow = CreateSolidBrush(kYellow);
        HGDIOBJ old_pen = SelectObject(a.dc(), green), old_brush = SelectObject(a.dc(), yellow);

        VN_COLOR(-1, -1);
        VN_DCDRAW(a.dc(), 1, 5, 5, 20, 20, 0, 1);
        CHECK(a.at(5, 5) == kGreen);
        CHECK(a.at(12, 12) == kYellow);
        // The DC gets its own objects back.
        CHECK(GetCurrentObject(a.dc(), OBJ_PEN) == green);
        CHECK(GetCurrentObject(a.dc(), OBJ_BRUSH) == yellow);

        VN_COLOR(kRedNumber, -1);
        a.clear();
        VN_DCDRAW(a.dc(), 1, 5, 5, 20, 20, 0, 1);
        CHECK(a.at(5, 5) == kRed);
        CHECK(a.at(12, 12) == kYellow);

        VN_COLORRGB(RGB(1, 2, 3), RGB(4, 5, 6));
        a.clear();
        VN_DCDRAW(a.dc(), 1, 5, 5, 20, 20, 0, 1);
        CHECK(a.at(5, 5) == RGB(1, 2, 3));
        CHECK(a.at(12, 12) == RGB(4, 5, 6));
        VN_COLOR(-1, -1);

        SelectObject(a.dc(), old_pen);
        SelectObject(a.dc(), old_brush);
        DeleteObject(green);
        DeleteObject(yellow);
    });
}

TEST_CASE("rounded rectangles take the corner size, or derive it from the shape")
{
    vt::in_start([] {
        Surface a(120, 80), b(120, 80);
        VN_COLOR(kRedNumber, kBlueNumber);
        struct Case {
            int32_t set; // VN_DEFCORNER's argument
            int corner;  // the corner drawn for the 100 x 60 rectangle (0, 0) .. (99, 59)
        };
        const Case cases[] = {{0, 10}, {-1, 6}, {20, 20}, {300, 10}, {-2, 10}, {33, 33}, {-2, 33}, {128, 128}};
        for (const Case &c : cases) {
            CAPTURE(c.set);
            VN_DEFCORNER(c.set);
            a.clear();
            b.clear();
            VN_DCDRAW(a.dc(), 2, 0, 0, 99, 59, 0, 1);
            by_hand(b.dc(), PS_INSIDEFRAME, 0, kRed, kBlue,
                    [&](HDC dc) { RoundRect(dc, 0, 0, 100, 60, c.corner, c.corner); });
            CHECK(a.same_as(b));
        }
        VN_DEFCORNER(0);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("the polygon definition: polygons, polylines, beziers and scaled definitions")
{
    vt::in_start([] {
        Surface a(110, 110), b(110, 110);
        VN_COLOR(kRedNumber, kBlueNumber);

        // Square brackets stand for round ones; fill 1 closes and fills, fill 0 leaves it open.
        VN_DEFPOLY(T("[0,0][1,0][0,1]"));
        VN_DCDRAW(a.dc(), 50, 0, 0, 99, 99, 0, 1);
        by_hand(b.dc(), PS_INSIDEFRAME, 0, kRed, kBlue, [](HDC dc) {
            const POINT points[] = {{0, 0}, {101, 0}, {0, 101}};
            SetPolyFillMode(dc, WINDING);
            Polygon(dc, points, 3);
        });
        CHECK(a.same_as(b));
        CHECK(a.at(20, 20) == kBlue);
        CHECK(a.at(90, 90) == kWhite);
        a.clear();
        VN_DCDRAW(a.dc(), 50, 0, 0, 99, 99, 0, 0);
        CHECK(a.at(50, 0) == kRed);
        CHECK(a.at(20, 20) == kWhite);
        CHECK(a.at(50, 51) == kRed); // the slanted side is there, the closing one is not:
        CHECK(a.at(0, 50) == kWhite);

        // One number serves as both coordinates; two points draw nothing.
        VN_DEFPOLY(T("(0)(1,0)(0.5)"));
        a.clear();
        VN_DCDRAW(a.dc(), 50, 0, 0, 99, 99, 0, 1);
        CHECK(a.at(50, 20) == kBlue);
        VN_DEFPOLY(T("(0,0)(1,1)"));
        a.clear();
        VN_DCDRAW(a.dc(), 50, 0, 0, 99, 99, 0, 1);
        VN_DCDRAW(a.dc(), 51, 0, 0, 99, 99, 0, 1);
        CHECK(a.count(kWhite) == 110 * 110);

        // A bezier uses a start point and whole segments: 5 and 6 points draw as 4, 8 as 7.
        const std::string points[] = {"(0,0)",     "(1,0)",     "(1,1)",     "(0,1)",
                                      "(0.5,0.5)", "(0.2,0.8)", "(0.7,0.1)", "(0.3,0.3)"};
        auto first = [&](int n) {
            std::string text;
            for (int i = 0; i < n; ++i)
                text += points[i];
            return text;
        };
        for (const auto &[given, drawn] : {std::pair{5, 4}, std::pair{6, 4}, std::pair{8, 7}}) {
            CAPTURE(given);
            for (const int fill : {0, 1}) {
                a.clear();
                b.clear();
                VN_DEFPOLY(T(first(given)));
                VN_DCDRAW(a.dc(), 51, 0, 0, 99, 99, 0, fill);
                VN_DEFPOLY(T(first(drawn)));
                VN_DCDRAW(b.dc(), 51, 0, 0, 99, 99, 0, fill);
                CHECK(a.same_as(b));
                CHECK(a.count(kRed) > 50);
            }
        }

        // Units of 0..scale, only for 1 < scale < 1000000.
        VN_DEFPOLY(T("(0,0)(1,0)(0,1)"));
        a.clear();
        VN_DCDRAW(a.dc(), 50, 0, 0, 99, 99, 0, 1);
        VN_DEFPOLYEX(T("[0,0][250,0][0,250]"), 250);
        b.clear();
        VN_DCDRAW(b.dc(), 50, 0, 0, 99, 99, 0, 1);
        CHECK(a.same_as(b));
        // The scale is a 32-bit integer at the export, as an application declares it.
        using DefPolyEx = void(__stdcall *)(VNTEXT, int32_t);
        const auto def_poly_ex = reinterpret_cast<DefPolyEx>(
            reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("vorna45.dll"), "VN_DEFPOLYEX")));
        CHECK(reinterpret_cast<void *>(def_poly_ex) != nullptr);
        VN_DEFPOLY(T("(0,0)(1,1)(0,1)"));
        if (def_poly_ex)
            def_poly_ex(T("[0,0][250,0][0,250]"), 250);
        b.clear();
        VN_DCDRAW(b.dc(), 50, 0, 0, 99, 99, 0, 1);
        CHECK(a.same_as(b));
        VN_DEFPOLYEX(T("(0,0)(3,0)(3,3)(0,3)"), 3);
        for (const int32_t scale : {1, 1000000, -5}) {
            VN_DEFPOLYEX(T("(1,1)(2,1)(2,2)"), scale);
            a.clear();
            VN_DCDRAW(a.dc(), 50, 0, 0, 99, 99, 0, 1);
            CHECK(a.at(50, 50) == kBlue); // still the square
            CHECK(a.at(101, 50) == kRed);
        }
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("flood fills, edges, glyphs and caption bars")
{
    vt::in_start([] {
        Surface a(60, 40), b(60, 40);
        VN_COLOR(kRedNumber, kGreenNumber);
        VN_DCDRAW(a.dc(), 1, 10, 10, 30, 30, 0, 0);
        // -3 fills the area of the colour found at the point; -2 fills up to the pen colour.
        VN_DCDRAW(a.dc(), -3, 20, 20, 0, 0, 0, 1);
        CHECK(a.at(20, 20) == kGreen);
        CHECK(a.at(5, 5) == kWhite);
        VN_COLOR(kRedNumber, kYellowNumber);
        VN_DCDRAW(a.dc(), -2, 20, 20, 0, 0, 0, 1);
        CHECK(a.at(20, 20) == kYellow);
        CHECK(a.at(10, 10) == kRed);
        CHECK(a.at(5, 5) == kWhite);
        // Without a pen colour the fill argument is the border colour.
        a.clear();
        VN_COLOR(kRedNumber, -1);
        VN_DCDRAW(a.dc(), 1, 10, 10, 30, 30, 0, 0);
        VN_COLOR(-1, kBlueNumber);
        VN_DCDRAW(a.dc(), -2, 20, 20, 0, 0, 0, static_cast<int32_t>(kRed));
        CHECK(a.at(20, 20) == kBlue);
        CHECK(a.at(5, 5) == kWhite);

        struct Case {
            int32_t code;
            std::function<void(HDC, RECT &)> reference;
        };
        const Case cases[] = {
            {10, [](HDC dc, RECT &r) { DrawEdge(dc, &r, EDGE_BUMP, BF_RECT); }},
            {13, [](HDC dc, RECT &r) { DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT); }},
            {21, [](HDC dc, RECT &r) { DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED); }},
            {23, [](HDC dc, RECT &r) { DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED); }},
            {25, [](HDC dc, RECT &r) { DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED); }},
            {29, [](HDC dc, RECT &r) { DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN); }},
            {32, [](HDC dc, RECT &r) { DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLRIGHT); }},
            {34, [](HDC dc, RECT &r) { DrawFrameControl(dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED); }},
            {41, [](HDC dc, RECT &r) { DrawFrameControl(dc, &r, DFC_CAPTION, DFCS_CAPTIONRESTORE); }},
        };
        VN_COLOR(kRedNumber, kBlueNumber);
        for (const Case &c : cases) {
            CAPTURE(c.code);
            a.clear();
            b.clear();
            VN_DCDRAW(a.dc(), c.code, 40, 30, 10, 5, 0, 1);
            RECT box{10, 5, 41, 31};
            by_hand(b.dc(), PS_INSIDEFRAME, 0, kRed, kBlue, [&](HDC dc) { c.reference(dc, box); });
            CHECK(a.same_as(b));
            CHECK(a.count(kWhite) < 60 * 40);
        }
        // Caption bars take the caption colour for pen and brush, filled even with fill 0.
        const struct {
            int32_t code;
            int system;
            bool round;
        } bars[] = {{43, COLOR_ACTIVECAPTION, false},
                    {44, COLOR_INACTIVECAPTION, false},
                    {45, COLOR_ACTIVECAPTION, true},
                    {46, COLOR_INACTIVECAPTION, true}};
        for (const auto &bar : bars) {
            CAPTURE(bar.code);
            a.clear();
            b.clear();
            VN_DCDRAW(a.dc(), bar.code, 10, 5, 40, 30, 0, 0);
            by_hand(b.dc(), PS_INSIDEFRAME, 0, GetSysColor(bar.system), GetSysColor(bar.system), [&](HDC dc) {
                if (bar.round)
                    RoundRect(dc, 10, 5, 41, 31, 8, 8);
                else
                    Rectangle(dc, 10, 5, 41, 31);
            });
            CHECK(a.same_as(b));
            CHECK(a.at(25, 17) == GetSysColor(bar.system));
        }
        // An unknown code draws nothing.
        a.clear();
        VN_DCDRAW(a.dc(), 7, 10, 5, 40, 30, 0, 1);
        VN_DCDRAW(a.dc(), 99, 10, 5, 40, 30, 0, 1);
        CHECK(a.count(kWhite) == 60 * 40);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("the raster operation applies to shapes and block copies; scrolling moves bits within a rectangle")
{
    vt::in_start([] {
        Surface a(40, 30), b(40, 30);
        VN_COLOR(kWhiteNumber, kWhiteNumber);
        VN_SETDRAWMODE(2, R2_XORPEN);
        VN_DCDRAW(a.dc(), 1, 0, 0, 9, 9, 0, 1);
        CHECK(a.at(5, 5) == kBlack);
        CHECK(a.at(0, 0) == kBlack);
        VN_SETDRAWMODE(2, 0);
        VN_DCDRAW(a.dc(), 1, 0, 0, 9, 9, 0, 1);
        CHECK(a.at(5, 5) == kWhite);
        CHECK(GetROP2(a.dc()) == R2_COPYPEN);

        // Copies: SRCCOPY for 0, else the value given.
        VN_COLOR(kRedNumber, kRedNumber);
        VN_DCDRAW(a.dc(), 4, 0, 0, 9, 9, 0, 1);
        VN_DCCOPYBLOCK(a.dc(), 0, 0, 10, 10, b.dc(), 20, 10);
        CHECK(b.at(25, 15) == kRed);
        CHECK(b.at(19, 15) == kWhite);
        VN_SETDRAWMODE(2, static_cast<int32_t>(NOTSRCCOPY));
        VN_DCCOPYBLOCK(a.dc(), 0, 0, 10, 10, b.dc(), 20, 10);
        CHECK(b.at(25, 15) == RGB(0, 255, 255));
        VN_SETDRAWMODE(2, 0);

        // Scrolling: the bits move by dx within the rectangle; nothing for a single row or a shift
        // as large as the rectangle.
        a.clear();
        VN_DCDRAW(a.dc(), 4, 2, 2, 5, 5, 0, 1);
        VN_DCSCROLL(a.dc(), 0, 8, 30, 8, 5, 0);
        VN_DCSCROLL(a.dc(), 0, 0, 30, 20, 31, 0);
        VN_DCSCROLL(a.dc(), 0, 0, 30, 20, 0, -21);
        CHECK(a.at(3, 3) == kRed);
        CHECK(a.at(9, 3) == kWhite);
        VN_DCSCROLL(a.dc(), 30, 20, 0, 0, 5, 0);
        CHECK(a.at(9, 3) == kRed);
        CHECK(a.at(11, 3) == kWhite);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("compass points")
{
    struct Case {
        int32_t angle, x, y;
    };
    const Case cases[] = {{0, 100, 50},   {360, 100, 50},  {90, 150, 100}, {180, 100, 150}, {270, 50, 100},
                          {45, 135, 65},  {135, 135, 135}, {225, 65, 135}, {315, 65, 65},   {-30, 100, 50},
                          {405, 135, 65}, {800, 100, 50},  {30, 124, 57}};
    // Outside a run as well: the point is arithmetic alone.
    for (const Case &c : cases) {
        CAPTURE(c.angle);
        int32_t x = 0, y = 0;
        VN_CALCPOINT(100, 100, 50, c.angle, &x, &y);
        CHECK(x == c.x);
        CHECK(y == c.y);
    }
    VN_CALCPOINT(0, 0, 10, 45, nullptr, nullptr);
}

TEST_CASE("the window DC is one at a time and draws on the window")
{
    vt::in_start([] {
        const HWND form = make_form("wdc");
        vt::settle();
        const HDC dc = VN_STARTWINDOWDRAW(T("wdc"), 0, T(""));
        REQUIRE(dc);
        CHECK(WindowFromDC(dc) == form);
        CHECK_FALSE(VN_STARTWINDOWDRAW(T("wdc"), 0, T("W")));
        VN_COLOR(kRedNumber, kRedNumber);
        VN_DCDRAW(dc, 4, 0, 0, 30, 30, 0, 1);
        CHECK(vt::wait_until([&] { return vt::pixel(form, 10, 10) == kRed; }));
        VN_ENDWINDOWDRAW();
        VN_ENDWINDOWDRAW();
        CHECK_FALSE(VN_STARTWINDOWDRAW(T("nosuchform"), 0, T("")));
        // The whole window: its frame is inside the DC.
        const HDC whole = VN_STARTWINDOWDRAW(T("wdc"), 0, T("wck"));
        CHECK(whole);
        RECT frame{}, clip{};
        GetWindowRect(form, &frame);
        GetClipBox(whole, &clip);
        CHECK(clip.right - clip.left == frame.right - frame.left);
        VN_ENDWINDOWDRAW();
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

TEST_CASE("text in a box: centred both ways, by corners or by size, with line breaks measured")
{
    vt::in_start([] {
        Surface a(220, 120), b(220, 120);
        VN_COLOR(kBlackNumber, -1);
        SetBkMode(b.dc(), TRANSPARENT);
        SelectObject(b.dc(), GetStockObject(SYSTEM_FONT));

        VN_SETPRINTFORMAT(2, 199, 99, 0x10 + 0x20, 0);
        VN_DCPRINT(a.dc(), 0, 0, T("Centred"));
        RECT box{0, 0, 200, 100};
        DrawTextA(b.dc(), "Centred", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        CHECK(a.same_as(b));
        RECT ink = a.ink();
        CHECK(std::abs((ink.left + ink.right) / 2 - 100) <= 2);
        CHECK(std::abs((ink.top + ink.bottom) / 2 - 50) <= 4);

        // By size from x, y: the same box moved.
        a.clear();
        VN_SETPRINTFORMAT(3, 200, 100, 0x10 + 0x20, 0);
        VN_DCPRINT(a.dc(), 10, 10, T("Centred"));
        ink = a.ink();
        CHECK(std::abs((ink.left + ink.right) / 2 - 110) <= 2);
        CHECK(std::abs((ink.top + ink.bottom) / 2 - 60) <= 4);

        // No alignment bits: centred horizontally at the top; right and bottom alone.
        a.clear();
        VN_SETPRINTFORMAT(2, 199, 99, 0, 0);
        VN_DCPRINT(a.dc(), 0, 0, T("Top"));
        ink = a.ink();
        CHECK(std::abs((ink.left + ink.right) / 2 - 100) <= 2);
        CHECK(ink.top < 8);
        a.clear();
        VN_SETPRINTFORMAT(2, 199, 99, 8 + 2, 0);
        VN_DCPRINT(a.dc(), 0, 0, T("Corner"));
        ink = a.ink();
        CHECK(ink.right >= 196);
        CHECK(ink.right <= 200);
        CHECK(ink.bottom > 90);

        // Two lines with bit 32 are centred by measuring; without it they start at the top.
        a.clear();
        VN_SETPRINTFORMAT(2, 199, 99, 0x10 + 0x20, 0);
        VN_DCPRINT(a.dc(), 0, 0, T("One\r\nTwo"));
        ink = a.ink();
        CHECK(std::abs((ink.top + ink.bottom) / 2 - 50) <= 4);
        CHECK(ink.bottom - ink.top > 20);
        a.clear();
        VN_SETPRINTFORMAT(2, 199, 99, 0x10, 0);
        VN_DCPRINT(a.dc(), 0, 0, T("One\r\nTwo"));
        CHECK(a.ink().top < 8);

        // Extra flags are DrawText's own: a right edge below the left gives a one-pixel box.
        a.clear();
        VN_SETPRINTFORMAT(2, -50, 99, 0, static_cast<int32_t>(DT_LEFT | DT_NOCLIP));
        VN_DCPRINT(a.dc(), 20, 0, T("Wide"));
        CHECK(a.ink().left >= 20);
        CHECK(a.ink().right > 30);

        // An unknown type leaves the format as it was.
        VN_SETPRINTFORMAT(3, 200, 100, 0x10 + 0x20, 0);
        VN_SETPRINTFORMAT(7, 0, 0, 0, 0);
        VN_SETPRINTFORMAT(-1, 0, 0, 0, 0);
        a.clear();
        VN_DCPRINT(a.dc(), 10, 10, T("Centred"));
        CHECK(std::abs((a.ink().left + a.ink().right) / 2 - 110) <= 2);
        VN_SETPRINTFORMAT(0, 0, 0, 0, 0);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("plain and outlined text: colours, background, font, and what the DC keeps")
{
    vt::in_start([] {
        Surface a(200, 60), b(200, 60);
        VN_SETPRINTFORMAT(0, 0, 0, 0, 0);

        // Plain: text colour and an opaque background of the current colours; the DC keeps its own.
        SetTextColor(a.dc(), kGreen);
        SetBkColor(a.dc(), kRed);
        SetBkMode(a.dc(), TRANSPARENT);
        VN_COLOR(kBlueNumber, kYellowNumber);
        VN_DCPRINT(a.dc(), 5, 5, T("Plain"));
        CHECK(a.count(kBlue) > 10);
        CHECK(a.count(kYellow) > 50);
        CHECK(GetTextColor(a.dc()) == kGreen);
        CHECK(GetBkColor(a.dc()) == kRed);
        CHECK(GetBkMode(a.dc()) == TRANSPARENT);
        // The transparent colour number gives no background; no foreground leaves the DC's colour.
        a.clear();
        VN_COLOR(-1, -58);
        VN_DCPRINT(a.dc(), 5, 5, T("Plain"));
        CHECK(a.count(kGreen) > 10);
        CHECK(a.count(kGreen) + a.count(kWhite) == 200 * 60);

        // The current font slot is selected for the text and then taken out again.
        VN_DEFFONT(40, T("Tahoma"), 24, T("B"));
        VN_USEFONT(40);
        VN_COLOR(kBlackNumber, -1);
        a.clear();
        const HGDIOBJ own_font = GetCurrentObject(a.dc(), OBJ_FONT);
        VN_DCPRINT(a.dc(), 5, 5, T("Big"));
        CHECK(a.ink().bottom - a.ink().top > 14);
        CHECK(GetCurrentObject(a.dc(), OBJ_FONT) == own_font);

        // Outlined: the pen width is clamped to 1..8, so 20 draws as 8 and unlike 7.
        auto outlined = [&](Surface &s, int32_t width) {
            s.clear();
            VN_SETPRINTFORMAT(1, width, 0, 0, 0);
            VN_DCPRINT(s.dc(), 5, 5, T("Big"));
        };
        VN_COLOR(kRedNumber, kYellowNumber);
        outlined(a, 20);
        outlined(b, 8);
        CHECK(a.same_as(b));
        CHECK(a.count(kRed) > 100);
        outlined(b, 7);
        CHECK_FALSE(a.same_as(b));
        outlined(a, 0);
        outlined(b, 1);
        CHECK(a.same_as(b));
        // Without a foreground the path is only filled.
        VN_COLOR(-1, kBlueNumber);
        outlined(a, 8);
        CHECK(a.count(kBlue) > 50);
        CHECK(a.count(kRed) == 0);
        VN_SETPRINTFORMAT(0, 0, 0, 0, 0);
        VN_USEFONT(-1);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("turned text is centred in its rectangle and sets the format back to plain")
{
    vt::in_start([] {
        Surface a(120, 200), b(120, 200);
        VN_COLOR(kBlackNumber, -1);
        for (const auto &[letters, direction] : {std::pair{"{270}", 1}, std::pair{"{90}", 0}}) {
            CAPTURE(direction);
            const int32_t slot = 41 + direction;
            VN_DEFFONT(slot, T("Tahoma"), 14, T(letters));
            VN_USEFONT(slot);
            VN_SETPRINTFORMAT(2, 100, 100, 0, 0);
            a.clear();
            VN_DCPRINTVTEXT(a.dc(), T("Turned text"), 10, 20, 109, 179, direction);
            const RECT ink = a.ink();
            CHECK(ink.bottom - ink.top > ink.right - ink.left); // it runs up or down
            CHECK(std::abs((ink.left + ink.right) / 2 - 60) <= 4);
            CHECK(std::abs((ink.top + ink.bottom) / 2 - 100) <= 6);
            // Plain from now on: the text goes at x, y as TextOut puts it.
            a.clear();
            b.clear();
            VN_DCPRINT(a.dc(), 50, 150, T("Turned"));
            SetBkMode(b.dc(), TRANSPARENT);
            HGDIOBJ old = SelectObject(b.dc(), VN_FONTHANDLE(slot));
            TextOutA(b.dc(), 50, 150, "Turned", 6);
            SelectObject(b.dc(), old);
            CHECK(a.same_as(b));
        }
        VN_USEFONT(-1);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("the drawing calls keep no GDI object and do nothing outside a run")
{
    Surface outside(20, 20);
    VN_DCDRAW(outside.dc(), 4, 0, 0, 19, 19, 0, 1);
    VN_DCPRINT(outside.dc(), 0, 0, T("x"));
    CHECK(outside.count(kWhite) == 400);
    CHECK_FALSE(VN_STARTWINDOWDRAW(T("x"), 0, T("")));

    vt::in_start([] {
        const HWND form = make_form("leaks");
        Surface a(100, 100), b(100, 100);
        VN_DEFFONT(40, T("Tahoma"), 12, T(""));
        auto round = [&](int i) {
            VN_COLOR(i % 2 ? kRedNumber : -1, i % 3 ? kBlueNumber : -1);
            if (i % 5 == 0)
                VN_COLORRGB(RGB(1, 2, 3), RGB(4, 5, 6));
            for (int32_t code = -3; code <= 51; ++code)
                VN_DCDRAW(a.dc(), code | (i % 7 == 0 && code > 0 ? 256 : 0), 5, 5, 60, 60, i % 4, i % 2);
            VN_DEFPOLY(T("(0,0)(1,0)(1,1)(0,1)"));
            VN_DCDRAW(a.dc(), 50, 0, 0, 99, 99, 2, 1);
            VN_DCDRAW(a.dc(), 51, 0, 0, 99, 99, 2, 1);
            VN_DEFPOLYEX(T("(0,0)(50,0)(50,50)(0,50)"), 50);
            VN_SETDRAWMODE(2, i % 2 ? R2_XORPEN : 0);
            VN_DCCOPYBLOCK(a.dc(), 0, 0, 50, 50, b.dc(), 10, 10);
            VN_SETDRAWMODE(2, 0);
            VN_DCSCROLL(a.dc(), 0, 0, 90, 90, 3, 2);
            VN_USEFONT(i % 2 ? 40 : -1);
            for (int32_t type = 0; type <= 3; ++type) {
                VN_SETPRINTFORMAT(type, 80, 40, 0x30, 0);
                VN_DCPRINT(a.dc(), 5, 5, T(i % 2 ? "one\r\ntwo" : "text"));
            }
            VN_DCPRINTVTEXT(a.dc(), T("v"), 0, 0, 50, 50, i % 2);
            VN_CDRAW(1, 0, 0, 9, 9, 0, 1);
            VN_LDRAW(1, 0, 0, 9, 9, 0, 1);
            VN_CPRINT(0, 0, T("none"));
            VN_LPRINT(0, 0, T("none"));
            if (VN_STARTWINDOWDRAW(T("leaks"), 0, T(i % 2 ? "W" : "")))
                VN_ENDWINDOWDRAW();
        };
        // The first rounds make what stays for the run: palette brushes, the system's cached DCs.
        round(0);
        round(1);
        const int before = vt::gdi_objects();
        for (int i = 2; i <= 1001; ++i)
            round(i);
        CHECK(vt::gdi_objects() == before);
        VN_USEFONT(-1);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}
