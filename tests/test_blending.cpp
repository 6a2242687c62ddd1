// Blending, transparent copies, rotation and window regions: alpha strengths and per-pixel alpha,
// source blocks limited to the bitmap, the turned and scaled picture with each letter, the rotation
// buffer's lifetime, shapes of forms and controls, regions traced from pictures, and shaped forms.
#include <doctest/doctest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::picture;
using vt::px;
using vt::S;
using vt::Surface;
using vt::T;

namespace {

constexpr uint32_t kWhite = px(255, 255, 255), kBlack = px(0, 0, 0), kRed = px(255, 0, 0), kBlue = px(0, 0, 255);

HBITMAP handle(const std::string &name) { return VN_IMAGEHANDLE(T(name)); }

// White with a disc of radius 15 about (20, 20).
std::string disc_picture(uint32_t disc = kBlack)
{
    return picture(40, 40,
                   [=](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 225 ? disc : kWhite; });
}

// 20 x 10: the left half red, the right half blue (fourth byte as given).
std::string halves_picture(int fourth = 0)
{
    return picture(20, 10, [=](int x, int) { return x < 10 ? px(255, 0, 0, fourth) : px(0, 0, 255, fourth); });
}

bool about(int value, int expected) { return std::abs(value - expected) <= 1; }

HWND make_form(const char *name)
{
    VN_FORM(T(name), T(""), T(name), 2, 2, 50, 16, T(""));
    return VN_HANDLE(T(name), 0);
}

HWND child(HWND form, const char *kind, DWORD style, int id, int x, int width, int height)
{
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, x, 10, width, height, form,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// Whether a window's region holds a point of its window coordinates; false without a region.
bool region_holds(HWND window, int x, int y)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool held = GetWindowRgn(window, region) != ERROR && PtInRegion(region, x, y);
    DeleteObject(region);
    return held;
}

bool has_region(HWND window)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool present = GetWindowRgn(window, region) != ERROR;
    DeleteObject(region);
    return present;
}

RECT region_box(HWND window)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    if (GetWindowRgn(window, region) != ERROR)
        GetRgnBox(region, &box);
    DeleteObject(region);
    return box;
}

} // namespace

TEST_CASE("blending: strengths from percents, per-pixel alpha, and source blocks limited to the bitmap")
{
    vt::in_start([] {
        const std::string white = picture(1, 1, [](int, int) { return px(255, 255, 255, 255); });
        struct Case {
            int32_t percent;
            int expected;
        };
        for (const Case c : {Case{100, 255}, {50, 127}, {0, 0}, {1, 2}, {200, 255}, {INT_MIN, 255}}) {
            CAPTURE(c.percent);
            Surface target(1, 1, RGB(0, 0, 0));
            VN_DCBLENDPICTURE(target.dc(), 0, 0, 1, 1, handle(white), c.percent);
            CHECK(about(GetGValue(target.at(0, 0)), c.expected));
        }

        // A negative percent also weighs each pixel by its own alpha (premultiplied): 0 leaves the target.
        const std::string keyed =
            picture(2, 1, [](int x, int) { return x == 0 ? px(0, 0, 0, 0) : px(255, 0, 0, 255); });
        Surface target(2, 1, RGB(0, 0, 255));
        VN_DCBLENDPICTURE(target.dc(), 0, 0, 2, 1, handle(keyed), -100);
        CHECK(target.stored(0, 0) == kBlue);
        CHECK(target.stored(1, 0) == kRed);
        VN_DCBLENDPICTURE(target.dc(), 0, 0, 2, 1, handle(keyed), 100); // constant alpha alone
        CHECK(target.stored(0, 0) == kBlack);

        // Blocks: sw or sh below 1 mean the whole side; an origin beyond the bitmap is its last column.
        const std::string row = picture(4, 1, [](int x, int) {
            const uint32_t colours[] = {kRed, px(0, 255, 0), kBlue, px(9, 9, 9)};
            return colours[x];
        });
        Surface block(4, 1);
        VN_DCBLENDBLOCK(block.dc(), 0, 0, 1, 1, handle(row), 10, 0, 1, 1, 100);
        CHECK(block.stored(0, 0) == px(9, 9, 9));
        VN_DCBLENDBLOCK(block.dc(), 0, 0, 4, 1, handle(row), 0, 0, 0, 0, 100);
        CHECK(block.stored(0, 0) == kRed);
        CHECK(block.stored(3, 0) == px(9, 9, 9));
        VN_DCBLENDBLOCK(block.dc(), 0, 0, 2, 1, handle(row), -5, 0, 2, 9, 100);
        CHECK(block.stored(1, 0) == px(0, 255, 0));
        VN_DCBLENDBLOCK(block.dc(), 0, 0, 2, 1, handle(row), 2, 0, 7, 1, 100); // runs past the edge: 2 wide
        CHECK(block.stored(0, 0) == kBlue);
        CHECK(block.stored(1, 0) == px(9, 9, 9));

        // Transparent copies leave out one colour.
        Surface transparent(4, 1);
        VN_DCDRAWTPICTURE(transparent.dc(), 0, 0, 4, 1, handle(row), RGB(0, 0, 255));
        CHECK(transparent.stored(0, 0) == kRed);
        CHECK(transparent.stored(2, 0) == kWhite);
        VN_DCDRAWTBLOCK(transparent.dc(), 0, 0, 1, 1, handle(row), 2, 0, 1, 1, RGB(255, 0, 0));
        CHECK(transparent.stored(0, 0) == kBlue);

        // Nothing for what is no bitmap, no DC, or no canvas open.
        Surface untouched(1, 1);
        VN_DCBLENDPICTURE(untouched.dc(), 0, 0, 1, 1, static_cast<HBITMAP>(GetStockObject(BLACK_BRUSH)), 100);
        VN_DCDRAWTPICTURE(nullptr, 0, 0, 1, 1, handle(white), 0);
        VN_CBLENDPICTURE(0, 0, 1, 1, T(white), 100);
        VN_CDRAWTBLOCK(0, 0, 1, 1, T(white), 0, 0, 1, 1, 0);
        CHECK(untouched.stored(0, 0) == kWhite);
    });
}

TEST_CASE("rotation: turned about the centre, on the colour, with each letter and scale")
{
    vt::in_start([] {
        const std::string halves = halves_picture();
        const HBITMAP bitmap = handle(halves);
        // A quarter turn within its own 20 x 10 rectangle at (40, 45): the left half comes up on top,
        // the corners are cut off and the rest of the rectangle is the colour.
        {
            Surface target(100, 100);
            VN_DCROTATESCALEPICTURE(target.dc(), bitmap, 40, 45, 90, 0, 0, RGB(0, 0, 0), T(""));
            CHECK(target.stored(47, 47) == kRed);
            CHECK(target.stored(52, 47) == kRed);
            CHECK(target.stored(47, 52) == kBlue);
            CHECK(target.stored(42, 47) == kBlack);
            CHECK(target.stored(57, 52) == kBlack);
            CHECK(target.stored(47, 44) == kWhite);
            CHECK(target.stored(60, 50) == kWhite);
        }
        // "+": a square area as wide as the diagonal (23), so the whole turned picture shows, centred on
        // the centre of the unturned one (50, 50).
        {
            Surface target(100, 100);
            VN_DCROTATESCALEPICTURE(target.dc(), bitmap, 40, 45, 90, 0, 0, RGB(0, 0, 0), T("+"));
            CHECK(target.stored(50, 42) == kRed);
            CHECK(target.stored(50, 58) == kBlue);
            CHECK(target.stored(45, 41) == kRed);
            CHECK(target.stored(42, 50) == kBlack);
            CHECK(target.stored(39, 39) == kBlack);
            CHECK(target.stored(61, 61) == kBlack);
            CHECK(target.stored(38, 50) == kWhite);
            CHECK(target.stored(62, 50) == kWhite);
        }
        // No turn and half a turn.
        {
            Surface target(100, 100);
            VN_DCROTATESCALEPICTURE(target.dc(), bitmap, 10, 10, 0, 0, 0, 0, T(""));
            VN_DCROTATESCALEPICTURE(target.dc(), bitmap, 10, 50, -180, 0, 0, 0, T(""));
            CHECK(target.stored(10, 10) == kRed);
            CHECK(target.stored(29, 19) == kBlue);
            CHECK(target.stored(10, 50) == kBlue);
            CHECK(target.stored(29, 59) == kRed);
        }
        // "T" at half size: centred in its area, the colour transparent; "FT" is the same.
        for (const char *letters : {"t", "FT"}) {
            CAPTURE(letters);
            Surface target(100, 100);
            VN_DCROTATESCALEPICTURE(target.dc(), bitmap, 40, 45, 90, 50, 50, RGB(0, 0, 0), T(letters));
            CHECK(target.stored(49, 47) == kRed);
            CHECK(target.stored(49, 51) == kBlue);
            CHECK(target.stored(45, 48) == kWhite);
            CHECK(target.stored(41, 46) == kWhite);
        }
        // "F" with a scale fills the whole area with the colour first.
        {
            Surface target(100, 100);
            VN_DCROTATESCALEPICTURE(target.dc(), bitmap, 40, 45, 90, 50, 50, RGB(0, 0, 0), T("F"));
            CHECK(target.stored(41, 46) == kBlack);
            CHECK(target.stored(49, 47) == kRed);
            CHECK(target.stored(39, 46) == kWhite);
        }
        // "A": blended with the percent; a negative one leaves the colour's pixels out and weighs the
        // picture's by their own alpha.
        {
            Surface target(100, 100);
            VN_DCROTATESCALEPICTURE(target.dc(), bitmap, 40, 45, 0, 0, 0, RGB(0, 0, 0), T("A50"));
            CHECK(about(GetRValue(target.at(42, 47)), 255));
            CHECK(about(GetGValue(target.at(42, 47)), 128));
            const std::string opaque = halves_picture(255);
            VN_DCROTATESCALEPICTURE(target.dc(), handle(opaque), 10, 10, 90, 0, 0, RGB(0, 0, 0), T("a-100"));
            CHECK(target.stored(17, 12) == kRed);
            CHECK(target.stored(12, 12) == kWhite);
        }
        // What is no bitmap or no DC draws nothing.
        Surface untouched(10, 10);
        VN_DCROTATESCALEPICTURE(untouched.dc(), static_cast<HBITMAP>(GetStockObject(BLACK_BRUSH)), 0, 0, 45, 0, 0, 0,
                                T(""));
        VN_DCROTATESCALEPICTURE(nullptr, bitmap, 0, 0, 45, 0, 0, 0, T(""));
        VN_CROTATESCALEPICTURE(T(halves), 0, 0, 45, 0, 0, 0, T(""));
        CHECK(untouched.stored(5, 5) == kWhite);
    });
}

TEST_CASE("blending, transparent and turned pictures on the open canvas")
{
    vt::in_start([] {
        VN_FORM(T("CANVAS"), T(""), T(""), 2, 2, 40, 14, T(""));
        const HWND canvas =
            CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE | 8 | 6, 0, 0, 60, 40,
                            VN_HANDLE(T("CANVAS"), 0), reinterpret_cast<HMENU>(10), GetModuleHandleA(nullptr), nullptr);
        REQUIRE(canvas);
        const std::string halves = halves_picture();
        VN_STARTDRAW(T("CANVAS"), 10, 0, 0, T(""));
        VN_CBLENDPICTURE(0, 0, 20, 10, T(halves), 100);
        VN_CBLENDBLOCK(0, 10, 10, 10, T(halves), 10, 0, 10, 10, 100);
        VN_CDRAWTPICTURE(0, 20, 20, 10, T(halves), RGB(255, 0, 0));
        VN_CDRAWTBLOCK(30, 0, 10, 10, T(halves), 0, 0, 10, 10, RGB(0, 0, 255));
        VN_CROTATESCALEPICTURE(T(halves), 40, 20, 180, 0, 0, 0, T(""));
        VN_ENDDRAW();
        const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(canvas, 1133, 1, 0));
        const vt::Pixels drawn = vt::pixels_of(bitmap);
        const COLORREF background = drawn.at(59, 39);
        CHECK(drawn.at(2, 2) == RGB(255, 0, 0));
        CHECK(drawn.at(12, 2) == RGB(0, 0, 255));
        CHECK(drawn.at(2, 12) == RGB(0, 0, 255));
        CHECK(drawn.at(2, 22) == background);
        CHECK(drawn.at(12, 22) == RGB(0, 0, 255));
        CHECK(drawn.at(32, 2) == RGB(255, 0, 0));
        CHECK(drawn.at(42, 22) == RGB(0, 0, 255)); // half a turn: blue on the left
        CHECK(drawn.at(57, 22) == RGB(255, 0, 0));
        DestroyWindow(VN_HANDLE(T("CANVAS"), 0));
    });
}

TEST_CASE("the rotation buffer is made once and kept; an area too large takes a bitmap of its own")
{
    vt::in_start([] {
        const std::string small = halves_picture();
        const std::string large = picture(200, 150, [](int, int) { return kRed; });
        Surface target(300, 300);
        const int before = vt::gdi_objects();
        VN_DCROTATESCALEPICTURE(target.dc(), handle(small), 0, 0, 30, 0, 0, 0, T(""));
        const int with_buffer = vt::gdi_objects();
        CHECK(with_buffer == before + 1);
        for (int frame = 0; frame < 50; ++frame)
            VN_DCROTATESCALEPICTURE(target.dc(), handle(small), 0, 0, frame * 7.5f, 80, 80, 0, T("t"));
        CHECK(vt::gdi_objects() == with_buffer);
        VN_DCROTATESCALEPICTURE(target.dc(), handle(large), 0, 0, 30, 0, 0, 0, T("+"));
        CHECK(target.stored(125, 100) == kRed);
        CHECK(vt::gdi_objects() == with_buffer);
        VN_DEFROTATEBUFFER(0, 0);
        CHECK(vt::gdi_objects() == before);
        // A buffer as wide as the diagonal of 200 x 150 holds the large area: again one bitmap.
        VN_DEFROTATEBUFFER(200, 150);
        CHECK(vt::gdi_objects() == before);
        VN_DCROTATESCALEPICTURE(target.dc(), handle(large), 0, 0, 30, 0, 0, 0, T("+"));
        CHECK(vt::gdi_objects() == before + 1);
        VN_DEFROTATEBUFFER(INT_MAX, INT_MAX); // too large to make: the next size stays
        VN_DCROTATESCALEPICTURE(target.dc(), handle(small), 0, 0, 30, 0, 0, 0, T(""));
        CHECK(vt::gdi_objects() == before + 1);
    });
}

TEST_CASE("regions: shapes of controls and forms, given regions, and types that do nothing")
{
    vt::in_start([] {
        const HWND form = make_form("SHAPES");
        const HWND ellipse = child(form, "BUTTON", 0, 10, 10, 40, 20);
        const HWND rounded = child(form, "BUTTON", 0, 11, 60, 80, 40);
        const HWND given = child(form, "BUTTON", 0, 12, 150, 40, 40);
        VN_SETREGION(T("shapes"), 10, 1, 0);
        CHECK(region_holds(ellipse, 20, 10));
        CHECK_FALSE(region_holds(ellipse, 1, 1));
        VN_SETREGION(T("shapes"), 11, 2, 0);
        CHECK(region_holds(rounded, 40, 20));
        CHECK(region_holds(rounded, 40, 0));
        CHECK_FALSE(region_holds(rounded, 0, 0));
        VN_SETREGION(T("shapes"), 11, -2, 0);
        CHECK(region_holds(rounded, 2, 2));
        CHECK_FALSE(region_holds(rounded, 0, 0));

        VN_SETREGION(T("shapes"), 12, 3, static_cast<int32_t>(reinterpret_cast<INT_PTR>(CreateRectRgn(5, 5, 15, 15))));
        const RECT box = region_box(given);
        CHECK(box.left == 5);
        CHECK(box.bottom == 15);
        // The polygon definition, over the window's rectangle.
        VN_DEFPOLY(T("(0,0)(1,0)(0,1)"));
        VN_SETREGION(T("shapes"), 10, 4, 0);
        CHECK(region_holds(ellipse, 2, 2));
        CHECK_FALSE(region_holds(ellipse, 38, 18));
        VN_DEFCORNER(20);
        VN_SETREGION(T("shapes"), 11, -2, 0); // a corner size is set: it is used
        CHECK_FALSE(region_holds(rounded, 2, 2));
        CHECK(region_holds(rounded, 10, 2));
        VN_DEFCORNER(0);

        VN_SETREGION(T("shapes"), 12, 3, 12345); // no region
        VN_SETREGION(T("shapes"), 12, 9, 0);
        CHECK(region_box(given).right == 15);

        // A form's own region, in window coordinates.
        VN_SETREGION(T("shapes"), 0, 1, 0);
        RECT outer{};
        GetWindowRect(form, &outer);
        CHECK(region_holds(form, (outer.right - outer.left) / 2, (outer.bottom - outer.top) / 2));
        CHECK_FALSE(region_holds(form, 2, 2));
        RECT client{};
        GetClientRect(form, &client);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        CHECK(vt::wait_until([&] { return vt::pixel(form, client.right / 2, client.bottom - 5) == face; }));
        CHECK(vt::pixel(form, client.right - 1, client.bottom - 1) != face); // cut off: the desktop shows
        VN_SETREGION(T("nosuch"), 0, 1, 0);
        DestroyWindow(form);
    });
}

TEST_CASE("regions traced from pictures: statics, the default picture, key colours and shaped forms")
{
    vt::in_start([] {
        const std::string disc = disc_picture();
        VN_COLOR(-1, 12); // the forms' background: red
        const HWND form = make_form("TRACED");
        const HWND still = child(form, "STATIC", SS_BITMAP, 10, 10, 40, 40);
        const HWND button = child(form, "BUTTON", 0, 11, 80, 40, 40);
        const HWND other = child(form, "BUTTON", 0, 12, 130, 80, 80);
        VN_SETIMAGE(T("TRACED"), 10, T(disc));
        VN_SETREGION(T("TRACED"), 10, 0, RGB(255, 255, 255));
        CHECK(region_holds(still, 20, 20));
        CHECK(region_holds(still, 20, 6));
        CHECK_FALSE(region_holds(still, 20, 4));
        CHECK_FALSE(region_holds(still, 2, 2));
        // (A child's region is checked as data: this system's painting does not clip children by it.)

        // Without a picture of its own a button gets none, unless a default picture is set; the key
        // -1 is the picture's top-left colour, and the picture is stretched to the client size.
        VN_SETREGION(T("TRACED"), 11, 0, -1);
        CHECK_FALSE(has_region(button));
        VN_SETDEFAULTRGNPICT(T(disc));
        VN_SETREGION(T("TRACED"), 11, 0, -1);
        CHECK(region_holds(button, 20, 20));
        CHECK_FALSE(region_holds(button, 2, 2));
        VN_SETREGION(T("TRACED"), 12, 0, RGB(255, 255, 255));
        CHECK(region_holds(other, 40, 40));
        CHECK(region_holds(other, 40, 12));
        CHECK_FALSE(region_holds(other, 4, 4));
        // A freed default picture is no default any more.
        const std::string second = disc_picture();
        VN_SETDEFAULTRGNPICT(T(second));
        VN_FREEIMAGE(T(second));
        SetWindowRgn(button, nullptr, FALSE);
        VN_SETREGION(T("TRACED"), 11, 0, -1);
        CHECK_FALSE(has_region(button));
        VN_SETDEFAULTRGNPICT(T(""));

        // A canvas gives its first buffer, but not while it is open.
        const HWND canvas = CreateWindowExA(0, "VORNA_CANVAS_32", "", WS_CHILD | WS_VISIBLE | 8 | 6, 220, 10, 40, 40,
                                            form, reinterpret_cast<HMENU>(13), GetModuleHandleA(nullptr), nullptr);
        REQUIRE(canvas);
        VN_STARTDRAW(T("TRACED"), 13, 0, 0, T(""));
        VN_CDRAWPICTURE(0, 0, 40, 40, T(disc), T(""));
        VN_SETREGION(T("TRACED"), 13, 0, RGB(255, 255, 255));
        VN_ENDDRAW();
        CHECK_FALSE(has_region(canvas));
        VN_SETREGION(T("TRACED"), 13, 0, RGB(255, 255, 255));
        CHECK(region_holds(canvas, 20, 20));
        CHECK_FALSE(region_holds(canvas, 2, 2));
        DestroyWindow(form);

        // A shaped form takes its outline from a copy of the picture, stretched to its client area, and
        // shows that copy; the named picture stays the table's.
        const std::string green = disc_picture(px(0, 255, 0));
        VN_SHAPEFORMTOPICTURE(T(green), RGB(255, 255, 255));
        const HWND shaped = make_form("SHAPED");
        REQUIRE(shaped);
        RECT client{};
        GetClientRect(shaped, &client);
        CHECK(has_region(shaped));
        CHECK_FALSE(region_holds(shaped, 1, 1));
        CHECK(region_holds(shaped, client.right / 2, client.bottom / 2));
        CHECK(vt::wait_until([&] { return vt::pixel(shaped, client.right / 2, client.bottom / 2) == RGB(0, 255, 0); }));
        CHECK(vt::pixel(shaped, 2, 2) != RGB(255, 255, 255)); // the desktop, not the picture's white
        vt::save_screenshot("regions_shaped.bmp");
        DestroyWindow(shaped);
        CHECK(GetObjectType(handle(green)) == OBJ_BITMAP);
    });
}

TEST_CASE("a thousand rounds of blending, rotation and regions leave the GDI objects as they were")
{
    int before = 0, after = 0;
    vt::in_start([&] {
        const std::string disc = disc_picture();
        const std::string halves = halves_picture(255);
        const HWND form = make_form("ROUNDS");
        child(form, "STATIC", SS_BITMAP, 10, 10, 40, 40);
        child(form, "BUTTON", 0, 11, 80, 40, 40);
        VN_SETIMAGE(T("ROUNDS"), 10, T(disc));
        Surface target(64, 64);
        VN_DCROTATESCALEPICTURE(target.dc(), handle(halves), 0, 0, 1, 0, 0, 0, T("")); // the buffer, kept
        VN_DCBLENDPICTURE(target.dc(), 0, 0, 1, 1, handle(halves), 50);                // the entry points
        before = vt::gdi_objects();
        const char *letters[] = {"", "T", "F", "A50", "AF-50", "+", "+T"};
        for (int round = 0; round < 1000; ++round) {
            VN_DCBLENDPICTURE(target.dc(), 0, 0, 20, 10, handle(halves), round % 2 ? 50 : -50);
            VN_DCBLENDBLOCK(target.dc(), 0, 0, 5, 5, handle(halves), 3, 3, 5, 5, 70);
            VN_DCDRAWTPICTURE(target.dc(), 0, 0, 20, 10, handle(halves), RGB(255, 0, 0));
            VN_DCDRAWTBLOCK(target.dc(), 0, 0, 5, 5, handle(halves), 3, 3, 5, 5, RGB(255, 0, 0));
            VN_DCROTATESCALEPICTURE(target.dc(), handle(halves), 10, 10, static_cast<float>(round), round % 120, 60, 0,
                                    T(letters[round % 7]));
            VN_SETREGION(T("ROUNDS"), 10, 0, RGB(255, 255, 255));
            VN_SETREGION(T("ROUNDS"), 11, round % 2 ? 1 : -2, 0);
            VN_SETREGION(T("ROUNDS"), 0, 9, 0);
        }
        after = vt::gdi_objects();
        DestroyWindow(form);
    });
    CHECK(after == before);
}
