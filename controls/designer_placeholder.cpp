// Placeholder until the designer's state lands.
#include "controls/designer.h"

namespace vn {
void set_design_mode(bool, int32_t) noexcept {}
} // namespace vn
