// The private timer of a subclassed control: event -12 to the control's parent every n ticks of
// 45 ms (n 1..100). The timer's ID is its tick count; the control's row keeps it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Stops the timer of the window in row row, then starts one of ticks ticks when ticks is 1..100.
void start_private_timer(HWND window, int32_t row, WPARAM ticks) noexcept;
// Stops the timer; nothing when the row keeps none.
void stop_private_timer(HWND window, int32_t row) noexcept;

} // namespace vn
