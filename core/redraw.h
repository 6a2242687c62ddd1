// Redrawing of forms and controls: switching a window's drawing off and on, and repainting a form.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// WM_SETREDRAW (on) to the form (ID 0) or control; the routine behind VN_SETREDRAWSTATE.
void set_redraw_state(std::string_view form, int32_t id, bool on);
// Repaints a visible form at once with its frame and children; the routine behind VN_REDRAWFORM.
void redraw_form(std::string_view form);

} // namespace vn
