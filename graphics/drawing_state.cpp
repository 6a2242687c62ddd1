// Placeholder until the drawing state lands: no drawing DC is ever open.
#include "graphics/drawing_state.h"

namespace vn {
HDC drawing_dc() noexcept { return nullptr; }
} // namespace vn
