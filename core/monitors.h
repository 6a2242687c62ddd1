// Optional entry points looked up by name, and the monitor functions of the run.
// The work area that form placements use is declared in core/work_area.h and built on these.
#pragma once

#include <windows.h>

#include <string_view>

namespace vn {

// The entry point of a module already mapped into the process (it is never loaded here);
// both names are cut to 64 characters. 0 when the module or the function is missing.
FARPROC GETSYSTEMPROC(std::string_view module, std::string_view function);

// An entry point as the function type the caller knows it by.
template <class Function> Function entry_point(FARPROC address) noexcept
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// The multiple-monitor functions of "user32.dll", for the length of a run.
void LOADMONITORFUNCTIONS() noexcept;
void FREEMONITORFUNCTIONS() noexcept; // also forgets the window-effect entry points

// The number of display monitors; 0 without the monitor functions.
int display_count() noexcept;

} // namespace vn
