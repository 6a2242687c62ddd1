// The work area that every form placement uses (built on the monitor functions, core/monitors.cpp).
#pragma once

#include <windows.h>

#include <string_view>

namespace vn {

// The system work area with one monitor or no window, else that of the window's monitor
// (or the whole virtual screen when the application answers event -10 with the cancel flag).
// Mode 1 moves a left or top edge that lies above 0 to 0, keeping the width or height.
RECT GETWORKAREA(HWND window, int mode);

// VN_FITFORMINSCREEN: moves a form (not a child window) into that work area, keeping its size.
void fit_form_in_screen(std::string_view form, bool redraw);

} // namespace vn
