// The sprite compositor and the edge-smoothing map: pure pixel work on 32-bit strips and buffers,
// with the integer blend tables.
#pragma once

#include <cstdint>
#include <span>

namespace vn {

// BUILDBLENDTABLES (0 makes both tables one entry long, 1 builds them) and FREEBLENDTABLES.
void BUILDBLENDTABLES(int32_t mode);
void FREEBLENDTABLES() noexcept;

// A 32-bit top-down picture: pixels in rows of `width`.
struct PixelPlane {
    uint32_t *pixels = nullptr;
    int32_t width = 0, height = 0;
};

// What one sprite draws: its strip, frame, place and effects.
struct SpriteImage {
    const uint32_t *strip = nullptr;
    int32_t strip_width = 0; // pixels per strip row
    int32_t frame_width = 0, frame_height = 0;
    int32_t frame = 1; // 1-based, already limited to the frame count
    int32_t x = 0, y = 0;
    uint32_t transparent = 0;
    bool mirror_h = false, mirror_v = false;
    int32_t translucency = 0; // 0..100
    float smoothing = 0;
};

// Composes the sprite onto the target inside the area [left, right) x [top, bottom), which the
// caller has limited to the target. Only pixels inside the area are written; fourth bytes stay.
// Needs the built blend tables.
void compose_sprite(const PixelPlane &target, int32_t left, int32_t top, int32_t right, int32_t bottom,
                    const SpriteImage &sprite) noexcept;

// The edge-smoothing codes of a strip: clear sets every fourth byte to 0; build codes the transparent
// pixels along the edges of the solid ones (high nibble the run length, low nibble the place in it)
// and gives them the colour of the solid pixel their run starts from.
void clear_edge_codes(std::span<uint32_t> strip) noexcept;
void build_edge_codes(uint32_t *strip, int32_t width, int32_t height, uint32_t transparent);

} // namespace vn
