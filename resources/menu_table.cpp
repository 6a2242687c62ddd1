// Placeholder until the menu table lands: forms have no menus.
#include "resources/menu_table.h"

namespace vn {
HMENU take_pending_main_menu() noexcept { return nullptr; }
void REGISTERMENU(HMENU, HMENU, HWND, int32_t) {}
void save_form_menu(int32_t, int32_t, HMENU) noexcept {}
void FREEWINDOWMENUS(HWND) {}
void SWITCHMDIMENU(HWND, int32_t) {}
} // namespace vn
