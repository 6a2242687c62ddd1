// Placeholder until the drawing primitives land: nothing is drawn, copied or made.
#include "graphics/drawing.h"

namespace vn {
void draw_primitive(HDC, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
HRGN RENDERPOLYGON(HDC, int32_t, int32_t, int32_t, int32_t, bool, int32_t) { return nullptr; }
void copy_block(HDC, int32_t, int32_t, int32_t, int32_t, HDC, int32_t, int32_t) {}
} // namespace vn
