// COLORTABLE with the fixed palette and the tones, the current colours, the colour backup and the
// state stack, the pattern library, and the colour exports. Colouring one form or control is
// window_colors.cpp.
#include "resources/color_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kNullBrushNumber = -58;
constexpr int32_t kFirstTone = -57, kLastTone = -2;
constexpr int32_t kDefaultColor = -1;
constexpr int32_t kHighestFixed = 15; // 0..15 stay until clean-up
constexpr int32_t kReservedNumbers = 25;
constexpr int32_t kSystemColorCount = 25; // GetSysColor indexes 0..24
constexpr int32_t kHighestHatch = 7;
constexpr size_t kStateDepth = 100;
constexpr size_t kLibraryNameLength = 264;
constexpr const char *kDefaultPatternLibrary = "VNPATLIB.DLL";

constexpr std::array<COLORREF, 32> kPalette = {
    RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(196, 0, 0),
    RGB(128, 0, 128),   RGB(128, 64, 0),    RGB(196, 196, 196), RGB(128, 128, 128), RGB(0, 0, 255),
    RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),
    RGB(255, 255, 255), RGB(164, 164, 164), RGB(128, 160, 255), RGB(160, 255, 160), RGB(160, 255, 255),
    RGB(255, 160, 160), RGB(255, 160, 255), RGB(255, 255, 160), RGB(212, 212, 212), RGB(180, 180, 180),
    RGB(188, 220, 255), RGB(220, 255, 220), RGB(220, 255, 255), RGB(255, 220, 220), RGB(255, 220, 255),
    RGB(255, 255, 220), RGB(228, 228, 228),
};

// A tone channel is the shade's dark value d or light value x plus an offset, by group.
struct ToneChannel {
    bool light;
    int offset;
};
constexpr std::array<std::array<ToneChannel, 3>, 7> kToneGroups = {{
    {{{false, 0}, {false, 0}, {false, 0}}},
    {{{false, 0}, {false, -20}, {true, -20}}},
    {{{false, 0}, {false, -60}, {true, -30}}},
    {{{false, 0}, {true, -30}, {true, -30}}},
    {{{true, 0}, {false, 0}, {false, -20}}},
    {{{true, 0}, {false, 0}, {true, 20}}},
    {{{true, 0}, {true, 20}, {false, 0}}},
}};

struct ColorEntry {
    HBRUSH brush = nullptr; // null: the number is undefined
    COLORREF rgb = 0;
};

struct SavedState {
    int32_t foreground, background, font;
};

struct ColorState {
    std::vector<ColorEntry> entries; // number n at n + 58; empty outside a run
    int32_t limit = 0;
    int32_t foreground = kDefaultColor, background = kDefaultColor;
    bool rgb_mode = false;
    COLORREF rgb_foreground = 0, rgb_background = 0;
    bool reserved_range = false;
    bool dialog_running = false;
    int32_t dialog_foreground = kDefaultColor, dialog_background = kDefaultColor;
    bool backup_held = false;
    int32_t backup_first = 0;
    std::vector<ColorEntry> backup;
    std::vector<SavedState> stack;
    HMODULE patterns = nullptr;
    std::string pattern_options; // upper case
};

ColorState g_colors;

int32_t top() noexcept { return g_colors.entries.empty() ? kNullBrushNumber - 1 : g_colors.limit + kReservedNumbers; }

ColorEntry *entry(int32_t number) noexcept
{
    if (number < kNullBrushNumber || number > top())
        return nullptr;
    return &g_colors.entries[static_cast<size_t>(number - kNullBrushNumber)];
}

bool defined(int32_t number) noexcept
{
    const ColorEntry *found = entry(number);
    return found && found->brush;
}

// The exports act only inside a run and on its thread, where the table lives.
bool usable() noexcept { return on_gui_thread() && !g_colors.entries.empty(); }

// Stores a brush under an empty number; make() is called only then, so nothing is made in vain.
template <class Make> void define_if_empty(int32_t number, COLORREF rgb, Make make)
{
    ColorEntry *target = entry(number);
    if (!target || target->brush)
        return;
    if (const HBRUSH brush = make())
        *target = {brush, rgb};
}

COLORREF clamped_rgb(int32_t r, int32_t g, int32_t b) noexcept
{
    auto channel = [](int32_t value) { return static_cast<BYTE>(std::clamp(value, 0, 255)); };
    return RGB(channel(r), channel(g), channel(b));
}

COLORREF tone_rgb(int32_t number) noexcept
{
    const int32_t k = kLastTone - number;
    const int shade = k % 8 + 1;
    const auto &group = kToneGroups[static_cast<size_t>(k / 8)];
    const int dark = 275 - 20 * shade, light = 152 - 10 * shade;
    std::array<BYTE, 3> channels{};
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i] = static_cast<BYTE>((group[i].light ? light : dark) + group[i].offset);
    return RGB(channels[0], channels[1], channels[2]);
}

// The pattern library's bitmap for a tone as a brush, 0 when there is none.
HBRUSH pattern_brush(int32_t number)
{
    if (!g_colors.patterns)
        return nullptr;
    const std::string name = "VN_BRUSH" + std::to_string(-number - 1);
    UINT flags = LR_DEFAULTCOLOR;
    if (has_letter(g_colors.pattern_options, 'S'))
        flags |= LR_LOADMAP3DCOLORS;
    // The brush keeps its own copy of the pattern, so the bitmap goes at once.
    GdiObject<HBITMAP> bitmap(
        static_cast<HBITMAP>(LoadImageA(g_colors.patterns, name.c_str(), IMAGE_BITMAP, 0, 0, flags)));
    if (!bitmap)
        return nullptr;
    const LOGBRUSH pattern{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap.get())};
    return CreateBrushIndirect(&pattern);
}

// VN_GETBESTCOLORMATCH's hue class: which channels (bit 0 red, 1 green, 2 blue) share the maximum
// of the channels divided by 8; all three (a grey) is class 0.
constexpr std::array<int, 8> kHueOfChannels = {0, 1, 2, 4, 3, 6, 5, 0};
constexpr std::array<int, 7> kChannelsOfHue = {0, 1, 2, 4, 3, 6, 5};

std::array<int, 3> channels_of(COLORREF rgb) noexcept { return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)}; }

int hue_class(COLORREF rgb) noexcept
{
    std::array<int, 3> coarse = channels_of(rgb);
    for (int &channel : coarse)
        channel >>= 3;
    const int highest = std::max({coarse[0], coarse[1], coarse[2]});
    int at_maximum = 0;
    for (size_t i = 0; i < coarse.size(); ++i)
        if (coarse[i] == highest)
            at_maximum |= 1 << i;
    return kHueOfChannels[static_cast<size_t>(at_maximum)];
}

// Whether a candidate beats the best, given both distances to the target per channel: as close or
// closer in every channel, or else closer in the target's dominant channels and near (below 16) in
// the others.
bool closer(const std::array<int, 3> &best, const std::array<int, 3> &candidate, int target_hue) noexcept
{
    if (best[0] >= candidate[0] && best[1] >= candidate[1] && best[2] >= candidate[2])
        return true;
    if (target_hue == 0)
        return false;
    const int dominant = kChannelsOfHue[static_cast<size_t>(target_hue)];
    for (size_t i = 0; i < 3; ++i) {
        const bool ok = (dominant & (1 << i)) ? best[i] > candidate[i] : candidate[i] < 16;
        if (!ok)
            return false;
    }
    return true;
}

int32_t best_color_match(COLORREF rgb, int32_t first, int32_t last)
{
    if (g_colors.entries.empty())
        return -1;
    first = std::clamp(first, 0, top());
    last = std::clamp(last, 0, top());
    for (int32_t number = first; number <= last; ++number)
        if (defined(number) && entry(number)->rgb == rgb)
            return number;
    const std::array<int, 3> target = channels_of(rgb);
    const int target_hue = hue_class(rgb);
    auto distances = [&](int32_t number) {
        const std::array<int, 3> value = channels_of(entry(number)->rgb);
        return std::array<int, 3>{std::abs(value[0] - target[0]), std::abs(value[1] - target[1]),
                                  std::abs(value[2] - target[2])};
    };
    int32_t best = -1;
    for (int32_t number = first; number <= last; ++number) {
        if (!defined(number))
            continue;
        if (best == -1) {
            best = number;
            continue;
        }
        if (hue_class(entry(number)->rgb) == target_hue && closer(distances(best), distances(number), target_hue))
            best = number;
    }
    return best;
}

void delete_brushes(std::vector<ColorEntry> &entries) noexcept
{
    for (ColorEntry &saved : entries)
        if (saved.brush)
            DeleteObject(saved.brush);
    entries.clear();
}

void save_colors(int32_t a, int32_t b)
{
    if (g_colors.backup_held)
        return;
    if (b < a)
        std::swap(a, b);
    if (a <= kHighestFixed || b > top())
        return;
    const auto first = g_colors.entries.begin() + (a - kNullBrushNumber);
    const auto last = g_colors.entries.begin() + (b - kNullBrushNumber) + 1;
    g_colors.backup.assign(first, last);
    std::fill(first, last, ColorEntry{});
    g_colors.backup_first = a;
    g_colors.backup_held = true;
}

void restore_colors() noexcept
{
    if (!g_colors.backup_held)
        return;
    for (size_t i = 0; i < g_colors.backup.size(); ++i) {
        ColorEntry *target = entry(g_colors.backup_first + static_cast<int32_t>(i));
        if (!target)
            continue;
        if (target->brush)
            DeleteObject(target->brush);
        *target = std::exchange(g_colors.backup[i], ColorEntry{});
    }
    g_colors.backup.clear();
    g_colors.backup_held = false;
}

void load_pattern_library(std::string_view file, std::string_view options)
{
    if (g_colors.patterns)
        return;
    std::string name(file.substr(0, kLibraryNameLength));
    if (name.empty())
        name = kDefaultPatternLibrary;
    // Only the bitmaps are used, so the module is mapped as data: none of its code runs here.
    DWORD previous_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_mode);
    const HMODULE module = LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    SetThreadErrorMode(previous_mode, nullptr);
    if (!module)
        return;
    g_colors.patterns = module;
    g_colors.pattern_options = upper(options);
}

} // namespace

void color_table_start(int32_t colors_limit)
{
    g_colors = ColorState{};
    g_colors.limit = std::clamp(colors_limit, 0, 65535);
    g_colors.entries.assign(static_cast<size_t>(g_colors.limit + kReservedNumbers - kNullBrushNumber + 1),
                            ColorEntry{});
}

void color_table_end() noexcept
{
    FREECOLORRANGE(kFirstTone, top());
    // A backup that was never restored holds brushes the table no longer knows.
    delete_brushes(g_colors.backup);
    if (g_colors.patterns)
        FreeLibrary(g_colors.patterns);
    g_colors = ColorState{};
}

int32_t color_table_top() noexcept { return g_colors.entries.empty() ? -1 : top(); }

int32_t VALIDCOLORINDEX(int32_t number) noexcept { return number >= 0 && defined(number) ? number : kDefaultColor; }

int32_t VALIDBGCOLORINDEX(int32_t number) noexcept { return defined(number) ? number : kDefaultColor; }

HBRUSH COLORBRUSH(int32_t number) noexcept
{
    if (number == kDefaultColor)
        return GetSysColorBrush(COLOR_BTNFACE);
    const ColorEntry *found = entry(number);
    return found ? found->brush : nullptr;
}

COLORREF color_value(int32_t number, bool text_fallback) noexcept
{
    if (number >= 0 && defined(number))
        return entry(number)->rgb;
    return GetSysColor(text_fallback ? COLOR_BTNTEXT : COLOR_BTNFACE);
}

COLORREF color_rgb(int32_t number) noexcept { return defined(number) ? entry(number)->rgb : 0; }

void ENSURECOLORBRUSHES(int32_t foreground, int32_t background)
{
    for (const int32_t number : {foreground, background})
        if (number >= 0 && number < static_cast<int32_t>(kPalette.size()) && !defined(number))
            DEFINECOLOR(number, kPalette[static_cast<size_t>(number)]);
}

void ENSURETONEBRUSH(int32_t number)
{
    if (number == kNullBrushNumber) {
        define_if_empty(number, 0, [] { return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); });
        return;
    }
    if (number < kFirstTone || number > kLastTone)
        return;
    ColorEntry *target = entry(number);
    if (!target || target->brush)
        return;
    if (const HBRUSH pattern = pattern_brush(number)) {
        *target = {pattern, 0};
        return;
    }
    const COLORREF rgb = tone_rgb(number);
    define_if_empty(number, rgb, [rgb] { return CreateSolidBrush(rgb); });
}

void DEFINECOLOR(int32_t number, COLORREF rgb)
{
    const int32_t highest = g_colors.limit + (g_colors.reserved_range ? kReservedNumbers : 0);
    if (number < 0 || number > highest)
        return;
    define_if_empty(number, rgb, [rgb] { return CreateSolidBrush(rgb); });
}

void FREECOLORRANGE(int32_t first, int32_t last) noexcept
{
    // The null brush at -58 is a stock object and never deleted.
    first = std::max(first, kFirstTone);
    last = std::min(last, top());
    for (int32_t number = first; number <= last; ++number) {
        ColorEntry *target = entry(number);
        if (!target->brush)
            continue;
        DeleteObject(target->brush);
        target->brush = nullptr;
        if (number >= 0)
            target->rgb = 0;
    }
}

void REDRAWIFVISIBLE(HWND window) noexcept
{
    if (IsWindowVisible(window))
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

int32_t current_foreground() noexcept { return g_colors.foreground; }
int32_t current_background() noexcept { return g_colors.background; }

void set_current_colors(int32_t foreground, int32_t background)
{
    g_colors.rgb_mode = false;
    ENSURECOLORBRUSHES(foreground, background);
    g_colors.foreground = VALIDCOLORINDEX(foreground);
    if (background < kDefaultColor)
        ENSURETONEBRUSH(background);
    g_colors.background = VALIDBGCOLORINDEX(background);
    if (!g_colors.dialog_running) {
        g_colors.dialog_foreground = g_colors.foreground;
        g_colors.dialog_background = g_colors.background;
    }
}

bool rgb_mode() noexcept { return g_colors.rgb_mode; }
COLORREF rgb_foreground() noexcept { return g_colors.rgb_foreground; }
COLORREF rgb_background() noexcept { return g_colors.rgb_background; }
void set_rgb_colors(COLORREF foreground, COLORREF background) noexcept
{
    g_colors.rgb_mode = true;
    g_colors.rgb_foreground = foreground;
    g_colors.rgb_background = background;
}

bool set_reserved_range(bool on) noexcept { return std::exchange(g_colors.reserved_range, on); }

void set_common_dialog_running(bool running) noexcept { g_colors.dialog_running = running; }
int32_t dialog_foreground() noexcept { return g_colors.dialog_foreground; }
int32_t dialog_background() noexcept { return g_colors.dialog_background; }

HMODULE pattern_library() noexcept { return g_colors.patterns; }

} // namespace vn

using namespace vn;

VN_EXPORT(COLORREF) QBCOLOR(const int32_t *number)
{
    if (!number || *number < 0 || *number >= static_cast<int32_t>(kPalette.size()))
        return RGB(0, 0, 0);
    return kPalette[static_cast<size_t>(*number)];
}

VN_EXPORT(void) VN_DEFCOLOR(int32_t number, int32_t r, int32_t g, int32_t b)
{
    guarded([&] {
        if (usable())
            DEFINECOLOR(number, clamped_rgb(r, g, b));
    });
}

VN_EXPORT(void) VN_DEFCOLORL(int32_t number, COLORREF rgb)
{
    guarded([&] {
        if (usable())
            DEFINECOLOR(number, rgb);
    });
}

VN_EXPORT(void) VN_DEFHCOLOR(int32_t number, int32_t hatch, int32_t r, int32_t g, int32_t b)
{
    guarded([&] {
        if (!usable() || number < 0)
            return;
        const int style = std::clamp(hatch, static_cast<int32_t>(HS_HORIZONTAL), kHighestHatch);
        const COLORREF rgb = clamped_rgb(r, g, b);
        define_if_empty(number, rgb, [style, rgb] { return CreateHatchBrush(style, rgb); });
    });
}

VN_EXPORT(void) VN_DEFSYSTEMCOLOR(int32_t number, int32_t index)
{
    guarded([&] {
        if (usable() && index >= 0 && index < kSystemColorCount)
            DEFINECOLOR(number, GetSysColor(index));
    });
}

VN_EXPORT(void) VN_FILLWITHSYSTEMCOLORS(int32_t first)
{
    guarded([&] {
        if (!usable())
            return;
        for (int32_t k = 0; k < kSystemColorCount; ++k) {
            // Numbers past the int32 range would only be refused anyway.
            const int64_t number = int64_t{first} + k;
            if (number > INT32_MAX)
                break;
            DEFINECOLOR(static_cast<int32_t>(number), GetSysColor(k));
        }
    });
}

VN_EXPORT(void) VN_FREECOLOR(int32_t number)
{
    if (usable() && number > kHighestFixed)
        FREECOLORRANGE(number, number);
}

VN_EXPORT(void) VN_COLOR(int32_t foreground, int32_t background)
{
    guarded([&] {
        if (usable())
            set_current_colors(foreground, background);
    });
}

VN_EXPORT(void) VN_COLORRGB(COLORREF foreground, COLORREF background)
{
    if (usable())
        set_rgb_colors(foreground, background);
}

VN_EXPORT(int32_t) VN_FG(void) { return usable() ? g_colors.foreground : kDefaultColor; }
VN_EXPORT(int32_t) VN_BG(void) { return usable() ? g_colors.background : kDefaultColor; }
VN_EXPORT(int32_t) VN_FONT(void) { return usable() ? current_font() : -1; }

VN_EXPORT(COLORREF) VN_COLORVAL(int32_t number, int32_t flag)
{
    return color_value(usable() ? number : kDefaultColor, flag == 1);
}

VN_EXPORT(HBRUSH) VN_BRUSHHANDLE(int32_t number) { return usable() ? COLORBRUSH(number) : nullptr; }

VN_EXPORT(int32_t) VN_GETBESTCOLORMATCH(COLORREF rgb, int32_t first, int32_t last)
{
    return usable() ? best_color_match(rgb, first, last) : -1;
}

VN_EXPORT(void) VN_SAVECOLORS(int32_t a, int32_t b)
{
    guarded([&] {
        if (usable())
            save_colors(a, b);
    });
}

VN_EXPORT(void) VN_RESTORECOLORS(void)
{
    if (usable())
        restore_colors();
}

VN_EXPORT(void) VN_SAVESTATE(void)
{
    guarded([&] {
        if (!usable() || g_colors.stack.size() >= kStateDepth)
            return;
        g_colors.stack.reserve(kStateDepth);
        g_colors.stack.push_back({g_colors.foreground, g_colors.background, current_font()});
    });
}

VN_EXPORT(void) VN_RESTORESTATE(void)
{
    if (!usable() || g_colors.stack.empty())
        return;
    const SavedState saved = g_colors.stack.back();
    g_colors.stack.pop_back();
    g_colors.foreground = saved.foreground;
    g_colors.background = saved.background;
    set_current_font(saved.font);
}

VN_EXPORT(void) VN_LOADPATTERNLIB(VNTEXT file, VNTEXT options)
{
    TextArg name(file), letters(options);
    guarded([&] {
        if (usable())
            load_pattern_library(name.view(), letters.view());
    });
}
