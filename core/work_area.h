// The work area that every form placement uses (built on the monitor functions, core/monitors.cpp).
#pragma once

#include <windows.h>

namespace vn {

// The system work area with one monitor or no window, else that of the window's monitor
// (or the whole virtual screen when the application answers event -10 with the cancel flag).
// Mode 1 moves a left or top edge that lies above 0 to 0, keeping the width or height.
RECT GETWORKAREA(HWND window, int mode);

} // namespace vn
