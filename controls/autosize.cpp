// Placeholder until auto-size lists land.
#include "controls/autosize.h"

namespace vn {
int32_t take_pending_autosize_flags() noexcept { return 0; }
void ADDAUTOSIZEENTRY(int32_t, HWND, int32_t) {}
void AUTOSIZECONTROLS(int32_t, HWND) {}
} // namespace vn
