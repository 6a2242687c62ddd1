// The tab control, as other modules see it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

// Inserts one tab per piece of the list (item delimiter), from index first on.
void ADDTABITEMS(HWND tab, std::string_view list, int32_t first);

} // namespace vn
