// Placeholder until tooltips, auto-size lists, the constructors and the designer land.
#include "controls/form_support.h"

namespace vn {
DWORD tooltip_style_bits() noexcept { return 0; }
void APPLYTOOLTIPSETTINGS(HWND) {}
int32_t take_pending_autosize_flags() noexcept { return 0; }
void ADDAUTOSIZEENTRY(int32_t, HWND, int32_t) {}
void AUTOSIZECONTROLS(int32_t, HWND) {}
char item_delimiter() noexcept { return '|'; }
void make_abort_cancel_button() {}
DesignerGrid designer_grid() noexcept { return {}; }
bool SNAPSIZETOGRID(HWND, LPARAM, WPARAM) { return false; }
bool rubber_band_on() noexcept { return false; }
bool rubber_band_message(HWND, UINT, WPARAM, LPARAM, LRESULT &) { return false; }
HCURSOR designer_cursor(HWND) noexcept { return nullptr; }
void set_left_button_event(bool) noexcept {}
} // namespace vn
