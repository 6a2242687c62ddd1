// Owner drawing as the other subsystems read it.
#pragma once

#include <windows.h>

namespace vn {

// The control whose owner-draw or owner-size event is being handled; null outside such an event.
HWND owner_draw_control() noexcept;

// WM_DRAWITEM of a form or common dialog: 1 when the owner-draw event ran and was not cancelled.
LRESULT ONDRAWITEM(HWND form, WPARAM wparam, LPARAM item);

} // namespace vn
