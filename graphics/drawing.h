// Drawing primitives as the other parts of the library call them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// VN_DCDRAW: one primitive by code in the current colours, with the DRAWSTATE raster operation.
void draw_primitive(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width,
                    int32_t fill);

enum PolygonMode : int32_t { kPolygonShape = 0, kPolygonBezier = 1, kPolygonRegion = 2 };
// The polygon definition drawn into left..right, top..bottom (both inclusive): a polygon (filled) or
// polyline, a bezier, or a new region that the caller owns (the only case with a result).
HRGN RENDERPOLYGON(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool fill, int32_t mode);

// VN_DCCOPYBLOCK: BitBlt with the DRAWSTATE raster operation, when both DCs can.
void copy_block(HDC source, int32_t x, int32_t y, int32_t width, int32_t height, HDC target, int32_t x2, int32_t y2);

} // namespace vn
