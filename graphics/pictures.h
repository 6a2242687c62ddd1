// Pictures as the other parts of the library use them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// A DIB section of 16, 24 or 32 bits (any other value: 32), top-down for a positive height and
// bottom-up for a negative one. Null (and *pixels 0) when it cannot be made.
HBITMAP CREATETOPDOWNDIB(HDC dc, int32_t bits, int32_t width, int32_t height, void **pixels) noexcept;

// Draws the whole bitmap stretched into x, y, w, h through a 32-bit copy that the effect (0 = none)
// works on; a stretch mode of 0 leaves the DC's own.
void DIBDRAWPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t stretch_mode,
                    DWORD raster_operation, int32_t effect, int32_t parameter) noexcept;

} // namespace vn
