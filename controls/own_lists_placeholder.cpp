// Placeholder until the property list and file list land: their items are left as measured and drawn.
#include "controls/own_lists.h"

namespace vn {
void MEASURELISTITEM(std::string_view, int32_t, int32_t, int32_t, int32_t &, int32_t) {}
void DRAWPLISTITEM(std::string_view, int32_t, int32_t, int32_t, int32_t &) {}
void DRAWFLISTITEM(std::string_view, int32_t, int32_t, int32_t, int32_t &) {}
} // namespace vn
