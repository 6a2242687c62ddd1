// The work area that every form placement uses.
#pragma once

#include <windows.h>

namespace vn {

// The system work area with one monitor or no window, else that of the window's monitor
// (or the whole virtual screen when the application answers event -10 with the cancel flag).
RECT GETWORKAREA(HWND window, int mode);

} // namespace vn
