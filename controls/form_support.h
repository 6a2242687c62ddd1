// What forms ask of the control subsystem while they are made, sized and painted.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Tooltips: the style bits of VN_DEFTOOLTIPPROP, and the settings applied to a new tooltip window.
DWORD tooltip_style_bits() noexcept;
void APPLYTOOLTIPSETTINGS(HWND tooltip);

// Auto-size lists: the pending flags of VN_USEAUTOSIZE, an entry, and sizing a form's controls.
int32_t take_pending_autosize_flags() noexcept;
void ADDAUTOSIZEENTRY(int32_t parent_slot, HWND window, int32_t flags);
void AUTOSIZECONTROLS(int32_t form_slot, HWND form);

// The item delimiter of VN_DCHAR.
char item_delimiter() noexcept;

// The print abort form's Cancel button (control ID 2).
void make_abort_cancel_button();

// The designer: its grid, the size snapping of resizable forms and the rubber band.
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
// Left-button-down event of a form is being handled (read by VN_SETCAPTURED).
void set_left_button_event(bool inside) noexcept;

} // namespace vn
