// Direct access to the pixels of a canvas whose buffers are DIB sections (graphics/canvas_pixels.cpp):
// VN_STARTDRAWBYPTR opens one buffer, the row and pixel exports read and write inside it only.
#pragma once

#include <windows.h>

namespace vn {

// A pointer into a canvas's buffers must not outlive them: rebuilding or freeing them ends it.
void end_pixel_access_of(HWND canvas) noexcept;
// No buffer is open for access (start-up and clean-up).
void end_pixel_access() noexcept;

} // namespace vn
