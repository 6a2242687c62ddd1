// Ready-made renderers of owner-drawn buttons, shaded from one face colour, for the owner-draw event
// of a button.
#pragma once

#include <cstdint>
#include <string_view>

#include "vorna/records.h"

namespace vn {

enum ButtonShape : int32_t { kButtonRectangle = 1, kButtonRoundRectangle = 2, kButtonEllipse = 3 };

// VN_DRAW3DBUTTON, VN_DRAW3DBUTTONRR and VN_DRAW3DBUTTONE: a 3-D button of a shape into an owner-draw
// record, with its caption (and its caption's shape or light macro). Face and text are colour
// numbers, the font a font slot; a rectangle with face -1 draws the theme's push button. The current
// colours, font and text format are as before afterwards, except that the text format is plain.
void DRAW3DBUTTONITEM(std::string_view form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color,
                      int32_t font, int32_t shape);
// VN_DRAWCOLORBUTTON: a flat button with a bevel and a focus rectangle.
void draw_color_button(std::string_view form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color,
                       int32_t font);

} // namespace vn
