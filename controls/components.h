// Components: compound controls whose windows are child forms of the component form class.
#pragma once

#include <windows.h>

namespace vn {

void components_start();        // INITCOMPONENTTABLE; connects the dispatch of component routines
void components_end() noexcept; // FREECOMPONENTS: the plug-in modules are freed

// A component control: a child window of the component form class.
bool ISCOMPONENTWINDOW(HWND window);

} // namespace vn
