// The library's property list and file list as owner drawing calls them: their items are measured
// and drawn by these routines in place of the owner-size and owner-draw events.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// For the owner-size event (code) of a property list (mode 2) or file list (mode 4); value is the
// event's record address.
void MEASURELISTITEM(std::string_view form, int32_t id, int32_t code, int32_t value, int32_t &cancel, int32_t mode);
// For the owner-draw event of a property list and of a file list.
void DRAWPLISTITEM(std::string_view form, int32_t id, int32_t code, int32_t value, int32_t &cancel);
void DRAWFLISTITEM(std::string_view form, int32_t id, int32_t code, int32_t value, int32_t &cancel);

} // namespace vn
