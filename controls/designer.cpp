// Placeholder until the designer lands.
#include "controls/designer.h"

namespace vn {
DesignerGrid designer_grid() noexcept { return {}; }
bool SNAPSIZETOGRID(HWND, LPARAM, WPARAM) { return false; }
bool rubber_band_on() noexcept { return false; }
bool rubber_band_message(HWND, UINT, WPARAM, LPARAM, LRESULT &) { return false; }
HCURSOR designer_cursor(HWND) noexcept { return nullptr; }
void set_left_button_event(bool) noexcept {}
} // namespace vn
