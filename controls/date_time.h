// Date and time pickers and month calendars.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace vn {

void date_time_start() noexcept; // the calendars' extra colours back to the system's

// The colours of a month calendar (picker 0) or of a date/time picker's drop-down calendar (picker 1).
void SETCALENDARCOLORS(HWND window, int32_t foreground, int32_t background, int32_t picker);

// One operation on the picker or calendar of a form: picker 1 set, 0 get, 99 set the range
// (both records), -1 clear (VN_CLEAR; a picker with the show-none style is left without a date);
// calendar 101 set and 102 get the selected day (single selection only), 103 set and 104 get the
// range, 105 set and 106 get the selected days (multiple selection only). Anything else, or an
// operation for the other control, does nothing.
void DATETIMEOP(std::string_view form, int32_t id, std::array<SYSTEMTIME, 2> &records, int32_t operation);

} // namespace vn
