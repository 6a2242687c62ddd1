// The sprite engine: composition over a canvas (opaque and translucent bytes, transparent colour,
// mirroring, drawing order, clipping at any position), edge smoothing codes, painting and repaint
// rectangles, the effect capture, and what clean-up and set-up leave behind.
#include <doctest/doctest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::T;

namespace {

constexpr const char *kForm = "sprites";
constexpr int32_t kCanvas = 10, kBig = 11;
constexpr int kWidth = 64, kHeight = 48;
constexpr LONG kDib32 = 8 | 6;
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kMagenta = RGB(255, 0, 255);

HWND make_canvas(HWND parent, int id, int width, int height, int x = 0)
{
    return CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE | kDib32, x, 0, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// Buffer 1 of a canvas filled with one colour.
void fill_canvas(int32_t id, COLORREF color, int width = kWidth, int height = kHeight)
{
    VN_STARTDRAW(T(kForm), id, 0, 0, T(""));
    VN_COLORRGB(color, color);
    VN_CDRAW(4, 0, 0, width - 1, height - 1, 1, 1);
    VN_ENDDRAW();
    VN_COLOR(-1, -1);
}

// A pixel of buffer 1 as RGB.
COLORREF buffer_rgb(int32_t id, int x, int y)
{
    VN_STARTDRAWBYPTR(T(kForm), id, 0);
    const auto value = static_cast<COLORREF>(VN_DIBGET32(x, y));
    VN_ENDDRAWBYPTR();
    return VN_DIBCOL(value) & 0xFFFFFF;
}

// The canvas's sprites composed into a buffer of one background colour.
void compose(COLORREF background, int32_t id = kCanvas, int width = kWidth, int height = kHeight)
{
    fill_canvas(id, background, width, height);
    VN_DRAWSPRITES(T(kForm), id, 1, 0);
}

// The strip of a sprite, reached through its drawing DC: the whole strip cleared, then `draw`
// writes pixel values (pixel order, fourth byte included) before the DC is closed.
template <class Draw> void draw_strip(const char *name, int32_t smoothing, Draw draw)
{
    HDC dc = nullptr;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    REQUIRE(VN_STARTSPRITEDRAW(T(name), 0, &dc, &x1, &y1, &x2, &y2) == 1);
    DIBSECTION section{};
    REQUIRE(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof section, &section) == sizeof section);
    GdiFlush();
    auto *pixels = static_cast<uint32_t *>(section.dsBm.bmBits);
    draw(pixels, x2 + 1);
    VN_ENDSPRITEDRAW(smoothing);
}

uint32_t pixel_order(COLORREF rgb) { return VN_DIBCOL(rgb) & 0xFFFFFF; }

void show(const char *name, int x, int y)
{
    VN_ASSIGNSPRITES(T(kForm), kCanvas, T(name));
    VN_MOVESPRITES(T(name), x, y, 0);
    VN_SHOWSPRITES(T(name), 1);
}

// A form with a 64 x 48 DIB canvas (and a 160 x 120 one beside it), sprites set up, shown.
HWND set_up()
{
    VN_FORM(T(kForm), T(""), T(kForm), 1, 1, 60, 20, T(""));
    const HWND form = VN_HANDLE(T(kForm), 0);
    make_canvas(form, kCanvas, kWidth, kHeight);
    make_canvas(form, kBig, 160, 120, 80);
    VN_INITSPRITEBUFFERS(20, 0, 0);
    return form;
}

} // namespace

TEST_CASE(
    "composition writes the bytes of the blend formulas, keeps the transparent colour out and draws in slot order")
{
    vt::in_start([] {
        set_up();
        // One solid 4 x 4 frame of a single colour, transparent corner at (0, 0).
        VN_DEFSPRITE(T("solid"), 4, 4, 1, -1);
        draw_strip("solid", 0, [](uint32_t *p, int width) {
            for (int i = 0; i < width * 4; ++i)
                p[i] = pixel_order(RGB(200, 100, 50));
            p[0] = pixel_order(kMagenta);
        });
        show("solid", 8, 8);

        struct Case {
            int32_t percent;
            COLORREF background, expected;
        };
        const Case cases[] = {
            {0, kBlack, RGB(200, 100, 50)},   // 0 means opaque
            {100, kBlack, RGB(200, 100, 50)}, // and so does 100
            {50, kBlack, RGB(100, 50, 25)},
            {50, RGB(40, 80, 121), RGB(120, 90, 85)}, // (50 * p + 50 * d) / 100, floored
            {1, kWhite, RGB(255 - 1, 255 - 2, 255 - 3)},
            {75, RGB(10, 20, 30), RGB(152, 80, 45)}, // (75 * p + 25 * d) / 100
        };
        for (const Case &c : cases) {
            CAPTURE(c.percent);
            VN_SETSPRITESEFFECT(T("solid"), c.percent, 0);
            compose(c.background);
            CHECK(buffer_rgb(kCanvas, 9, 9) == c.expected);
            CHECK(buffer_rgb(kCanvas, 8, 8) == c.background);  // transparent pixel
            CHECK(buffer_rgb(kCanvas, 12, 9) == c.background); // just outside
        }
        // A white pixel at 50 percent over black gives 127 in each channel.
        VN_DEFSPRITE(T("white"), 2, 2, 1, -1);
        draw_strip("white", 0, [](uint32_t *p, int) { p[0] = p[1] = p[2] = p[3] = 0xFFFFFF; });
        show("white", 30, 30);
        VN_SETSPRITESEFFECT(T("white"), 50, 0);
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 30, 30) == RGB(127, 127, 127));

        // Two sprites at one place: the higher slot covers, until their order is swapped.
        VN_SETSPRITESEFFECT(T("solid"), 0, 0);
        VN_SETSPRITESEFFECT(T("white"), 0, 0);
        VN_MOVESPRITES(T("white"), 9, 9, 0);
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 9, 9) == kWhite);
        VN_SWAPSPRITEORDER(T("white"), T("solid"));
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 9, 9) == RGB(200, 100, 50));

        // Hidden sprites and sprites of another canvas are not drawn.
        VN_SHOWSPRITES(T("solid|white"), 0);
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 9, 9) == kBlack);
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("every opacity gives the formula's bytes for every pixel of a row, mirrored or not")
{
    vt::in_start([] {
        set_up();
        constexpr int kW = 37, kH = 3; // rows of groups of four and a remainder
        uint32_t seed = 99;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 7) & 0xFFFFFF;
        };
        std::vector<uint32_t> sprite(kW * kH), back(kW * kH);
        for (uint32_t &p : sprite)
            p = next() | 1; // never the transparent magenta
        for (uint32_t &d : back)
            d = next();
        VN_DEFSPRITE(T("noise"), kW, kH, 1, -1);
        draw_strip("noise", 0, [&](uint32_t *p, int) { std::copy(sprite.begin(), sprite.end(), p); });
        show("noise", 3, 5);
        int wrong = 0;
        for (int32_t percent = 1; percent <= 100; ++percent) {
            const bool mirrored = percent % 2 == 1;
            VN_SETSPRITESEFFECT(T("noise"), percent, 0);
            VN_SETSPRITESFLIP(T("noise"), mirrored, 0, 0);
            VN_STARTDRAWBYPTR(T(kForm), kCanvas, 0);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    VN_DIBPUT32(3 + x, 5 + y, static_cast<int32_t>(back[size_t(y * kW + x)]));
            VN_ENDDRAWBYPTR();
            VN_DRAWSPRITES(T(kForm), kCanvas, 1, 0);
            VN_STARTDRAWBYPTR(T(kForm), kCanvas, 0);
            const uint32_t e = percent == 100 ? 0 : 100 - uint32_t(percent);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint32_t p = sprite[size_t(y * kW + (mirrored ? kW - 1 - x : x))],
                                   d = back[size_t(y * kW + x)];
                    uint32_t expected = 0;
                    for (int shift = 0; shift < 24; shift += 8)
                        expected |= (((100 - e) * ((p >> shift) & 0xFF) + e * ((d >> shift) & 0xFF)) / 100) << shift;
                    wrong += (static_cast<uint32_t>(VN_DIBGET32(3 + x, 5 + y)) & 0xFFFFFF) != expected;
                }
            VN_ENDDRAWBYPTR();
        }
        CHECK(wrong == 0);
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("frames and mirroring pick the source pixels; sprites at any position write only inside the canvas")
{
    vt::in_start([] {
        set_up();
        // Two 3 x 2 frames: frame 1 numbered pixels, frame 2 white.
        VN_DEFSPRITE(T("frames"), 3, 2, 2, -1);
        auto number = [](int x, int y) { return RGB(10 + 40 * x, 20 + 100 * y, 7); };
        draw_strip("frames", 0, [&](uint32_t *p, int width) {
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    p[y * width + x] = pixel_order(number(x, y));
                    p[y * width + 3 + x] = 0xFFFFFF;
                }
        });
        show("frames", 20, 20);
        struct Flip {
            int32_t h, v;
        };
        for (const Flip flip : {Flip{0, 0}, Flip{1, 0}, Flip{0, 1}, Flip{1, 1}}) {
            CAPTURE(flip.h);
            CAPTURE(flip.v);
            VN_SETSPRITESFLIP(T("frames"), flip.h, flip.v, 0);
            compose(kBlack);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    CHECK(buffer_rgb(kCanvas, 20 + x, 20 + y) == number(flip.h ? 2 - x : x, flip.v ? 1 - y : y));
        }
        VN_SETSPRITESFLIP(T("frames"), 0, 0, 0);
        VN_SETSPRITESFRAME(T("frames"), 2, 0, 0);
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 20, 20) == kWhite);
        CHECK(buffer_rgb(kCanvas, 23, 20) == kBlack);
        VN_SETSPRITESFRAME(T("frames"), 1, 0, 0);

        // Partly outside on each side, wholly outside, and at the ends of the number range.
        struct Place {
            int32_t x, y;
            int inside_x, inside_y; // a canvas pixel the sprite covers, -1 when none
            int source_x, source_y;
        };
        const Place places[] = {
            {-2, -1, 0, 0, 2, 1},
            {kWidth - 1, kHeight - 2, kWidth - 1, kHeight - 2, 0, 0},
            {-3, 5, -1, -1, 0, 0},
            {kWidth, 0, -1, -1, 0, 0},
            {INT_MAX - 1, INT_MAX - 1, -1, -1, 0, 0},
            {INT_MIN, INT_MIN, -1, -1, 0, 0},
        };
        for (const Place &place : places) {
            CAPTURE(place.x);
            CAPTURE(place.y);
            VN_MOVESPRITES(T("frames"), place.x, place.y, 0);
            compose(kBlack);
            int covered = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    covered += buffer_rgb(kCanvas, x, y) != kBlack;
            if (place.inside_x < 0) {
                CHECK(covered == 0);
            } else {
                CHECK(buffer_rgb(kCanvas, place.inside_x, place.inside_y) == number(place.source_x, place.source_y));
            }
        }
        // Moving by a huge amount saturates instead of wrapping back into view.
        VN_MOVESPRITES(T("frames"), INT_MAX - 10, 0, 0);
        VN_MOVESPRITES(T("frames"), 100, 0, 1);
        int32_t x = 0, y = 0;
        VN_GETSPRITEXY(T("frames"), &x, &y);
        CHECK(x == INT_MAX);
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("edge smoothing codes the transparent pixels along edges and blends them by their weight")
{
    vt::in_start([] {
        set_up();
        // Row 0: S T T T T; row 1: S S S S T. The shelf above row 1 is one run of three, coded
        // (3,3) (3,2) (3,1) from the solid pixel on; the vertical run of one at (1, 0) does not
        // overwrite it.
        VN_DEFSPRITE(T("shelf"), 5, 2, 1, -1);
        uint32_t *strip = nullptr;
        const uint32_t red = pixel_order(RGB(255, 0, 0)), magenta = pixel_order(kMagenta);
        draw_strip("shelf", 100, [&](uint32_t *p, int) {
            strip = p;
            for (int i = 0; i < 10; ++i)
                p[i] = magenta;
            p[0] = p[5] = p[6] = p[7] = p[8] = red;
        });
        REQUIRE(strip);
        CHECK(strip[1] == (red | 0x33000000u));
        CHECK(strip[2] == (red | 0x32000000u));
        CHECK(strip[3] == (red | 0x31000000u));
        CHECK(strip[4] == magenta);
        CHECK(strip[9] == magenta);
        CHECK(strip[0] == red);

        // With smoothing 1 and no translucency the weights are 75, 50 and 25.
        show("shelf", 10, 10);
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 11, 10) == RGB(191, 0, 0));
        CHECK(buffer_rgb(kCanvas, 12, 10) == RGB(127, 0, 0));
        CHECK(buffer_rgb(kCanvas, 13, 10) == RGB(63, 0, 0));
        CHECK(buffer_rgb(kCanvas, 14, 10) == kBlack);
        // Translucency scales the weights: 50 percent opacity halves them.
        VN_SETSPRITESEFFECT(T("shelf"), 50, 0);
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 11, 10) == RGB(94, 0, 0)); // weight floor(50 * 3 / 4) = 37
        CHECK(buffer_rgb(kCanvas, 10, 11) == RGB(127, 0, 0));

        // A pixel whose colour bytes are the transparent colour is drawn when its fourth byte holds a
        // code; any fourth byte keeps the weight inside 0..100.
        VN_SETSPRITESEFFECT(T("shelf"), 0, 0);
        strip[4] = magenta | 0x11000000u;
        strip[9] = magenta | 0x0F000000u; // length 0, place 15: a weight far above 100 by the formula
        compose(kBlack);
        CHECK(buffer_rgb(kCanvas, 14, 10) == RGB(127, 0, 127));
        CHECK(buffer_rgb(kCanvas, 14, 11) == kMagenta);

        // Drawing again without smoothing clears the codes.
        draw_strip("shelf", 0, [&](uint32_t *p, int) {
            for (int i = 0; i < 10; ++i)
                p[i] = magenta | (i == 4 ? 0x22000000u : 0);
            p[0] = red;
        });
        CHECK(strip[4] == magenta);
        VN_UNLOADFORM(T(kForm));
    });
}

namespace {

// Whether the canvas's pending update region is exactly the union of the rectangles.
bool update_region_is(HWND canvas, std::initializer_list<RECT> rects)
{
    HRGN pending = CreateRectRgn(0, 0, 0, 0), expected = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(canvas, pending, FALSE);
    for (const RECT &r : rects) {
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(expected, expected, part, RGN_OR);
        DeleteObject(part);
    }
    const bool same = EqualRgn(pending, expected) != 0;
    DeleteObject(pending);
    DeleteObject(expected);
    return same;
}

} // namespace

TEST_CASE("a canvas shows its sprites when it paints, and moving one repaints only its two rectangles")
{
    vt::in_start([] {
        set_up();
        const HWND canvas = VN_HANDLE(T(kForm), kCanvas);
        fill_canvas(kCanvas, kBlack);
        VN_DEFSPRITE(T("mover"), 6, 4, 1, -1);
        draw_strip("mover", 0, [](uint32_t *p, int width) {
            for (int i = 0; i < width * 4; ++i)
                p[i] = pixel_order(RGB(0, 200, 0));
        });
        show("mover", 5, 5);
        VN_UPDATECLIENT(T(kForm), kCanvas);
        CHECK(vt::wait_until([&] { return vt::pixel(canvas, 7, 6) == RGB(0, 200, 0); }));
        CHECK(vt::pixel(canvas, 12, 6) == kBlack);

        ValidateRect(canvas, nullptr);
        VN_MOVESPRITES(T("mover"), 30, 20, 0);
        CHECK(update_region_is(canvas, {RECT{5, 5, 11, 9}, RECT{30, 20, 36, 24}}));
        VN_UPDATECLIENT(T(kForm), kCanvas);
        CHECK(vt::wait_until([&] { return vt::pixel(canvas, 32, 21) == RGB(0, 200, 0); }));
        CHECK(vt::pixel(canvas, 7, 6) == kBlack);
        // The buffer itself never holds the sprite; a copy of what the canvas shows does.
        CHECK(buffer_rgb(kCanvas, 32, 21) == kBlack);
        {
            vt::Surface copy(kWidth, kHeight); // white, so that only what is drawn is black
            VN_DCDRAWCANVASSP(copy.dc(), T(kForm), kCanvas, 0, 0, kWidth, kHeight);
            CHECK(copy.at(32, 21) == RGB(0, 200, 0));
            CHECK(copy.at(7, 6) == kBlack);
            VN_DCDRAWCANVAS(copy.dc(), T(kForm), kCanvas, 0, 0, kWidth, kHeight);
            CHECK(copy.at(32, 21) == kBlack);
        }

        // Partly outside the client area: only the part inside is repainted.
        ValidateRect(canvas, nullptr);
        VN_MOVESPRITES(T("mover"), kWidth - 2, -1, 0);
        CHECK(update_region_is(canvas, {RECT{30, 20, 36, 24}, RECT{kWidth - 2, 0, kWidth, 3}}));
        // Unchanged settings repaint nothing.
        ValidateRect(canvas, nullptr);
        VN_SHOWSPRITES(T("mover"), 1);
        VN_SETSPRITESEFFECT(T("mover"), 100, 1);
        CHECK(update_region_is(canvas, {}));
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("the effect capture diverts canvas drawing into a layer blended back with its effects")
{
    vt::in_start([] {
        set_up();
        fill_canvas(kCanvas, RGB(0, 0, 200));
        // Drawing after the start goes into the layer; the end mirrors it and blends it at 50 percent.
        VN_STARTDRAW(T(kForm), kCanvas, 0, 0, T(""));
        VN_CSTARTEFFECTS(-1);
        VN_COLOR(12, 12);
        VN_CDRAW(4, 0, 0, 9, 9, 1, 1);
        VN_CENDEFFECTS(1, 0, 50, 0);
        VN_ENDDRAW();
        CHECK(buffer_rgb(kCanvas, kWidth - 5, 5) == RGB(127, 0, 100));
        CHECK(buffer_rgb(kCanvas, 5, 5) == RGB(0, 0, 200));
        CHECK(buffer_rgb(kCanvas, kWidth - 5, 20) == RGB(0, 0, 200));

        // A colour number as the transparent colour, which stays the current colours; VN_ENDDRAW
        // ends a running capture opaque and unmirrored.
        VN_STARTDRAW(T(kForm), kCanvas, 0, 0, T(""));
        VN_CSTARTEFFECTS(14);
        CHECK(VN_FG() == 14);
        CHECK(VN_BG() == 14);
        VN_COLOR(10, 10);
        VN_CDRAW(4, 20, 20, 24, 24, 1, 1);
        VN_ENDDRAW();
        CHECK(buffer_rgb(kCanvas, 22, 22) == RGB(0, 255, 0));
        CHECK(buffer_rgb(kCanvas, 30, 30) == RGB(0, 0, 200));

        // A larger canvas than the first capture's is covered to its far corner, in logical units too.
        fill_canvas(kBig, kWhite, 160, 120);
        VN_STARTDRAW(T(kForm), kBig, 320, 240, T(""));
        VN_CSTARTEFFECTS(-1);
        VN_COLOR(0, 0);
        VN_CDRAW(4, 300, 220, 319, 239, 1, 1);
        VN_CENDEFFECTS(0, 0, 100, 0);
        VN_ENDDRAW();
        CHECK(buffer_rgb(kBig, 155, 115) == kBlack);
        CHECK(buffer_rgb(kBig, 100, 100) == kWhite);

        // Without an open canvas the calls do nothing.
        VN_CSTARTEFFECTS(-1);
        VN_CENDEFFECTS(0, 0, 0, 0);
        // A capture interrupted by the canvas's own resize ends without touching the old buffer.
        VN_STARTDRAW(T(kForm), kCanvas, 0, 0, T(""));
        VN_CSTARTEFFECTS(-1);
        SetWindowPos(VN_HANDLE(T(kForm), kCanvas), nullptr, 0, 0, kWidth + 8, kHeight, SWP_NOMOVE | SWP_NOZORDER);
        VN_CDRAW(4, 0, 0, 9, 9, 1, 1);
        VN_CENDEFFECTS(0, 0, 0, 0);
        VN_ENDDRAW();
        VN_UNLOADFORM(T(kForm));
    });
}

TEST_CASE("sprite DCs, set-up and clean-up release every strip once")
{
    const auto scenario = [](bool with_sprites) {
        vt::in_start([with_sprites] {
            VN_FORM(T(kForm), T(""), T(kForm), 1, 1, 60, 20, T(""));
            make_canvas(VN_HANDLE(T(kForm), 0), kCanvas, kWidth, kHeight);
            if (!with_sprites)
                return VN_UNLOADFORM(T(kForm));
            // Sprites before the set-up live in slots 1 and 2 and are discarded by it.
            VN_DEFSPRITE(T("early1"), 4, 4, 1, -1);
            VN_DEFSPRITE(T("early2"), 4, 4, 1, -1);
            CHECK(VN_GETFASTSPINDEX() == 2);
            VN_DEFSPRITE(T("early3"), 4, 4, 1, -1);
            CHECK(VN_GETFASTSPINDEX() == 0); // the table is full
            VN_INITSPRITEBUFFERS(3, 0, 0);
            int32_t w = 0, h = 0;
            CHECK(VN_GETSPRITEWH(T("early1"), &w, &h) == 0);
            VNGUISTATS stats{};
            VN_GETGUISTATS(&stats);
            CHECK(stats.highest_sprite == 10);
            CHECK(stats.sprites == 0);
            // Parents with clones, a clone freed alone, a parent freed with its clones.
            for (const char *name : {"p1", "p2", "p3"})
                VN_DEFSPRITE(T(name), 8, 8, 2, 12);
            VN_CLONESPRITE(T("c1"), T("p1"));
            VN_CLONESPRITE(T("c2"), T("p1"));
            VN_CLONESPRITE(T("c3"), T("p2"));
            VN_CLONESPRITE(T("cc"), T("c1")); // no clone of a clone
            CHECK(VN_GETFASTSPINDEX() == 0);
            VN_GETGUISTATS(&stats);
            CHECK(stats.sprites == 6);
            VN_FREESPRITE(T("c3"));
            VN_FREESPRITE(T("p1"));
            VN_GETGUISTATS(&stats);
            CHECK(stats.sprites == 2);
            CHECK(VN_GETSPRITEWH(T("c2"), &w, &h) == 0);
            VN_CLONESPRITE(T("c4"), T("p2"));
            // Freeing the sprite whose DC is open closes the DC first.
            HDC dc = nullptr;
            int32_t x1, y1, x2, y2;
            CHECK(VN_STARTSPRITEDRAW(T("p3"), 1, &dc, &x1, &y1, &x2, &y2) == 1);
            CHECK(VN_STARTSPRITEDRAW(T("p2"), 1, &dc, &x1, &y1, &x2, &y2) == 0);
            VN_FREESPRITE(T("p3"));
            VN_ENDSPRITEDRAW(50);
            CHECK(VN_STARTSPRITEDRAW(T("p2"), 2, &dc, &x1, &y1, &x2, &y2) == 1);
            CHECK(x1 == 8);
            CHECK(x2 == 15);
            CHECK(y2 == 7);
            // Colour 5 clears the frame, and the current colours are the application's again.
            CHECK(GetPixel(dc, 8, 0) == RGB(128, 0, 128));
            CHECK(VN_FG() == -1);
            VN_ENDSPRITEDRAW(0);
            // A capture left running at the end of the run, and a sprite DC left open.
            VN_STARTDRAW(T(kForm), kCanvas, 0, 0, T(""));
            VN_CSTARTEFFECTS(-1);
            CHECK(VN_STARTSPRITEDRAW(T("p2"), 0, &dc, &x1, &y1, &x2, &y2) == 1);
            VN_UNLOADFORM(T(kForm));
        });
    };
    scenario(false); // what a run leaves without sprites
    const int baseline = vt::gdi_objects();
    scenario(true);
    CHECK(vt::gdi_objects() == baseline);
    scenario(true);
    CHECK(vt::gdi_objects() == baseline);
}
