// The turtle renderer's palette: entry 0 the fill colour, 1..32 the drawing colours, and the colour
// schemes that fill it.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace vn {

constexpr size_t kTurtlePaletteEntries = 33;
constexpr int32_t kLastTurtleEntry = 32;
using TurtlePalette = std::array<COLORREF, kTurtlePaletteEntries>;

// Scheme 1..14: a ramp over entries 1..32 between two fixed ends; 15: a ramp between the present
// colours of entries a and b (0..32); any other: sixteen fixed colours, then greys to entry 32.
void TURTLEPALETTE(TurtlePalette &palette, int32_t scheme, int32_t a, int32_t b);

// The colour at `step` of `steps` from `from` to `to`, each channel rounded down; `from` for no steps.
COLORREF turtle_colour_between(COLORREF from, COLORREF to, int64_t step, int64_t steps) noexcept;

} // namespace vn
