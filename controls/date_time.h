// Date and time pickers and month calendars.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// The colours of a month calendar (picker 0) or of a date/time picker's drop-down calendar (picker 1).
void SETCALENDARCOLORS(HWND window, int32_t foreground, int32_t background, int32_t picker);

} // namespace vn
