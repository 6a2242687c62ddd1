// Placeholder until the common dialogs land: the hook lets every dialog run as it would without one.
#include "resources/common_dialogs.h"

namespace vn {
UINT_PTR CALLBACK COMDLGHOOKPROC(HWND, UINT, WPARAM, LPARAM) { return 0; }
void begin_common_dialog(CommonDialogKind, std::string_view) {}
void end_common_dialog() noexcept {}
void clear_common_dialog_hook() noexcept {}
} // namespace vn
