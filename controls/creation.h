// The control creation core, as the rest of the library sees it.
#pragma once

#include <windows.h>

namespace vn {

// The item delimiter of VN_DCHAR.
char item_delimiter() noexcept;

// The print abort form's Cancel button (control ID 2).
void make_abort_cancel_button();

} // namespace vn
