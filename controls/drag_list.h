// Drag-list boxes (controls/drag_list.cpp): list boxes whose items the user drags to a new place;
// their notifications reach the form as a registered message.
#pragma once

#include <windows.h>

namespace vn {

// The registered drag-list message at a form (ONDRAGLISTMSG): the answer the drag list expects.
LRESULT on_drag_list_message(HWND form, WPARAM wparam, LPARAM lparam);
// No drag list is being dragged (start-up and clean-up).
void drag_list_reset() noexcept;

} // namespace vn
