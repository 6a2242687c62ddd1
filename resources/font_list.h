// The list of installed fonts that VN_GETFONT makes and then reads by position.
#pragma once

namespace vn {

// Drops the list; the font table calls it when a run starts and ends, so no run sees another's names.
void forget_font_list() noexcept;

} // namespace vn
