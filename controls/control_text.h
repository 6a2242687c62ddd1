// Control text, state and ranges.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// VN_SETTEXT: the text of a form's control (ID 0: the form's caption).
void SETCONTROLTEXT(std::string_view form, int32_t id, std::string_view text);
// Range, page and position of a scroll bar, trackbar, progress bar or up-down ("" the control's own bar).
void SETCONTROLRANGE(std::string_view form, int32_t id, std::string_view bar, int32_t min, int32_t max, int32_t page,
                     int32_t position);

} // namespace vn
