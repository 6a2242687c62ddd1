/* Menus, pop-up menus, key names and accelerators.
 *
 * Menu items are addressed by command ID. Choosing an item raises the click event on the form that
 * owns the menu (control ID = command ID, value -1); an accelerator raises it with value 1.
 *
 * Item letters: X checked, D grayed, H highlighted, O owner-drawn (upper case only), P an item with
 * command ID 0 (a pop-up item that receives its submenu with VN_SETSUBMENU (menu, 0, submenu)).
 * Item texts: "<R>" becomes a tab (what follows is shown right-aligned, the place of a key name),
 * "<NB>" starts a new column with a bar, "<N>" a new column; "-" given to VN_ADDMENUITEM is a
 * separator. Owner-drawn items keep no text: the application draws them.
 *
 * Key names: prefixes $ Shift, ^ Ctrl, % Alt, & Alt without inverting the menu bar, then a letter
 * A..Z, F1..F12, UP DOWN LEFT RIGHT, DEL INS TAB END ESC BACK HOME PGUP PGDN PRINT RETURN SPACE, or
 * "#" and a virtual-key code. Names are upper case. */
#ifndef VORNA_MENUS_H
#define VORNA_MENUS_H

#include "base.h"

/* Makes the menu bar of the next form with its first item; 0 (and nothing made) while one waits. */
VN_EXPORT(HMENU) VN_DEFMAINMENU(int32_t id, VNTEXT text, VNTEXT letters);
/* Makes a pop-up menu with its first item (letters in any case). With "M" it is the MDI window menu,
 * and the text "<<EMPTY>>" (any case, blanks around) makes it without item. */
VN_EXPORT(HMENU) VN_DEFSUBMENU(int32_t id, VNTEXT text, VNTEXT letters);
/* Hangs a submenu on the item with this command ID; the submenu then belongs to the menu's form. */
VN_EXPORT(void) VN_SETSUBMENU(HMENU menu, int32_t id, HMENU submenu);
/* Appends an item (before_id 0) or inserts it before the item with command ID before_id. */
VN_EXPORT(void) VN_ADDMENUITEM(HMENU menu, int32_t id, int32_t before_id, VNTEXT text, VNTEXT letters);
/* Replaces text, letters and type of the item with this command ID. */
VN_EXPORT(void) VN_SETMENUITEM(HMENU menu, int32_t id, VNTEXT text, VNTEXT letters);
/* Deletes the item with this command ID (and the submenu it carries). */
VN_EXPORT(void) VN_DELMENUITEM(HMENU menu, int32_t id);
/* Destroys a menu that the library made (with its submenus); any other menu is left alone. */
VN_EXPORT(void) VN_DELMENU(HMENU menu);
/* Redraws the menu bar of a form. */
VN_EXPORT(void) VN_UPDATEMENU(VNTEXT form);
/* The number of items of a menu; 0 for no menu. */
VN_EXPORT(int32_t) VN_GETMENUCOUNT(HMENU menu);
/* Reads the item whose command ID (by_position 0) or position from 0 (by_position non-zero) is in
 * *item: *item gets its command ID, *text its text ("-" for a separator), *letters those of O X D H
 * that apply, *submenu its submenu or 0. 1 when read, else 0 (with no menu or item nothing is written). */
VN_EXPORT(int32_t)
VN_GETMENUITEM(HMENU menu, int32_t *item, VNTEXT *text, VNTEXT *letters, HMENU *submenu, int32_t by_position);
/* Shows a pop-up menu at x, y (character units in the form's client area; with "S" on the screen).
 * Letters (case matters): C centred, R right-aligned on the point, T for a tray icon's menu. The
 * choice arrives as the click event of the form. */
VN_EXPORT(void) VN_POPUPMENU(HMENU menu, VNTEXT form, float x, float y, VNTEXT letters);
/* Builds a pop-up from a list of items "text" or "text,letters" (item delimiter between them; an
 * empty item ends the list), with the command IDs first_id, first_id + 1 ..., shows it at a packed
 * client position (as a mouse event gives it) with the letters of VN_POPUPMENU, and destroys it. */
VN_EXPORT(void) VN_DOPOPUPMENU(VNTEXT form, int32_t position, int32_t first_id, VNTEXT items, VNTEXT letters);

/* The virtual-key code of a key name (a prefix alone gives its modifier key); 0 for no key. */
VN_EXPORT(int32_t) VN_GETVKEY(VNTEXT name);
/* The accelerator table of a form: "key,command|key,command|..." (blanks are ignored; at most 400
 * entries, commands 1..32000). Reading stops at the first malformed entry; unknown keys are skipped.
 * Replaces the form's table; an empty list removes it. */
VN_EXPORT(void) VN_DEFACCEL(VNTEXT form, VNTEXT list);

#endif
