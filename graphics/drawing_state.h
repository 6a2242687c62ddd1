// DRAWSTATE as the other subsystems read it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// The open drawing DC (canvas, window, picture or sprite scope); null while none is open.
HDC drawing_dc() noexcept;

// The open canvas and its drawing DC (VN_STARTDRAW .. VN_ENDDRAW); null while none is open.
HWND open_canvas() noexcept;
HDC canvas_dc() noexcept;

int32_t stretch_mode() noexcept;        // for SetStretchBltMode; 0 leaves the DC's own mode
DWORD copy_raster_operation() noexcept; // the ternary raster operation of copies; SRCCOPY for 0
int32_t corner_size() noexcept;         // rounded corners; 0 = derived from the shape

} // namespace vn
