// Control subclassing: ZSUBCLASSPROC and the rows of subclassed windows.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Puts a window under ZSUBCLASSPROC with a subclass mode; row 0 finds or takes the window's row.
void SUBCLASSWINDOW(HWND window, int32_t mode, int32_t row);
// The WINDOWTABLE row of a window, 0 when it has none.
int32_t CONTROLROWOF(HWND window) noexcept;

} // namespace vn
