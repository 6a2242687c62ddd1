// Placeholder until the list-view operations land.
#include "controls/list_view.h"

namespace vn {
void SETLISTVIEWCOLUMN(std::string_view, int32_t, std::string_view, int32_t, bool) {}
void LISTVIEWEXSTYLES(std::string_view, int32_t, std::string_view) {}
} // namespace vn
