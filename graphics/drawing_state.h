// DRAWSTATE as the other subsystems read it.
#pragma once

#include <windows.h>

namespace vn {

// The open drawing DC (canvas, window, picture or sprite scope); null while none is open.
HDC drawing_dc() noexcept;

} // namespace vn
