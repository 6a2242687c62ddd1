// Item drag and drop of drag lists, list views and tree views, as the form procedure and the
// notification translator see it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

void item_drag_start() noexcept;
// A drag still running at the end of the run is ended: the source gets its procedure back.
void item_drag_end() noexcept;

// Registers the item a tree view (kind 1) or list view (kind 2) starts to drag, from (x, y) in its
// client area, so that VN_STARTDRAG can take it during event 106.
void SETDRAGSOURCE(HWND form, int32_t id, HWND source, int32_t item, int32_t x, int32_t y, int32_t kind);
// Forgets a registration that event 106 did not take.
void clear_drag_source() noexcept;

// The registered drag-list message at a form (ONDRAGLISTMSG): the answer the drag list expects.
LRESULT on_drag_list_message(HWND form, WPARAM wparam, LPARAM lparam);

} // namespace vn
