// Placeholder until the button renderers land: nothing is drawn.
#include "graphics/button_renderers.h"

namespace vn {
void DRAW3DBUTTONITEM(std::string_view, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
} // namespace vn
