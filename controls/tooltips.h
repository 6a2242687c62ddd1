// Tooltip windows and their settings (VN_DEFTOOLTIPPROP), and the text the application gives for
// the tooltip being asked.
#pragma once

#include <windows.h>

#include <string>

namespace vn {

void tooltips_start() noexcept; // the settings to their start values, no kept text
void tooltips_end() noexcept;

DWORD tooltip_style_bits() noexcept; // the style bits of VN_DEFTOOLTIPPROP

// Whose tooltip window the settings are applied to: a form's own, made with the style bits, or one
// that a list view, tab control or toolbar made for itself, which takes them afterwards.
enum class TooltipOwner { kForm, kControl };
void APPLYTOOLTIPSETTINGS(HWND tooltip, TooltipOwner owner);

// The text VN_SETTOOLTIP left for the tooltip being asked (event 8), handed over once: the kept
// text is empty afterwards.
std::string take_tooltip_text();

} // namespace vn
