// The visual designer as forms see it: its grid, size snapping, the rubber band and its cursors.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

struct DesignerGrid {
    int32_t width = 8, height = 8;
    COLORREF color = 0;
    int32_t style = 0;
};
DesignerGrid designer_grid() noexcept;
bool SNAPSIZETOGRID(HWND form, LPARAM size, WPARAM type);
bool rubber_band_on() noexcept;
// Handles a mouse or cursor message of a form while the rubber band is on; false to go on.
bool rubber_band_message(HWND form, UINT message, WPARAM wparam, LPARAM lparam, LRESULT &result);
// The designer's cursor for a form's client area (0 for none).
HCURSOR designer_cursor(HWND form) noexcept;
// A left-button-down event of a form is being handled (read by VN_SETCAPTURED).
void set_left_button_event(bool inside) noexcept;
// VN_SUBCLASSMODE: design mode on or off, and the designer sub-mode (0, 2..5) with its saved copy.
void set_design_mode(bool on, int32_t sub_mode) noexcept;

} // namespace vn
