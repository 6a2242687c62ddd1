// Item drag and drop of list views and tree views, as the notification translator sees it; the drag
// lists, which the form procedure serves, have a header of their own, included here.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/drag_list.h"

namespace vn {

// Start-up and clean-up, of the drag lists' state too; a drag still running at the end of the run is
// ended: the source gets its procedure back.
void item_drag_start() noexcept;
void item_drag_end() noexcept;

// Registers the item a tree view (kind 1) or list view (kind 2) starts to drag, from (x, y) in its
// client area, so that VN_STARTDRAG can take it during event 106.
void SETDRAGSOURCE(HWND form, int32_t id, HWND source, int32_t item, int32_t x, int32_t y, int32_t kind);
// Forgets a registration that event 106 did not take.
void clear_drag_source() noexcept;

} // namespace vn
