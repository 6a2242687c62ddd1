// Placeholder until owner drawing lands: no owner-draw event is ever being handled.
#include "graphics/owner_draw.h"

namespace vn {
HWND owner_draw_control() noexcept { return nullptr; }
} // namespace vn
