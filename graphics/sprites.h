// The sprite engine as the canvas control calls it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Mode 0: whether any sprite with a bitmap belongs to the canvas; mode 1: hides each such sprite and
// says whether there was one. 0 while the engine is not initialized.
bool CANVASHASSPRITES(HWND canvas, int32_t mode);
// Composes the area x, y, w, h of a canvas bitmap with the canvas's visible sprites (limited to the
// region, which it deletes) and returns the composed bitmap, which the engine keeps; 0 without it.
HBITMAP RENDERSPRITES(HWND canvas, HBITMAP bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, HDC paint_dc,
                      HRGN region);
// Whether an effect capture is running on the open canvas, and its end as VN_CENDEFFECTS (0, 0, 0, 0).
bool effect_capture_running() noexcept;
void end_effect_capture();

// SPRITETABLE as the statistics read it: the sprites defined now, and the highest sprite slot (0 until
// the sprite buffers are set up).
int32_t defined_sprite_count() noexcept;
int32_t highest_sprite_slot() noexcept;

} // namespace vn
