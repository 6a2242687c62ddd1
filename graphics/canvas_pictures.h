// Pictures of canvases and windows (graphics/canvas_pictures.cpp): a canvas's buffer copied as a
// named picture or drawn onto a DC, its sprites drawn into a buffer for good, and copies of what any
// window shows.
#pragma once

#include <windows.h>

namespace vn {

// A new 32-bit top-down DIB section into which the window (whole: with its frame) printed itself;
// null for an invalid window. The caller owns it.
HBITMAP CAPTUREWINDOW(HWND window, bool whole, bool check_visible);

} // namespace vn
