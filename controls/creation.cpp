// Placeholder until the control creation core lands.
#include "controls/creation.h"

namespace vn {
char item_delimiter() noexcept { return '|'; }
} // namespace vn
