// What the library's two own list controls (the property list and the file list) share: a window
// class made on top of LISTBOX and the frame of its procedure, and the measuring, drawing and
// erasing rules of their owner-drawn items.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/list_operations.h"
#include "graphics/owner_draw.h"

namespace vn {

// A LISTBOX superclass in its slot of the custom class table, for one run.
struct OwnListClass {
    const char *name;
    WNDPROC procedure;
    int32_t slot;
    WNDPROC base = nullptr; // LISTBOX's procedure; every message not handled goes there
};
// The base procedure stays null when LISTBOX cannot be read. The table unregisters the class at
// clean-up, only when this run registered it (an application may hold a class of that name).
void register_own_list(OwnListClass &own);
void release_own_list(OwnListClass &own) noexcept;
// The base procedure for a message; DefWindowProcA outside a run.
LRESULT call_base(const OwnListClass &own, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The class procedure's body: the list's own handling under `guarded`; a message whose handling
// threw goes to the base procedure.
using OwnListHandler = LRESULT (*)(HWND list, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT own_list_message(const OwnListClass &own, OwnListHandler handle, HWND list, UINT message, WPARAM wparam,
                         LPARAM lparam);

// The height owner drawing gives an item: the font's text height and a quarter of it more in a
// file list (mode 4), a half in a property list (mode 2).
int32_t own_item_height(HWND list, int32_t mode) noexcept;
// The owner-draw event of an own list (value: the event's record address): draws the item in the
// DC that owner drawing hands out, nothing for a record that names no item of a control.
using OwnItemDrawer = void (*)(HWND list, const OwnerDrawTarget &target, const OwnerDrawItem &where);
void draw_own_item(int32_t value, OwnItemDrawer draw);

// Whether the visible items reach the bottom of the client area, so that erasing it would only flicker.
bool items_fill_client(HWND list) noexcept;
// The font the list draws with: its own, else the library's font 0.
HFONT list_font(HWND list) noexcept;
// Text height (tmHeight) of the list's font on the screen.
int32_t list_font_height(HWND list) noexcept;

// The folder of a path, up to and including its last "\" (empty when it has none), and the rest.
std::string folder_of(std::string_view path);
std::string file_part_of(std::string_view path);

} // namespace vn
