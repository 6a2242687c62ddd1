// Character units and geometry: the cell and its measurement, conversions, packed positions,
// rectangles by kind, moving, sizing, snapping, fitting and scrolling forms and controls.
#include <doctest/doctest.h>

#include "harness/harness.h"

#include <commctrl.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

using vt::T;

namespace {

// Written into output variables before a call, so a result the library never stored can be told
// from one it set to 0.
constexpr int32_t kSentinel = 12345;

// ID 0 yields the form's own window; the same call with a control's ID yields that control.
HWND form_window(const char *name) { return VN_HANDLE(T(name), 0); }

// Position and size are in character units, so the pixel rectangle depends on the cell in force at
// the time of the call. The form's name is passed again as the third argument.
void make_form(const char *name, const char *parent, float x, float y, float width, float height,
               const char *letters = "")
{
    VN_FORM(T(name), T(parent), T(name), x, y, width, height, T(letters));
}

// Makes a plain Win32 child, placed in pixels whatever the character cell is. For a child window
// the menu parameter holds the control ID, and that is the number by which the tests later name
// the control to the library.
HWND make_child(HWND parent, const char *class_name, int id, int x, int y, int width, int height, DWORD style = 0,
                const char *text = "")
{
    return CreateWindowExA(0, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// A window's rectangle in its parent's client coordinates (the screen for a top-level window).
RECT placed(HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    // The style decides, not GetParent, because GetParent also returns the owner of a popup
    // window. The two points mapped are the rectangle's upper left and lower right corners.
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&area), 2);
    return area;
}

bool same(const RECT &a, const RECT &b) { return EqualRect(&a, &b) != 0; }
// Takes a size, while RECT stores edges: rect(24, 32, 80, 20) has its right edge at 104 and its
// bottom at 52.
RECT rect(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

RECT work_area()
{
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Areas of VN_GETAREAPIXELS as a rectangle, starting from sentinels that show what was not written.
RECT area_pixels(HWND window, const char *kind, int32_t item = 0, int32_t sub_item = 0)
{
    // When nothing is written, left and top stay 12345 but right and bottom come out as 24690, so
    // a check for an untouched result must look at left or top.
    int32_t x = kSentinel, y = kSentinel, w = kSentinel, h = kSentinel;
    VN_GETAREAPIXELS(window, &x, &y, &w, &h, T(kind), item, sub_item);
    return {x, y, x + w, y + h};
}

// Starts at -1, so an expected 0 passes only if the library really stored it.
struct Units {
    float x = -1, y = -1, width = -1, height = -1;
};

// The tolerance is absolute. Neighbouring floats lie closer than 1e-4 below 1024; from there on
// they are about 1.2e-4 apart or more, so larger values pass only when equal.
bool close_to(float a, float b) { return std::fabs(a - b) < 1e-4f; }
bool close_to(const Units &a, const Units &b)
{
    return close_to(a.x, b.x) && close_to(a.y, b.y) && close_to(a.width, b.width) && close_to(a.height, b.height);
}

// The grid snapping is tested against: 8 x 8, the designer's grid at start-up. Once the designer
// exports VN_SETGRID, it is set explicitly, since the start-up grid then follows the measured cell.
void use_grid_8x8()
{
    using SetGrid = void(VN_CALL *)(int32_t, int32_t);
    // Looked up at run time, so the test program still links and runs with a library that lacks
    // the export; the grid is then left as it is. The address goes through a plain void function
    // pointer because compilers accept that as a neutral type and do not warn about mismatched
    // signatures.
    if (const FARPROC address = GetProcAddress(GetModuleHandleA("vorna45.dll"), "VN_SETGRID"))
        reinterpret_cast<SetGrid>(reinterpret_cast<void (*)()>(address))(8, 8);
}

// What the library should measure for a stock font: the cell of each sample, from the test's own
// GetTextExtentPoint32A on a screen DC (halves of a pixel go to the even neighbour).
struct Measured {
    // One height serves all four samples, because it is the font's tmHeight and does not depend on
    // the text measured.
    int32_t width[4] = {}, height = 0;
};
Measured measure_stock_font(int stock)
{
    // The index is the measuring mode, 0 to 3. Entries 1 and 2 hold the same text and differ only
    // in the formula applied to its extent below.
    static const char *const samples[4] = {
        "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ",
    };
    Measured out;
    const HDC dc = GetDC(nullptr);
    // The previous font is kept and selected again before the DC is released, so the DC does not
    // go back with the stock font still in it.
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(stock));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    out.height = metrics.tmHeight;
    for (int sample = 0; sample < 4; ++sample) {
        SIZE extent{};
        GetTextExtentPoint32A(dc, samples[sample], 52, &extent);
        // Samples 0 and 1 use the plain average of 52 letters. Samples 2 and 3 take the width of a
        // pair of letters, add one pixel and halve it, which is half a pixel more: an extent of
        // 364 gives 7 by the first formula and 7.5 by the second.
        const double letter = sample < 2 ? extent.cx / 52.0 : (extent.cx / 26.0 + 1) / 2;
        // In the default rounding mode 6.5 becomes 6 and 7.5 becomes 8, whereas std::lround would
        // give 7 and 8.
        out.width[sample] = static_cast<int32_t>(std::nearbyint(letter));
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return out;
}

} // namespace

TEST_CASE("character units become pixels by floor, and pixels become units by division")
{
    vt::in_start([] {
        VN_DEFCHARSIZE(8, 16);
        struct Case {
            float value;
            int32_t x, y;
        };
        // Floor differs from truncation below 0: -0.1 * 8 is -0.8 and must give -1, and -0.1 * 16
        // is -1.6 and must give -2. A product beyond the 32-bit range stops at INT32_MAX.
        for (const Case &c : {Case{1.9f, 15, 30}, Case{-0.1f, -1, -2}, Case{0, 0, 0}, Case{2.5f, 20, 40},
                              Case{-2.5f, -20, -40}, Case{1e12f, INT32_MAX, INT32_MAX}}) {
            CAPTURE(c.value);
            CHECK(VN_X(c.value) == c.x);
            CHECK(VN_Y(c.value) == c.y);
        }
        // Both quotients are exact in binary (12 / 8 and -8 / 16), so plain equality is enough
        // here.
        CHECK(VN_CX(12) == 1.5f);
        CHECK(VN_CY(-8) == -0.5f);

        // The product is taken in single precision: 0.7 units of 10 pixels are 7 pixels, not 6.
        VN_DEFCHARSIZE(10, 10);
        // The float nearest to 0.7 is slightly smaller than 0.7. A product in double precision
        // would stay just under 7 and floor to 6; in single precision it rounds to exactly 7
        // first.
        CHECK(VN_X(0.7f) == 7);

        // Each side is clamped to 1..64; VN_DEFCHARSIZEA sets the cell the same way.
        VN_DEFCHARSIZE(0, 100);
        // With a cell made from 0 and 100, one unit shows the clamped sides directly: 1 and 64.
        CHECK(VN_X(1) == 1);
        CHECK(VN_Y(1) == 64);
        VN_DEFCHARSIZEA(65, -3);
        CHECK(VN_X(1) == 64);
        CHECK(VN_Y(1) == 1);

        // The expected values below divide by 8 and 16, so the cell left by the clamping checks
        // has to be replaced first.
        VN_DEFCHARSIZE(8, 16);
        const HDC screen = GetDC(nullptr);
        const float dpi_x = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX));
        const float dpi_y = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
        struct Scale {
            const char *unit;
            float value, units;
        };
        // The second letter picks the axis and case does not matter. TX counts 1440 to the inch,
        // so at 96 dpi 1440 of them are 96 pixels, or 12 units of 8; 720 of ty are 48 pixels, or 3
        // units of 16. CM is not a known unit and gives 0.
        for (const Scale &s :
             {Scale{"PX", 16, 2}, Scale{"py", 32, 2}, Scale{"TX", 1440, dpi_x / 8}, Scale{"ty", 720, dpi_y / 2 / 16},
              Scale{"IX", 2, 2 * dpi_x / 8}, Scale{"Iy", 1, dpi_y / 16}, Scale{"CM", 5, 0}, Scale{"", 5, 0}}) {
            CAPTURE(s.unit);
            CHECK(close_to(VN_SCALETOCHARSIZE(s.value, T(s.unit)), s.units));
        }
    });
}

TEST_CASE("each run starts with the measured cell and the row/column order off")
{
    // The first run leaves an unusual cell and the swapped order behind; the second run must see
    // neither of them.
    vt::in_start([] {
        VN_DEFCHARSIZE(20, 20);
        VN_SETROWCOL(1);
    });
    vt::in_start([] {
        int32_t width = 0, height = 0;
        VN_GETCHARSIZE(0, &width, &height, 1);
        // If the font measures 0 x 0, the cell falls back to 8 x 16, so the checks accept either
        // outcome.
        const bool measured = width > 0 && height > 0;
        CHECK(VN_X(1) == (measured ? width : 8));
        CHECK(VN_Y(1) == (measured ? height : 16));

        // The two coordinates differ, so a swapped order would show: in an 8 x 16 cell the right
        // answer is 16, 48 and the swapped one 48, 16.
        make_form("Plain", "", 2, 3, 20, 10);
        float x = 0, y = 0;
        VN_GETPOS(T("Plain"), &x, &y, 1);
        CHECK(x == static_cast<float>(VN_X(2)));
        CHECK(y == static_cast<float>(VN_Y(3)));
        VN_UNLOADFORM(T("Plain"));
    });
}

// Needs the font table's text measuring; until it lands every font slot measures 0 x 0.
TEST_CASE("the character size of a font is measured from its samples" * doctest::may_fail())
{
    vt::in_start([] {
        const Measured system = measure_stock_font(SYSTEM_FONT);
        // This font is what the checks below expect in slot 4, as the system font is in slot 0.
        const Measured gui = measure_stock_font(DEFAULT_GUI_FONT);
        // The cell at start-up is that of font slot 0 (the system font) with the mixed sample.
        CHECK(VN_X(1) == system.width[1]);
        CHECK(VN_Y(1) == system.height);

        // Modes 4..11 measure on the printer page or the drawing DC, here absent: the screen again.
        for (int32_t mode = 0; mode < 12; ++mode) {
            CAPTURE(mode);
            int32_t width = kSentinel, height = kSentinel;
            VN_GETCHARSIZE(0, &width, &height, mode);
            // The twelve modes run through the same four samples three times: modes 1, 5 and 9 all
            // use the mixed sample with the plain average.
            CHECK(width == system.width[mode % 4]);
            CHECK(height == system.height);
        }
        int32_t width = 0, height = 0;
        VN_GETCHARSIZE(7, &width, &height, -1); // slot 0, mode 1, whatever slot is given
        CHECK(width == system.width[1]);
        CHECK(height == system.height);
        VN_GETCHARSIZE(0, &width, &height, -2); // slot 4, mode 1
        CHECK(width == gui.width[1]);
        CHECK(height == gui.height);

        // A 3 x 3 cell is set first, so that the checks pass only if VN_SETCHARSIZE really
        // replaces it with the size of slot 4.
        VN_DEFCHARSIZE(3, 3);
        VN_SETCHARSIZE(4, 1);
        CHECK(VN_X(1) == gui.width[1]);
        CHECK(VN_Y(1) == gui.height);
    });
}

TEST_CASE("an invalid mode or font slot measures 0 x 0 and leaves the cell alone")
{
    vt::in_start([] {
        // A cell no other step here sets, so any change to it by a failing call is noticed.
        VN_DEFCHARSIZE(9, 17);
        struct Case {
            int32_t slot, mode;
        };
        // Slot 100 lies inside the font table but holds no font.
        for (const Case &c : {Case{0, 12}, Case{0, -3}, Case{-1, 1}, Case{100, 1}, Case{1000000, 1}}) {
            CAPTURE(c.slot);
            CAPTURE(c.mode);
            int32_t width = kSentinel, height = kSentinel;
            VN_GETCHARSIZE(c.slot, &width, &height, c.mode);
            // Failure is reported by storing zeros, not by leaving the outputs alone, or the
            // sentinel would still be there.
            CHECK(width == 0);
            CHECK(height == 0);
            // The 0 x 0 result must not reach the cell. Had it been applied and clamped as in
            // VN_DEFCHARSIZE, the cell would now be 1 x 1.
            VN_SETCHARSIZE(c.slot, c.mode);
            CHECK(VN_X(1) == 9);
            CHECK(VN_Y(1) == 17);
        }
    });
}

TEST_CASE("packed positions carry signed words and convert between windows")
{
    vt::in_start([] {
        VN_DEFCHARSIZE(8, 16);
        const int32_t packed = VN_SETMOUSEXY(-3, 5);
        // x fills the low word and y the high word: -3 is 0xFFFD in 16 bits, so the packed value
        // is 0x0005FFFD.
        CHECK(packed == static_cast<int32_t>((5u << 16) | 0xFFFDu));
        int32_t x = 0, y = 0;
        VN_GETMOUSEXY(packed, &x, &y);
        CHECK(x == -3);
        CHECK(y == 5);
        VN_GETMOUSEXY(VN_SETMOUSEXY(70000, -70000), &x, &y); // each cut to its 16 bits
        // Cutting 70000 to 16 bits leaves 4464, and -70000 leaves -4464.
        CHECK(x == 70000 - 65536);
        CHECK(y == -70000 + 65536);
        // VN_ROW and VN_COL return the low and high words unsigned, so a packed -3 reads as 65533
        // here, while VN_GETMOUSEXY restores the sign.
        CHECK(VN_ROW(packed) == 0xFFFD);
        CHECK(VN_COL(packed) == 5);
        CHECK(VN_COL(-1) == 0xFFFF);
        // Here the low word is read as signed. The flag adds its pixel before the division, so -3
        // becomes -2 and then -2 / 8.
        CHECK(VN_CHARX(packed, 0) == -3.0f / 8);
        CHECK(VN_CHARX(packed, 1) == -2.0f / 8);
        CHECK(VN_CHARY(packed, 7) == 6.0f / 16); // any non-zero flag adds 1

        make_form("Conv", "", 2, 2, 30, 12);
        const HWND form = form_window("Conv");
        const HWND child = make_child(form, "STATIC", 5, 30, 40, 50, 20);
        // The first window is the target and the second the source. The child's client area starts
        // at 30, 40 in the form, so 5, 6 in the child is 35, 46 in the form; the next check goes
        // the other way.
        CHECK(VN_CONVERTMOUSEPOS(form, child, VN_SETMOUSEXY(5, 6)) == VN_SETMOUSEXY(35, 46));
        CHECK(VN_CONVERTMOUSEPOS(child, form, VN_SETMOUSEXY(35, 46)) == VN_SETMOUSEXY(5, 6));
        POINT origin{0, 0};
        ClientToScreen(form, &origin);
        // A null window stands for the screen, as the source here and as the target in the next
        // check.
        CHECK(VN_CONVERTMOUSEPOS(form, nullptr, VN_SETMOUSEXY(origin.x + 1, origin.y + 2)) == VN_SETMOUSEXY(1, 2));
        CHECK(VN_CONVERTMOUSEPOS(nullptr, form, VN_SETMOUSEXY(1, 2)) == VN_SETMOUSEXY(origin.x + 1, origin.y + 2));
        VN_UNLOADFORM(T("Conv"));
    });
}

TEST_CASE("how two rectangles fit: apart, inside, in part")
{
    struct Case {
        // Both rectangles are x, y, width, height. The result is 0 when they share no area, 1 when
        // the second lies wholly in the first and 2 otherwise, so swapping the arguments can
        // change it.
        int32_t first[4], second[4], fit;
    };
    // In the last case 2147483000 + 2000 passes the largest 32-bit value, so the first right side
    // stops at 2147483647. The second ends at 2147483610 and is therefore inside; a wrapped sum
    // would be negative and lose the overlap.
    for (const Case &c : {
             Case{{0, 0, 10, 10}, {0, 0, 10, 10}, 1},   // the same rectangle
             Case{{0, 0, 10, 10}, {10, 0, 5, 5}, 0},    // touching only
             Case{{0, 0, 10, 10}, {2, 2, 3, 3}, 1},     // inside
             Case{{0, 0, 10, 10}, {5, 5, 10, 10}, 2},   // in part
             Case{{2, 2, 3, 3}, {0, 0, 10, 10}, 2},     // the first inside the second
             Case{{0, 0, 10, 10}, {3, 3, 0, 5}, 0},     // an empty second rectangle
             Case{{0, 0, 10, 10}, {20, 20, -5, -5}, 0}, // a negative size
             // Far sides beyond the 32-bit range stop at its end instead of wrapping round.
             Case{{2147483000, 0, 2000, 10}, {2147483600, 0, 10, 10}, 1},
         }) {
        CAPTURE(c.second[0]);
        CHECK(VN_AREAFITP(c.first[0], c.first[1], c.first[2], c.first[3], c.second[0], c.second[1], c.second[2],
                          c.second[3]) == c.fit);
    }
    vt::in_start([] {
        VN_DEFCHARSIZE(8, 16);
        // In pixels the first is 16 x 32 and the second starts at 8, 16 and ends exactly at 16,
        // 32: shared far edges still count as inside.
        CHECK(VN_AREAFIT(0, 0, 2, 2, 1, 1, 1, 1) == 1);
        CHECK(VN_AREAFIT(0, 0, 1, 1, 1, 0, 1, 1) == 0);
        CHECK(VN_AREAFIT(0, 0, 1.9f, 1, 1.5f, 0, 1, 1) == 2); // 15 pixels wide against 12..20
    });
}

TEST_CASE("VN_WO adds the system metrics it names")
{
    struct Name {
        const char *name;
        int metric;
    };
    // Static storage lets the lambda below read the table although it captures nothing. Expected
    // values come from GetSystemMetrics, so none depends on the machine.
    static const Name names[] = {
        {"3X", SM_CXEDGE},           {"3Y", SM_CYEDGE},
        {"BX", SM_CXBORDER},         {"BY", SM_CYBORDER},
        {"ZX", SM_CXFRAME},          {"ZY", SM_CYFRAME},
        {"FX", SM_CXDLGFRAME},       {"FY", SM_CYDLGFRAME},
        {"MB", SM_CMOUSEBUTTONS},    {"CX", SM_CXCURSOR},
        {"CY", SM_CYCURSOR},         {"IX", SM_CXICON},
        {"IY", SM_CYICON},           {"FC", SM_CYCAPTION},
        {"TC", SM_CYSMCAPTION},      {"MN", SM_CYMENU},
        {"SW", SM_CXVSCROLL},        {"SH", SM_CYHSCROLL},
        {"#D", SM_CMONITORS},        {"#VX", SM_XVIRTUALSCREEN},
        {"#VY", SM_YVIRTUALSCREEN},  {"#VW", SM_CXVIRTUALSCREEN},
        {"#VH", SM_CYVIRTUALSCREEN}, {"#PW", SM_CXSCREEN},
        {"#PH", SM_CYSCREEN},        {"#F", SM_SAMEDISPLAYFORMAT},
        {"#MW", SM_CXMAXTRACK},      {"#MH", SM_CYMAXTRACK},
    };
    vt::in_start([] {
        for (const Name &n : names) {
            CAPTURE(n.name);
            CHECK(VN_WO(T(n.name)) == GetSystemMetrics(n.metric));
        }
        // Names are separated by a bar, and an unknown one such as XX adds nothing.
        CHECK(VN_WO(T("3X|#D|XX")) == GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CMONITORS));
        // Case does not matter, and a name given twice is added twice.
        CHECK(VN_WO(T("zx|Zx|#pw")) == 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSCREEN));
        CHECK(VN_WO(T("#3X|D|")) == 0); // each name in its own table only
        CHECK(VN_WO(T("")) == 0);
    });
}

namespace {

// The form "Geo" (a character cell of 8 x 16) with a button 10, a box 20 and a button 21 inside the
// box, which the form's look-up finds through the box.
struct GeoForm {
    HWND form, button, box, inner;
};
// Leaves the cell at 8 x 16, which the callers rely on in their expected values, and leaves the
// form loaded, so the caller must unload "Geo".
GeoForm make_geo_form()
{
    VN_DEFCHARSIZE(8, 16);
    make_form("Geo", "", 2, 3, 50, 20);
    const HWND form = form_window("Geo");
    const HWND button = make_child(form, "BUTTON", 10, 24, 32, 80, 20);
    const HWND box = make_child(form, "STATIC", 20, 100, 50, 200, 100);
    // Placed in the box's coordinates: seen from the form it lies at 100 + 10, 50 + 12, which is
    // the 110, 62 expected in later tests.
    const HWND inner = make_child(box, "BUTTON", 21, 10, 12, 50, 20);
    VN_SETFORMHANDLEEX(T("Geo"), box, 1);
    return {form, button, box, inner};
}

} // namespace

TEST_CASE("rectangles by kind, in pixels and in character units")
{
    vt::in_start([] {
        const GeoForm geo = make_geo_form();
        const HWND form = geo.form, button = geo.button, inner = geo.inner;

        RECT screen{}, client{};
        GetWindowRect(button, &screen);
        // WS is measured on the screen, WP in the direct parent's client area and WF in the
        // form's. Only the inner button tells the last two apart: 10, 12 against 110, 62.
        CHECK(same(area_pixels(button, "WS"), screen));
        CHECK(same(area_pixels(button, "wp"), rect(24, 32, 80, 20)));
        CHECK(same(area_pixels(inner, "WP"), rect(10, 12, 50, 20)));
        CHECK(same(area_pixels(inner, "WF"), rect(110, 62, 50, 20)));
        CHECK(same(area_pixels(button, "W"), rect(0, 0, 80, 20)));

        GetClientRect(form, &client);
        CHECK(same(area_pixels(form, "C"), client));
        POINT origin{0, 0};
        ClientToScreen(form, &origin);
        CHECK(same(area_pixels(form, "CS"), rect(origin.x, origin.y, client.right, client.bottom)));
        GetWindowRect(form, &screen);
        // The form's window rectangle measured from its own client origin, so the frame and
        // caption make left and top negative.
        const RECT own =
            rect(screen.left - origin.x, screen.top - origin.y, screen.right - screen.left, screen.bottom - screen.top);
        CHECK(same(area_pixels(form, "W"), own));
        CHECK(same(area_pixels(form, "WF"), own));    // a form lies in itself
        CHECK(same(area_pixels(form, "WP"), screen)); // a top-level form has no parent: the screen

        // The work area needs no window; the next check shows that a window kind without one gives
        // an empty rectangle.
        CHECK(same(area_pixels(nullptr, "dw"), work_area()));
        CHECK(same(area_pixels(nullptr, "WS"), RECT{}));
        // An unknown kind still stores zeros, unlike a destroyed window, for which the outputs
        // stay untouched.
        CHECK(same(area_pixels(form, "QQ"), RECT{}));
        CHECK(same(area_pixels(button, "LVI"), RECT{})); // not a list view

        // List-view items and sub-items.
        const HWND list = make_child(form, WC_LISTVIEWA, 30, 10, 60, 300, 100, LVS_REPORT);
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = 70;
        SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
        SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
        for (int i = 0; i < 3; ++i) {
            // pszText is a pointer to non-const char, so the text is a writable array rather than
            // a literal.
            char text[] = "item";
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = text;
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        // LVM_GETITEMRECT reads the wanted part from left before it overwrites the rectangle, so
        // left must be set before each call.
        RECT expected{LVIR_BOUNDS, 0, 0, 0};
        CHECK(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&expected)) != 0);
        CHECK(expected.bottom > expected.top);
        CHECK(same(area_pixels(list, "lvi", 1), expected));
        // For LVM_GETSUBITEMRECT the sub-item index goes in through top and the part again through
        // left. Sub-item 1 is the second column.
        expected = {LVIR_BOUNDS, 1, 0, 0};
        CHECK(SendMessageA(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&expected)) != 0);
        CHECK(same(area_pixels(list, "LVSI", 1, 1), expected));
        CHECK(same(area_pixels(list, "LVI", 99), RECT{})); // no such item

        // In character units, by form and ID.
        Units units;
        VN_GETAREA(T("Geo"), 21, &units.x, &units.y, &units.width, &units.height, T("WF"), 0, 0);
        CHECK(close_to(units, {110 / 8.0f, 62 / 16.0f, 50 / 8.0f, 20 / 16.0f}));
        // The outputs still hold the inner button's values, so the zeros expected for a missing
        // control must really be written.
        VN_GETAREA(T("Geo"), 999, &units.x, &units.y, &units.width, &units.height, T("WS"), 0, 0);
        CHECK(close_to(units, {0, 0, 0, 0}));
        // The work area, whatever form is named.
        const RECT work = work_area();
        const Units work_units = {work.left / 8.0f, work.top / 16.0f, (work.right - work.left) / 8.0f,
                                  (work.bottom - work.top) / 16.0f};
        for (const char *name : {"NoSuchForm", "Geo"}) {
            CAPTURE(name);
            // Reset on each pass, or the work area found for the first name could make the second
            // pass by itself.
            units = {};
            VN_GETAREA(T(name), 0, &units.x, &units.y, &units.width, &units.height, T("dw"), 0, 0);
            CHECK(close_to(units, work_units));
        }

        // A window that is gone: nothing is written.
        DestroyWindow(button);
        CHECK(area_pixels(button, "WS").left == kSentinel);
        VN_UNLOADFORM(T("Geo"));
    });
}

TEST_CASE("moving and sizing forms and controls, with and without the row/column order")
{
    vt::in_start([] {
        const GeoForm geo = make_geo_form();
        const HWND form = geo.form, button = geo.button;

        // Units are turned into pixels on each axis: 2 * 8, 3 * 16, 10 * 8 and 2 * 16.
        VN_RESIZEC(T("Geo"), 10, 2, 3, 10, 2);
        CHECK(same(placed(button), rect(16, 48, 80, 32)));
        VN_RESIZEC(T("Geo"), 10, 1, 1, -1, 3); // a negative width keeps the width
        CHECK(same(placed(button), rect(8, 16, 80, 48)));
        // Any negative size keeps the old one, not just -1: the height stays 48 while the width
        // becomes 4 * 8.
        VN_RESIZEC(T("Geo"), 10, 1, 1, 4, -0.5f);
        CHECK(same(placed(button), rect(8, 16, 32, 48)));
        VN_RESIZEC(T("Geo"), 999, 0, 0, 1, 1); // no such control: nothing
        // ID 0 means the form itself, and the size is that of the whole window with its frame: 50
        // * 8 and 25 * 16 are both 400.
        VN_RESIZEC(T("Geo"), 0, 5, 6, 50, 25);
        CHECK(same(placed(form), rect(40, 96, 400, 400)));

        Units units;
        VN_GETSIZEC(T("Geo"), 21, &units.x, &units.y, &units.width, &units.height);
        CHECK(close_to(units, {110 / 8.0f, 62 / 16.0f, 50 / 8.0f, 20 / 16.0f}));
        // Unlike VN_RESIZEC, reading with ID 0 does not stand for the form; it stores zeros.
        VN_GETSIZEC(T("Geo"), 0, &units.x, &units.y, &units.width, &units.height);
        CHECK(close_to(units, {0, 0, 0, 0}));

        VN_MOVEFORM(T("Geo"), 3, 4);
        CHECK(same(placed(form), rect(24, 64, 400, 400)));

        RECT client{};
        GetClientRect(form, &client);
        struct SizeCase {
            int32_t mode;
            float width, height;
        };
        // Modes 1 and 3 give the whole window in pixels and in units (400 / 8 and 400 / 16); modes
        // 2 and 0 do the same for the client area.
        for (const SizeCase &c : {SizeCase{1, 400, 400}, SizeCase{2, float(client.right), float(client.bottom)},
                                  SizeCase{3, 50, 25}, SizeCase{0, client.right / 8.0f, client.bottom / 16.0f}}) {
            CAPTURE(c.mode);
            float width = -1, height = -1;
            VN_GETSIZE(T("Geo"), &width, &height, c.mode);
            CHECK(close_to(width, c.width));
            CHECK(close_to(height, c.height));
        }

        const float frame = float(GetSystemMetrics(SM_CXFRAME)), caption = float(GetSystemMetrics(SM_CYCAPTION));
        const float menu = float(GetSystemMetrics(SM_CYMENU));
        struct PosCase {
            int32_t mode;
            float x, y;
        };
        // Mode 1 is in pixels, the others in units. Modes 2 and 3 add the frame width to x and the
        // caption height to y before dividing; mode 2 also adds the menu height, though this test
        // gives the form no menu.
        for (const PosCase &c : {PosCase{1, 24, 64}, PosCase{2, (24 + frame) / 8, (64 + caption + menu) / 16},
                                 PosCase{3, (24 + frame) / 8, (64 + caption) / 16}, PosCase{4, 3, 4}, PosCase{5, 3, 4},
                                 PosCase{0, 3, 4}}) {
            CAPTURE(c.mode);
            float x = -1, y = -1;
            VN_GETPOS(T("Geo"), &x, &y, c.mode);
            CHECK(close_to(x, c.x));
            CHECK(close_to(y, c.y));
        }

        // A page lies in its parent form's client area.
        make_form("Page", "Geo", 0, 0, 10, 5, "P");
        VN_MOVEFORM(T("Page"), 1, 2);
        CHECK(placed(form_window("Page")).left == 8);
        CHECK(placed(form_window("Page")).top == 32);
        for (int32_t mode : {4, 5}) {
            float x = -1, y = -1;
            VN_GETPOS(T("Page"), &x, &y, mode);
            CHECK(close_to(x, 1));
            CHECK(close_to(y, 2));
        }

        // With the row/column order every position is y, x; sizes keep their order.
        VN_SETROWCOL(1);
        // The 5 is now the row, so y becomes 5 * 16 = 80 and x becomes 2 * 8 = 16.
        VN_MOVEFORM(T("Geo"), 5, 2);
        CHECK(same(placed(form), rect(16, 80, 400, 400)));
        float x = -1, y = -1;
        // The first output receives y, whatever the variable is called.
        VN_GETPOS(T("Geo"), &x, &y, 1);
        CHECK(x == 80);
        CHECK(y == 16);
        VN_RESIZEC(T("Geo"), 10, 3, 2, 10, 2);
        CHECK(same(placed(button), rect(16, 48, 80, 32)));
        VN_GETSIZEC(T("Geo"), 10, &units.x, &units.y, &units.width, &units.height);
        CHECK(close_to(units, {3, 2, 10, 2}));
        x = y = -1;
        // For a form that does not exist both outputs are set to 0, replacing the -1 stored just
        // before.
        VN_GETPOS(T("NoSuchForm"), &x, &y, 1);
        CHECK(x == 0);
        CHECK(y == 0);
        VN_SETROWCOL(0);
        VN_UNLOADFORM(T("Geo"));
    });
}

TEST_CASE("snapping a control to the designer grid truncates toward 0 in the form's client area")
{
    vt::in_start([] {
        use_grid_8x8();
        make_form("Snap", "", 2, 2, 50, 20);
        const HWND form = form_window("Snap");
        const HWND button = make_child(form, "BUTTON", 10, 13, -5, 40, 20);
        // 101, 51 is off the grid on purpose. Snapping the inner button in the box's own
        // coordinates would move it to 8, 8 instead of the expected 3, 5.
        const HWND box = make_child(form, "STATIC", 20, 101, 51, 200, 100);
        const HWND inner = make_child(box, "BUTTON", 21, 10, 12, 50, 20);
        VN_SETFORMHANDLEEX(T("Snap"), box, 1);

        VN_SNAPCONTROL(T("Snap"), 10);
        // 13 goes down to 8, but -5 goes up to 0; rounding down would have given -8. The size is
        // not snapped.
        CHECK(same(placed(button), rect(8, 0, 40, 20)));
        MoveWindow(button, 23, 17, 40, 20, TRUE);
        VN_SNAPCONTROL(T("Snap"), 10);
        CHECK(same(placed(button), rect(16, 16, 40, 20)));
        // Inside a container: 111, 63 on the form snaps to 104, 56, which is 3, 5 in the container.
        VN_SNAPCONTROL(T("Snap"), 21);
        CHECK(same(placed(inner), rect(3, 5, 50, 20)));
        VN_SNAPCONTROL(T("Snap"), 999);
        VN_UNLOADFORM(T("Snap"));
    });
}

TEST_CASE("sizing a form to the work area, and fitting it back inside")
{
    vt::in_start([] {
        VN_DEFCHARSIZE(8, 16);
        make_form("Big", "", 2, 2, 30, 10, "Z^");
        make_form("Page", "Big", 1, 1, 10, 4, "P");
        const HWND form = form_window("Big"), page = form_window("Page");
        const RECT work = work_area();

        // The form's own size limits give way while it is sized, and apply again afterwards.
        VN_SETFORMMINMAX(T("Big"), 10, 5, 30, 15);
        VN_MAXIMIZEFORM(T("Big"));
        CHECK(IsZoomed(form));
        // The form is still maximized here, so the call has to restore it before placing it. The
        // 10 is a margin in pixels left free on all four sides.
        VN_MAXBYSCREEN(T("Big"), 10, 1);
        CHECK_FALSE(IsZoomed(form));
        CHECK(same(placed(form), {work.left + 10, work.top + 10, work.right - 10, work.bottom - 10}));
        const RECT outer = placed(form);
        RECT client{};
        GetClientRect(form, &client);
        // The pixels the frame adds to the client area, needed because the limits set above are
        // client sizes while placed() returns the whole window.
        const int frame_x = (outer.right - outer.left) - client.right;
        const int frame_y = (outer.bottom - outer.top) - client.bottom;
        // Asks for 800 x 1600 pixels, but the limit of 30 x 15 units holds the client area to 240
        // x 240.
        VN_RESIZEC(T("Big"), 0, 0, 0, 100, 100);
        const RECT limited = placed(form);
        CHECK(limited.right - limited.left == 30 * 8 + frame_x);
        CHECK(limited.bottom - limited.top == 15 * 16 + frame_y);

        // Four zeros lift the limits, so the form can later be made wider than the work area.
        VN_SETFORMMINMAX(T("Big"), 0, 0, 0, 0);
        // Here the client area fills the work area and the frame falls outside it; VN_MAXBYSCREEN
        // fits the whole window instead.
        VN_MAXBYCLIENT(T("Big"), 0, 1);
        GetClientRect(form, &client);
        MapWindowPoints(form, nullptr, reinterpret_cast<POINT *>(&client), 2);
        CHECK(same(client, work));

        // Back inside: from above and left of the work area; too wide ends at the right edge.
        MoveWindow(form, work.left - 50, work.top - 30, 200, 100, TRUE);
        VN_FITFORMINSCREEN(T("Big"), 1);
        CHECK(same(placed(form), rect(work.left, work.top, 200, 100)));
        MoveWindow(form, work.left + 100, work.top + 20, work.right - work.left + 8, 100, TRUE);
        // Read back rather than assumed, since Windows may limit a window's size; the next check
        // confirms that it is still wider than the work area.
        const RECT wide = placed(form);
        CHECK(wide.right - wide.left > work.right - work.left);
        VN_FITFORMINSCREEN(T("Big"), 1);
        // Aligning the right edge pushes the left edge out of the work area. The size is kept, and
        // so is the top, which was already inside.
        CHECK(same(placed(form), {work.right - (wide.right - wide.left), wide.top, work.right, wide.bottom}));

        // A page is a child window: none of the three touches it.
        MoveWindow(page, -40, -40, 80, 64, TRUE);
        VN_MAXBYSCREEN(T("Page"), 0, 1);
        VN_MAXBYCLIENT(T("Page"), 0, 1);
        VN_FITFORMINSCREEN(T("Page"), 1);
        CHECK(same(placed(page), rect(-40, -40, 80, 64)));
        VN_UNLOADFORM(T("Big"));
    });
}

TEST_CASE("scrolling a form moves its controls; {ME} names the form whose event runs")
{
    HWND button = nullptr;
    vt::Run routines;
    // The lambda captures locals by reference, which holds because vt::run is called in this same
    // scope, while they are still alive.
    routines.start = [&] {
        VN_DEFCHARSIZE(8, 16);
        make_form("Scroll", "", 2, 2, 40, 20);
        const HWND form = form_window("Scroll");
        button = make_child(form, "BUTTON", 10, 24, 32, 80, 20);
        // A positive amount moves the controls right and down: 1 * 8 and 0.5 * 16 are both 8
        // pixels, from 24, 32 to 32, 40.
        VN_SCROLLFORM(T("Scroll"), 1, 0.5f, T(""));
        CHECK(same(placed(button), rect(32, 40, 80, 20)));
        // The form is found by its name in lower case, and the opposite amounts bring the button
        // back to 24, 32.
        VN_SCROLLFORM(T("scroll"), -1, -0.5f, T("bg"));
        CHECK(same(placed(button), rect(24, 32, 80, 20)));
        VN_SCROLLFORM(T("NoSuchForm"), 1, 1, T(""));
        // The scroll this event triggers happens in on_event below: 2 units of 8 pixels move x
        // from 24 to 40. That result also shows that the call for the missing form moved nothing.
        VN_POSTEVENT(T("Scroll"), 0, 0);
        CHECK(vt::wait_until([] { return vt::count(VNE_POSTED) == 1; }));
        CHECK(same(placed(button), rect(40, 32, 80, 20)));
        VN_UNLOADFORM(T("Scroll"));
    };
    // {ME} is used inside the handler because it stands for the form whose event is running. Both
    // result references are left unchanged.
    routines.on_event = [](const vt::Event &event, int32_t &, int32_t &) {
        if (event.code == VNE_POSTED)
            VN_SCROLLFORM(T("{ME}"), 2, 0, T(""));
    };
    vt::run(routines);
}

TEST_CASE("scrolling lists and edit controls to a line, counted from the first or the last")
{
    vt::in_start([] {
        make_form("Lines", "", 2, 2, 60, 25);
        const HWND form = form_window("Lines");

        // A list of 10 items showing two, so that every top index up to 8 can be reached.
        const HWND list = make_child(form, "LISTBOX", 10, 10, 10, 150, 40, LBS_NOINTEGRALHEIGHT);
        for (int i = 0; i < 10; ++i)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
        const int item_height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        // The height is set only once the item height is known. LBS_NOINTEGRALHEIGHT keeps it
        // exactly, so two of ten items show and the last possible top index is 8.
        MoveWindow(list, 10, 10, 150, 2 * item_height, TRUE);
        struct Case {
            int32_t mode, line, top;
        };
        // Mode 0 takes the line as an index from 0. Mode 1 adds it to the last index, 9: -1 gives
        // 8 and -6 gives 3. Results outside 0 to 8 stop at the nearer end, and INT32_MAX must do
        // so without overflowing when 9 is added.
        for (const Case &c : {Case{1, -1, 8}, Case{0, 3, 3}, Case{0, -7, 0}, Case{1, -6, 3}, Case{1, INT32_MAX, 8}}) {
            CAPTURE(c.mode);
            CAPTURE(c.line);
            VN_SCROLLTO(T("Lines"), 10, c.mode, c.line);
            CHECK(SendMessageA(list, LB_GETTOPINDEX, 0, 0) == c.top);
        }

        // Edit and rich-edit controls of 20 lines showing a few.
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += "line\r\n";
        text += "last";
        // Loading this library registers the "RichEdit" class, so it has to come before the window
        // of that class is created.
        LoadLibraryA("riched32.dll");
        const HWND edit = make_child(form, "EDIT", 20, 200, 10, 150, 40, ES_MULTILINE | ES_AUTOVSCROLL, text.c_str());
        const HWND rich =
            make_child(form, "RichEdit", 30, 200, 100, 150, 40, ES_MULTILINE | ES_AUTOVSCROLL, text.c_str());
        CHECK(rich != nullptr);
        for (const auto &[id, window] : {std::pair{20, edit}, std::pair{30, rich}}) {
            CAPTURE(id);
            // Twenty line breaks make 21 lines, so the last index is 20 and mode 1 counts from
            // there: -6 gives 14 and -10 gives 10.
            CHECK(SendMessageA(window, EM_GETLINECOUNT, 0, 0) == 21);
            for (const Case &c : {Case{0, 5, 5}, Case{1, -6, 14}, Case{0, -3, 0}, Case{1, -10, 10}}) {
                CAPTURE(c.mode);
                CAPTURE(c.line);
                VN_SCROLLTO(T("Lines"), id, c.mode, c.line);
                CHECK(SendMessageA(window, EM_GETFIRSTVISIBLELINE, 0, 0) == c.top);
            }
        }

        // The library's own rich edit is of the class its rich-edit module registered.
        VN_RICHTEXT2(50, 1, 10, 20, 3, T("ME"));
        const HWND own_rich = VN_HANDLE(T("Lines"), 50);
        // The rest of the test needs this window, so a null handle ends the test here instead of
        // failing each later check.
        REQUIRE(own_rich != nullptr);
        SetWindowTextA(own_rich, text.c_str());
        CHECK(SendMessageA(own_rich, EM_GETLINECOUNT, 0, 0) == 21);
        VN_SCROLLTO(T("Lines"), 50, 1, -4);
        // 20 - 4 = 16, the same rule as for the controls created directly above.
        CHECK(SendMessageA(own_rich, EM_GETFIRSTVISIBLELINE, 0, 0) == 16);

        // Other classes are left alone.
        const HWND button = make_child(form, "BUTTON", 40, 10, 100, 50, 20);
        VN_SCROLLTO(T("Lines"), 40, 0, 3);
        CHECK(IsWindow(button));
        VN_UNLOADFORM(T("Lines"));
    });
}
