// WM_NOTIFY of a form, turned into events. The form window procedure hands each message here on
// the GUI thread; list and tree views are answered in view_notifications, custom drawing in
// custom_draw.
#pragma once

#include <windows.h>

namespace vn {

void notifications_start() noexcept; // notify events off
void notifications_end() noexcept;

// WM_NOTIFY: true when handled, and then `result` is the answer to the control.
bool ONNOTIFY(HWND form, LPARAM header, LRESULT &result);

// True while event 10 is being handled (its header may be read then).
bool notify_event_running() noexcept;
// True while event 70 is being handled (its link record may be read then).
bool link_event_running() noexcept;

} // namespace vn
