// Placeholder until the menu table lands: forms have no menus, but a menu saved with a form is kept.
#include "resources/menu_table.h"

#include "core/form_state.h"

namespace vn {
HMENU take_pending_main_menu() noexcept { return nullptr; }
void REGISTERMENU(HMENU, HMENU, HWND, int32_t) {}
void save_form_menu(int32_t form_slot, int32_t n, HMENU menu) noexcept { save_menu_long(form_slot, n, menu); }
void FREEWINDOWMENUS(HWND) {}
void SWITCHMDIMENU(HWND, int32_t) {}
} // namespace vn
