// The control lists and kind names, as the rest of the library sees them.
#pragma once

#include <windows.h>

namespace vn {

// The window itself or its nearest ancestor that is a form; 0 when there is none.
HWND OWNERFORMOF(HWND window);

} // namespace vn
