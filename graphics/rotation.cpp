// Rotation: the bitmap is turned about the centre of its rotation area into a 32-bit buffer on the
// colour, then copied, made transparent or blended onto the DC, scaled when asked.
//
// The turn is done on the pixels here, each target pixel taking the source pixel under its centre,
// rather than by a block copy under a world transform, which not every GDI turns faithfully.
#include "graphics/rotation.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/blending.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kDefaultBufferSide = 128;

// How the turned picture reaches the DC, from the letters.
enum RotationMode : int32_t {
    kTransparent = 0,     // "T": the colour left out
    kCopy = 1,            // no letter: copied with the colour as background
    kFillTransparent = 2, // "F": the area filled with the colour first when scaled, then as "T"
    kBlend = 3,           // "A": blended
    kFillBlend = 4,       // "A" and "F"
};

// The first rule whose letters all occur gives the mode; none gives kCopy.
struct ModeRule {
    std::string_view letters;
    RotationMode mode;
};
constexpr ModeRule kModeRules[] = {{"AF", kFillBlend}, {"A", kBlend}, {"T", kTransparent}, {"F", kFillTransparent}};

struct RotationBuffer {
    GdiObject<HBITMAP> bitmap; // 32-bit top-down
    Pixel *pixels = nullptr;
    int32_t width = 0, height = 0;           // as made
    int32_t next_width = 0, next_height = 0; // 0: the default side
};

RotationBuffer g;

bool usable() noexcept { return on_gui_thread(); }

void free_buffer() noexcept
{
    g.bitmap.reset();
    g.pixels = nullptr;
    g.width = g.height = 0;
}

void define_buffer(int32_t width, int32_t height)
{
    free_buffer();
    if (width <= 0 || height <= 0)
        return;
    const double side = std::ceil(std::hypot(static_cast<double>(width), static_cast<double>(height)));
    if (side * side * sizeof(Pixel) > std::numeric_limits<int32_t>::max())
        return; // too large to make: the size stays as it was
    g.next_width = g.next_height = static_cast<int32_t>(side);
}

bool make_buffer() noexcept
{
    if (g.bitmap)
        return true;
    const int32_t width = g.next_width > 0 ? g.next_width : kDefaultBufferSide;
    const int32_t height = g.next_height > 0 ? g.next_height : kDefaultBufferSide;
    const WindowDc screen;
    void *pixels = nullptr;
    g.bitmap.reset(CREATETOPDOWNDIB(screen.get(), 32, width, height, &pixels));
    if (!g.bitmap)
        return false;
    g.pixels = static_cast<Pixel *>(pixels);
    g.width = width;
    g.height = height;
    return true;
}

// The rotation bitmap of one call: the buffer, or a bitmap of the area's size when it does not fit.
struct RotationTarget {
    GdiObject<HBITMAP> temporary;
    HBITMAP bitmap = nullptr;
    Pixel *pixels = nullptr;
    int32_t stride = 0; // pixels a row
};

bool rotation_target(RotationTarget &target, int32_t width, int32_t height)
{
    if (!make_buffer())
        return false;
    if (width <= g.width && height <= g.height) {
        target.bitmap = g.bitmap.get();
        target.pixels = g.pixels;
        target.stride = g.width;
        return true;
    }
    const WindowDc screen;
    void *pixels = nullptr;
    target.temporary.reset(CREATETOPDOWNDIB(screen.get(), 32, width, height, &pixels));
    target.bitmap = target.temporary.get();
    target.pixels = static_cast<Pixel *>(pixels);
    target.stride = width;
    return target.bitmap != nullptr;
}

// cos and sin of an angle in degrees, exact at the quarter turns.
void turn_of(double degrees, double &cosine, double &sine) noexcept
{
    const double turn = std::fmod(degrees, 360.0);
    constexpr double kQuarter[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const double quarters = turn / 90.0;
    if (quarters == std::floor(quarters)) {
        const int index = (static_cast<int>(quarters) % 4 + 4) % 4;
        cosine = kQuarter[index][0];
        sine = kQuarter[index][1];
        return;
    }
    const double radians = turn * std::numbers::pi / 180.0;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// Each pixel of the area takes the source pixel under its centre, turned back about the area's centre;
// pixels that come from outside the source keep what they hold. (ox, oy) is where the unturned source
// lies in the area.
void turn_pixels(const PixelBuffer &source, RotationTarget &target, int32_t width, int32_t height, int32_t ox,
                 int32_t oy, double degrees) noexcept
{
    double cosine = 1, sine = 0;
    turn_of(degrees, cosine, sine);
    const double centre_x = width / 2, centre_y = height / 2;
    for (int32_t dy = 0; dy < height; ++dy) {
        const double v = dy + 0.5 - centre_y;
        // Source position of the row's first pixel centre, then one step a pixel.
        double sx = (0.5 - centre_x) * cosine + v * sine - ox + centre_x;
        double sy = -(0.5 - centre_x) * sine + v * cosine - oy + centre_y;
        Pixel *row = target.pixels + static_cast<size_t>(dy) * static_cast<size_t>(target.stride);
        for (int32_t dx = 0; dx < width; ++dx, sx += cosine, sy -= sine) {
            const double fx = std::floor(sx), fy = std::floor(sy);
            if (fx < 0 || fy < 0 || fx >= source.width || fy >= source.height)
                continue;
            row[dx] =
                source.pixels[static_cast<size_t>(fy) * static_cast<size_t>(source.width) + static_cast<size_t>(fx)];
        }
    }
}

void fill_area(RotationTarget &target, int32_t width, int32_t height, COLORREF color) noexcept
{
    const Pixel background = pixel_color(color);
    for (int32_t y = 0; y < height; ++y) {
        Pixel *row = target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.stride);
        std::fill(row, row + width, background);
    }
}

void alpha_from_color(RotationTarget &target, int32_t width, int32_t height, COLORREF color)
{
    const KeyAlpha key{color, 0};
    for (int32_t y = 0; y < height; ++y)
        ALPHAFROMKEYS(
            {target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.stride), static_cast<size_t>(width)},
            {&key, 1});
}

struct Placement {
    int32_t x, y, width, height;
};

void copy_to(HDC dc, HBITMAP bitmap, int32_t width, int32_t height, const Placement &at, bool scaled)
{
    const MemoryDc memory(dc);
    const BitmapSelection source(memory.get(), bitmap);
    if (!source || !in_gdi_range(at.x, at.y, at.width, at.height))
        return;
    if (!scaled) {
        BitBlt(dc, at.x, at.y, at.width, at.height, source.dc(), 0, 0, SRCCOPY);
        return;
    }
    const StretchModeScope stretch(dc, stretch_mode());
    StretchBlt(dc, at.x, at.y, at.width, at.height, source.dc(), 0, 0, width, height, SRCCOPY);
}

void fill_on(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color)
{
    const GdiObject<HBRUSH> brush(CreateSolidBrush(color));
    const RECT area{x, y, x + width, y + height};
    if (brush)
        FillRect(dc, &area, brush.get());
}

void ROTATEPICTURE(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, double angle, int32_t x_percent, int32_t y_percent,
                   COLORREF color, bool square, RotationMode mode, int32_t alpha)
{
    PixelBuffer source;
    if (!dc || !read_pixels(bitmap, source))
        return;
    const bool scaled = x_percent > 0 && x_percent <= 100 && y_percent > 0 && y_percent <= 100;
    int32_t width = source.width, height = source.height, ox = 0, oy = 0;
    if (square) {
        const double side = std::ceil(std::hypot(static_cast<double>(width), static_cast<double>(height)));
        if (side * side * sizeof(Pixel) > std::numeric_limits<int32_t>::max())
            return;
        ox = (static_cast<int32_t>(side) - width) / 2;
        oy = (static_cast<int32_t>(side) - height) / 2;
        width = height = static_cast<int32_t>(side);
    }
    // A place beyond the GDI's coordinates shows nothing (and its sums would overflow).
    if (!in_gdi_range(int64_t{x} - ox, int64_t{y} - oy, width, height))
        return;
    RotationTarget target;
    if (!rotation_target(target, width, height))
        return;
    GdiFlush();
    fill_area(target, width, height, color);
    const bool blended = mode == kBlend || mode == kFillBlend;
    if (blended && alpha < 0)
        alpha_from_color(target, width, height, color);
    turn_pixels(source, target, width, height, ox, oy, angle);

    Placement at{x - ox, y - oy, width, height};
    if (scaled) {
        if (mode == kFillTransparent || mode == kFillBlend)
            fill_on(dc, at.x, at.y, width, height, color);
        at.width = round_even(width * x_percent / 100.0);
        at.height = round_even(height * y_percent / 100.0);
        at.x += (width - at.width) / 2;
        at.y += (height - at.height) / 2;
    }
    const BlendBlock block{at.x, at.y, at.width, at.height, 0, 0, width, height};
    switch (mode) {
    case kCopy: copy_to(dc, target.bitmap, width, height, at, scaled); break;
    case kTransparent:
    case kFillTransparent: BLENDBLIT(dc, kTransparentCopy, target.bitmap, block, color, stretch_mode(), false); break;
    case kBlend:
    case kFillBlend: BLENDBLIT(dc, kAlphaBlend, target.bitmap, block, blend_strength(alpha), stretch_mode(), alpha < 0);
    }
}

void rotate(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, float angle, int32_t x_percent, int32_t y_percent,
            COLORREF color, std::string_view letters)
{
    if (!dc || !is_bitmap(bitmap))
        return;
    const std::string given = upper(letters);
    RotationMode mode = kCopy;
    for (const ModeRule &rule : kModeRules) {
        if (std::all_of(rule.letters.begin(), rule.letters.end(), [&](char c) { return has_letter(given, c); })) {
            mode = rule.mode;
            break;
        }
    }
    const size_t alpha_at = given.find('A');
    const int32_t alpha = alpha_at == std::string::npos ? 0 : round_even(read_number(given.substr(alpha_at + 1)));
    ROTATEPICTURE(dc, bitmap, x, y, angle, x_percent, y_percent, color, has_letter(given, '+'), mode, alpha);
}

} // namespace

void FREEROTATEBUFFER() noexcept
{
    free_buffer();
    g = RotationBuffer{};
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEFROTATEBUFFER(int32_t width, int32_t height)
{
    guarded([&] {
        if (usable())
            define_buffer(width, height);
    });
}

VN_EXPORT(void)
VN_DCROTATESCALEPICTURE(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, float angle, int32_t x_percent, int32_t y_percent,
                        COLORREF color, VNTEXT letters)
{
    TextArg text(letters);
    guarded([&] {
        if (usable())
            rotate(dc, bitmap, x, y, angle, x_percent, y_percent, color, text.view());
    });
}

VN_EXPORT(void)
VN_CROTATESCALEPICTURE(VNTEXT picture, int32_t x, int32_t y, float angle, int32_t x_percent, int32_t y_percent,
                       COLORREF color, VNTEXT letters)
{
    TextArg name(picture), text(letters);
    guarded([&] {
        if (usable())
            rotate(canvas_dc(), image_handle(name.view()), x, y, angle, x_percent, y_percent, color, text.view());
    });
}
