// Text output as the other parts of the library call it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

// VN_DCPRINT: the text in the current font and colours, in the text format of DRAWSTATE.
void print_text(HDC dc, int32_t x, int32_t y, std::string_view text);

} // namespace vn
