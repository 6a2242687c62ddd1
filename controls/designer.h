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

// What the control subclass procedure reads and sets while controls are designed.
// Design mode (VN_SUBCLASSMODE) and the designer sub-mode: 0, 2, 3, 4 or 5.
bool design_mode() noexcept;
int32_t design_sub_mode() noexcept;
// The cursor of a design-mode control's move zone ("C_MOVE", design mode on) or of its client area
// ("C_OVER", design mode off); 0 when the number names no loaded cursor.
HCURSOR designer_control_cursor(bool move_zone) noexcept;
// A control press: capture on with the form, the dragged control, the tracked rectangle (the form's
// client coordinates, right and bottom inclusive) also kept as the drag's start, and the hit code.
void begin_control_drag(HWND form, HWND control, const RECT &tracked, int32_t hit_code);
// The tracked rectangle of the control drag, as the form's drag tracking left it.
RECT control_drag_rect() noexcept;
// The dirty rectangle (screen coordinates) and its repaint on a form.
void set_dirty_rect(const RECT &screen) noexcept;
void REDRAWDIRTYRECT(HWND form);
// A control's mouse-activation event is being handled (read by VN_SETCAPTURED).
void set_control_activation_event(bool inside) noexcept;

} // namespace vn
