// The turtle renderer: a turtle command text drawn into one rectangle of a device context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

// Interprets the text inside the inclusive rectangle x1..x2, y1..y2 of the DC and leaves the DC's
// current position where the drawing ended. True when it stopped at a bad command; what the commands
// before it drew stays.
bool render_turtle(std::string_view text, HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

} // namespace vn
