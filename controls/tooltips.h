// Tooltip windows and their settings.
#pragma once

#include <windows.h>

#include <string>

namespace vn {

DWORD tooltip_style_bits() noexcept; // the style bits of VN_DEFTOOLTIPPROP
void APPLYTOOLTIPSETTINGS(HWND tooltip);
// The text VN_SETTOOLTIP left for the tooltip being asked (event 8), handed over once: the kept
// text is empty afterwards.
std::string take_tooltip_text();

} // namespace vn
