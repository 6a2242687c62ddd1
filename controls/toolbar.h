// Toolbars and toolbar strips, as the rest of the library sees them.
#pragma once

#include <windows.h>

namespace vn {

void toolbar_start() noexcept; // no appended picture is pending

// A toolbar whose buttons are numbered from 1 reports them under its own ID.
bool numbers_its_buttons(HWND toolbar);

} // namespace vn
