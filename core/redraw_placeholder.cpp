// Placeholder until layers and redrawing land: automatic redraw stays on.
#include "core/redraw.h"

namespace vn {
bool auto_redraw_state() noexcept { return true; }
void set_auto_redraw_state(bool) noexcept {}
} // namespace vn
