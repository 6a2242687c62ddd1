// Owner drawing as the other subsystems read it.
#pragma once

#include <windows.h>

namespace vn {

// The control whose owner-draw or owner-size event is being handled; null outside such an event.
HWND owner_draw_control() noexcept;

} // namespace vn
