// Pictures as the other parts of the library use them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace vn {

// A DIB section of 16, 24 or 32 bits (other values give 32), top-down for a positive height; writes
// its pixel address (null on failure).
HBITMAP CREATETOPDOWNDIB(HDC dc, int32_t bits, int32_t width, int32_t height, void **pixels);
// VN_NAMEPICTURE: enters a bitmap into the image table and gives its name, the table owning it from
// then on; "" when it was refused, and the bitmap is still the caller's.
std::string NAMEPICTURE(HBITMAP bitmap);
// VN_DCDRAWPICTURE: a bitmap drawn stretched into x, y, w, h of a DC.
void DRAWPICTURE(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, HBITMAP bitmap);

} // namespace vn
