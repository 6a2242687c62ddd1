// Visual themes.
#pragma once

#include <windows.h>

namespace vn {

// A window just made: without visual style when VN_USENOTHEME asked for it (the request is then used up).
void APPLYNOTHEME(HWND window);

} // namespace vn
