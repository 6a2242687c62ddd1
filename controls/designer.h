// The run-time designer as the rest of the library sees it: design mode, the snap grid, the
// form-size grid, the dirty rectangle, the designer cursors and the drag-handle control. The rubber
// band and the control drag have a header of their own, included here for the form and control
// procedures that drive them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/rubber_band.h"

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

// The designer's cursor for a form's client area (0 for none).
HCURSOR designer_cursor(HWND form) noexcept;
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
// The dirty rectangle (screen coordinates) and its repaint on a form.
void set_dirty_rect(const RECT &screen) noexcept;
void REDRAWDIRTYRECT(HWND form);
// The dirty rectangle becomes the screen rectangle of window 2 joined with that of window 3 (window
// 2's alone when window 3 is no window); nothing unless the form and window 2 are windows.
void WIDENDIRTYRECT(HWND form, HWND second, HWND third);
// VN_SETSIZEMODE: drag handles frame a drop-down combo box with its dropped list.
bool designer_size_mode() noexcept;

// For the rubber band (controls/rubber_band.cpp).
// The "F_DRAG" cursor, set when a band starts (0 for none).
HCURSOR designer_drag_cursor() noexcept;
// A capture switches the sub-mode to 5 (design-mode controls let the mouse through to the form);
// its end brings back the sub-mode VN_SUBCLASSMODE set.
void set_capture_sub_mode(bool capturing) noexcept;

// The drag-handle control "VORNA50_DRAGHANDLES_32" (controls/drag_handles.cpp).
// Registers its class once per run (the constructor's requirement); true when it exists.
bool ENSUREDRAGHANDLECLASS();
void drag_handles_start() noexcept;
// The live drag-handle windows (so that a destroyed control looks for handles only when any exist).
int32_t drag_handle_count() noexcept;
// Lets go of a control being destroyed: every drag-handle sibling that frames it detaches.
void release_drag_handles(HWND control) noexcept;

} // namespace vn
