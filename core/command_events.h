// WM_COMMAND and WM_TIMER of a form, turned into events. The form procedure (and the common
// dialogs' hook, under a pseudo-form's name) hands each message here on the GUI thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void command_events_start() noexcept; // untranslated commands reach the application
void command_events_end() noexcept;

// WM_COMMAND (code = high word of wParam, id = low word, control = lParam; 0 for a menu item or an
// accelerator) under a form's or a pseudo-form's name. The form procedure goes on to its default.
void COMMANDTOEVENT(std::string_view form, HWND form_window, int32_t code, int32_t id, HWND control);
// WM_TIMER of a form timer: event 7.
void ONTIMER(HWND form, WPARAM id);

} // namespace vn
