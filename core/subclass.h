// Control subclassing: ZSUBCLASSPROC (exported, api/vorna/subclass.h), the child subclass and user
// values. What the procedure does with a control's messages is in its parts: the control events
// (core/control_events.h), the design-mode steps (core/subclass_design.h, which keeps the border
// press below), event 99 (core/subclass_forwarding.h) and the private timer (core/private_timer.h).
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Start-up and clean-up: the child-subclass and user-block atoms. The clean-up also puts back the
// previous procedure of every window still subclassed, so that none outlives the run under
// procedures whose tables are gone.
void subclass_start() noexcept;
void subclass_end() noexcept;

// Puts a window of this thread under ZSUBCLASSPROC with a subclass mode. With row 0 the window's
// row is found or taken; the creation core passes the row it has just filled. A window whose row
// shows a previous procedure is refused, so no window is subclassed twice.
void SUBCLASSWINDOW(HWND window, int32_t mode, int32_t row);

// The window's WINDOWTABLE row, the one its "VORNA_ControlItem" property names: the row that
// subclasses it, else the first that holds it; 0 when none.
int32_t CONTROLROWOF(HWND window) noexcept;
// The window is subclassed as a custom control ("VORNA_ControlItem3"), read from its row.
bool is_custom_control(HWND window) noexcept;

// For a window of this thread under ZSUBCLASSPROC in mode 0, which hands every message but its own
// few on unchanged: the procedure it hands them to, so that a sender of many list messages can
// call it directly while the window's procedure is still ZSUBCLASSPROC. Null for any other window.
WNDPROC pass_on_procedure(HWND window) noexcept;

// The border press that the last designer press saved (message 0 when none), replayed by the
// drag-handle control.
struct BorderPress {
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
};
const BorderPress &saved_border_press() noexcept;
// Forgets the saved border press (the drag handles have replayed it, or chose not to).
void clear_border_press() noexcept;

} // namespace vn
