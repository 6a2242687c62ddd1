// Item drag and drop of list views and tree views, as the notification translator sees it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Registers the item a tree view (kind 1) or list view (kind 2) starts to drag, from (x, y) in its
// client area, so that VN_STARTDRAG can take it during event 106.
void SETDRAGSOURCE(HWND form, int32_t id, HWND source, int32_t item, int32_t x, int32_t y, int32_t kind);
// Forgets a registration that event 106 did not take.
void clear_drag_source() noexcept;

} // namespace vn
