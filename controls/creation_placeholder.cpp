// Placeholder until the control creation core lands: no control is being made as a custom control,
// and the next controls take subclass mode 0.
#include "controls/creation.h"

namespace vn {
int32_t custom_flag() noexcept { return 0; }
int32_t current_subclass_mode() noexcept { return 0; }
} // namespace vn
