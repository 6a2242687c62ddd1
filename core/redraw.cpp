// Placeholder until layers and redrawing land: both routines do nothing yet.
#include "core/redraw.h"

namespace vn {
void set_redraw_state(std::string_view, int32_t, bool) {}
void redraw_form(std::string_view) {}
} // namespace vn
