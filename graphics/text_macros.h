// Drawing macros inside captions: a shape ("{{" keyword "}}"), a gradient background ("[[" first
// colour "," second colour "," type "]]") and a coloured light ("[[" colour "]]").
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

// Shape macro codes: the shape number in the low byte plus the flags.
enum ShapeMacro : int32_t {
    kShapeRectangle = 1,
    kShapeEllipse = 2,
    kShapeSunkenRectangle = 3,
    kShapeArrowUp = 4,
    kShapeArrowDown = 5,
    kShapeArrowLeft = 6,
    kShapeArrowRight = 7,
    kShapeRoundRectangle = 8,
};
constexpr int32_t kShapeMask = 0xFF;
constexpr int32_t kMacroBig = 256;    // inset by a quarter instead of a third
constexpr int32_t kMacroDouble = 512; // two shapes at the ends of the box
constexpr int32_t kMacroSame = 1024;  // the box made square first

void text_macros_start() noexcept; // VN_GUIRUN start-up: the remembered gradient macro 0, 15, 0
void text_macros_end() noexcept;

// VN_GETDRAWMACRO: the shape macro code a caption asks for, 0 when none.
int32_t draw_macro_code(std::string_view text);
// VN_DCDRAWMACRO: the shape of a code in the rectangle of two corners; the current colours are left
// set to the macro's colour numbers.
void draw_shape_macro(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill,
                      int32_t outline);
// VN_CHECKGRADMACRO: takes the first gradient macro out of the text and remembers its values; true
// when it held both commas. A text without one stays as it is and gives false.
bool take_gradient_macro(std::string &text);
// VN_DCDRAWGRADMACRO: the remembered macro's colours become the current ones (and stay so), then
// its gradient over the rectangle.
void draw_gradient_macro(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// VN_CHECKLIGHT: takes the first light macro out of the text and writes its colour number; true when
// that number can be drawn. A text without one stays as it is, the colour untouched, and gives false.
bool take_light_macro(std::string &text, int32_t &color);
// VN_DCDRAWLIGHT: a small framed square of the colour at the left of the rectangle, centred on its
// height; the current colours are left set to the light's colour.
void draw_light(HDC dc, int32_t x1, int32_t y1, int32_t y2, int32_t color);

} // namespace vn
