// Placeholder until tooltips land.
#include "controls/tooltips.h"

namespace vn {
DWORD tooltip_style_bits() noexcept { return 0; }
void APPLYTOOLTIPSETTINGS(HWND) {}
} // namespace vn
