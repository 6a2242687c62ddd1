// Linear gradients: one solid one-pixel line per column or row, each channel stepped evenly from the
// start colour to the end colour; the colour shades and means of the button renderers.
#include "graphics/gradients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/strings.h"
#include "graphics/drawing_state.h"
#include "graphics/print_job.h"
#include "resources/color_table.h"
#include "vorna.h"

namespace vn {
namespace {

bool g_angle = false; // the one-shot mitre flag of VN_USEGRADIENTANGLE

// One channel-stepped run of lines, from line `from` (start colour) to line `to` (end colour); each
// line spans lo..hi (both inclusive) across the run's direction.
struct Run {
    bool columns; // vertical lines, one per x; otherwise horizontal lines, one per y
    int64_t from, to, lo, hi;
};

// Lines outside this range of the DC's clip box show nothing, so they are not drawn; their colours
// and mitre are still those of their place in the run.
struct Visible {
    int64_t x_lo, x_hi, y_lo, y_hi;
};

Visible visible_area(HDC dc) noexcept
{
    RECT box{};
    // No clip box: no DC (or a deleted one), where nothing can show. Drawing the whole range of
    // coordinates there would take billions of lines.
    if (GetClipBox(dc, &box) == ERROR)
        return {0, -1, 0, -1};
    // A mapping mode may flip the axes; one unit of margin covers the pen's own width.
    return {int64_t{std::min(box.left, box.right)} - 1, int64_t{std::max(box.left, box.right)} + 1,
            int64_t{std::min(box.top, box.bottom)} - 1, int64_t{std::max(box.top, box.bottom)} + 1};
}

// Each line gets a pen of its own, selected in place of the previous line's pen, which is then
// deleted; the DC's own pen comes back at the end.
class LinePens {
public:
    explicit LinePens(HDC dc) noexcept : dc_(dc) {}
    ~LinePens()
    {
        if (original_)
            SelectObject(dc_, original_);
        if (current_)
            DeleteObject(current_);
    }
    LinePens(const LinePens &) = delete;
    LinePens &operator=(const LinePens &) = delete;

    void use(COLORREF color) noexcept
    {
        const HPEN pen = CreatePen(PS_SOLID, 1, color);
        if (!pen)
            return;
        const HGDIOBJ previous = SelectObject(dc_, pen);
        if (!original_)
            original_ = previous;
        if (current_)
            DeleteObject(current_);
        current_ = pen;
    }

private:
    HDC dc_;
    HGDIOBJ original_ = nullptr;
    HPEN current_ = nullptr;
};

std::array<float, 3> channels(COLORREF color) noexcept
{
    return {float(GetRValue(color)), float(GetGValue(color)), float(GetBValue(color))};
}

// Rounds to nearest, halves to even (the default rounding mode), inline: this runs three times a line.
BYTE channel_byte(float value) noexcept { return static_cast<BYTE>(std::clamp(std::lrint(value), 0L, 255L)); }

COLORREF line_color(const std::array<float, 3> &start, const std::array<float, 3> &step, int64_t index) noexcept
{
    const float t = static_cast<float>(index);
    return RGB(channel_byte(start[0] + step[0] * t), channel_byte(start[1] + step[1] * t),
               channel_byte(start[2] + step[2] * t));
}

void draw_run(HDC dc, const Run &run, COLORREF start, COLORREF end, bool mitred, const Visible &visible, LinePens &pens)
{
    const int64_t step_sign = run.to >= run.from ? 1 : -1;
    const int64_t last = std::llabs(run.to - run.from); // index of the last line
    const std::array<float, 3> s = channels(start), e = channels(end);
    std::array<float, 3> step{};
    if (last > 0)
        for (size_t c = 0; c < 3; ++c)
            step[c] = (e[c] - s[c]) / static_cast<float>(last);

    // Only the lines inside the visible band along the run are drawn.
    const int64_t band_lo = run.columns ? visible.x_lo : visible.y_lo;
    const int64_t band_hi = run.columns ? visible.x_hi : visible.y_hi;
    const int64_t across_lo = run.columns ? visible.y_lo : visible.x_lo;
    const int64_t across_hi = run.columns ? visible.y_hi : visible.x_hi;
    int64_t first_index = 0, last_index = last;
    if (step_sign > 0) {
        first_index = std::max<int64_t>(0, band_lo - run.from);
        last_index = std::min<int64_t>(last, band_hi - run.from);
    } else {
        first_index = std::max<int64_t>(0, run.from - band_hi);
        last_index = std::min<int64_t>(last, run.from - band_lo);
    }
    // A mitred run shortens each line by one pixel at both ends while the span is at least 2, so line
    // i is shortened min(i, span / 2) times.
    const int64_t span = run.hi - run.lo;
    const int64_t most_shortening = mitred && span >= 0 ? span / 2 : 0;

    for (int64_t i = first_index; i <= last_index; ++i) {
        // The last line has the end colour exactly; a run of one line has the start colour.
        const COLORREF color =
            i == last && last > 0 ? RGB(GetRValue(end), GetGValue(end), GetBValue(end)) : line_color(s, step, i);
        const int64_t shortening = std::min(i, most_shortening);
        const int64_t lo = std::max(run.lo + shortening, across_lo);
        const int64_t hi = std::min(run.hi - shortening, across_hi);
        if (lo > hi)
            continue;
        const int line = gdi_coordinate(run.from + step_sign * i);
        pens.use(color);
        if (run.columns) {
            MoveToEx(dc, line, gdi_coordinate(lo), nullptr);
            LineTo(dc, line, gdi_coordinate(hi + 1));
        } else {
            MoveToEx(dc, gdi_coordinate(lo), line, nullptr);
            LineTo(dc, gdi_coordinate(hi + 1), line);
        }
    }
}

// The middle line of a two-half gradient, and where its second half begins.
int64_t middle(int64_t low, int64_t high) noexcept { return low + round_even(static_cast<double>(high - low) / 2); }

COLORREF start_color() noexcept
{
    if (rgb_mode())
        return rgb_foreground();
    const int32_t number = VALIDCOLORINDEX(current_foreground());
    return number >= 0 ? color_rgb(number) : RGB(0, 0, 0);
}

COLORREF end_color() noexcept
{
    if (rgb_mode())
        return rgb_background();
    const int32_t number = VALIDCOLORINDEX(current_background());
    return number >= 0 ? color_rgb(number) : RGB(255, 255, 255);
}

} // namespace

void gradients_start() noexcept { g_angle = false; }
void gradients_end() noexcept { g_angle = false; }

void set_gradient_angle(bool on) noexcept { g_angle = on; }

void draw_gradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type, COLORREF start, COLORREF end,
                   bool mitred)
{
    int64_t left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    const Visible visible = visible_area(dc);
    LinePens pens(dc);
    auto run = [&](bool columns, int64_t from, int64_t to) {
        const Run lines = columns ? Run{true, from, to, top, bottom} : Run{false, from, to, left, right};
        draw_run(dc, lines, start, end, mitred, visible, pens);
    };
    switch (type) {
    case kGradientLeftRight: run(true, left, right); break;
    case kGradientTopBottom: run(false, top, bottom); break;
    case kGradientBottomTop: run(false, bottom, top); break;
    case kGradientOuterColumns:
    case kGradientInnerColumns:
    case kGradientOuterRows:
    case kGradientInnerRows: {
        // Two halves: the first from the low edge through the middle line, the second from the line
        // after it to the high edge; the outer types start at the edges, the inner ones in the middle.
        const bool columns = type == kGradientOuterColumns || type == kGradientInnerColumns;
        const bool outer = type == kGradientOuterColumns || type == kGradientOuterRows;
        const int64_t low = columns ? left : top, high = columns ? right : bottom;
        const int64_t m = middle(low, high), second = std::min(m + 1, high);
        if (outer) {
            run(columns, low, m);
            run(columns, high, second);
        } else {
            run(columns, m, low);
            run(columns, second, high);
        }
        break;
    }
    default: run(true, right, left); break; // kGradientRightLeft and every unknown type
    }
}

void draw_gradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type)
{
    const bool mitred = std::exchange(g_angle, false);
    draw_gradient(dc, x1, y1, x2, y2, type, start_color(), end_color(), mitred);
}

COLORREF average_color(COLORREF first, COLORREF second) noexcept
{
    auto mean = [](int a, int b) { return static_cast<BYTE>(round_even((a + b) / 2.0)); };
    const COLORREF rgb = RGB(mean(GetRValue(first), GetRValue(second)), mean(GetGValue(first), GetGValue(second)),
                             mean(GetBValue(first), GetBValue(second)));
    return rgb | (first & 0xFF000000);
}

Shades SHADECOLORS(COLORREF face) noexcept
{
    const COLORREF top_byte = face & 0xFF000000;
    const int r = GetRValue(face), g = GetGValue(face), b = GetBValue(face);
    if ((face & 0x00FFFFFF) == 0) {
        auto grey = [&](int value) { return RGB(value, value, value) | top_byte; };
        return {grey(0), grey(32), grey(64), grey(96), grey(128)};
    }
    const int n = std::max({r, g, b}) / 2, m = std::max({255 - r, 255 - g, 255 - b}) / 2;
    auto shifted = [&](int by) {
        auto channel = [by](int value) { return static_cast<BYTE>(std::clamp(value + by, 0, 255)); };
        return RGB(channel(r), channel(g), channel(b)) | top_byte;
    };
    return {shifted(-n), shifted(-(n / 2)), face, shifted(m / 2), shifted(m)};
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_USEGRADIENTANGLE(int32_t flag)
{
    if (drawing_allowed())
        set_gradient_angle(flag != 0);
}

VN_EXPORT(void) VN_DCDRAWGRADIENT(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type)
{
    draw_on(dc, [&](HDC target) { draw_gradient(target, x1, y1, x2, y2, type); });
}

VN_EXPORT(void) VN_CDRAWGRADIENT(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type)
{
    draw_on(canvas_dc(), [&](HDC target) { draw_gradient(target, x1, y1, x2, y2, type); });
}

VN_EXPORT(void) VN_LDRAWGRADIENT(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type)
{
    draw_on(PAGEDRAWDC(), [&](HDC target) { draw_gradient(target, x1, y1, x2, y2, type); });
}

VN_EXPORT(COLORREF) VN_AVERAGECOLOR(COLORREF first, COLORREF second) { return average_color(first, second); }
