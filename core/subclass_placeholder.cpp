// Placeholder until control subclassing lands: no window has a row of its own yet.
#include "core/subclass.h"

namespace vn {
int32_t CONTROLROWOF(HWND) { return 0; }
} // namespace vn
