// Menus of forms (the menu table).
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

HMENU take_pending_main_menu() noexcept; // VN_DEFMAINMENU's menu for the next form
void REGISTERMENU(HMENU menu, HMENU parent, HWND owner, int32_t mdi_window_menu);
void save_form_menu(int32_t form_slot, int32_t n, HMENU menu) noexcept; // VN_SAVEMENU (form, n, menu)
void FREEWINDOWMENUS(HWND window);
void SWITCHMDIMENU(HWND window, int32_t active);

} // namespace vn
