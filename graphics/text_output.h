// Text output as the other parts of the library call it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

// VN_DCPRINT: the text in the current font and colours, in the text format of DRAWSTATE.
void print_text(HDC dc, int32_t x, int32_t y, std::string_view text);
// VN_DCPRINTVTEXT: the text centred in the box for a font turned by 90 degrees (direction 1 reads
// downwards, else upwards); the text format is reset to plain first.
void print_vertical_text(HDC dc, std::string_view text, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t direction);

} // namespace vn
