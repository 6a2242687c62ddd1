// Character units and geometry: CHARCELL and its measurement, the conversions between character
// units, pixels, twips and inches, packed positions, system-metric sums, rectangles by kind, and
// moving, sizing, snapping, fitting and scrolling of forms and controls.
#include "core/geometry.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "controls/creation.h"
#include "controls/designer.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/redraw.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/work_area.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kLargestCellSide = 64;
constexpr int32_t kTwipsPerInch = 1440;
constexpr int32_t kSmallestTargetSide = 32; // minimum tracking size while sizing to a target

CharCell g_cell;
bool g_row_column = false;

// While VN_MAXBYCLIENT / VN_MAXBYSCREEN move a form: the target's top-left, which the form's
// WM_GETMINMAXINFO reports as the maximized position.
struct SizingToTarget {
    bool active = false;
    POINT position{};
} g_sizing;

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

// VN_GETPOS modes.
enum PositionMode : int32_t {
    kScreenPixels = 1,
    kBelowCaptionAndMenu = 2,
    kBelowCaption = 3,
    kInParent = 4,
    kInOwnerForm = 5,
};

// VN_GETSIZE modes.
enum SizeMode : int32_t { kWindowPixels = 1, kClientPixels = 2, kWindowUnits = 3 };

// VN_SCROLLTO: the mode that counts the line from the last one.
constexpr int32_t kFromLastLine = 1;

// The designer's size mode (VN_SETSIZEMODE) is not built yet: it stays off until the designer
// provides it, so VN_GETSIZEC never reports a drop-down combo box's dropped rectangle.
bool designer_size_mode() noexcept { return false; }

// The rich-edit class in use, upper case. The control subsystem will choose it when it loads a
// rich-edit module; until then it is the older module's class.
std::string rich_edit_class() { return "RICHEDIT"; }

template <class T> void put(T *target, T value) noexcept
{
    if (target)
        *target = value;
}

// A rectangle from x, y, width and height whose far sides saturate instead of overflowing.
RECT rectangle(int32_t x, int32_t y, int32_t width, int32_t height) noexcept
{
    return {x, y, saturate(static_cast<double>(x) + width), saturate(static_cast<double>(y) + height)};
}

// VN_AREAFITP: 0 apart (or either empty), 1 the second wholly inside the first, 2 in part.
int32_t area_fit(const RECT &first, const RECT &second) noexcept
{
    RECT common{};
    if (!IntersectRect(&common, &first, &second))
        return 0;
    return EqualRect(&common, &second) ? 1 : 2;
}

int32_t moved(int32_t value, double by) noexcept { return saturate(static_cast<double>(value) + by); }

// Maps a rectangle between client coordinates (0 = the screen).
RECT map_rectangle(HWND from, HWND to, const RECT &area) noexcept
{
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    MapWindowPoints(from, to, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

RECT window_rectangle(HWND window) noexcept
{
    RECT area{};
    GetWindowRect(window, &area);
    return area;
}

// The parent of a child window; 0 for a top-level window, whose GetParent is its owner.
HWND child_parent(HWND window) noexcept { return ISCHILDWINDOW(window) ? GetParent(window) : nullptr; }

// ---- Character cell ----

bool define_cell(int32_t width, int32_t height) noexcept
{
    const CharCell cell{static_cast<float>(std::clamp(width, 1, kLargestCellSide)),
                        static_cast<float>(std::clamp(height, 1, kLargestCellSide))};
    if (cell.width == g_cell.width && cell.height == g_cell.height)
        return false;
    g_cell = cell;
    return true;
}

// ---- Rectangles by kind (VN_GETAREAPIXELS) ----

using AreaRoutine = bool (*)(HWND window, int32_t item, int32_t sub_item, RECT &area);

bool list_view(HWND window) { return WINDOWCLASSNAME(window) == "SYSLISTVIEW32"; }

constexpr struct AreaKind {
    std::string_view name;
    AreaRoutine routine;
} kAreaKinds[] = {
    {"WS",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = window_rectangle(window);
         return true;
     }},
    {"W",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = map_rectangle(nullptr, window, window_rectangle(window));
         return true;
     }},
    {"WP",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = map_rectangle(nullptr, child_parent(window), window_rectangle(window));
         return true;
     }},
    {"WF",
     [](HWND window, int32_t, int32_t, RECT &area) {
         area = map_rectangle(nullptr, FINDFORMANCESTOR(window), window_rectangle(window));
         return true;
     }},
    {"CS",
     [](HWND window, int32_t, int32_t, RECT &area) {
         GetClientRect(window, &area);
         area = map_rectangle(window, nullptr, area);
         return true;
     }},
    {"C", [](HWND window, int32_t, int32_t, RECT &area) { return GetClientRect(window, &area) != 0; }},
    {"LVI",
     [](HWND window, int32_t item, int32_t, RECT &area) {
         area = {LVIR_BOUNDS, 0, 0, 0};
         return list_view(window) &&
                SendMessageA(window, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&area)) != 0;
     }},
    {"LVSI",
     [](HWND window, int32_t item, int32_t sub_item, RECT &area) {
         area = {LVIR_BOUNDS, sub_item, 0, 0};
         return list_view(window) && SendMessageA(window, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item),
                                                  reinterpret_cast<LPARAM>(&area)) != 0;
     }},
};

// The rectangle of a kind; false when the window is not a window (nothing is to be written).
// Unknown kinds and failed queries give an empty rectangle.
bool area_by_kind(HWND window, std::string_view kind, int32_t item, int32_t sub_item, RECT &area)
{
    area = {};
    const std::string wanted = upper(kind);
    if (!window) {
        if (wanted == "DW")
            area = GETWORKAREA(nullptr, 0);
        return true;
    }
    if (!IsWindow(window))
        return false;
    for (const AreaKind &entry : kAreaKinds)
        if (entry.name == wanted) {
            if (!entry.routine(window, item, sub_item, area))
                area = {};
            break;
        }
    return true;
}

// ---- Sizing a form to a target (VN_MAXBYCLIENT, VN_MAXBYSCREEN) ----

// Marks the sizing in progress for one scope; a nested one restores the outer mark.
class SizingScope {
public:
    explicit SizingScope(POINT position) noexcept : saved_(std::exchange(g_sizing, {true, position})) {}
    ~SizingScope() { g_sizing = saved_; }
    SizingScope(const SizingScope &) = delete;
    SizingScope &operator=(const SizingScope &) = delete;

private:
    SizingToTarget saved_;
};

void size_to_target(std::string_view name, int32_t margin, bool redraw, bool by_client)
{
    const HWND window = CONTROLHANDLE(name, 0, true);
    if (!window || !IsWindow(window) || ISCHILDWINDOW(window))
        return;
    FormRecord *form = form_of_window(window);
    if (!form)
        return;
    RECT target = GETWORKAREA(window, 0);
    if (by_client) {
        // The frame on each side, so that the client area is what fills the work area.
        const RECT outer = window_rectangle(window);
        RECT inner{};
        GetClientRect(window, &inner);
        inner = map_rectangle(window, nullptr, inner);
        target = {moved(target.left, -(inner.left - outer.left)), moved(target.top, -(inner.top - outer.top)),
                  moved(target.right, outer.right - inner.right), moved(target.bottom, outer.bottom - inner.bottom)};
    }
    target = {moved(target.left, margin), moved(target.top, margin), moved(target.right, -static_cast<double>(margin)),
              moved(target.bottom, -static_cast<double>(margin))};
    const int32_t width = moved(target.right, -static_cast<double>(target.left));
    const int32_t height = moved(target.bottom, -static_cast<double>(target.top));

    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) & ~static_cast<LONG>(WS_MAXIMIZE));
    const std::array<int32_t, 4> saved = {form->min_track_width, form->min_track_height, form->max_track_width,
                                          form->max_track_height};
    form->min_track_width = form->min_track_height = kSmallestTargetSide;
    form->max_track_width = width;
    form->max_track_height = height;
    {
        const SizingScope sizing({target.left, target.top});
        MoveWindow(window, target.left, target.top, width, height, redraw);
    }
    // The form's events may have closed it meanwhile.
    if (FormRecord *again = form_of_window(window)) {
        again->min_track_width = saved[0];
        again->min_track_height = saved[1];
        again->max_track_width = saved[2];
        again->max_track_height = saved[3];
    }
}

// ---- Scrolling to a line (VN_SCROLLTO) ----

enum class Scrolling { None, ListLines, EditLines };

Scrolling scrolling_of(HWND window)
{
    static constexpr std::string_view kListClasses[] = {"LISTBOX", "VORNA_PLIST32", "VORNA_FLIST32"};
    const std::string name = WINDOWCLASSNAME(window);
    if (std::find(std::begin(kListClasses), std::end(kListClasses), name) != std::end(kListClasses))
        return Scrolling::ListLines;
    if (name == "EDIT" || name == masked_edit_class() || name == rich_edit_class())
        return Scrolling::EditLines;
    return Scrolling::None;
}

// The wanted top line within 0..last (last >= 0).
int32_t top_line(int32_t mode, int32_t line, int32_t last) noexcept
{
    const long long target = static_cast<long long>(line) + (mode == kFromLastLine ? last : 0);
    return static_cast<int32_t>(std::clamp<long long>(target, 0, last));
}

} // namespace

void geometry_start() noexcept
{
    g_cell = {};
    g_row_column = false;
    g_sizing = {};
}

void measure_char_cell() noexcept
{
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
    const int32_t groups = static_cast<int32_t>(kMethods.size() * kSamples.size());
    if (mode < 0 || mode >= groups || slot < 0 || slot > font_table_top())
        return false;
    const size_t sample = static_cast<size_t>(mode) % kSamples.size();
    float measured_width = 0, measured_height = 0; // an empty slot leaves both 0
    measure_text(slot, kSamples[sample], measured_width, measured_height,
                 kMethods[static_cast<size_t>(mode) / kSamples.size()]);
    const double letter = sample < 2 ? measured_width / kSampleLetters : (measured_width / kSamplePairs + 1) / 2;
    width = round_even(letter);
    height = round_even(measured_height);
    return width > 0 && height > 0;
}

// The product is taken in single precision, the interface's own type, so that a value such as
// 0.7 with a cell of 10 gives 7 pixels, as the application wrote it.
int32_t x_pixels(float value) noexcept { return floor_int(static_cast<double>(value * g_cell.width)); }
int32_t y_pixels(float value) noexcept { return floor_int(static_cast<double>(value * g_cell.height)); }
int32_t x_pixels_rounded(float value) noexcept { return round_even(static_cast<double>(value * g_cell.width)); }
int32_t y_pixels_rounded(float value) noexcept { return round_even(static_cast<double>(value * g_cell.height)); }
float x_units(int32_t pixels) noexcept { return static_cast<float>(pixels) / g_cell.width; }
float y_units(int32_t pixels) noexcept { return static_cast<float>(pixels) / g_cell.height; }

int32_t pack_position(int32_t x, int32_t y) noexcept
{
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

POINT unpack_position(int32_t packed) noexcept
{
    const auto bits = static_cast<uint32_t>(packed);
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
    if (const HWND parent = GetParent(child))
        ScreenToClient(parent, &at);
    return pack_position(at.x, at.y);
}

bool ISDROPDOWNCOMBO(HWND window) noexcept { return (GetWindowLongA(window, GWL_STYLE) & 3) != CBS_SIMPLE; }

namespace {
bool window_slot_exists(HWND window, int32_t n) noexcept
{
    if (n < 1 || !window || !IsWindow(window))
        return false;
    return n <= static_cast<int32_t>(GetClassLongA(window, GCL_CBWNDEXTRA) / 4);
}
} // namespace

int32_t GETWINDOWSLOT(HWND window, int32_t n) noexcept
{
    return window_slot_exists(window, n) ? GetWindowLongA(window, 4 * (n - 1)) : 0;
}

void SETWINDOWSLOT(HWND window, int32_t n, int32_t value) noexcept
{
    if (window_slot_exists(window, n))
        SetWindowLongA(window, 4 * (n - 1), value);
}

bool fixed_maximize_position(POINT &position) noexcept
{
    if (!g_sizing.active)
        return false;
    position = g_sizing.position;
    return true;
}

SIZE window_border(HWND window) noexcept
{
    RECT outer{}, inner{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    return {(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
}

} // namespace vn

using namespace vn;

// ---- Character cell ----

VN_EXPORT(void) VN_GETCHARSIZE(int32_t slot, int32_t *width, int32_t *height, int32_t mode)
{
    guarded([&] {
        int32_t w = 0, h = 0;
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
        if (char_size(slot, mode, width, height))
            g_cell = {static_cast<float>(width), static_cast<float>(height)};
    });
}

VN_EXPORT(void) VN_DEFCHARSIZE(int32_t width, int32_t height) { define_cell(width, height); }

VN_EXPORT(void) VN_DEFCHARSIZEA(int32_t width, int32_t height)
{
    guarded([&] {
        // The font table exists only during a run.
        if (define_cell(width, height) && running())
            INITPREDEFINEDFONTS(true);
    });
}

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
    return static_cast<float>(unpack_position(packed).x + (flag ? 1 : 0)) / g_cell.width;
}

VN_EXPORT(float) VN_CHARY(int32_t packed, int32_t flag)
{
    return static_cast<float>(unpack_position(packed).y + (flag ? 1 : 0)) / g_cell.height;
}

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
    if (to_window)
        ScreenToClient(to_window, &at);
    return pack_position(at.x, at.y);
}

// ---- Rectangles ----

VN_EXPORT(int32_t)
VN_AREAFITP(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2)
{
    return area_fit(rectangle(x1, y1, w1, h1), rectangle(x2, y2, w2, h2));
}

VN_EXPORT(int32_t) VN_AREAFIT(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2)
{
    return area_fit(rectangle(x_pixels(x1), y_pixels(y1), x_pixels(w1), y_pixels(h1)),
                    rectangle(x_pixels(x2), y_pixels(y2), x_pixels(w2), y_pixels(h2)));
}

VN_EXPORT(int32_t) VN_WO(VNTEXT names)
{
    TextArg text(names);
    return guarded(0, [&] {
        long long sum = 0;
        for (std::string_view piece : split(text.view(), item_delimiter())) {
            const std::string name = upper(piece);
            const bool screen = name.starts_with('#');
            const auto *first = screen ? std::begin(kScreenMetrics) : std::begin(kMetrics);
            const auto *last = screen ? std::end(kScreenMetrics) : std::end(kMetrics);
            const auto *found = std::find_if(first, last, [&](const MetricName &entry) { return entry.name == name; });
            if (found != last)
                sum += GetSystemMetrics(found->metric);
        }
        return saturate(static_cast<double>(sum));
    });
}

VN_EXPORT(void)
VN_GETAREAPIXELS(HWND window, int32_t *x, int32_t *y, int32_t *width, int32_t *height, VNTEXT kind, int32_t item,
                 int32_t sub_item)
{
    TextArg name(kind);
    guarded([&] {
        RECT area{};
        if (!area_by_kind(window, name.view(), item, sub_item, area))
            return;
        put(x, static_cast<int32_t>(area.left));
        put(y, static_cast<int32_t>(area.top));
        put(width, static_cast<int32_t>(area.right - area.left));
        put(height, static_cast<int32_t>(area.bottom - area.top));
    });
}

VN_EXPORT(void)
VN_GETAREA(VNTEXT form, int32_t id, float *x, float *y, float *width, float *height, VNTEXT kind, int32_t item,
           int32_t sub_item)
{
    TextArg form_name(form), kind_name(kind);
    guarded([&] {
        put(x, 0.0f);
        put(y, 0.0f);
        put(width, 0.0f);
        put(height, 0.0f);
        // The work area belongs to no control, whatever form and ID are given; every other kind needs a window.
        const bool work_area = upper(kind_name.view()) == "DW";
        const HWND window = work_area ? nullptr : CONTROLHANDLE(form_name.view(), id, true);
        if (!window && !work_area)
            return;
        RECT area{};
        if (!area_by_kind(window, kind_name.view(), item, sub_item, area))
            return;
        put(x, x_units(area.left));
        put(y, y_units(area.top));
        put(width, x_units(area.right - area.left));
        put(height, y_units(area.bottom - area.top));
    });
}

// ---- Moving and sizing ----

VN_EXPORT(void) VN_RESIZEC(VNTEXT form, int32_t id, float x, float y, float width, float height)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        if (!window || !IsWindow(window))
            return;
        if (g_row_column)
            std::swap(x, y);
        const RECT now = window_rectangle(window);
        const int32_t pixel_width = width < 0 ? now.right - now.left : x_pixels(width);
        const int32_t pixel_height = height < 0 ? now.bottom - now.top : y_pixels(height);
        MoveWindow(window, x_pixels(x), y_pixels(y), pixel_width, pixel_height, TRUE);
    });
}

VN_EXPORT(void) VN_MOVEFORM(VNTEXT form, float x, float y)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window)
            return;
        if (g_row_column)
            std::swap(x, y);
        const RECT now = window_rectangle(window);
        MoveWindow(window, x_pixels(x), y_pixels(y), now.right - now.left, now.bottom - now.top, TRUE);
    });
}

VN_EXPORT(void) VN_GETSIZEC(VNTEXT form, int32_t id, float *x, float *y, float *width, float *height)
{
    TextArg name(form);
    guarded([&] {
        put(x, 0.0f);
        put(y, 0.0f);
        put(width, 0.0f);
        put(height, 0.0f);
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || id == 0)
            return;
        const HWND control = FINDCONTROL(window, id);
        if (!control)
            return;
        RECT area = window_rectangle(control);
        if (designer_size_mode() && WINDOWCLASSNAME(control) == "COMBOBOX" && ISDROPDOWNCOMBO(control))
            SendMessageA(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&area));
        area = map_rectangle(nullptr, window, area);
        float left = x_units(area.left), top = y_units(area.top);
        if (g_row_column)
            std::swap(left, top);
        put(x, left);
        put(y, top);
        put(width, x_units(area.right - area.left));
        put(height, y_units(area.bottom - area.top));
    });
}

VN_EXPORT(void) VN_GETSIZE(VNTEXT form, float *width, float *height, int32_t mode)
{
    TextArg name(form);
    guarded([&] {
        put(width, 0.0f);
        put(height, 0.0f);
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window)
            return;
        RECT area{};
        if (mode == kWindowPixels || mode == kWindowUnits)
            area = window_rectangle(window);
        else
            GetClientRect(window, &area);
        const int32_t w = area.right - area.left, h = area.bottom - area.top;
        const bool pixels = mode == kWindowPixels || mode == kClientPixels;
        put(width, pixels ? static_cast<float>(w) : x_units(w));
        put(height, pixels ? static_cast<float>(h) : y_units(h));
    });
}

VN_EXPORT(void) VN_GETPOS(VNTEXT form, float *x, float *y, int32_t mode)
{
    TextArg name(form);
    guarded([&] {
        float left = 0, top = 0;
        if (const HWND window = FORMHANDLEBYNAME(name.view())) {
            const RECT area = window_rectangle(window);
            POINT corner{area.left, area.top};
            switch (mode) {
            case kScreenPixels:
                left = static_cast<float>(corner.x);
                top = static_cast<float>(corner.y);
                break;
            case kBelowCaptionAndMenu:
            case kBelowCaption: {
                const int menu = mode == kBelowCaptionAndMenu ? GetSystemMetrics(SM_CYMENU) : 0;
                left = x_units(moved(corner.x, GetSystemMetrics(SM_CXFRAME)));
                top = y_units(moved(corner.y, static_cast<double>(GetSystemMetrics(SM_CYCAPTION)) + menu));
                break;
            }
            case kInParent:
            case kInOwnerForm: {
                const HWND parent = child_parent(window);
                MapWindowPoints(nullptr, mode == kInParent ? parent : FINDFORMANCESTOR(parent), &corner, 1);
                left = x_units(corner.x);
                top = y_units(corner.y);
                break;
            }
            default:
                left = x_units(corner.x);
                top = y_units(corner.y);
                break;
            }
        }
        if (g_row_column)
            std::swap(left, top);
        put(x, left);
        put(y, top);
    });
}

VN_EXPORT(void) VN_SNAPCONTROL(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        const HWND control = window ? FINDCONTROL(window, id) : nullptr;
        if (!control)
            return;
        const RECT area = window_rectangle(control);
        POINT corner{area.left, area.top};
        MapWindowPoints(nullptr, window, &corner, 1);
        const DesignerGrid grid = designer_grid();
        const int32_t step_x = std::max<int32_t>(grid.width, 1), step_y = std::max<int32_t>(grid.height, 1);
        corner = {step_x * (corner.x / step_x), step_y * (corner.y / step_y)};
        // The grid lies on the form; a control inside a container is moved in the container's coordinates.
        MapWindowPoints(window, GetParent(control), &corner, 1);
        MoveWindow(control, corner.x, corner.y, area.right - area.left, area.bottom - area.top, TRUE);
    });
}

VN_EXPORT(void) VN_MAXBYCLIENT(VNTEXT form, int32_t margin, int32_t redraw)
{
    TextArg name(form);
    guarded([&] { size_to_target(name.view(), margin, redraw != 0, true); });
}

VN_EXPORT(void) VN_MAXBYSCREEN(VNTEXT form, int32_t margin, int32_t redraw)
{
    TextArg name(form);
    guarded([&] { size_to_target(name.view(), margin, redraw != 0, false); });
}

VN_EXPORT(void) VN_FITFORMINSCREEN(VNTEXT form, int32_t redraw)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || ISCHILDWINDOW(window))
            return;
        const RECT work = GETWORKAREA(window, 0);
        const RECT area = window_rectangle(window);
        const int32_t width = area.right - area.left, height = area.bottom - area.top;
        int32_t x = std::max<int32_t>(area.left, work.left), y = std::max<int32_t>(area.top, work.top);
        // Too wide or too tall: the right or bottom edge wins.
        if (moved(x, width) > work.right)
            x = moved(work.right, -static_cast<double>(width));
        if (moved(y, height) > work.bottom)
            y = moved(work.bottom, -static_cast<double>(height));
        if (x != area.left || y != area.top)
            MoveWindow(window, x, y, width, height, redraw != 0);
    });
}

// ---- Scrolling ----

VN_EXPORT(void) VN_SCROLLFORM(VNTEXT form, float dx, float dy, VNTEXT letters)
{
    TextArg name(form), options(letters);
    guarded([&] {
        const HWND window = CONTROLHANDLE(name.view(), 0, true);
        if (!window || !IsWindow(window))
            return;
        // The redraw routines look the form up by name; "{ME}" is the form whose event runs now.
        const std::string form_name = upper_trim(name.view()) == "{ME}" ? FORMNAMEBYHANDLE(mestack_top()) : name.str();
        const bool background = upper(options.view()).find("BG") != std::string::npos;
        if (!background)
            set_redraw_state(form_name, 0, false);
        ScrollWindow(window, x_pixels(dx), y_pixels(dy), nullptr, nullptr);
        if (!background) {
            set_redraw_state(form_name, 0, true);
            redraw_form(form_name);
        }
    });
}

VN_EXPORT(void) VN_SCROLLTO(VNTEXT form, int32_t id, int32_t mode, int32_t line)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        if (!window || !IsWindow(window))
            return;
        switch (scrolling_of(window)) {
        case Scrolling::ListLines: {
            const auto last = static_cast<int32_t>(SendMessageA(window, LB_GETCOUNT, 0, 0)) - 1;
            if (last >= 0)
                SendMessageA(window, LB_SETTOPINDEX, static_cast<WPARAM>(top_line(mode, line, last)), 0);
            break;
        }
        case Scrolling::EditLines: {
            const auto last = static_cast<int32_t>(SendMessageA(window, EM_GETLINECOUNT, 0, 0)) - 1;
            if (last < 0)
                break;
            const auto first = static_cast<int32_t>(SendMessageA(window, EM_GETFIRSTVISIBLELINE, 0, 0));
            SendMessageA(window, EM_LINESCROLL, 0, static_cast<LPARAM>(top_line(mode, line, last) - first));
            break;
        }
        case Scrolling::None: break;
        }
    });
}
