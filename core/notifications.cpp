// Commands without a control (menu items and accelerators) and form timers. The control
// notifications arrive with the controls.
#include "core/notifications.h"

#include "core/dispatch.h"
#include "core/form_table.h"
#include "vorna.h"

namespace vn {

void COMMANDTOEVENT(std::string_view form, HWND, int32_t code, int32_t id, HWND control)
{
    if (control)
        return;
    int32_t value = code == 1 ? 1 : -1, cancel = 0; // 1 from an accelerator, -1 from a menu item
    raise_event(form, id, VNE_CLICK, value, cancel);
}

bool ONNOTIFY(HWND, LPARAM, LRESULT &) { return false; }

void ONTIMER(HWND form, WPARAM id)
{
    int32_t value = 0, cancel = 0;
    raise_event(FORMNAMEBYHANDLE(form), static_cast<int32_t>(id), VNE_TIMER, value, cancel);
}

bool ONSCROLL(HWND, UINT, WPARAM, LPARAM) { return false; }

} // namespace vn
