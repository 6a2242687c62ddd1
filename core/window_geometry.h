// Window geometry that other parts of the library call: fitting forms and scrolling controls.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// VN_FITFORMINSCREEN: moves a form (not a child window) into its work area (GETWORKAREA), keeping its size.
void fit_form_in_screen(std::string_view form, bool redraw);

// VN_SCROLLTO: scrolls a list box or edit control to a top line counted from its first line (mode 0)
// or from its last line (mode 1).
void scroll_to(std::string_view form, int32_t id, int32_t mode, int32_t line);

} // namespace vn
