// Alpha-blended and transparent drawing of bitmaps through the system's entry points, looked up once.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

enum BlendMode : int32_t { kFreeBlending = 0, kAlphaBlend = 1, kTransparentCopy = 2 };

// A block of a bitmap drawn into a rectangle of the DC: with alpha (value = strength 0..255, per-pixel
// alpha too for a 32-bit bitmap when asked) or leaving out one RGB colour (value). A source width or
// height below 1 means the whole bitmap; the block is limited to the bitmap. kFreeBlending releases
// what the first use loaded (clean-up).
struct BlendBlock {
    int32_t x, y, width, height;                             // on the DC
    int32_t source_x, source_y, source_width, source_height; // of the bitmap
};
void BLENDBLIT(HDC dc, BlendMode mode, HBITMAP bitmap, const BlendBlock &block, uint32_t value, int32_t stretch_mode,
               bool per_pixel) noexcept;

// The strength of a percent: ⌊2.551 × |percent|⌋ limited to 0..255.
uint32_t blend_strength(int32_t percent) noexcept;

} // namespace vn
