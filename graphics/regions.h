// Window regions made from pictures.
#pragma once

#include <windows.h>

namespace vn {

// A region of the picture's pixels other than the key colour, and a copy of the picture to keep.
HRGN REGIONFROMPICTURE(HWND window, int x, int y, HBITMAP picture, COLORREF key_color, HBITMAP &kept);

} // namespace vn
