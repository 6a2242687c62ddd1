// The control events that ZSUBCLASSPROC raises for a control in modes 1..4: mouse buttons,
// activation, focus of edit fields, size and move, scrolling and keys, erasing, min/max, owner
// messages, dialog codes and edges. Their records' exports are here too (api/vorna/subclass.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "core/subclass_call.h"

namespace vn {

// The control events of one message. No value: the message goes on.
std::optional<LRESULT> control_step(const Call &call, UINT message, WPARAM wparam, LPARAM lparam);
// Events 700..703 when the pointer (lparam, screen) is on an edge; the edge's hit code when the
// event is cancelled. No value: the hit test goes on.
std::optional<LRESULT> EDGEHITEVENT(const Call &call, LPARAM lparam);
// The button event of a mouse-button message, of the client area or the non-client one; 0 for
// another message.
int32_t button_event(UINT message) noexcept;

} // namespace vn
