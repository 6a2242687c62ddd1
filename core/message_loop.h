// The message loops and the one pre-translation step they share.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

void message_loop_start() noexcept; // switches and the active form at their start values
void message_loop_end() noexcept;

// Runs the main loop of VN_GUIRUN; the result is the wParam of the message that ended it.
int32_t run_main_loop();

void PROCESSMESSAGE(MSG &message);

// Runs a nested loop until the modal form's level ends (it ends when the form is closed,
// destroyed, or any level below it ends). Enters none when the window is already gone.
void run_modal_loop(HWND form);
// Ends the level of a modal form (and the levels above it). Does nothing when none runs for it.
void end_modal_level(HWND form) noexcept;

// Handles at most n queued messages (n clamped to 1..255).
void do_events(int32_t n);

// Whether messages of the active form go to the dialog manager first (VN_SETDLGMSGMODE).
bool dialog_mode() noexcept;

void SETACTIVEFORM(HWND window);
void CLEARACTIVEFORM() noexcept;
HWND active_form() noexcept;
HWND active_mdi_child() noexcept;
void set_active_mdi_child(HWND child) noexcept;
HWND TOPLEVELWINDOW(HWND window) noexcept;
HWND FINDFORMANCESTOR(HWND window);

bool set_cursor_events() noexcept;
void set_mouse_move_events(bool on) noexcept;

using MessageLoopHook = int32_t(__stdcall *)(HWND active_form, MSG *message);
void set_message_loop_hook(MessageLoopHook hook) noexcept;

} // namespace vn
