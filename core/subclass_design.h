// The design-mode steps of ZSUBCLASSPROC for a control in modes 1 and 3: the sizing zones of the hit
// test, the designer's cursors, and the press and release that move or size the control through
// controls/designer.cpp. The press state is kept here; the drag-handle control reads the saved border
// press through core/subclass.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "core/subclass_call.h"

namespace vn {

// Forgets every press (start and end of a run).
void reset_design_press() noexcept;

// The designer's steps of one message of a designable control, and its edge events outside design
// mode. No value: the message goes on; by_default then says it goes to DefWindowProcA.
std::optional<LRESULT> design_step(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool &by_default);

// Event 11 in design mode, or, with automatic redraw on, a repaint of the designer's dirty rectangle.
void design_change(const Call &call, int32_t value);

} // namespace vn
