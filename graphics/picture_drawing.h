// Pictures, icons and image-list images drawn onto a DC, as the other parts of the library call them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// VN_DCDRAWIMAGE: image `image` of image list 1..100 at x, y in a drawing style (0 = transparent).
void draw_image(HDC dc, int32_t x, int32_t y, int32_t list, int32_t image, int32_t style);

// VN_DCTILEPICTURE: tiles the bitmap from (x1, y1) through (x2, y2), both inclusive, with DRAWSTATE's
// raster operation.
void tile_picture(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HBITMAP bitmap);

} // namespace vn
