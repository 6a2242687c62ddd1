// Tooltip windows and their settings.
#pragma once

#include <windows.h>

namespace vn {

DWORD tooltip_style_bits() noexcept; // the style bits of VN_DEFTOOLTIPPROP
void APPLYTOOLTIPSETTINGS(HWND tooltip);

} // namespace vn
