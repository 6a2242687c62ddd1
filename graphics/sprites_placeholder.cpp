// Placeholder until the sprite engine lands: no canvas has sprites and no capture runs.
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
} // namespace vn
