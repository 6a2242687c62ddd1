// COMDLGSTATE and COMDLGHOOKPROC as the dialogs of other modules use them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

// The kinds of COMDLGSTATE.
enum CommonDialogKind : int32_t { kNoDialogKind = 0, kPrintDialogKind = 5, kPageSetupDialogKind = 6 };

// The hook every common dialog runs with.
UINT_PTR CALLBACK COMDLGHOOKPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// COMDLGSTATE while a dialog runs: its kind, the running flag and the owner form (upper-cased).
void begin_common_dialog(CommonDialogKind kind, std::string_view owner);
void end_common_dialog() noexcept;
// Clears the application's common-dialog hook (VN_HOOKCOMDIALOGPROC).
void clear_common_dialog_hook() noexcept;

} // namespace vn
