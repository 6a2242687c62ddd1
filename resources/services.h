// The system services as the run and the form window procedure reach them: the debug window, HTML
// Help, the library table and the Windows version.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

void debug_window_start() noexcept; // no debug window yet

// The form window procedure, at WM_DESTROY of a form: forgets the debug window when it is this one.
void forget_debug_form(HWND form) noexcept;
// The form window procedure, at WM_SIZE of a form: the debug window's text field fills its client area.
void fit_debug_text(HWND form);

// HTMLHELPSHUTDOWN, at clean-up: closes every HTML Help window and frees the help module.
void HTMLHELPSHUTDOWN() noexcept;

// The library table (50 module slots) and the clipboard format: made at start-up; at clean-up every
// module the application loaded is freed.
void libraries_start();
void libraries_end() noexcept;
void clipboard_start() noexcept;

// The Windows version as VN_GETOS (0) gives it, taken once at start-up.
void os_version_start() noexcept;
int32_t os_version() noexcept;

} // namespace vn
