// Two-colour linear gradients drawn line by line, and the colour arithmetic of the button renderers.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Gradient types. The single runs go from the start colour at one edge to the end colour at the
// other; the two-half types put the start colour at both outer edges (4, 6) or in the middle (5, 7).
// Any other number draws as kGradientRightLeft.
enum GradientType : int32_t {
    kGradientLeftRight = 0,
    kGradientRightLeft = 1,
    kGradientTopBottom = 2,
    kGradientBottomTop = 3,
    kGradientOuterColumns = 4, // start at the left and right edges, end in the middle
    kGradientInnerColumns = 5, // end at the left and right edges, start in the middle
    kGradientOuterRows = 6,    // start at the top and bottom, end in the middle
    kGradientInnerRows = 7,    // end at the top and bottom, start in the middle
};

void gradients_start() noexcept; // VN_GUIRUN start-up: the angle flag off
void gradients_end() noexcept;

// VN_USEGRADIENTANGLE: the next gradient only is drawn mitred (each line one pixel shorter at both
// ends than the one before).
void set_gradient_angle(bool on) noexcept;

// VN_DCDRAWGRADIENT: over the rectangle of two corners (both inclusive), from the current foreground
// colour (black when it is not valid) to the current background colour (white when not valid), or
// between the two values of VN_COLORRGB. Uses up the angle flag.
void draw_gradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type);
// The same between two given RGB values, mitred when asked; leaves the angle flag alone.
void draw_gradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type, COLORREF start, COLORREF end,
                   bool mitred);

// VN_AVERAGECOLOR: each of red, green and blue the mean of both, halves to even; the top byte of the first.
COLORREF average_color(COLORREF first, COLORREF second) noexcept;

// The five shades of a face colour (the top byte of the face is kept in each).
struct Shades {
    COLORREF darkest, dark, base, light, lightest;
};
Shades SHADECOLORS(COLORREF face) noexcept;

} // namespace vn
