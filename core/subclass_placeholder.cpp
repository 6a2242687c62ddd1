// Placeholder until control subclassing lands: no window is subclassed.
#include "core/subclass.h"

namespace vn {
void SUBCLASSWINDOW(HWND, int32_t, int32_t) {}
int32_t CONTROLROWOF(HWND) noexcept { return 0; }
} // namespace vn
