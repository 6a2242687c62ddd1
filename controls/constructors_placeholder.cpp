// Placeholder until the control constructors land.
#include "controls/creation.h"

namespace vn {
void make_abort_cancel_button() {}
} // namespace vn
