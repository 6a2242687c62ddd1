// Placeholder until the sprite engine lands: no sprites, no canvas has any, and no capture runs.
#include "graphics/sprites.h"

namespace vn {
bool CANVASHASSPRITES(HWND, int32_t) { return false; }
HBITMAP RENDERSPRITES(HWND, HBITMAP, HDC, int32_t, int32_t, int32_t, int32_t, HDC, HRGN region)
{
    if (region)
        DeleteObject(region);
    return nullptr;
}
bool effect_capture_running() noexcept { return false; }
void end_effect_capture() {}
int32_t defined_sprite_count() noexcept { return 0; }
int32_t highest_sprite_slot() noexcept { return 0; }
} // namespace vn
