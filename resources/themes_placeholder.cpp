// Placeholder until visual themes land.
#include "resources/themes.h"

namespace vn {
void APPLYNOTHEME(HWND) {}
} // namespace vn
