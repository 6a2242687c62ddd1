// MENUTABLE: the menus the library made, each with its parent menu, the form that owns it and the
// flag of the MDI window menu; the pending menu bar of the next form; MDI menu-bar switching.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

void menu_table_start(int32_t rows); // rows 1..rows, all free; no pending menu bar
// Every registered menu destroyed, and a pending menu bar that no form took; the table erased.
void menu_table_end() noexcept;

// The menu bar of VN_DEFMAINMENU, waiting for the next form (0 when none waits).
HMENU pending_main_menu() noexcept;
void set_pending_main_menu(HMENU menu) noexcept;
HMENU take_pending_main_menu() noexcept; // the pending bar, which no longer waits

// What REGISTERMENU does with the window-menu flag.
enum WindowMenuFlag : int32_t { kClearWindowMenu = -1, kKeepWindowMenu = 0, kSetWindowMenu = 1 };

// The menu's row, or else the first free one, gets the parent and owner (nothing for menu 0 or a
// full table). Giving a menu an owner also gives it to the registered menus below it, which go
// with it.
void REGISTERMENU(HMENU menu, HMENU parent, HWND owner, int32_t mdi_window_menu);
HWND registered_owner(HMENU menu) noexcept; // 0 for an unregistered menu or one without owner
// VN_DELMENU: a registered menu leaves the table (and the form that shows it) and is destroyed,
// together with the rows of the menus below it. An unregistered menu is left alone.
void destroy_registered_menu(HMENU menu);
// Empties the rows whose menus are gone (destroyed with a menu or item above them).
void forget_destroyed_menus() noexcept;

void save_form_menu(int32_t form_slot, int32_t n, HMENU menu) noexcept; // VN_SAVEMENU (form, n, menu)
// At a form's WM_DESTROY: its rows are emptied; an MDI child's menus are destroyed first (other
// forms' menus go with their windows).
void FREEWINDOWMENUS(HWND window);
// An MDI child activated (1) or deactivated (0), or an MDI frame that needs its own bar back (0):
// the frame shows the child's bar or its own, with the matching window menu.
void SWITCHMDIMENU(HWND window, int32_t active);

} // namespace vn
