// Placeholder until the drawing state lands: no drawing DC is ever open, and the settings keep the
// values they have at start-up.
#include "graphics/drawing_state.h"

namespace vn {
HDC drawing_dc() noexcept { return nullptr; }
HWND open_canvas() noexcept { return nullptr; }
HDC canvas_dc() noexcept { return nullptr; }
int32_t stretch_mode() noexcept { return COLORONCOLOR; }
DWORD copy_raster_operation() noexcept { return SRCCOPY; }
int32_t corner_size() noexcept { return 0; }
} // namespace vn
