// Placeholder until the tab control lands.
#include "controls/tab_control.h"

namespace vn {
void ADDTABITEMS(HWND, std::string_view, int32_t) {}
} // namespace vn
