// The run-time designer as the rest of the library sees it: design mode, the snap grid, the rubber
// band and the tracked rectangle of a control drag, the form-size grid, the dirty rectangle, the
// designer cursors and the drag-handle control.
//
// The protocol of a drag: a press on a design-mode control (core/subclass.cpp) calls
// begin_control_drag and sends the form WM_LBUTTONDOWN; the form's mouse messages then come here
// through rubber_band_message while the capture is on; the release sends the control
// WM_NCLBUTTONUP, and the control moves itself to control_drag_rect().
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Start-up (after CHARCELL is measured: the grid follows it) and clean-up; the clean-up ends a band
// still running and frees its pictures.
void designer_start();
void designer_end() noexcept;

struct DesignerGrid {
    int32_t width = 8, height = 8; // 1..64 each
    COLORREF color = 0;
    int32_t style = 0;
};
DesignerGrid designer_grid() noexcept;

// WM_SIZE of a form with the size-snapping flag: true when the form was resized onto its grid (the
// form then skips its sized event; the resize brings a WM_SIZE of its own).
bool SNAPSIZETOGRID(HWND form, LPARAM size, WPARAM type);

// The capture is on (VN_SETCAPTURE, VN_SETCAPTURED or a control press in design mode).
bool rubber_band_on() noexcept;
// Handles a mouse message of a form while the capture is on; false to go on.
bool rubber_band_message(HWND form, UINT message, WPARAM wparam, LPARAM lparam, LRESULT &result);
// The designer's cursor for a form's client area (0 for none).
HCURSOR designer_cursor(HWND form) noexcept;
// A left-button-down event of a form is being handled (read by VN_SETCAPTURED).
void set_left_button_event(bool inside) noexcept;
// VN_SUBCLASSMODE: design mode on or off, and the designer sub-mode (0, 2..5) with its saved copy.
void set_design_mode(bool on, int32_t sub_mode) noexcept;
// A window is being destroyed (a form, or a subclassed control): a band on it, or dragging it, ends
// at once, and drag handles framing it let go.
void designer_window_gone(HWND window) noexcept;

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
// The dirty rectangle becomes the screen rectangle of window 2 joined with that of window 3 (window
// 2's alone when window 3 is no window); nothing unless the form and window 2 are windows.
void WIDENDIRTYRECT(HWND form, HWND second, HWND third);
// A control's mouse-activation event is being handled (read by VN_SETCAPTURED).
void set_control_activation_event(bool inside) noexcept;
// VN_SETSIZEMODE: drag handles frame a drop-down combo box with its dropped list.
bool designer_size_mode() noexcept;

// The drag-handle control "VORNA50_DRAGHANDLES_32" (controls/drag_handles.cpp).
// Registers its class once per run (the constructor's requirement); true when it exists.
bool ENSUREDRAGHANDLECLASS();
void drag_handles_start() noexcept;
// The live drag-handle windows (so that a destroyed control looks for handles only when any exist).
int32_t drag_handle_count() noexcept;
// Lets go of a control being destroyed: every drag-handle sibling that frames it detaches.
void release_drag_handles(HWND control) noexcept;

} // namespace vn
