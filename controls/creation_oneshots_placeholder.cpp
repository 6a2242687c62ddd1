// Placeholder until the control creation core lands: no one-shot style is pending.
#include "controls/creation.h"

namespace vn {
DWORD take_appended_style() noexcept { return 0; }
bool take_clipping() noexcept { return true; }
} // namespace vn
