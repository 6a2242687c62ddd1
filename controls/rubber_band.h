// The designer's rubber band and control drag (controls/rubber_band.cpp): the capture that a form's
// mouse messages go to while a band is drawn or a design-mode control is moved or sized.
//
// The protocol of a drag: a press on a design-mode control (core/subclass.cpp) calls
// begin_control_drag and sends the form WM_LBUTTONDOWN; the form's mouse messages then come here
// through rubber_band_message while the capture is on; the release sends the control
// WM_NCLBUTTONUP, and the control moves itself to control_drag_rect().
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// The capture is on (VN_SETCAPTURE, VN_SETCAPTURED or a control press in design mode).
bool rubber_band_on() noexcept;
// Handles a mouse message of a form while the capture is on; false to go on.
bool rubber_band_message(HWND form, UINT message, WPARAM wparam, LPARAM lparam, LRESULT &result);
// A left-button-down event of a form is being handled (read by VN_SETCAPTURED).
void set_left_button_event(bool inside) noexcept;
// A control's mouse-activation event is being handled (read by VN_SETCAPTURED).
void set_control_activation_event(bool inside) noexcept;
// A control press: capture on with the form, the dragged control, the tracked rectangle (the form's
// client coordinates, right and bottom inclusive) also kept as the drag's start, and the hit code.
void begin_control_drag(HWND form, HWND control, const RECT &tracked, int32_t hit_code);
// The tracked rectangle of the control drag, as the form's drag tracking left it.
RECT control_drag_rect() noexcept;

// For the designer's settings (controls/designer.cpp).
// Start-up clears the capture and the band's look; clean-up first ends a band still running.
void rubber_band_start() noexcept;
void rubber_band_end() noexcept;
// The capture is on with this form.
bool is_capture_form(HWND form) noexcept;
// A window is being destroyed: a band on it, or dragging it, ends at once.
void band_window_gone(HWND window) noexcept;

} // namespace vn
