// Turtle graphics: the command language drawn on a memory DC and read back pixel by pixel, the
// drawing exports, and the turtle picture control on a form, on screen.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::S;
using vt::Surface;
using vt::T;

namespace {

// Colours are compared exactly, not within a tolerance. With the default palette the tests expect
// colour number 1 to be kBlack, 2 kBlue, 3 kGreen, 5 kRed and 16 kWhite, so "B5;F0;" below means a
// red fill.
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                   kBlue = RGB(0, 0, 255), kMagenta = RGB(255, 0, 255);

// Builds texts too long to write out; a count of zero or less gives an empty string.
std::string repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct Pixel {
    int x, y;
    COLORREF colour;
};

// Every pixel as expected; a failure names the text and the pixel.
void check_pixels(const Surface &surface, std::string_view text, std::initializer_list<Pixel> pixels)
{
    // CHECK carries on after a failure, so one run lists each wrong pixel in the table. The INFO
    // text belongs to one turn of the loop, so it names the pixel that failed and no other.
    for (const Pixel &p : pixels) {
        INFO(text, " at ", p.x, ",", p.y);
        CHECK(surface.at(p.x, p.y) == p.colour);
    }
}

} // namespace

// M moves without drawing, and L with two numbers draws from the current position to that point
// and leaves the position there. Both end pixels belong to the line: 50,50 is black, while 51,50
// and 50,51 stay white.
TEST_CASE("lines chain from where the last one ended; anything that is no command stops the drawing there")
{
    Surface joined(100, 100);
    // turtle() gives 0 when the text was drawn to its end and 1 when something in it stopped the
    // drawing.
    CHECK(joined.turtle("M10,10;L50,10;L50,50;") == 0);
    check_pixels(joined, "two joined lines",
                 {{10, 10, kBlack},
                  {30, 10, kBlack},
                  {50, 10, kBlack},
                  {50, 30, kBlack},
                  {50, 50, kBlack},
                  {30, 30, kWhite},
                  {51, 50, kWhite},
                  {50, 51, kWhite}});

    Surface stopped(100, 100);
    // The blank after the first semicolon stands where a command letter is expected, so L is not
    // reached and nothing black is drawn.
    CHECK(stopped.turtle("M10,10; L50,10;") == 1);
    CHECK(stopped.count(kBlack) == 0);
    CHECK(stopped.position().x == 10); // the move before the blank was made
    CHECK(stopped.position().y == 10);

    struct Row {
        const char *text;
        int32_t error;
    };
    // Each row fixes the form or the count of numbers a letter takes. G accepts three or five but
    // not two or four, and D needs two. Commas before the first number are passed over, as in
    // "D,1,2;", but one just before the semicolon is an error, as in "D1,2,;". A last command
    // without its semicolon is an error too, and letters may be lower case.
    const Row rows[] = {
        {"", 0},
        {"X;", 0},
        {"D;", 1},
        {"D1,2,;", 1},
        {"D,1,2;", 0},
        {"M1,1", 1},
        {"J1;", 1},
        {"K1;N1;Q1;Y1;", 1},
        {"L1,2,3;", 1},
        {"E1,2,3,4;", 1},
        {"G1,2;", 1},
        {"G1,2,3,4;", 1},
        {"G1,2,3,4,5;", 0},
        {"\r\nM1,1;", 1},
        {"Tno end", 1},
        {"Tx;", 0},
        {"m5,5;l9,5;", 0},
        {"U1,2;", 1},
        {"V1,100,100;", 0},
        {"O1;", 1},
        {"A1;B1;C1,2,3;D1,1;E1,1;F0;G1,2,3;H1;I1,1,1;L1,1;M1,1;O1,1;P1;R1,1;S1;T;U1;V0;W1;X1;Z1;", 0},
    };
    // A fresh surface for each row keeps pens, positions and schemes set by one text from changing
    // the result of the next.
    for (const Row &row : rows) {
        Surface surface(20, 20);
        INFO(row.text);
        CHECK(surface.turtle(row.text) == row.error);
    }
    // What came before a bad command stays.
    Surface partial(20, 20);
    // The dot before Q is kept, and the valid dot after it is not drawn: the text is carried out
    // as it is read, not checked as a whole first.
    CHECK(partial.turtle("D5,5;Q1;D6,6;") == 1);
    CHECK(partial.at(5, 5) == kBlack);
    CHECK(partial.at(6, 6) == kWhite);
}

TEST_CASE("numbers are read from the start of each piece, rounded down and clamped to the letter's range")
{
    struct Row {
        const char *text;
        int x, y;
    };
    // Each row draws one dot, and its place shows how the numbers were read. &H10 is hexadecimal
    // 16, 5e1 is 50, and 7x is read up to the letter. -3 becomes 0 and 99999 becomes 99, the last
    // column of a surface 100 wide. Empty pieces are skipped, so "D,,4,,,5;" is the dot at 4,5.
    const Row rows[] = {
        {"D5.9,7.2;", 5, 7}, {"D-3,4;", 0, 4},     {"D 5 , 6 ;", 5, 6}, {"D&H10,3;", 16, 3},
        {"D5e1,1;", 50, 1},  {"D99999,1;", 99, 1}, {"D7x,8y;", 7, 8},   {"D,,4,,,5;", 4, 5},
    };
    for (const Row &row : rows) {
        Surface surface(100, 20);
        CHECK(surface.turtle(row.text) == 0);
        INFO(row.text);
        CHECK(surface.at(row.x, row.y) == kBlack);
        // Exactly one black pixel, so the dot is not drawn a second time at the unclamped or
        // unrounded place.
        CHECK(surface.count(kBlack) == 1);
    }

    // A pen wider than 50 draws as 50, and a wide pen keeps the line inside the area.
    Surface w60(100, 100), w50(100, 100), w49(100, 100);
    w60.turtle("W60;M20,50;L80,50;");
    w50.turtle("W50;M20,50;L80,50;");
    w49.turtle("W49;M20,50;L80,50;");
    CHECK(w60.same_as(w50));
    // Shows that the comparison above can fail: were widths ignored altogether, 60 and 50 would
    // also look the same.
    CHECK_FALSE(w49.same_as(w50));
    // A width of 50 around row 50 covers roughly rows 25 to 74, so 28 and 72 are black while 20
    // and 80 are not.
    check_pixels(w50, "a line of width 50", {{50, 28, kBlack}, {50, 72, kBlack}, {50, 20, kWhite}, {50, 80, kWhite}});
}

// Headings are degrees clockwise from straight up: 90 runs right, 180 down, 270 left. L takes
// length, first heading, turn after each line, and number of lines; a fifth number picks another
// pattern.
TEST_CASE("headings: squares, zig-zags and stars by length, heading, turn and count")
{
    Surface square(100, 100);
    // Four lines of 40 at headings 90, 180, 270 and 360 run 20,20 to 60,20 to 60,60 to 20,60 and
    // back to the start.
    CHECK(square.turtle("M20,20;L40,90,90,4;") == 0);
    check_pixels(square, "a square clockwise",
                 {{40, 20, kBlack},
                  {60, 40, kBlack},
                  {40, 60, kBlack},
                  {20, 40, kBlack},
                  {60, 60, kBlack},
                  {40, 40, kWhite},
                  {61, 40, kWhite}});

    Surface zigzag(100, 120);
    // With 1 as the fifth number the turn changes sign each time, so the headings are 45, 135, 45,
    // 135. A line of 20 at 45 degrees covers 14 pixels each way, which puts the corners at x = 24,
    // 38, 52 and 66.
    CHECK(zigzag.turtle("M10,100;L20,45,90,4,1;") == 0);
    check_pixels(zigzag, "a zig-zag",
                 {{24, 86, kBlack}, {38, 100, kBlack}, {52, 86, kBlack}, {66, 100, kBlack}, {38, 86, kWhite}});
    CHECK(zigzag.position().x == 66);

    // Five rays from the centre, the last heading 306; the turtle stays at the centre.
    Surface star(200, 200);
    // With 2 as the fifth number each line starts from the same centre. The headings are 90, 234,
    // 378 (which is 18), 162 and 306, in the order of the black pixels listed below.
    CHECK(star.turtle("M100,100;L40,90,144,5,2;") == 0);
    check_pixels(star, "a star",
                 {{140, 100, kBlack},
                  {68, 123, kBlack},
                  {112, 62, kBlack},
                  {112, 138, kBlack},
                  {68, 77, kBlack},
                  {60, 100, kWhite},
                  {100, 140, kWhite}});
    CHECK(star.position().x == 100);
    CHECK(star.position().y == 100);
    // The pixel must be white here so that its black after the next drawing can come from nothing
    // but the rectangle, whose 3 by 3 frame ends at 102,102.
    CHECK(star.at(102, 102) == kWhite);
    star.turtle("M100,100;L40,90,144,5,2;D0,0;R3,3;");
    // The turtle position of the star is its centre: the rectangle starts there.
    CHECK(star.at(102, 102) == kBlack);

    // A turtle that would leave the area stops at its edge.
    Surface edge(50, 50);
    // Heading 270 runs left, so 500 pixels from x = 10 would end at -490; both the line and the
    // position stop at column 0.
    edge.turtle("M10,10;L500,270,0,1;");
    CHECK(edge.at(0, 10) == kBlack);
    CHECK(edge.position().x == 0);
}

TEST_CASE("ellipse kinds: chords, pies and arcs; rectangles plain, rounded and centred")
{
    struct Row {
        int kind;
        POINT filled, empty; // a point in the red fill and one outside it
    };
    // The box is 10,10 .. 49,29; its centre 30,20.
    const Row rows[] = {
        {0, {30, 20}, {11, 11}}, {1, {20, 20}, {40, 20}},  {2, {40, 20}, {20, 20}}, {3, {30, 14}, {30, 26}},
        {4, {30, 26}, {30, 14}}, {5, {22, 15}, {38, 15}},  {6, {38, 15}, {22, 15}}, {7, {38, 25}, {22, 25}},
        {8, {22, 25}, {38, 25}}, {18, {30, 20}, {11, 11}},
    };
    for (const Row &row : rows) {
        Surface surface(60, 40);
        const std::string text = "B5;M10,10;E40,20," + std::to_string(row.kind) + ";";
        CHECK(surface.turtle(text) == 0);
        INFO(text);
        CHECK(surface.at(row.filled.x, row.filled.y) == kRed);
        CHECK(surface.at(row.empty.x, row.empty.y) == kWhite);
        // The right and bottom of ink() lie one past the last drawn pixel. A box 20 high from row
        // 10 ends in row 29, hence a bottom of at most 30.
        CHECK(surface.ink().left >= 10);
        CHECK(surface.ink().bottom <= 30);
    }
    // The fill colour is set to red here too, so a closed and filled shape drawn in place of an
    // arc would show up in the count.
    for (int kind = 9; kind <= 17; ++kind) {
        Surface surface(60, 40);
        const std::string text = "B5;M10,10;E40,20," + std::to_string(kind) + ";";
        surface.turtle(text);
        INFO(text);
        CHECK(surface.count(kRed) == 0); // an arc is not filled
        CHECK(surface.count(kBlack) > 0);
    }
    Surface outline(60, 40);
    outline.turtle("M10,10;E40,20,17;");
    // Kind 17 reaches across the full width of 40: columns 10 to 49, so the exclusive right edge
    // is 50.
    CHECK(outline.ink().left == 10);
    CHECK(outline.ink().right == 50);

    Surface plain(60, 40), rounded(60, 40), centred(100, 100);
    plain.turtle("B5;M10,10;R40,20;");
    check_pixels(plain, "a rectangle", {{10, 10, kBlack}, {49, 29, kBlack}, {30, 20, kRed}, {50, 30, kWhite}});
    // The third and fourth numbers of R round the corners, which leaves the corner pixel 10,10
    // unpainted while the middle of the top edge stays black.
    rounded.turtle("B5;M10,10;R40,20,5,5;");
    check_pixels(rounded, "a rounded rectangle", {{10, 10, kWhite}, {30, 10, kBlack}, {30, 20, kRed}});
    // X1 makes the position the centre of the shape. A width of 20 around 50 covers columns 40 to
    // 59, and a height of 10 starts at row 45.
    centred.turtle("X1;M50,50;R20,10;");
    check_pixels(
        centred, "a centred rectangle",
        {{40, 50, kBlack}, {39, 50, kWhite}, {59, 50, kBlack}, {60, 50, kWhite}, {50, 45, kBlack}, {50, 44, kWhite}});
}

TEST_CASE("pens, pen styles and hatches on opaque and transparent backgrounds")
{
    // H9: hatch 2, vertical lines, on a transparent background; H2 the same on an opaque one.
    for (const char *hatch : {"H9;", "H2;"}) {
        // The surface is green so that the two backgrounds can be told apart: the gaps of a
        // transparent hatch let the green through, and those of an opaque one are painted white.
        Surface surface(60, 60, kGreen);
        surface.turtle(std::string(hatch) + "P5;M10,10;R40,40;");
        const bool transparent = std::string_view(hatch) == "H9;";
        int red_columns = 0, background_columns = 0;
        bool vertical = true;
        // Columns and rows 12 to 47 lie inside the frame of the rectangle, which runs from 10 to
        // 49. A hatch is vertical when each column has one colour from top to bottom.
        for (int x = 12; x <= 47; ++x) {
            const COLORREF top = surface.at(x, 12);
            for (int y = 13; y <= 47; ++y)
                vertical = vertical && surface.at(x, y) == top;
            red_columns += top == kRed;
            background_columns += top == (transparent ? kGreen : kWhite);
        }
        INFO(hatch);
        CHECK(vertical);
        CHECK(red_columns > 2);
        // Each of the 36 columns must be either red or the expected background, so a third colour
        // or the wrong background mode fails.
        CHECK(red_columns + background_columns == 36);
    }

    Surface null_pen(60, 20), dashed(100, 20);
    null_pen.turtle("S5;M10,10;L40,10;");
    // Only the end pixel, which every line sets itself.
    CHECK(null_pen.count(kBlack) == 1);
    CHECK(null_pen.at(40, 10) == kBlack);
    dashed.turtle("S2;M0,10;L99,10;");
    // The limits are loose because the dash pattern is left to GDI: more than a few pixels, yet
    // clearly fewer than the 100 of a solid line.
    CHECK(dashed.count(kBlack) > 10);
    CHECK(dashed.count(kBlack) < 90);
}

TEST_CASE("palette schemes: the default colours and greys, ramps that keep their ends, the fill colour")
{
    struct Row {
        const char *text;
        std::vector<COLORREF> colours; // the pixels D0,0; D1,0; ... drew
    };
    // The values come from straight ramps, rounded down. Default greys run from 30 at 17 to 220 at
    // 32, so 24 is 30 + 190 * 7 / 15 = 118. Scheme 8 runs from black at 1 to red at 32, so 16
    // gives 255 * 15 / 31 = 123. Scheme 15 blends between two colour numbers given in either
    // order: between 5 (red) and 3 (green), number 4 is 127,127,0. After P0 the dots follow the
    // fill colour, as the B5 row shows.
    const Row rows[] = {
        {"P2;D0,0;P17;D1,0;P32;D2,0;P24;D3,0;", {kBlue, RGB(30, 30, 30), RGB(220, 220, 220), RGB(118, 118, 118)}},
        {"U8;P1;D0,0;P32;D1,0;P16;D2,0;", {kBlack, kRed, RGB(123, 0, 0)}},
        {"U1;P32;D0,0;U14;P1;D1,0;P32;D2,0;", {kWhite, RGB(64, 0, 0), RGB(255, 255, 0)}},
        {"U15,1,1;P2;D0,0;", {kBlue}},
        {"U15,1,3;P2;D0,0;U15,5,3;P4;D1,0;", {RGB(0, 127, 0), RGB(127, 127, 0)}},
        {"C10,20,30;D0,0;P0;C1,2,3;D1,0;B5;D2,0;", {RGB(10, 20, 30), RGB(1, 2, 3), kRed}},
        {"U99;P2;D0,0;", {kBlue}},
    };
    for (const Row &row : rows) {
        // No row expects pure green, so a dot that was not drawn cannot pass for a right one.
        Surface surface(10, 1, kGreen);
        CHECK(surface.turtle(row.text) == 0);
        for (size_t i = 0; i < row.colours.size(); ++i) {
            INFO(row.text, " pixel ", i);
            CHECK(surface.at(static_cast<int>(i), 0) == row.colours[i]);
        }
    }
}

TEST_CASE("gradients over the area, split in the middle, and in a box of their own")
{
    Surface sides(101, 20);
    // Colour 1 is black and 16 white. Type 4 runs from the first colour at both sides to the
    // second in the middle, so column 25, halfway to the centre at 50, is 127 in each channel.
    CHECK(sides.turtle("G1,16,4;") == 0);
    check_pixels(sides, "G1,16,4",
                 {{0, 10, kBlack},
                  {100, 10, kBlack},
                  {50, 10, kWhite},
                  {51, 10, kWhite},
                  {25, 0, RGB(127, 127, 127)},
                  {25, 19, RGB(127, 127, 127)}});
    bool rising = true;
    // The sample points above would miss a band out of order between them; this walks the whole
    // left half. One channel is enough, because black to white keeps all three equal.
    for (int x = 1; x <= 50; ++x)
        rising = rising && GetRValue(sides.at(x, 5)) >= GetRValue(sides.at(x - 1, 5));
    CHECK(rising);

    Surface middle(20, 21), reversed(101, 20), boxed(100, 100);
    // Type 6 is the same split from top to bottom: black in rows 0 and 20, white in row 10 of 21.
    middle.turtle("G1,16,6;");
    check_pixels(middle, "G1,16,6", {{5, 0, kBlack}, {5, 10, kWhite}, {5, 20, kBlack}});
    reversed.turtle("G1,16,9;"); // any other type runs right to left
    check_pixels(reversed, "G1,16,9", {{100, 3, kBlack}, {0, 3, kWhite}});
    // The last two numbers give the box its size, 20 by 10 from the current position: columns 10
    // to 29 and rows 10 to 19. Type 2 runs downwards, from red in row 10 to blue in row 19.
    boxed.turtle("M10,10;G5,2,2,20,10;");
    check_pixels(boxed, "a boxed gradient",
                 {{15, 10, kRed}, {15, 19, kBlue}, {9, 15, kWhite}, {30, 15, kWhite}, {15, 20, kWhite}});
    // The DC's position is where it was before the gradient.
    CHECK(boxed.position().x == 10);
}

TEST_CASE("fills under raster operations and colour shifts stay inside the area")
{
    struct Row {
        const char *text;
        COLORREF inside;
    };
    // Over white, with the fill colour green.
    const Row rows[] = {
        {"B3;F0;", kGreen},  {"B3;F6;", kGreen},  {"B3;F1;", kBlack}, {"B3;F4;", kMagenta}, {"B3;F7;", kMagenta},
        {"B3;F11;", kWhite}, {"B3;F15;", kWhite}, {"B3;F9;", kGreen}, {"B3;F16;", kWhite},
    };
    for (const Row &row : rows) {
        Surface surface(40, 40);
        // The four numbers are the left, top, right and bottom of the area, the last two
        // inclusive: 29,29 is painted and 30,30 is not.
        surface.turtle(row.text, 10, 10, 29, 29);
        check_pixels(surface, row.text,
                     {{10, 10, row.inside},
                      {29, 29, row.inside},
                      {20, 20, row.inside},
                      {9, 9, kWhite},
                      {30, 30, kWhite},
                      {30, 10, kWhite}});
        // A raster operation left in the DC would change whatever is drawn on it next, so the mode
        // must be back at the default.
        CHECK(GetROP2(surface.dc()) == R2_COPYPEN);
    }

    Surface shifted(20, 20, RGB(100, 250, 5));
    // The three numbers are added to red, green and blue, and each result is held to 0..255: 100 -
    // 10 = 90, 250 + 20 becomes 255, and 5 + 300 becomes 255.
    shifted.turtle("I-10,20,300;", 5, 5, 14, 14);
    check_pixels(
        shifted, "a colour shift",
        {{5, 5, RGB(90, 255, 255)}, {14, 14, RGB(90, 255, 255)}, {4, 4, RGB(100, 250, 5)}, {15, 15, RGB(100, 250, 5)}});
    // An area far beyond the DC shifts what the DC holds, and no more.
    Surface wide(20, 20, RGB(100, 100, 100));
    wide.turtle("I1,2,3;", -100000, -100000, 100000, 100000);
    // All 20 * 20 pixels are shifted exactly once.
    CHECK(wide.count(RGB(101, 102, 103)) == 400);
}

TEST_CASE("the coordinate system scales positions and sizes; a move by heading scales its length once")
{
    struct Row {
        const char *text;
        POINT position;
    };
    // V1 divides the area into the given number of units: 200 pixels over 100 units is a factor of
    // 2, over 50 units 4, so 10,10 becomes 20,40. A system of 10 by 10 leaves positions as they
    // are, and V0 switches scaling off. The move of 20 at heading 90 goes from 20,20 to 60,20;
    // scaled twice it would end at 100.
    const Row rows[] = {
        {"V1,100,100;M50,50;", {100, 100}}, {"V1,10,10;M50,50;", {50, 50}},         {"V1,100,100;V0;M50,50;", {50, 50}},
        {"V1,100,50;M10,10;", {20, 40}},    {"V1,100,100;M10,10,20,90;", {60, 20}}, {"M10,10,20,180;", {10, 30}},
    };
    for (const Row &row : rows) {
        Surface surface(200, 200);
        CHECK(surface.turtle(row.text) == 0);
        INFO(row.text);
        CHECK(surface.position().x == row.position.x);
        CHECK(surface.position().y == row.position.y);
    }
    Surface scaled(200, 200);
    // With a factor of 2 the dot lands on 20,20 and the rectangle covers columns 40 to 59 and rows
    // 40 to 49. The white points check its inside and the space just beyond it.
    scaled.turtle("V1,100,100;D10,10;M20,20;R10,5;");
    check_pixels(
        scaled, "scaled shapes",
        {{20, 20, kBlack}, {40, 45, kBlack}, {50, 40, kBlack}, {45, 45, kWhite}, {65, 45, kWhite}, {45, 55, kWhite}});
}

TEST_CASE("repeat offsets move positions by the offset times one less than the repeat number")
{
    struct Row {
        const char *text;
        POINT drawn;
    };
    // A gives the repeat number. With O1,10 and A3 the dot moves 10 * (3 - 1) = 20 to the right,
    // to 25; with A1 it does not move. O1 acts on x, O2 on y and O6 on the heading, where 90 + 90
    // turns the line downwards. An offset given without Z1, or under Z2, has no effect, and Z0
    // switches offsets off again.
    const Row rows[] = {
        {"Z1;O1,10;A1;D5,5;", {5, 5}},
        {"Z1;O1,10;A3;D5,5;", {25, 5}},
        {"Z1;O2,-10;A2;D5,5;", {5, 0}},
        {"O1,10;A3;D5,5;", {5, 5}},
        {"Z2;O1,10;Z1;A3;D5,5;", {5, 5}},
        {"Z1;O1,10;A3;Z0;D5,5;", {5, 5}},
        {"Z1;O6,90;A2;M20,20;L10,90,0,1;", {20, 30}},
    };
    for (const Row &row : rows) {
        Surface surface(50, 50);
        CHECK(surface.turtle(row.text) == 0);
        INFO(row.text);
        CHECK(surface.at(row.drawn.x, row.drawn.y) == kBlack);
    }
}

TEST_CASE("repeat offsets keep sizes at two pixels at least and lengths at one")
{
    struct Row {
        const char *text;
        POINT drawn, blank;
    };
    // O3 changes the width, O4 the height and O5 the length. The blank point lies next to the
    // drawn one, so a size one pixel too large fails as well.
    const Row rows[] = {
        // A width of 5 - 20 becomes 2: the frame's second column is drawn too.
        {"Z1;O3,-20;A2;R5,5;", {1, 2}, {2, 2}},
        {"Z1;O4,-20;A2;R5,5;", {2, 1}, {2, 2}},
        // A length of 5 - 20 becomes 1: the line ends one pixel on.
        {"Z1;O5,-20;A2;M10,10;L5,90,0,1;", {11, 10}, {12, 10}},
    };
    for (const Row &row : rows) {
        Surface surface(50, 50);
        INFO(row.text);
        CHECK(surface.turtle(row.text) == 0);
        CHECK(surface.at(row.drawn.x, row.drawn.y) == kBlack);
        CHECK(surface.at(row.blank.x, row.blank.y) == kWhite);
    }
}

namespace {

// What the text box should show, drawn by GDI directly: the largest character height of 1..128 at
// which the text fits, centred in the box. Gives that height.
int draw_fitted(Surface &surface, const char *face, int weight, std::string_view text, int left, int top, int width,
                int height)
{
    // The negative height asks GDI for a character height rather than a cell height. The caller
    // owns the font and must delete it.
    const auto font = [&](int n) {
        return CreateFontA(-n, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DRAFT_QUALITY, DEFAULT_PITCH, face);
    };
    // Measures with a font made for this one call. The old font is selected back before the new
    // one is deleted, since a font should not be deleted while a DC holds it. The height is that
    // of the whole character cell, not of the ink.
    const auto measure = [&](int n) {
        HFONT f = font(n);
        HGDIOBJ old = SelectObject(surface.dc(), f);
        SIZE size{};
        GetTextExtentPoint32A(surface.dc(), text.data(), static_cast<int>(text.size()), &size);
        TEXTMETRICA metrics{};
        GetTextMetricsA(surface.dc(), &metrics);
        SelectObject(surface.dc(), old);
        DeleteObject(f);
        return SIZE{size.cx, metrics.tmHeight};
    };
    // 1 is the answer even when no size fits, so there is a height to draw with in a box of any
    // size.
    int best = 1;
    for (int n = 1; n <= 128; ++n) {
        const SIZE size = measure(n);
        // The search stops at the first size that is too large, and so relies on the text growing
        // with the height. Going up one step at a time is slow but cannot settle on a size that
        // was not measured.
        if (size.cx > width || size.cy > height)
            break;
        best = n;
    }
    const SIZE size = measure(best);
    HFONT f = font(best);
    HGDIOBJ old = SelectObject(surface.dc(), f);
    SetBkMode(surface.dc(), TRANSPARENT);
    SetTextColor(surface.dc(), kBlack);
    // Halves round to the even neighbour in the default rounding mode: 5 spare pixels give 2.5 and
    // so 2, while 7 give 3.5 and so 4. Text larger than the box starts at the left or top edge
    // instead of before it.
    TextOutA(surface.dc(), left + std::max(0, static_cast<int>(std::nearbyint((width - size.cx) / 2.0))),
             top + std::max(0, static_cast<int>(std::nearbyint((height - size.cy) / 2.0))), text.data(),
             static_cast<int>(text.size()));
    SelectObject(surface.dc(), old);
    DeleteObject(f);
    return best;
}

} // namespace

TEST_CASE("a text box shows its text in the largest size that fits, centred, and never larger")
{
    struct Box {
        int width, height;
    };
    // Sizes whose best height is odd would overflow with a search that settles one size too large.
    const Box boxes[] = {{100, 30}, {61, 19}, {37, 13}, {140, 45}, {80, 23}, {53, 31}, {29, 9}, {118, 17}};
    int odd = 0;
    for (const Box &box : boxes) {
        Surface drawn(160, 60), expected(160, 60);
        const std::string text =
            "Tarial,B|Hello;R" + std::to_string(box.width) + "," + std::to_string(box.height) + ";";
        CHECK(drawn.turtle("M5,5;" + text) == 0);
        // Adds 1 when the best height is odd. The reference is drawn by GDI on this machine, so
        // the test does not depend on one fixed look of Arial.
        odd += draw_fitted(expected, "Arial", FW_BOLD, "Hello", 5, 5, box.width, box.height) % 2;
        INFO(text);
        CHECK(drawn.same_as(expected));
        const RECT ink = drawn.ink();
        CHECK(ink.left >= 5);
        CHECK(ink.top >= 5);
        CHECK(ink.right <= 5 + box.width);
        CHECK(ink.bottom <= 5 + box.height);
    }
    // Guards the test itself: if the fonts on this machine gave even heights for all boxes, the
    // hard case would have gone untested.
    CHECK(odd > 0);

    // Faces by name in any case, letters after a comma; without "|" the face and letters stay.
    Surface courier(160, 60), courier_expected(160, 60), kept(160, 60), kept_expected(160, 60);
    courier.turtle("Tcourier new|Hi there;R120,30;");
    draw_fitted(courier_expected, "Courier New", FW_NORMAL, "Hi there", 0, 0, 120, 30);
    CHECK(courier.same_as(courier_expected));
    // The first T sets Arial and bold with the text x. The second has no "|", so it replaces the
    // text alone, and Hello must come out in bold Arial.
    kept.turtle("Tarial,b|x;THello;R100,30;");
    draw_fitted(kept_expected, "Arial", FW_BOLD, "Hello", 0, 0, 100, 30);
    CHECK(kept.same_as(kept_expected));

    // The text is used once: the next R is a plain rectangle, and so is R after an empty text.
    Surface once(120, 80);
    // The first R uses up Hello. The second is a hollow frame over columns 0 to 99 and rows 40 to
    // 69, and the one after the empty text covers 0,72 to 19,76.
    once.turtle("Tarial,B|Hello;R100,30;M0,40;R100,30;T|;M0,72;R20,5;");
    check_pixels(once, "R after a text box",
                 {{0, 40, kBlack}, {99, 69, kBlack}, {50, 55, kWhite}, {0, 72, kBlack}, {19, 76, kBlack}});
}

TEST_CASE("long texts are drawn to their end; any bytes end in a drawing or the error flag")
{
    Surface surface(20, 20);
    // Each block of "A1;" is 36,000 characters. The first dot therefore stands past character
    // 32,767 and the second past 65,536, so a length or index cut to 16 bits would lose one of
    // them.
    const std::string long_text = "M0,0;" + repeated("A1;", 12000) + "D7,7;" + repeated("A1;", 12000) + "D8,8;";
    REQUIRE(long_text.size() > 65536);
    CHECK(surface.turtle(long_text) == 0);
    CHECK(surface.at(7, 7) == kBlack);
    CHECK(surface.at(8, 8) == kBlack);

    // The DC gets back what was selected into it.
    const HGDIOBJ pen = GetCurrentObject(surface.dc(), OBJ_PEN), brush = GetCurrentObject(surface.dc(), OBJ_BRUSH),
                  font = GetCurrentObject(surface.dc(), OBJ_FONT);
    const int objects = vt::gdi_objects();

    // A seeded mix of command texts with numbers of every size (mostly in counts the letters take, to
    // reach the drawing) and of plain byte noise, over ordinary, empty, inverted and enormous areas.
    std::mt19937 random(20261229);
    // Gives a number from 0 to n - 1; n must be above zero. The plain remainder is used so that
    // the sequence does not vary with the library's distribution classes.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // A letter followed by the count of numbers to give it; 0 means that it takes a string
    // instead. The last three are wrong on purpose: Q and J are no commands, and D does not take
    // three numbers.
    const char *const shapes[] = {"A1", "B1", "C3", "D2", "E2", "E3", "F1", "G3", "G5", "H1", "I3", "L2", "L4",
                                  "L5", "M2", "M4", "O2", "P1", "R2", "R4", "S1", "U1", "U3", "V1", "V3", "W1",
                                  "X1", "Z1", "T0", "t0", "m2", "l5", "r4", "e3", "Q1", "J2", "D3"};
    // Includes values beyond 32 bits on both sides, an exponent, a hexadecimal number with all
    // bits set, an empty piece and a padded one, to try the reading and clamping of numbers.
    const char *const numbers[] = {"0",          "1",    "-1",          "7",           "17",  "90",
                                   "360",        "9999", "99999999999", "-2147483649", "2.5", "1e30",
                                   "&HFFFFFFFF", "",     " 12 ",        "3",           "5",   "2"};
    const char *const strings[] = {"", "Hi", "arial,BIU|Hi", "courier new,X-DSOQFV|Wide text", "|", "x|y|z"};
    // In order: the whole surface, a single pixel, an area inverted both ways, the full range of
    // int, where right minus left overflows 32 bits, a very wide one, and one inverted across.
    const RECT areas[] = {
        {0, 0, 19, 19}, {5, 5, 5, 5}, {15, 15, 3, 3}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-100000, -7, 100000, 30},
        {10, 0, 9, 19}};
    int errors = 0;
    const int rounds = 1200;
    for (int round = 0; round < rounds; ++round) {
        std::string text;
        // Of the 1200 rounds 800 are built from commands and 400 are noise. Noise mostly fails at
        // the first letters, so the built texts are what reaches the drawing code.
        if (round % 3 != 0) {
            for (int command = pick(8); command >= 0; --command) {
                const char *shape = shapes[pick(static_cast<int>(std::size(shapes)))];
                text += shape[0];
                if (shape[1] == '0') {
                    text += strings[pick(static_cast<int>(std::size(strings)))];
                } else {
                    for (int argument = shape[1] - '0'; argument > 0; --argument)
                        text += std::string(numbers[pick(static_cast<int>(std::size(numbers)))]) +
                                (argument > 1 ? "," : "");
                }
                // About one command in thirty loses its semicolon and runs into the next one, or
                // ends the text unfinished.
                if (pick(30))
                    text += ';';
            }
        } else {
            const std::string_view alphabet = "MLDREGTFIW,;;,0123456789-.| \n";
            for (int n = pick(40); n > 0; --n)
                text += pick(10) ? alphabet[static_cast<size_t>(pick(static_cast<int>(alphabet.size())))]
                                 : static_cast<char>(pick(256));
        }
        const RECT &area = areas[pick(static_cast<int>(std::size(areas)))];
        // All rounds share one surface, so whatever a text leaves behind in the DC meets the next
        // one.
        const int32_t error = surface.turtle(text, area.left, area.top, area.right, area.bottom);
        INFO(text);
        CHECK((error == 0 || error == 1));
        errors += error;
    }
    const int drawn = rounds - errors;
    MESSAGE(drawn, " of ", rounds, " texts drawn to their end");
    // Both outcomes must make up more than a quarter of the rounds. Otherwise a change to the
    // tables could turn the loop into a test of nothing but errors, or of nothing but good texts.
    CHECK(errors > rounds / 4);
    CHECK(drawn > rounds / 4);
    CHECK(vt::gdi_objects() == objects);
    CHECK(GetCurrentObject(surface.dc(), OBJ_PEN) == pen);
    CHECK(GetCurrentObject(surface.dc(), OBJ_BRUSH) == brush);
    CHECK(GetCurrentObject(surface.dc(), OBJ_FONT) == font);

    // Without a DC the text is only read.
    int32_t error = 7;
    RENDERTURTLE(T("D1,1;"), nullptr, 0, 0, 9, 9, &error);
    CHECK(error == 0);
    RENDERTURTLE(T("D1,1;Q;"), nullptr, 0, 0, 9, 9, &error);
    CHECK(error == 1);
    // The error pointer may be null; it is enough that the call returns.
    RENDERTURTLE(T("D1,1;"), surface.dc(), 0, 0, 9, 9, nullptr);
}

TEST_CASE("the drawing exports draw inside a run over x .. x + width - 1 of a DC, the open canvas or the page")
{
    Surface outside(40, 40);
    // The same call that paints 400 pixels inside in_start leaves the surface untouched outside
    // it.
    VN_DCDRAWTURTLE(outside.dc(), T("B5;F0;"), 10, 10, 20, 20);
    CHECK(outside.count(kRed) == 0);

    Surface inside(40, 40);
    vt::in_start([&] {
        VN_DCDRAWTURTLE(inside.dc(), T("B5;F0;"), 10, 10, 20, 20);
        VN_DCDRAWTURTLE(nullptr, T("B5;F0;"), 10, 10, 20, 20);
        // The fill before the bad Q stays. It covers 2 by 2 pixels away from the red square, which
        // gives the four green pixels counted at the end.
        VN_DCDRAWTURTLE(inside.dc(), T("B3;F0;Q;"), 0, 0, 2, 2);
        // No page is being printed; no canvas is open yet.
        VN_LDRAWTURTLE(T("B5;F0;"), 0, 0, 10, 10);
        VN_CDRAWTURTLE(T("B5;F0;"), 0, 0, 10, 10);

        VN_FORM(T("canvas"), T(""), T("Canvas"), 2, 2, 40, 20, T(""));
        VN_CANVAS(20, 1, 1, 20, 8, T(""));
        const HWND canvas = VN_HANDLE(T("canvas"), 20);
        vt::settle();
        // Read before anything is drawn, because the canvas colour is not known in advance.
        const COLORREF background = vt::pixel(canvas, 5, 5);
        VN_STARTDRAW(T("canvas"), 20, 0, 0, T(""));
        // Positions count from the corner of the area: with its origin at 10,10 the line from 5,5
        // to 15,5 runs along row 15 of the canvas, from column 15 to 25. The canvas is open for
        // this call between VN_STARTDRAW and VN_ENDDRAW.
        VN_CDRAWTURTLE(T("B5;F0;P3;M5,5;L15,5;"), 10, 10, 20, 20);
        VN_ENDDRAW();
        // Waits, since the drawing reaches the screen when the window is painted. The pixels after
        // it can then be read at once.
        CHECK(vt::wait_until([&] { return vt::pixel(canvas, 12, 12) == kRed; }));
        CHECK(vt::pixel(canvas, 29, 29) == kRed);
        CHECK(vt::pixel(canvas, 20, 15) == kGreen);
        CHECK(vt::pixel(canvas, 5, 5) == background);
        CHECK(vt::pixel(canvas, 30, 30) == background);
        VN_UNLOADFORM(T("canvas"));
    });
    // 20 * 20 pixels, from the first call: width and height count pixels here, so the last column
    // and row are 29, not 30.
    CHECK(inside.count(kRed) == 400);
    check_pixels(inside, "VN_DCDRAWTURTLE", {{10, 10, kRed}, {29, 29, kRed}, {9, 10, kWhite}, {30, 29, kWhite}});
    CHECK(inside.count(kGreen) == 4);
}

namespace {

constexpr int32_t kTurtleId = 10;

HWND turtle_control(int32_t id = kTurtleId) { return VN_HANDLE(T("main"), id); }

// A turtle control of an exact client size (pixels); its text is drawn on a clean picture.
HWND make_turtle(int32_t id, int width, int height, const char *commands = "", const char *letters = "")
{
    // The control is first made in the form's own units and then given its size in pixels, because
    // the tests below compare exact pixel positions. It needs the form "main" to be open.
    VN_TURTLEPICTURE(id, 1, 1, 10, 5, T(commands), T(letters));
    const HWND control = turtle_control(id);
    SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return control;
}

// The control's picture, read from its bitmap.
vt::Pixels picture_of(HWND control)
{
    // Reads the control's own bitmap, not the screen, so a test can look at a drawing without
    // waiting for a paint.
    return vt::pixels_of(reinterpret_cast<HBITMAP>(SendMessageA(control, VNM_TURTLE_BITMAP, 0, 0)));
}

// Counts events of one kind from one control, starting at an index the caller took from
// events().size() beforehand, so earlier events need no clearing. Events carry the form name in
// capitals, though the form was opened as "main".
int events_since(size_t mark, int32_t code, int32_t id)
{
    int n = 0;
    for (size_t i = mark; i < vt::events().size(); ++i)
        n += vt::events()[i].code == code && vt::events()[i].cid == id && vt::events()[i].form == "MAIN";
    return n;
}

// A form "main" with the body run on it; closed afterwards.
void on_main_form(const std::function<void(HWND form)> &body)
{
    // The body runs once the form is visible, since several tests read pixels from the screen or
    // click on it. Unloading at the end lets the next test use the name "main" again.
    vt::in_start([&] {
        VN_FORM(T("main"), T(""), T("Turtle"), 2, 2, 60, 30, T(""));
        const HWND form = VN_HANDLE(T("main"), 0);
        vt::wait_until([&] { return IsWindowVisible(form) != 0; });
        body(form);
        VN_UNLOADFORM(T("main"));
    });
}

} // namespace

TEST_CASE("the turtle control draws each new text over its picture, starts clean when sized, and reports a bad text "
          "once")
{
    on_main_form([](HWND form) {
        const HWND control = make_turtle(kTurtleId, 101, 61, "P5;M10,10;L90,10;");
        REQUIRE(control != nullptr);
        CHECK(vt::count(VNE_ERROR) == 0);
        // The lower left corner, which the first text does not touch, so it holds the plain
        // background.
        const COLORREF background = picture_of(control).at(0, 60);
        vt::Pixels picture = picture_of(control);
        CHECK(picture.width == 101);
        CHECK(picture.at(50, 10) == kRed);

        VN_SETTEXT(T("main"), kTurtleId, T("P3;M10,30;L90,30;"));
        picture = picture_of(control);
        // The red line of the first text is still there after the second one was set: a new text
        // adds to the picture.
        CHECK(picture.at(50, 10) == kRed);
        CHECK(picture.at(50, 30) == kGreen);

        // A new size starts a clean picture on which the current text alone is drawn again, so the
        // green line returns and the red one is gone.
        SetWindowPos(control, nullptr, 0, 0, 121, 61, SWP_NOMOVE | SWP_NOZORDER);
        picture = picture_of(control);
        CHECK(picture.width == 121);
        CHECK(picture.at(50, 10) == background);
        CHECK(picture.at(50, 30) == kGreen);
        CHECK(vt::wait_until([&] { return vt::pixel(control, 50, 30) == kGreen; }));
        CHECK(vt::pixel(control, 50, 10) == background);

        const size_t mark = vt::events().size();
        // Q stops this text after its red line, so the dot at 5,5 must be missing.
        VN_SETTEXT(T("main"), kTurtleId, T("P5;M10,50;L90,50;Q;P3;D5,5;"));
        CHECK(picture_of(control).at(50, 50) == kRed);
        CHECK(picture_of(control).at(5, 5) == background);
        // Lets pending messages run before the count, so that a second report arriving late would
        // be seen.
        vt::settle();
        CHECK(events_since(mark, VNE_ERROR, kTurtleId) == 1);

        // Through the library's text setter, a text past 32,767 characters is drawn to its end.
        VN_SETTEXT(T("main"), kTurtleId, T("F0;" + repeated("A1;", 13000) + "P5;D7,7;"));
        CHECK(picture_of(control).at(7, 7) == kRed);

        // A picture to look at.
        const HWND shown = make_turtle(kTurtleId + 1, 240, 160,
                                       "B16;F0;G2,12,6;U8;W3;M120,80;L70,90,144,5,2;X1;M120,80;P32;E60,60,17;"
                                       "P1;W1;M30,20;L40,90,90,4;Tarial,B|Turtle;M120,135;R200,30;");
        SetWindowPos(shown, nullptr, 150, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        vt::settle();
        vt::save_screenshot("turtle_control.bmp", form);
        // The first ray of the star starts at 120,80 and runs 70 to the right, which ends it at
        // column 190.
        CHECK(vt::pixel(shown, 190, 80) == kBlack);
    });
}

TEST_CASE("click positions are scaled across the control; a control one pixel wide or high reports 0")
{
    on_main_form([](HWND) {
        const HWND control = make_turtle(kTurtleId, 101, 31);
        // The first number is the range to scale to. The second chooses between the scaled
        // position, with 1, and the plain pixel, with 0, where the range makes no difference.
        const auto position = [&](UINT message, WPARAM range, LPARAM scale) {
            return static_cast<int32_t>(SendMessageA(control, message, range, scale));
        };
        size_t mark = vt::events().size();
        vt::click(control, 50, 10);
        CHECK(vt::wait_until([&] { return events_since(mark, VNE_CLICK, kTurtleId) == 1; }));
        // The scale divides by the width less one: 50 * 1000 / 100 = 500.
        CHECK(position(VNM_TURTLE_CLICKX, 1000, 1) == 500);
        CHECK(position(VNM_TURTLE_CLICKX, 0, 0) == 50);
        CHECK(position(VNM_TURTLE_CLICKX, 1000, 0) == 50);
        CHECK(position(VNM_TURTLE_CLICKY, 0, 0) == 10);
        // Fractions go up: 10 * 100 / 30 = 33.3 is expected as 34.
        CHECK(position(VNM_TURTLE_CLICKY, 100, 1) == 34);
        mark = vt::events().size();
        vt::click(control, 100, 30);
        CHECK(vt::wait_until([&] { return events_since(mark, VNE_CLICK, kTurtleId) == 1; }));
        // The far edge would give the range itself, 100 * 1000 / 100 = 1000, and is held to one
        // less, 999. In the same way row 30 of 31 gives 6 for a range of 7.
        CHECK(position(VNM_TURTLE_CLICKX, 1000, 1) == 999);
        CHECK(position(VNM_TURTLE_CLICKY, 7, 1) == 6);

        // With one pixel across, the width less one is zero and cannot be divided by; the result
        // is 0. The other direction still scales: 5 * 1000 / 29 = 172.4 gives 173, and 7 * 1000 /
        // 29 = 241.4 gives 242.
        const HWND narrow = make_turtle(kTurtleId + 1, 1, 30), flat = make_turtle(kTurtleId + 2, 30, 1);
        // The button message sent directly is enough to store the position, and it has been
        // handled by the time SendMessageA returns.
        SendMessageA(narrow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 5));
        CHECK(SendMessageA(narrow, VNM_TURTLE_CLICKX, 1000, 1) == 0);
        CHECK(SendMessageA(narrow, VNM_TURTLE_CLICKY, 1000, 1) == 173);
        SendMessageA(flat, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 0));
        CHECK(SendMessageA(flat, VNM_TURTLE_CLICKY, 1000, 1) == 0);
        CHECK(SendMessageA(flat, VNM_TURTLE_CLICKX, 1000, 1) == 242);

        mark = vt::events().size();
        SendMessageA(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
        // Focus moves to the control and then on to another, which should give exactly one
        // activation and one deactivation.
        SetFocus(control);
        SetFocus(narrow);
        CHECK(events_since(mark, VNE_DBLCLICK, kTurtleId) == 1);
        CHECK(events_since(mark, VNE_ACTIVATE, kTurtleId) == 1);
        CHECK(events_since(mark, VNE_DEACTIVATE, kTurtleId) == 1);
    });
}

TEST_CASE("clearing the control gives a clean picture and a blank text, and reports no command error")
{
    on_main_form([](HWND) {
        const HWND control = make_turtle(kTurtleId, 60, 40, "B5;F0;");
        // The background is read from a second control without commands, since the first one is
        // filled with red from edge to edge.
        const COLORREF background = [&] {
            const HWND blank = make_turtle(kTurtleId + 1, 60, 40);
            return picture_of(blank).at(30, 20);
        }();
        CHECK(picture_of(control).count(kRed) == 60 * 40);
        const size_t mark = vt::events().size();
        CHECK(SendMessageA(control, VNM_TURTLE_CLEAR, 0, 0) == 1);
        CHECK(picture_of(control).count(background) == 60 * 40);
        // A blank is no command, and drawn as a text it would be an error. The check after
        // settle() makes sure that clearing does not report one.
        CHECK(S(VN_GETTEXT(T("main"), kTurtleId)) == " ");
        vt::settle();
        CHECK(events_since(mark, VNE_ERROR, kTurtleId) == 0);
        VN_SETTEXT(T("main"), kTurtleId, T("P5;D3,3;"));
        CHECK(picture_of(control).at(3, 3) == kRed);
        // The red fill must not come back with the next text: the dot is the single red pixel.
        CHECK(picture_of(control).count(kRed) == 1);
    });
}

TEST_CASE("cursor, printing into another DC, and the buffers freed with the controls")
{
    on_main_form([](HWND) {
        const HWND cross = make_turtle(kTurtleId, 60, 40, "B3;F0;", "+"), arrow = make_turtle(kTurtleId + 1, 60, 40);
        const HCURSOR cross_cursor = LoadCursorA(nullptr, IDC_CROSS), arrow_cursor = LoadCursorA(nullptr, IDC_ARROW),
                      wait_cursor = LoadCursorA(nullptr, IDC_WAIT);
        // A third cursor is set first, so that the cross can come from nothing but the message. It
        // is set again before the border case, where the cross must not appear.
        SetCursor(wait_cursor);
        SendMessageA(cross, WM_SETCURSOR, reinterpret_cast<WPARAM>(cross), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        CHECK(GetCursor() == cross_cursor);
        SendMessageA(arrow, WM_SETCURSOR, reinterpret_cast<WPARAM>(arrow), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        CHECK(GetCursor() == arrow_cursor);
        SetCursor(wait_cursor);
        SendMessageA(cross, WM_SETCURSOR, reinterpret_cast<WPARAM>(cross), MAKELPARAM(HTBORDER, WM_MOUSEMOVE));
        CHECK(GetCursor() != cross_cursor);

        Surface printed(60, 40), hidden(60, 40), unasked(60, 40);
        // Here the control draws its picture into the DC it is handed. Without PRF_CLIENT it must
        // draw nothing, and with PRF_CHECKVISIBLE it must draw nothing while hidden; each case has
        // its own white surface to show that.
        SendMessageA(cross, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.dc()), PRF_CLIENT | PRF_CHECKVISIBLE);
        CHECK(printed.count(kGreen) == 60 * 40);
        SendMessageA(cross, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(unasked.dc()), PRF_NONCLIENT);
        CHECK(unasked.count(kWhite) == 60 * 40);
        ShowWindow(cross, SW_HIDE);
        SendMessageA(cross, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hidden.dc()), PRF_CLIENT | PRF_CHECKVISIBLE);
        CHECK(hidden.count(kWhite) == 60 * 40);
        // The same hidden control on the same surface: without PRF_CHECKVISIBLE it draws, which
        // shows that the flag, and not the hiding alone, held it back.
        SendMessageA(cross, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hidden.dc()), PRF_CLIENT);
        CHECK(hidden.count(kGreen) == 60 * 40);

        // Taken after the other controls exist, so the count covers just the five made below.
        const int objects = vt::gdi_objects();
        for (int32_t id = 20; id < 25; ++id)
            make_turtle(id, 50 + id, 30, "B5;F0;W5;L40,90,90,4;Tarial|x;R20,20;");
        // Shows that the controls do hold GDI objects while they live; without this the equal
        // count after their destruction would prove nothing.
        CHECK(vt::gdi_objects() > objects);
        for (int32_t id = 20; id < 25; ++id)
            DestroyWindow(turtle_control(id));
        CHECK(vt::gdi_objects() == objects);
    });
}
