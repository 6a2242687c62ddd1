// The turtle palette's colour schemes and ramps.
#include "graphics/turtle_palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vn {
namespace {

// Schemes 1..14: the ends of a ramp over entries 1..32.
struct RampScheme {
    COLORREF first, last;
};
constexpr RampScheme kRampSchemes[] = {
    {RGB(0, 0, 0), RGB(255, 255, 255)},     {RGB(128, 0, 0), RGB(255, 196, 196)},
    {RGB(0, 128, 0), RGB(196, 255, 196)},   {RGB(0, 0, 128), RGB(196, 196, 255)},
    {RGB(128, 128, 0), RGB(255, 255, 196)}, {RGB(0, 128, 128), RGB(196, 255, 255)},
    {RGB(128, 0, 128), RGB(255, 196, 255)}, {RGB(0, 0, 0), RGB(255, 0, 0)},
    {RGB(0, 0, 0), RGB(0, 255, 0)},         {RGB(0, 0, 0), RGB(0, 0, 255)},
    {RGB(0, 0, 0), RGB(255, 255, 0)},       {RGB(0, 0, 0), RGB(0, 255, 255)},
    {RGB(0, 0, 0), RGB(255, 0, 255)},       {RGB(64, 0, 0), RGB(255, 255, 0)},
};
// Scheme 15 ramps between two entries' present colours instead.
constexpr int32_t kBetweenEntriesScheme = 15;

// The default scheme: sixteen fixed colours, then greys from entry 17 to 32.
constexpr COLORREF kDefaultColours[] = {
    RGB(0, 0, 0),       RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(196, 196, 196),
    RGB(128, 128, 128), RGB(128, 128, 255), RGB(128, 255, 128), RGB(128, 255, 255),
    RGB(255, 128, 128), RGB(255, 128, 255), RGB(255, 255, 128), RGB(255, 255, 255),
};
constexpr int32_t kFirstGrey = 17;
constexpr COLORREF kDarkGrey = RGB(30, 30, 30), kLightGrey = RGB(220, 220, 220);

// Channel `shift` (0 red, 8 green, 16 blue) of a colour.
int channel(COLORREF colour, int shift) noexcept { return static_cast<int>(colour >> shift & 0xFF); }

// Entries s..e go linearly from entry s's colour to entry e's. Each entry is worked out from the ends
// rather than by adding up steps, so that the ends keep their colours.
void TURTLEPALETTERAMP(TurtlePalette &palette, int32_t s, int32_t e)
{
    if (e < s)
        std::swap(s, e);
    if (s == e)
        return;
    const COLORREF from = palette[static_cast<size_t>(s)], to = palette[static_cast<size_t>(e)];
    for (int32_t i = s + 1; i < e; ++i)
        palette[static_cast<size_t>(i)] = turtle_colour_between(from, to, i - s, e - s);
}

} // namespace

COLORREF turtle_colour_between(COLORREF from, COLORREF to, int64_t step, int64_t steps) noexcept
{
    COLORREF colour = 0;
    for (int shift : {0, 8, 16}) {
        const double start = channel(from, shift), end = channel(to, shift);
        const double value =
            steps > 0 ? start + (end - start) * static_cast<double>(step) / static_cast<double>(steps) : start;
        colour |= static_cast<COLORREF>(std::clamp(std::floor(value), 0.0, 255.0)) << shift;
    }
    return colour;
}

void TURTLEPALETTE(TurtlePalette &palette, int32_t scheme, int32_t a, int32_t b)
{
    if (scheme >= 1 && scheme <= static_cast<int32_t>(std::size(kRampSchemes))) {
        palette[1] = kRampSchemes[scheme - 1].first;
        palette[kLastTurtleEntry] = kRampSchemes[scheme - 1].last;
        TURTLEPALETTERAMP(palette, 1, kLastTurtleEntry);
    } else if (scheme == kBetweenEntriesScheme) {
        a = std::clamp(a, 0, kLastTurtleEntry);
        b = std::clamp(b, 0, kLastTurtleEntry);
        if (a != b)
            TURTLEPALETTERAMP(palette, a, b);
    } else {
        std::copy(std::begin(kDefaultColours), std::end(kDefaultColours), palette.begin() + 1);
        palette[kFirstGrey] = kDarkGrey;
        palette[kLastTurtleEntry] = kLightGrey;
        TURTLEPALETTERAMP(palette, kFirstGrey, kLastTurtleEntry);
    }
}

} // namespace vn
