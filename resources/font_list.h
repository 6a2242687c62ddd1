// The list of installed fonts that VN_GETFONT makes and then reads by position.
#pragma once

namespace vn {

// The list starts empty at every run and is dropped when it ends, so no run sees another's names.
void font_list_start() noexcept;
void font_list_end() noexcept;

} // namespace vn
