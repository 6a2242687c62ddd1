// List-view operations.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// VN_ADDLVCOLUMN: inserts a column with this header text at the given number.
void SETLISTVIEWCOLUMN(std::string_view form, int32_t id, std::string_view text, int32_t column, bool insert);
// The extended list-view styles of the letters ("#" grid lines, "-" full-row select, "X" check boxes ...).
void LISTVIEWEXSTYLES(std::string_view form, int32_t id, std::string_view letters);

} // namespace vn
