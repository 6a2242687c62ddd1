// Character units: CHARCELL and its measurement, the conversions between character units, pixels,
// twips and inches, the row/column order, packed positions, system-metric sums and the window-extra
// slots.
#include "core/geometry.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

// Applied in define_cell alone. Measured cells and set_char_cell do not pass through this bound.
constexpr int32_t kLargestCellSide = 64;
constexpr int32_t kTwipsPerInch = 1440;

// Every conversion here multiplies or divides by this cell, so neither side may be 0. define_cell
// keeps both within 1..64 and char_size reports success only above 0, but set_char_cell stores
// what it gets, so its caller must pass sides above 0.
CharCell g_cell;
bool g_row_column = false;
// Set only through FixedMaximizeScope, by VN_MAXBYCLIENT / VN_MAXBYSCREEN (window_geometry.cpp).
FixedMaximize g_fixed_maximize;

// Character measuring: four samples of 52 letters; samples 0 and 1 give the width of one letter,
// 2 and 3 (the width of a letter pair + 1) / 2.
constexpr std::array<std::string_view, 4> kSamples = {
    "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ",
};
constexpr double kSampleLetters = 52, kSamplePairs = 26;
// The measuring method (VN_GETTEXTSIZE mode) of each group of four character-size modes: the
// screen, the printer page, the drawing DC.
constexpr std::array<int32_t, 3> kMethods = {0, 2, 3};
constexpr int32_t kDefaultCellMode = -1, kGuiFontCellMode = -2;
constexpr int32_t kGuiFontSlot = 4;

// VN_WO: names of system metrics; names that begin with "#" are looked up in the second table.
struct MetricName {
    std::string_view name;
    int metric;
};
// VN_WO puts a name in upper case before the search, so entries here and in the next table must be
// upper case to be found.
constexpr MetricName kMetrics[] = {
    {"3X", SM_CXEDGE},   {"3Y", SM_CYEDGE},     {"BX", SM_CXBORDER},   {"BY", SM_CYBORDER},      {"ZX", SM_CXFRAME},
    {"ZY", SM_CYFRAME},  {"FX", SM_CXDLGFRAME}, {"FY", SM_CYDLGFRAME}, {"MB", SM_CMOUSEBUTTONS}, {"CX", SM_CXCURSOR},
    {"CY", SM_CYCURSOR}, {"IX", SM_CXICON},     {"IY", SM_CYICON},     {"FC", SM_CYCAPTION},     {"TC", SM_CYSMCAPTION},
    {"MN", SM_CYMENU},   {"SW", SM_CXVSCROLL},  {"SH", SM_CYHSCROLL},
};
constexpr MetricName kScreenMetrics[] = {
    {"#D", SM_CMONITORS},        {"#VX", SM_XVIRTUALSCREEN}, {"#VY", SM_YVIRTUALSCREEN}, {"#VW", SM_CXVIRTUALSCREEN},
    {"#VH", SM_CYVIRTUALSCREEN}, {"#PW", SM_CXSCREEN},       {"#PH", SM_CYSCREEN},       {"#F", SM_SAMEDISPLAYFORMAT},
    {"#MW", SM_CXMAXTRACK},      {"#MH", SM_CYMAXTRACK},
};

// VN_SCALETOCHARSIZE: units and the axis each one measures along.
enum class Unit { Pixels, Twips, Inches };
struct ScaleUnit {
    std::string_view name;
    Unit unit;
    bool vertical;
};
constexpr ScaleUnit kScaleUnits[] = {
    {"PX", Unit::Pixels, false}, {"PY", Unit::Pixels, true},  {"TX", Unit::Twips, false},
    {"TY", Unit::Twips, true},   {"IX", Unit::Inches, false}, {"IY", Unit::Inches, true},
};

// Returns true only when the cell really changed, which VN_DEFCHARSIZEA uses to rebuild the fonts
// no more than needed. From 8 x 16, a call with 100 and 0 stores 64 x 1 and returns true; the same
// call again returns false.
bool define_cell(int32_t width, int32_t height) noexcept
{
    const CharCell cell{static_cast<float>(std::clamp(width, 1, kLargestCellSide)),
                        static_cast<float>(std::clamp(height, 1, kLargestCellSide))};
    // Plain equality is enough because whole numbers from 1 to 64 are exact in a float.
    if (cell.width == g_cell.width && cell.height == g_cell.height)
        return false;
    g_cell = cell;
    return true;
}

} // namespace

void geometry_start() noexcept
{
    // Empty braces take the member defaults of CharCell, so this gives 8 x 16 and not a cell of
    // zeros.
    g_cell = {};
    g_row_column = false;
    g_fixed_maximize = {};
}

void measure_char_cell() noexcept
{
    // char_size may throw, and an exception leaving a noexcept function would end the process.
    try {
        int32_t width = 0, height = 0;
        if (char_size(0, 1, width, height))
            g_cell = {static_cast<float>(width), static_cast<float>(height)};
    } catch (...) {
        // The cell stays as it was.
    }
}

const CharCell &char_cell() noexcept { return g_cell; }
void set_char_cell(float width, float height) noexcept { g_cell = {width, height}; }
bool row_column_order() noexcept { return g_row_column; }

// The mode holds two choices: mode / 4 picks the measuring method and mode % 4 the sample. Mode 6
// takes method 2 and sample 2; a measured width of 390 is then 15 for each pair, and (15 + 1) / 2
// gives 8. In mode 1 a width of 416 over 52 letters also gives 8.
bool char_size(int32_t slot, int32_t mode, int32_t &width, int32_t &height)
{
    width = height = 0;
    if (mode == kDefaultCellMode) {
        slot = 0;
        mode = 1;
    } else if (mode == kGuiFontCellMode) {
        slot = kGuiFontSlot;
        mode = 1;
    }
    // Three methods by four samples, so modes 0 to 11 are valid.
    const int32_t groups = static_cast<int32_t>(kMethods.size() * kSamples.size());
    // This must come before the casts to size_t below, where a negative mode would become a huge
    // index.
    if (mode < 0 || mode >= groups || slot < 0 || slot > font_table_top())
        return false;
    const size_t sample = static_cast<size_t>(mode) % kSamples.size();
    float measured_width = 0, measured_height = 0; // an empty slot leaves both 0
    measure_text(slot, kSamples[sample], measured_width, measured_height,
                 kMethods[static_cast<size_t>(mode) / kSamples.size()]);
    const double letter = sample < 2 ? measured_width / kSampleLetters : (measured_width / kSamplePairs + 1) / 2;
    // For an empty slot, samples 2 and 3 still work out to (0 + 1) / 2 = 0.5. Rounding halves to
    // even turns that into 0, so the width does not look measured.
    width = round_even(letter);
    height = round_even(measured_height);
    return width > 0 && height > 0;
}

// The product is taken in single precision, the interface's own type, so that a value such as
// 0.7 with a cell of 10 gives 7 pixels, as the application wrote it.
int32_t x_pixels(float value) noexcept { return floor_int(static_cast<double>(value * g_cell.width)); }
int32_t y_pixels(float value) noexcept { return floor_int(static_cast<double>(value * g_cell.height)); }
// Differs from x_pixels when the fraction is large: 1.35 units with a cell of 8 are 10.8 pixels,
// which gives 11 here and 10 there.
int32_t x_pixels_rounded(float value) noexcept { return round_even(static_cast<double>(value * g_cell.width)); }
int32_t y_pixels_rounded(float value) noexcept { return round_even(static_cast<double>(value * g_cell.height)); }
// Keeps the fraction: 12 pixels with a cell of 8 are 1.5 units.
float x_units(int32_t pixels) noexcept { return static_cast<float>(pixels) / g_cell.width; }
float y_units(int32_t pixels) noexcept { return static_cast<float>(pixels) / g_cell.height; }

int32_t pack_position(int32_t x, int32_t y) noexcept
{
    // Without the mask, the sign bits of a negative x would overwrite y. For x = -1 and y = 2 the
    // result is 0x0002FFFF. Coordinates outside -32768..32767 wrap: 40000 is read back as -25536.
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

POINT unpack_position(int32_t packed) noexcept
{
    const auto bits = static_cast<uint32_t>(packed);
    // The casts to int16_t bring the sign back, so 0x0002FFFF gives x = -1 and y = 2. Negative
    // positions are normal on a monitor left of or above the primary one.
    return {static_cast<int16_t>(bits & 0xFFFF), static_cast<int16_t>(bits >> 16)};
}

int32_t screen_to_client_position(HWND window, int32_t packed) noexcept
{
    POINT at = unpack_position(packed);
    ScreenToClient(window, &at);
    return pack_position(at.x, at.y);
}

int32_t child_to_parent_position(HWND child, int32_t packed) noexcept
{
    POINT at = unpack_position(packed);
    ClientToScreen(child, &at);
    // With no parent the position stays in screen coordinates.
    if (const HWND parent = GetParent(child))
        ScreenToClient(parent, &at);
    return pack_position(at.x, at.y);
}

// The low two style bits hold the combo type. The window class is not checked, so the answer means
// something only for a combo box.
bool ISDROPDOWNCOMBO(HWND window) noexcept { return (GetWindowLongA(window, GWL_STYLE) & 3) != CBS_SIMPLE; }

namespace {
bool window_slot_exists(HWND window, int32_t n) noexcept
{
    // Slots below 1 must be refused because negative offsets address the window's own data: n = -3
    // would give offset -16, which is GWL_STYLE, and a write there would change the style.
    if (n < 1 || !window || !IsWindow(window))
        return false;
    // The class's extra bytes are divided into whole 4-byte slots, so 10 bytes give 2 slots and
    // slot 3 is refused.
    return n <= static_cast<int32_t>(GetClassLongA(window, GCL_CBWNDEXTRA) / 4);
}
} // namespace

// Slot n starts at byte 4 * (n - 1), so slot 3 is at byte 8. A result of 0 can be a stored 0 or a
// slot that does not exist.
int32_t GETWINDOWSLOT(HWND window, int32_t n) noexcept
{
    return window_slot_exists(window, n) ? GetWindowLongA(window, 4 * (n - 1)) : 0;
}

void SETWINDOWSLOT(HWND window, int32_t n, int32_t value) noexcept
{
    if (window_slot_exists(window, n))
        SetWindowLongA(window, 4 * (n - 1), value);
}

// Leaves position untouched when it returns false, so a caller can keep its own default there.
bool fixed_maximize_position(POINT &position) noexcept
{
    if (!g_fixed_maximize.active)
        return false;
    position = g_fixed_maximize.position;
    return true;
}

FixedMaximizeScope::FixedMaximizeScope(POINT position) noexcept
    : saved_(std::exchange(g_fixed_maximize, {true, position}))
{
}

// Puts back the state saved at construction, so nested scopes must end in reverse order, as local
// objects do.
FixedMaximizeScope::~FixedMaximizeScope() { g_fixed_maximize = saved_; }

SIZE window_border(HWND window) noexcept
{
    RECT outer{}, inner{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    // A client rectangle starts at 0, 0, so its right and bottom are already its size. An outer
    // size of 816 x 639 around a client area of 800 x 600 gives 16 x 39.
    return {(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
}

} // namespace vn

using namespace vn;

// ---- Character cell ----

VN_EXPORT(void) VN_GETCHARSIZE(int32_t slot, int32_t *width, int32_t *height, int32_t mode)
{
    guarded([&] {
        int32_t w = 0, h = 0;
        // Cleared before measuring, so the caller reads 0 and not old values if char_size throws.
        put(width, 0);
        put(height, 0);
        char_size(slot, mode, w, h);
        put(width, w);
        put(height, h);
    });
}

VN_EXPORT(void) VN_SETCHARSIZE(int32_t slot, int32_t mode)
{
    guarded([&] {
        int32_t width = 0, height = 0;
        // A failed measurement leaves the current cell in force.
        if (char_size(slot, mode, width, height))
            g_cell = {static_cast<float>(width), static_cast<float>(height)};
    });
}

// Changes the cell only; the predefined fonts stay as they are, unlike with VN_DEFCHARSIZEA.
VN_EXPORT(void) VN_DEFCHARSIZE(int32_t width, int32_t height) { define_cell(width, height); }

VN_EXPORT(void) VN_DEFCHARSIZEA(int32_t width, int32_t height)
{
    guarded([&] {
        // The font table exists only during a run.
        if (define_cell(width, height) && running())
            INITPREDEFINEDFONTS(true);
    });
}

// Only stores the order. The conversions and packed positions in this file do not swap their
// values by it.
VN_EXPORT(void) VN_SETROWCOL(int32_t flag) { g_row_column = flag != 0; }

// ---- Conversions ----

VN_EXPORT(void) VN_GETSCREENSIZE(int32_t *width, int32_t *height)
{
    put(width, static_cast<int32_t>(GetSystemMetrics(SM_CXSCREEN)));
    put(height, static_cast<int32_t>(GetSystemMetrics(SM_CYSCREEN)));
}

VN_EXPORT(int32_t) VN_X(float value) { return x_pixels(value); }
VN_EXPORT(int32_t) VN_Y(float value) { return y_pixels(value); }
VN_EXPORT(float) VN_CX(int32_t pixels) { return x_units(pixels); }
VN_EXPORT(float) VN_CY(int32_t pixels) { return y_units(pixels); }

// Goes from the unit to pixels and from pixels to cells. With TX at 96 dots per inch and a cell 8
// wide, 720 twips are 0.5 inch, 48 pixels and 6 units. An unknown unit gives 0.
VN_EXPORT(float) VN_SCALETOCHARSIZE(float value, VNTEXT unit)
{
    TextArg name(unit);
    return guarded(0.0f, [&] {
        const std::string wanted = upper(name.view());
        const auto *found = std::find_if(std::begin(kScaleUnits), std::end(kScaleUnits),
                                         [&](const ScaleUnit &entry) { return entry.name == wanted; });
        if (found == std::end(kScaleUnits))
            return 0.0f;
        const double cell = found->vertical ? g_cell.height : g_cell.width;
        double dots_per_inch = 0;
        // Pixels need no resolution, so the screen DC is taken for twips and inches alone.
        if (found->unit != Unit::Pixels) {
            const WindowDc screen;
            dots_per_inch = GetDeviceCaps(screen.get(), found->vertical ? LOGPIXELSY : LOGPIXELSX);
        }
        double pixels = value;
        if (found->unit == Unit::Twips)
            pixels = value / static_cast<double>(kTwipsPerInch) * dots_per_inch;
        else if (found->unit == Unit::Inches)
            pixels = value * dots_per_inch;
        return static_cast<float>(pixels / cell);
    });
}

// ---- Packed positions ----

VN_EXPORT(float) VN_CHARX(int32_t packed, int32_t flag)
{
    // The flag adds one pixel before the division: with a cell of 8, pixel 79 gives 9.875 without
    // it and 10 with it.
    return static_cast<float>(unpack_position(packed).x + (flag ? 1 : 0)) / g_cell.width;
}

VN_EXPORT(float) VN_CHARY(int32_t packed, int32_t flag)
{
    return static_cast<float>(unpack_position(packed).y + (flag ? 1 : 0)) / g_cell.height;
}

// These two read their words as unsigned, unlike unpack_position: a low word of 0xFFFF gives 65535
// and not -1.
VN_EXPORT(int32_t) VN_ROW(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFF); }
VN_EXPORT(int32_t) VN_COL(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) >> 16); }

VN_EXPORT(void) VN_GETMOUSEXY(int32_t packed, int32_t *x, int32_t *y)
{
    const POINT at = unpack_position(packed);
    put(x, static_cast<int32_t>(at.x));
    put(y, static_cast<int32_t>(at.y));
}

VN_EXPORT(int32_t) VN_SETMOUSEXY(int32_t x, int32_t y) { return pack_position(x, y); }

VN_EXPORT(int32_t) VN_CONVERTMOUSEPOS(HWND to_window, HWND from_window, int32_t packed)
{
    POINT at = unpack_position(packed);
    // A window of 0 stands for the screen.
    if (from_window)
        ClientToScreen(from_window, &at);
    // The point is in screen coordinates here, whichever window it came from. With both windows 0
    // the packed value comes back unchanged.
    if (to_window)
        ScreenToClient(to_window, &at);
    return pack_position(at.x, at.y);
}

// Adds up the metrics of all names in the list. A repeated name counts each time, and an unknown
// one adds nothing.
VN_EXPORT(int32_t) VN_WO(VNTEXT names)
{
    TextArg text(names);
    return guarded(0, [&] {
        long long sum = 0;
        for (std::string_view piece : split(text.view(), item_delimiter())) {
            const std::string name = upper(piece);
            // The "#" only picks the table and stays part of the name, since the entries there
            // include it.
            const bool screen = name.starts_with('#');
            const auto *first = screen ? std::begin(kScreenMetrics) : std::begin(kMetrics);
            const auto *last = screen ? std::end(kScreenMetrics) : std::end(kMetrics);
            const auto *found = std::find_if(first, last, [&](const MetricName &entry) { return entry.name == name; });
            if (found != last)
                sum += GetSystemMetrics(found->metric);
        }
        // The sum is kept in 64 bits so that a long list cannot overflow while adding; it is
        // brought down to 32 bits only here.
        return saturate(static_cast<double>(sum));
    });
}
