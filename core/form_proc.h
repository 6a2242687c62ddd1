// FORMWNDPROC: the window procedure of every form class.
#pragma once

#include <windows.h>

#include <string_view>

namespace vn {

LRESULT CALLBACK FORMWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT FORMDEFAULTPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
bool QUERYFORMCLOSE(HWND window); // true when the close was accepted
void SETINITIALFOCUS(HWND form);

// Hooks and one-shot settings at their start values, at both ends of a run.
void form_proc_reset() noexcept;

// The control ID for the next component form (VN_ADDCOMPONENT).
void set_next_component_id(int id) noexcept;

using DialogHook = LRESULT(__stdcall *)(HWND, UINT, WPARAM, LPARAM);
using DialogHookEx = LRESULT(__stdcall *)(HWND, UINT, WPARAM, LPARAM, LRESULT *);
void set_dialog_hooks(DialogHook hook, DialogHookEx hook_ex) noexcept;

} // namespace vn
