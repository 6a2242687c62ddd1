// Placeholder until control subclassing lands: no window is subclassed or has a row of its own yet.
#include "core/subclass.h"

namespace vn {
void SUBCLASSWINDOW(HWND, int32_t, int32_t) {}
int32_t CONTROLROWOF(HWND) { return 0; }
} // namespace vn
