// Control attributes by keyword (VN_GETATTR, VN_SETATTR).
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// Sends the set (or get) message the keyword names for the control's class; the masked reply, or 0.
int32_t CONTROLATTRIBUTE(std::string_view form, int32_t id, std::string_view keyword, bool set, int32_t value);
// -1 becomes CLR_DEFAULT; other colours stay.
int32_t DEFAULTCOLORVALUE(int32_t color) noexcept;

} // namespace vn
