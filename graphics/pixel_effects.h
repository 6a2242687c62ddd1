// Per-pixel arithmetic over 32-bit pixel buffers: the 22 colour effects and alpha from colour keys.
//
// A buffer holds one 32-bit value per pixel, rows one after another without padding; the bytes of a
// pixel are blue, green, red and a fourth byte. An interface RGB value (red in the lowest byte) meets
// a pixel only through pixel_color.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace vn {

using Pixel = uint32_t;

constexpr int32_t kNoKey = -1;

// An RGB value as the blue, green, red bytes of a pixel (fourth byte 0).
constexpr Pixel pixel_color(COLORREF rgb) noexcept
{
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
constexpr Pixel kColorBits = 0x00FFFFFFu;

// Effects -1..-22 on every pixel, or with a key (an RGB value) only on pixels of another colour. The
// fourth byte never changes; effect 0, positive effects and effects below -22 change nothing.
void APPLYPIXELEFFECT(std::span<Pixel> pixels, int32_t effect, int32_t parameter, int32_t key);

// A key colour (RGB) and the alpha its pixels get.
struct KeyAlpha {
    COLORREF key;
    uint8_t alpha;
};
// The first key whose colour a pixel has gives its alpha, no key gives 255; the fourth byte becomes
// the alpha and each colour channel round(alpha × c / 255), premultiplied.
void ALPHAFROMKEYS(std::span<Pixel> pixels, std::span<const KeyAlpha> keys);

} // namespace vn
