// Control subclassing, as the rest of the library sees it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// A window's WINDOWTABLE row, 0 when it has none.
int32_t CONTROLROWOF(HWND window);

} // namespace vn
