// DRAWSTATE: the drawing settings, the polygon definition, the text format, the open canvas and the
// window DC scope, with the exports that set them.
#include "graphics/drawing_state.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kStartStretchMode = COLORONCOLOR;
constexpr int32_t kLargestCorner = 128, kDefaultCorner = 6;
constexpr int32_t kDefaultCornerCode = -1, kLastCornerCode = -2;
constexpr int32_t kStretchOption = 1, kRasterOption = 2;
constexpr int32_t kSmallestPolygonScale = 1, kLargestPolygonScale = 1000000;

struct DrawState {
    HWND canvas = nullptr;
    HDC canvas_dc = nullptr;
    int32_t stretch_mode = kStartStretchMode;
    int32_t raster_operation = 0;
    int32_t corner = 0, last_corner = 0;
    std::string polygon;
    TextFormat text;
    HWND window_dc_window = nullptr;
    HDC window_dc = nullptr;
    SIZE dpi{0, 0};
    bool halftone_unsupported = false; // Windows 95 and 98 stretch poorly with HALFTONE
};

DrawState g_draw;

bool old_platform() noexcept
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&version))
        return false;
#pragma GCC diagnostic pop
    return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS &&
           version.dwMajorVersion * 100 + version.dwMinorVersion % 100 < 490;
}

void release_window_dc() noexcept
{
    if (g_draw.window_dc)
        ReleaseDC(g_draw.window_dc_window, g_draw.window_dc);
    g_draw.window_dc = nullptr;
    g_draw.window_dc_window = nullptr;
}

// VN_STARTWINDOWDRAW's letters, upper-cased; none gives DCX_CACHE alone.
struct WindowDcLetter {
    char letter;
    DWORD flags;
};
constexpr WindowDcLetter kWindowDcLetters[] = {
    {'W', DCX_WINDOW}, {'P', DCX_PARENTCLIP}, {'C', DCX_CLIPCHILDREN}, {'K', DCX_CLIPSIBLINGS}};

DWORD window_dc_flags(std::string_view letters)
{
    const std::string upper_letters = upper(letters);
    DWORD flags = DCX_CACHE;
    for (const WindowDcLetter &entry : kWindowDcLetters)
        if (has_letter(upper_letters, entry.letter))
            flags |= entry.flags;
    return flags;
}

// The shortest text (of 6 to 9 significant digits) that read_number reads back as the same
// single-precision value. The C library writes the locale's decimal point, which becomes '.'.
void append_number(std::string &text, float value)
{
    std::string digits;
    for (int precision = 6; precision <= 9; ++precision) {
        char buffer[48];
        const int length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        digits.clear();
        for (int i = 0; i < length; ++i) {
            const char c = buffer[i];
            const bool plain = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e';
            if (plain)
                digits += c;
            else if (digits.empty() || digits.back() != '.')
                digits += '.';
        }
        if (static_cast<float>(read_number(digits)) == value)
            break;
    }
    text += digits;
}

} // namespace

void drawing_state_start()
{
    release_window_dc();
    g_draw = {};
    g_draw.halftone_unsupported = old_platform();
}

void drawing_state_end() noexcept
{
    release_window_dc();
    g_draw = {};
}

bool drawing_allowed() noexcept { return on_gui_thread(); }

HWND open_canvas() noexcept { return g_draw.canvas; }
HDC canvas_dc() noexcept { return g_draw.canvas_dc; }

void set_open_canvas(HWND canvas, HDC dc) noexcept
{
    g_draw.canvas = canvas;
    g_draw.canvas_dc = canvas ? dc : nullptr;
}

void set_canvas_dc(HDC dc) noexcept
{
    if (g_draw.canvas)
        g_draw.canvas_dc = dc;
}

HDC drawing_dc() noexcept { return g_draw.canvas_dc; }

int32_t stretch_mode() noexcept { return g_draw.stretch_mode; }
int32_t raster_operation() noexcept { return g_draw.raster_operation; }
DWORD copy_raster_operation() noexcept
{
    return g_draw.raster_operation ? static_cast<DWORD>(g_draw.raster_operation) : SRCCOPY;
}
int32_t corner_size() noexcept { return g_draw.corner; }
void set_corner_size(int32_t size) noexcept { g_draw.corner = size; }

std::string_view polygon_definition() noexcept { return g_draw.polygon; }

void set_polygon_definition(std::string_view definition)
{
    std::string stored(definition);
    std::replace(stored.begin(), stored.end(), '[', '(');
    std::replace(stored.begin(), stored.end(), ']', ')');
    g_draw.polygon = std::move(stored);
}

std::vector<PolygonPoint> polygon_points(std::string_view definition)
{
    std::vector<PolygonPoint> points;
    for (size_t start = 0, end; (end = definition.find(')', start)) != std::string_view::npos; start = end + 1) {
        std::string piece(definition.substr(start, end - start));
        std::erase(piece, '(');
        const size_t comma = piece.find(',');
        PolygonPoint point;
        point.x = static_cast<float>(read_number(std::string_view(piece).substr(0, comma)));
        point.one_number = comma == std::string::npos;
        point.y =
            point.one_number ? point.x : static_cast<float>(read_number(std::string_view(piece).substr(comma + 1)));
        points.push_back(point);
    }
    return points;
}

const TextFormat &text_format() noexcept { return g_draw.text; }
void set_text_format(const TextFormat &format) noexcept { g_draw.text = format; }

SIZE dpi_override() noexcept { return g_draw.dpi; }
void set_dpi_override(SIZE dpi) noexcept { g_draw.dpi = dpi; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEFCORNER(int32_t size)
{
    if (!drawing_allowed())
        return;
    int32_t corner = 0;
    if (size >= 1 && size <= kLargestCorner)
        corner = size;
    else if (size == kDefaultCornerCode)
        corner = kDefaultCorner;
    else if (size == kLastCornerCode)
        corner = g_draw.last_corner;
    g_draw.corner = g_draw.last_corner = corner;
}

VN_EXPORT(void) VN_SETDRAWMODE(int32_t option, int32_t value)
{
    if (!drawing_allowed())
        return;
    if (option == kStretchOption) {
        int32_t mode = value >= BLACKONWHITE && value <= HALFTONE ? value : 0;
        if (mode == HALFTONE && g_draw.halftone_unsupported)
            mode = COLORONCOLOR;
        g_draw.stretch_mode = mode;
    } else if (option == kRasterOption) {
        g_draw.raster_operation = value;
    }
}

VN_EXPORT(void) VN_DEFPOLY(VNTEXT definition)
{
    TextArg text(definition);
    guarded([&] {
        if (drawing_allowed())
            set_polygon_definition(text.view());
    });
}

VN_EXPORT(void) VN_DEFPOLYEX(VNTEXT definition, int32_t scale)
{
    TextArg text(definition);
    guarded([&] {
        if (!drawing_allowed() || !(scale > kSmallestPolygonScale && scale < kLargestPolygonScale))
            return;
        std::string round(text.view());
        std::replace(round.begin(), round.end(), '[', '(');
        std::replace(round.begin(), round.end(), ']', ')');
        std::string scaled;
        for (const PolygonPoint &point : polygon_points(round)) {
            scaled += '(';
            append_number(scaled, point.x / static_cast<float>(scale));
            if (!point.one_number) {
                scaled += ',';
                append_number(scaled, point.y / static_cast<float>(scale));
            }
            scaled += ')';
        }
        set_polygon_definition(scaled);
    });
}

VN_EXPORT(HDC) VN_STARTWINDOWDRAW(VNTEXT form, int32_t id, VNTEXT letters)
{
    TextArg name(form), options(letters);
    return guarded<HDC>(nullptr, [&]() -> HDC {
        if (!drawing_allowed() || g_draw.window_dc)
            return nullptr;
        // No window (an unknown form) gives no DC: GetDCEx would hand out the whole screen.
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        if (!window || !IsWindow(window))
            return nullptr;
        const HDC dc = GetDCEx(window, nullptr, window_dc_flags(options.view()));
        if (dc) {
            g_draw.window_dc = dc;
            g_draw.window_dc_window = window;
        }
        return dc;
    });
}

VN_EXPORT(void) VN_ENDWINDOWDRAW(void)
{
    if (drawing_allowed())
        release_window_dc();
}
