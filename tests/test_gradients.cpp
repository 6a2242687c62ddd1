// Gradients and the caption drawing macros: the colour of every line, the eight types and the mitre,
// reading shape, gradient and light macros out of captions, drawing them, and the GDI objects and
// colours all of it leaves behind.
#include <doctest/doctest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::Surface;
using vt::T;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255),
                   kYellow = RGB(255, 255, 0), kDarkRed = RGB(196, 0, 0);
constexpr int32_t kBlackNumber = 0, kDarkRedNumber = 4, kBlueNumber = 9, kRedNumber = 12, kYellowNumber = 14,
                  kWhiteNumber = 15;

COLORREF grey(int value) { return RGB(value, value, value); }

// Takes a text through an export that replaces it, and gives the result and the new text.
template <class Call> std::pair<int32_t, std::string> through(const std::string &text, Call call)
{
    VNTEXT handle = T(text);
    const int32_t result = call(&handle);
    return {result, vt::S(handle)};
}

} // namespace

TEST_CASE("a gradient steps each channel evenly from the foreground at its start to the background at its end")
{
    vt::in_start([] {
        Surface a(256, 20), b(256, 20);
        VN_COLOR(kBlackNumber, kWhiteNumber);
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 255, 9, 0);
        bool every_column = true;
        for (int x = 0; x < 256; ++x)
            every_column = every_column && a.at(x, 0) == grey(x) && a.at(x, 9) == grey(x);
        CHECK(every_column);
        CHECK(a.at(100, 10) == kWhite); // the bottom corner is the last row

        // Corners in either order are the same rectangle; type 1 runs the other way.
        VN_DCDRAWGRADIENT(b.dc(), 255, 9, 0, 0, 0);
        CHECK(a.same_as(b));
        a.clear();
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 255, 9, 1);
        CHECK(a.at(0, 5) == kWhite);
        CHECK(a.at(255, 5) == kBlack);
        CHECK(a.at(55, 5) == grey(200));

        // Rows: type 2 from the top, type 3 from the bottom; a two-colour run rounds halves to even.
        VN_COLOR(kRedNumber, kBlueNumber);
        a.clear();
        VN_DCDRAWGRADIENT(a.dc(), 10, 0, 20, 4, 2);
        CHECK(a.at(10, 0) == kRed);
        CHECK(a.at(20, 2) == RGB(128, 0, 128)); // 127.5 rounds to 128
        CHECK(a.at(15, 4) == kBlue);
        CHECK(a.at(21, 2) == kWhite);
        a.clear();
        VN_DCDRAWGRADIENT(a.dc(), 10, 0, 20, 4, 3);
        CHECK(a.at(10, 0) == kBlue);
        CHECK(a.at(10, 4) == kRed);

        // One column has the start colour; an unknown type draws as type 1.
        a.clear();
        VN_DCDRAWGRADIENT(a.dc(), 7, 0, 7, 9, 0);
        CHECK(a.at(7, 5) == kRed);
        CHECK(a.count(kRed) == 10);
        a.clear();
        b.clear();
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 200, 9, 9);
        VN_DCDRAWGRADIENT(b.dc(), 0, 0, 200, 9, 1);
        CHECK(a.same_as(b));
        CHECK(a.at(200, 0) == kRed);

        // Invalid colour numbers: black to white. VN_COLORRGB gives the colours directly.
        VN_COLOR(-1, -1);
        a.clear(kRed);
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 255, 19, 0);
        CHECK(a.at(0, 0) == kBlack);
        CHECK(a.at(255, 19) == kWhite);
        VN_COLOR(-1, -20); // a tone is no foreground-style number
        a.clear(kRed);
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 255, 19, 0);
        CHECK(a.at(255, 0) == kWhite);
        VN_COLORRGB(RGB(10, 20, 30), RGB(30, 20, 10));
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 2, 0, 0);
        CHECK(a.at(0, 0) == RGB(10, 20, 30));
        CHECK(a.at(1, 0) == RGB(20, 20, 20));
        CHECK(a.at(2, 0) == RGB(30, 20, 10));
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("the two-half types meet in the middle line and the far half starts one line after it")
{
    vt::in_start([] {
        Surface a(101, 101);
        VN_COLOR(kRedNumber, kBlueNumber);
        struct Case {
            int32_t type;
            bool columns;
            COLORREF outer, middle, after_middle;
        };
        // Over 0..100 the middle line is 50; the second half runs 51..100.
        const Case cases[] = {
            {4, true, kRed, kBlue, RGB(250, 0, 5)}, // second half: red at 100 to blue at 51
            {5, true, kBlue, kRed, RGB(5, 0, 250)}, // second half: red at 51 to blue at 100
            {6, false, kRed, kBlue, RGB(250, 0, 5)},
            {7, false, kBlue, kRed, RGB(5, 0, 250)},
        };
        for (const Case &c : cases) {
            CAPTURE(c.type);
            a.clear();
            VN_DCDRAWGRADIENT(a.dc(), 0, 0, 100, 100, c.type);
            auto at = [&](int line) { return c.columns ? a.at(line, 30) : a.at(30, line); };
            CHECK(at(0) == c.outer);
            CHECK(at(100) == c.outer);
            CHECK(at(50) == c.middle);
            CHECK(at(51) == (c.type == 4 || c.type == 6 ? kBlue : kRed));
            CHECK(at(99) == c.after_middle);
        }
        // One column: both halves are that column, in the start colour.
        a.clear();
        VN_DCDRAWGRADIENT(a.dc(), 3, 0, 3, 10, 4);
        CHECK(a.at(3, 5) == kRed);
        CHECK(a.count(kRed) == 11);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("the angle flag mitres the next gradient only, each half from the full span")
{
    vt::in_start([] {
        Surface a(100, 60), b(100, 60);
        VN_COLOR(kRedNumber, kBlueNumber);
        VN_USEGRADIENTANGLE(1);
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 99, 9, 2);
        bool shrinking = true;
        for (int y = 0; y <= 9; ++y)
            shrinking = shrinking && a.row_ink(y) == std::pair<int, int>{y, 99 - y};
        CHECK(shrinking);
        CHECK(a.row_ink(10) == std::pair<int, int>{-1, -1});

        // Used up: the next one is square again.
        a.clear();
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 99, 9, 2);
        CHECK(a.row_ink(9) == std::pair<int, int>{0, 99});

        // A span below 2 stops shrinking: a 5-pixel-wide column run keeps its middle pixel.
        a.clear();
        VN_USEGRADIENTANGLE(1);
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 9, 4, 0);
        CHECK(a.at(0, 0) == kRed);
        CHECK(a.at(1, 0) == kWhite);
        CHECK(a.at(1, 1) != kWhite);
        CHECK(a.at(9, 2) == kBlue);
        CHECK(a.at(9, 1) == kWhite);

        // Type 6: both halves start from the full width at the outer rows.
        a.clear();
        VN_USEGRADIENTANGLE(1);
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 99, 20, 6);
        CHECK(a.row_ink(0) == std::pair<int, int>{0, 99});
        CHECK(a.row_ink(20) == std::pair<int, int>{0, 99});
        CHECK(a.row_ink(10) == std::pair<int, int>{10, 89});
        CHECK(a.row_ink(11) == std::pair<int, int>{9, 90});

        // The flag given to a gradient with no DC to draw on waits for the next one that draws.
        VN_USEGRADIENTANGLE(1);
        VN_USEGRADIENTANGLE(0);
        b.clear();
        VN_DCDRAWGRADIENT(b.dc(), 0, 0, 99, 9, 2);
        CHECK(b.row_ink(9) == std::pair<int, int>{0, 99});
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("lines outside the DC are skipped but keep their place in the run")
{
    vt::in_start([] {
        Surface a(60, 10);
        VN_COLOR(kBlackNumber, kWhiteNumber);
        // Column x of the surface is line x + 100 of a run of 256 lines.
        VN_DCDRAWGRADIENT(a.dc(), -100, -5, 155, 30, 0);
        CHECK(a.at(0, 0) == grey(100));
        CHECK(a.at(59, 9) == grey(159));
        // Mitred: line i of a run spanning 0..40 is shortened min(i, 20) times at each end.
        a.clear();
        VN_USEGRADIENTANGLE(1);
        VN_DCDRAWGRADIENT(a.dc(), -15, -20, 44, 20, 0);
        CHECK(a.at(0, 0) != kWhite); // line 15 spans -5..5
        CHECK(a.at(0, 6) == kWhite);
        CHECK(a.at(30, 0) != kWhite); // line 45 (past 20 shortenings) spans 0..0
        CHECK(a.at(30, 1) == kWhite);
        // A rectangle as large as the coordinates allow finishes at once.
        const DWORD start = GetTickCount();
        VN_DCDRAWGRADIENT(a.dc(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 3);
        VN_DCDRAWGRADIENT(a.dc(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 5);
        CHECK(GetTickCount() - start < 2000);
        CHECK(a.at(0, 5) == kBlack); // type 5 over the whole range: the middle line is x = 0
        CHECK(a.at(1, 5) == kBlack); // and the second half starts there again
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("the canvas and page forms draw only on their DC")
{
    vt::in_start([] {
        VN_DEFCHARSIZE(8, 16);
        VN_FORM(T("grad"), T(""), T("grad"), 4, 4, 40, 14, T(""));
        const HWND form = VN_HANDLE(T("grad"), 0);
        VN_CANVAS(10, 0, 0, 25, 9.375f, T(""));
        const HWND canvas = VN_HANDLE(T("grad"), 10);
        VN_COLOR(kRedNumber, kBlueNumber);
        VN_CDRAWGRADIENT(0, 0, 199, 149, 0); // no canvas open
        VN_LDRAWGRADIENT(0, 0, 199, 149, 0); // no page
        VN_STARTDRAW(T("grad"), 10, 0, 0, T(""));
        VN_CDRAWGRADIENT(0, 0, 199, 149, 2);
        VN_ENDDRAW();
        CHECK(vt::wait_until([&] { return vt::pixel(canvas, 50, 0) == kRed; }));
        CHECK(vt::pixel(canvas, 50, 149) == kBlue);
        vt::save_screenshot("gradient_canvas.bmp", form);
        VN_COLOR(-1, -1);
        DestroyWindow(form);
    });
}

TEST_CASE("shape macros: the caption is exactly one keyword, with BIG, DOUBLE and SAME only in that order")
{
    struct Case {
        const char *text;
        int32_t code;
    };
    const Case cases[] = {
        {"{{ big double rect }}", 1 + 256 + 512},
        {"{{RECTANGLE}}", 0},
        {"{{ same big ellipse }}", 0},
        {"{{big_same_rrect}}", 8 + 256 + 1024},
        {"{{double same arrowup}}", 4 + 512 + 1024},
        {"{{ArrowDn}}", 5},
        {"{{arrowlf", 6},
        {"{arrowrt}}", 0},
        {"{{srect}}", 3},
        {"Save {{rect}}", 0},
        {"rect", 0},
        {"{{}}", 0},
    };
    for (const Case &c : cases) {
        CAPTURE(c.text);
        CHECK(VN_GETDRAWMACRO(T(c.text)) == c.code);
    }
}

TEST_CASE("a shape macro is drawn inset in its box, in the macro's colours, which stay current")
{
    vt::in_start([] {
        Surface a(60, 60), b(60, 60);
        // RECT: inset by a third of 59 (20): the box 20..39, blue outline, red inside.
        VN_DCDRAWMACRO(a.dc(), 1, 0, 0, 59, 59, kRedNumber, kBlueNumber);
        CHECK(VN_FG() == kBlueNumber);
        CHECK(VN_BG() == kRedNumber);
        CHECK(a.at(20, 20) == kBlue);
        CHECK(a.at(39, 39) == kBlue);
        CHECK(a.at(30, 30) == kRed);
        CHECK(a.at(19, 30) == kWhite);
        CHECK(a.at(40, 30) == kWhite);
        // BIG: a quarter (15).
        a.clear();
        VN_DCDRAWMACRO(a.dc(), 1 + 256, 0, 0, 59, 59, kRedNumber, kBlueNumber);
        CHECK(a.at(15, 15) == kBlue);
        CHECK(a.at(14, 30) == kWhite);
        // DOUBLE: two shapes 2/5 of the box wide (8) at its ends.
        a.clear();
        VN_DCDRAWMACRO(a.dc(), 1 + 512, 0, 0, 59, 59, kRedNumber, kBlueNumber);
        CHECK(a.at(24, 30) == kRed);
        CHECK(a.at(35, 30) == kRed);
        CHECK(a.at(30, 30) == kWhite);
        CHECK(a.row_ink(30) == std::pair<int, int>{20, 39});
        // SAME makes a wide rectangle square about its middle first: 0..89 x 0..29 becomes 30..59.
        Surface wide(90, 30);
        VN_DCDRAWMACRO(wide.dc(), 1 + 1024, 0, 0, 89, 29, kRedNumber, kBlueNumber);
        CHECK(wide.row_ink(15) == std::pair<int, int>{40, 49});

        // SRECT: filled in the fill colour with a sunken edge; both colours become the fill.
        a.clear();
        VN_DCDRAWMACRO(a.dc(), 3, 0, 0, 59, 59, kYellowNumber, kBlueNumber);
        CHECK(VN_FG() == kYellowNumber);
        CHECK(VN_BG() == kYellowNumber);
        CHECK(a.at(30, 30) == kYellow);
        CHECK(a.at(20, 20) != kYellow); // the edge
        CHECK(a.at(20, 20) != kWhite);

        // ELLIPSE and RRECT leave the box's corners.
        VN_DEFCORNER(12);
        for (const int32_t code : {2, 8}) {
            a.clear();
            VN_DCDRAWMACRO(a.dc(), code, 0, 0, 59, 59, kRedNumber, kBlueNumber);
            CHECK(a.at(20, 20) == kWhite);
            CHECK(a.at(30, 30) == kRed);
        }
        VN_DEFCORNER(0);

        // Arrows draw their own polygon and give the application's definition back.
        VN_DEFPOLY(T("(0,0)(1,0)(0,1)"));
        VN_COLOR(kBlackNumber, kBlackNumber);
        VN_DCDRAW(b.dc(), 50, 0, 0, 59, 59, 1, 1);
        struct Arrow {
            int32_t code;
            POINT inside, outside;
        };
        const Arrow arrows[] = {
            {4, {30, 22}, {21, 22}}, {5, {30, 37}, {21, 37}}, {6, {22, 30}, {22, 21}}, {7, {37, 30}, {37, 21}}};
        for (const Arrow &arrow : arrows) {
            CAPTURE(arrow.code);
            a.clear();
            VN_DCDRAWMACRO(a.dc(), arrow.code, 0, 0, 59, 59, kRedNumber, kBlueNumber);
            CHECK(a.at(arrow.inside.x, arrow.inside.y) == kRed);
            CHECK(a.at(arrow.outside.x, arrow.outside.y) == kWhite);
        }
        Surface again(60, 60);
        VN_COLOR(kBlackNumber, kBlackNumber);
        VN_DCDRAW(again.dc(), 50, 0, 0, 59, 59, 1, 1);
        CHECK(again.same_as(b));

        // An unknown shape draws nothing and leaves the colours.
        a.clear();
        VN_COLOR(kRedNumber, -1);
        VN_DCDRAWMACRO(a.dc(), 9 + 256, 0, 0, 59, 59, kYellowNumber, kBlueNumber);
        CHECK(a.count(kWhite) == 3600);
        CHECK(VN_FG() == kRedNumber);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("a gradient macro comes out of the caption and its colours and type are remembered")
{
    vt::in_start([] {
        auto check = [](const std::string &text) {
            return through(text, [](VNTEXT *t) { return VN_CHECKGRADMACRO(t); });
        };
        Surface a(40, 20);

        // Before any macro: 0 to 15 (black to white), type 0.
        VN_DCDRAWGRADMACRO(a.dc(), 0, 0, 39, 19);
        CHECK(a.at(0, 10) == kBlack);
        CHECK(a.at(39, 10) == kWhite);

        CHECK(check("Save [[4,14,2]]") == std::pair<int32_t, std::string>{1, "Save "});
        a.clear();
        VN_DCDRAWGRADMACRO(a.dc(), 0, 0, 39, 19);
        CHECK(a.at(20, 0) == kDarkRed);
        CHECK(a.at(20, 19) == kYellow);
        CHECK(VN_FG() == kDarkRedNumber);
        CHECK(VN_BG() == kYellowNumber);

        // Only the first macro goes; blanks around the numbers do not matter; a type beyond 7 is 0.
        CHECK(check("[[ 12 , 9 , 11 ]]a[[1,2,3]]") == std::pair<int32_t, std::string>{1, "a[[1,2,3]]"});
        a.clear();
        VN_DCDRAWGRADMACRO(a.dc(), 0, 0, 39, 19);
        CHECK(a.at(0, 0) == kRed);
        CHECK(a.at(39, 19) == kBlue);

        // Without both commas: removed, 0, and the values read so far kept with the start values.
        CHECK(check("x[[4]]y") == std::pair<int32_t, std::string>{0, "xy"});
        a.clear();
        VN_DCDRAWGRADMACRO(a.dc(), 0, 0, 39, 19);
        CHECK(a.at(0, 10) == kDarkRed);
        CHECK(a.at(39, 10) == kWhite);
        CHECK(check("[[12,9]]") == std::pair<int32_t, std::string>{0, ""});
        CHECK(VN_FG() == kDarkRedNumber); // only drawing changes the current colours

        // No macro: the text stays and so do the remembered values.
        CHECK(check("plain [[4,14") == std::pair<int32_t, std::string>{0, "plain [[4,14"});
        CHECK(check("]]4,14,2[[") == std::pair<int32_t, std::string>{0, "]]4,14,2[["});
        a.clear();
        VN_DCDRAWGRADMACRO(a.dc(), 0, 0, 39, 19);
        CHECK(a.at(0, 10) == kRed);
        CHECK(a.at(39, 10) == kBlue);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("a light macro gives its colour number; the light is a small framed square")
{
    vt::in_start([] {
        auto check = [](const std::string &text, int32_t &color) {
            return through(text, [&](VNTEXT *t) { return VN_CHECKLIGHT(t, &color); });
        };
        int32_t color = -7;
        CHECK(check("[[12]]Ready", color) == std::pair<int32_t, std::string>{1, "Ready"});
        CHECK(color == 12);
        CHECK(check("On [[ 31 ]]", color) == std::pair<int32_t, std::string>{1, "On "});
        CHECK(color == 31); // a palette colour not made yet
        // An application colour counts once it is defined; a number past the table never does.
        CHECK(check("[[40]]x", color) == std::pair<int32_t, std::string>{0, "x"});
        CHECK(color == 40);
        VN_DEFCOLOR(40, 0, 128, 0);
        CHECK(check("[[40]]x", color).first == 1);
        CHECK(check("[[99999]]", color) == std::pair<int32_t, std::string>{0, ""});
        CHECK(check("[[-3]]", color).first == 0);
        // "]]" before "[[": nothing happens.
        color = -7;
        CHECK(check("a]] [[12", color) == std::pair<int32_t, std::string>{0, "a]] [[12"});
        CHECK(check("no macro", color) == std::pair<int32_t, std::string>{0, "no macro"});
        CHECK(color == -7);

        // Height 20: a side of 10 at twice the edge width from the left, centred on the height. The
        // background is blue, as the sunken edge's light side may be white.
        Surface a(60, 30);
        a.clear(kBlue);
        VN_DCDRAWLIGHT(a.dc(), 10, 5, 0, 24, kRedNumber);
        CHECK(VN_FG() == kRedNumber);
        CHECK(VN_BG() == kRedNumber);
        const int left = 10 + 2 * GetSystemMetrics(SM_CXEDGE);
        CHECK(a.at(left + 5, 15) == kRed);
        CHECK(a.row_ink(15, kBlue) == std::pair<int, int>{left, left + 9});
        CHECK(a.row_ink(9, kBlue) == std::pair<int, int>{-1, -1});
        CHECK(a.row_ink(10, kBlue) == std::pair<int, int>{left, left + 9});
        CHECK(a.row_ink(19, kBlue) == std::pair<int, int>{left, left + 9});
        CHECK(a.row_ink(20, kBlue) == std::pair<int, int>{-1, -1});
        CHECK(a.at(left + 1, 15) != kRed); // framed
        // At most 12 pixels; too low a rectangle shows nothing.
        Surface tall(60, 100);
        tall.clear(kBlue);
        VN_DCDRAWLIGHT(tall.dc(), 0, 0, 0, 99, kRedNumber);
        CHECK(tall.row_ink(50, kBlue).second - tall.row_ink(50, kBlue).first == 11);
        a.clear();
        VN_DCDRAWLIGHT(a.dc(), 0, 5, 0, 7, kRedNumber);
        CHECK(a.count(kWhite) == 60 * 30);
        VN_COLOR(-1, -1);
    });
}

TEST_CASE("average colours round halves to even and keep the first top byte")
{
    CHECK(VN_AVERAGECOLOR(kBlack, kWhite) == RGB(128, 128, 128));
    CHECK(VN_AVERAGECOLOR(RGB(1, 2, 3), RGB(2, 3, 4)) == RGB(2, 2, 4));
    CHECK(VN_AVERAGECOLOR(0x01000000 | kRed, 0x02000000 | kBlue) == (0x01000000 | RGB(128, 0, 128)));
}

TEST_CASE("gradients and macros keep no GDI object and change nothing outside a run")
{
    Surface outside(20, 20);
    VN_DCDRAWGRADIENT(outside.dc(), 0, 0, 19, 19, 0);
    VN_DCDRAWMACRO(outside.dc(), 1, 0, 0, 19, 19, 12, 9);
    VN_DCDRAWLIGHT(outside.dc(), 0, 0, 0, 19, 12);
    VN_DCDRAWGRADMACRO(outside.dc(), 0, 0, 19, 19);
    CHECK(outside.count(kWhite) == 400);
    int32_t color = -7;
    CHECK(through("[[1,2,3]]", [](VNTEXT *t) { return VN_CHECKGRADMACRO(t); }) ==
          std::pair<int32_t, std::string>{0, "[[1,2,3]]"});
    CHECK(through("[[12]]", [&](VNTEXT *t) { return VN_CHECKLIGHT(t, &color); }).first == 0);
    CHECK(color == -7);
    CHECK(VN_CHECKGRADMACRO(nullptr) == 0);

    vt::in_start([] {
        Surface a(100, 100);
        const HGDIOBJ pen = GetCurrentObject(a.dc(), OBJ_PEN), brush = GetCurrentObject(a.dc(), OBJ_BRUSH);
        VN_DEFPOLY(T("(0,0)(1,1)(0,1)"));
        auto round = [&](int i) {
            VN_COLOR(i % 2 ? kRedNumber : -1, i % 3 ? kBlueNumber : -1);
            if (i % 5 == 0)
                VN_COLORRGB(RGB(1, 2, 3), RGB(4, 5, 6));
            VN_USEGRADIENTANGLE(i % 4 == 0);
            VN_DCDRAWGRADIENT(a.dc(), 0, 0, 99, 99, i % 10);
            VN_DCDRAWMACRO(a.dc(), (i % 9) | (i % 4) << 8, 0, 0, 99, 99, 14, 9);
            VN_DCDRAWLIGHT(a.dc(), 0, 0, 0, 40, 12);
            VNTEXT text = T("A [[12,14,6]]");
            VN_CHECKGRADMACRO(&text);
            vt::S(text);
            VN_DCDRAWGRADMACRO(a.dc(), 0, 0, 99, 99);
        };
        for (int i = 0; i < 20; ++i) // palette brushes and the system's own are made once and stay
            round(i);
        const int before = vt::gdi_objects();
        for (int i = 20; i < 1020; ++i)
            round(i);
        CHECK(vt::gdi_objects() == before);
        CHECK(GetCurrentObject(a.dc(), OBJ_PEN) == pen);
        CHECK(GetCurrentObject(a.dc(), OBJ_BRUSH) == brush);
        // The last drawing of a round was the gradient macro: its colours are the current ones. A
        // gradient of its own changes neither colours nor font.
        CHECK(VN_FG() == kRedNumber);
        CHECK(VN_BG() == kYellowNumber);
        VN_DEFFONT(40, T("Tahoma"), 10, T(""));
        VN_USEFONT(40);
        VN_COLOR(kBlueNumber, kWhiteNumber);
        VN_DCDRAWGRADIENT(a.dc(), 0, 0, 99, 99, 4);
        CHECK(VN_FG() == kBlueNumber);
        CHECK(VN_BG() == kWhiteNumber);
        CHECK(VN_FONT() == 40);
        VN_USEFONT(-1);
        VN_COLOR(-1, -1);
    });
}
