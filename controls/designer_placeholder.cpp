// Placeholder until the designer lands: design mode stays off.
#include "controls/designer.h"

namespace vn {
bool design_mode() noexcept { return false; }
int32_t design_sub_mode() noexcept { return 0; }
HCURSOR designer_control_cursor(bool) noexcept { return nullptr; }
void begin_control_drag(HWND, HWND, const RECT &, int32_t) {}
RECT control_drag_rect() noexcept { return {}; }
void set_dirty_rect(const RECT &) noexcept {}
// No dirty rectangle is ever pending without the designer: the whole form is repainted.
void REDRAWDIRTYRECT(HWND form)
{
    RedrawWindow(form, nullptr, nullptr,
                 RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE);
}
void set_control_activation_event(bool) noexcept {}
void set_design_mode(bool, int32_t) noexcept {}
} // namespace vn
