// Rich edit character and paragraph formats (VN_SETRICHFONT, VN_SETRICHPAR and their kin).
#pragma once

namespace vn {

void rich_edit_formats_start() noexcept; // automatic background for the next formats, none read

} // namespace vn
