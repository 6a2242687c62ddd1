// Placeholder until the control creation core lands: no control is being made as a custom control.
#include "controls/creation.h"

namespace vn {
int32_t custom_flag() noexcept { return 0; }
} // namespace vn
