// Placeholder until the date and time controls land.
#include "controls/date_time.h"

namespace vn {
void SETCALENDARCOLORS(HWND, int32_t, int32_t, int32_t) {}
} // namespace vn
