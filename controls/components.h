// Components: plug-in controls whose windows are child forms of the component class.
#pragma once

#include <windows.h>

namespace vn {

// A component control: a child window of the component form class.
bool ISCOMPONENTWINDOW(HWND window);

} // namespace vn
