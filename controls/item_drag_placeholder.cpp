// Placeholder until item drag and drop lands: nothing is registered.
#include "controls/item_drag.h"

namespace vn {
void SETDRAGSOURCE(HWND, int32_t, HWND, int32_t, int32_t, int32_t, int32_t) {}
void clear_drag_source() noexcept {}
} // namespace vn
