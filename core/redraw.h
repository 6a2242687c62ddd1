// Redrawing of forms and controls: switching a window's drawing off and on, repainting at once or
// later, and the auto-redraw flag that the designer hooks read.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// WM_SETREDRAW (on) to the form (ID 0) or control; the routine behind VN_SETREDRAWSTATE.
void set_redraw_state(std::string_view form, int32_t id, bool on);
// Repaints a visible form at once with its frame and children (the designer's dirty rectangle
// only, when one is pending); an empty name repaints the desktop. The routine behind VN_REDRAWFORM.
void redraw_form(std::string_view form);
// The automatic redraw flag of VN_SETAUTOREDRAWSTATE (on at start-up), read by the designer steps
// of the control subclass procedure.
bool auto_redraw_state() noexcept;
void set_auto_redraw_state(bool on) noexcept;

} // namespace vn
