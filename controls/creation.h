// The control creation core, as the rest of the library sees it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// The item delimiter of VN_DCHAR.
char item_delimiter() noexcept;

// The custom-control flag that SUBCLASSWINDOW stores: 1 while a control of VN_CUSTCONTROL is made.
int32_t custom_flag() noexcept;

// The print abort form's Cancel button (control ID 2).
void make_abort_cancel_button();

} // namespace vn
