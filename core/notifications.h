// Commands, notifications, timers and scroll messages that reach a form, turned into events.
// The form window procedure hands each message here on the GUI thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void notifications_start() noexcept; // command events on, notify events off
void notifications_end() noexcept;

// WM_COMMAND (code = high word of wParam, id = low word, control = lParam; 0 for a menu item or an
// accelerator) under a form's or a pseudo-form's name. The form procedure goes on to its default.
void COMMANDTOEVENT(std::string_view form, HWND form_window, int32_t code, int32_t id, HWND control);
// WM_NOTIFY: true when handled, and then `result` is the answer to the control.
bool ONNOTIFY(HWND form, LPARAM header, LRESULT &result);
// WM_TIMER of a form timer: event 7.
void ONTIMER(HWND form, WPARAM id);
// WM_HSCROLL / WM_VSCROLL from a control, or from the form's own bars (control 0): true when an
// event was raised, and the form then answers 0.
bool ONSCROLL(HWND form, UINT message, WPARAM wparam, HWND control);

// Event 6 with a new position or selection.
void SENDCHANGEEVENT(std::string_view form, int32_t id, int32_t value);
// The caret of a multiple-selection list box, else its selection.
int32_t LISTBOXCURRENTINDEX(HWND list);

// True while event 10 is being handled (its header may be read then).
bool notify_event_running() noexcept;
// True while event 70 is being handled (its link record may be read then).
bool link_event_running() noexcept;
// True while event 106 of a drag with the right button is being handled.
bool right_drag_running() noexcept;

} // namespace vn
