// Control subclassing, as the rest of the library sees it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Puts a window under ZSUBCLASSPROC with a subclass mode; row 0 finds or takes the window's row.
void SUBCLASSWINDOW(HWND window, int32_t mode, int32_t row);
// A window's WINDOWTABLE row, 0 when it has none.
int32_t CONTROLROWOF(HWND window);

} // namespace vn
