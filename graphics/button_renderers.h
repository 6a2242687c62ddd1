// The ready-made renderers for owner-drawn buttons, as other parts of the library call them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// Renders a 3-D button (shape 1 rectangle, 2 round rectangle, 3 ellipse) shaded from the face colour
// into the OWNERDRAWRECORD at the record address of an owner-draw event of the button (form, id).
void DRAW3DBUTTONITEM(std::string_view form, int32_t id, int32_t record, int32_t face, int32_t text_color, int32_t font,
                      int32_t shape);

} // namespace vn
