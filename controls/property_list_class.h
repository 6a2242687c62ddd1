// What the library's two own list controls (the property list and the file list) share: a window
// class made on top of LISTBOX, the private block of seven values each window keeps, and the
// measuring and erasing rules of their owner-drawn items.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace vn {

// A LISTBOX superclass registered under the application's instance for one run.
struct OwnListClass {
    const char *name;
    WNDPROC procedure;
    WNDPROC base = nullptr; // LISTBOX's procedure; every message not handled goes there
    bool registered = false;
};
// The base procedure stays null when LISTBOX cannot be read; the class is then not registered.
void register_own_list(OwnListClass &own);
// Unregisters only what register_own_list registered (an application may hold a class of that name).
void unregister_own_list(OwnListClass &own) noexcept;
// The base procedure for a message; DefWindowProcA outside a run.
LRESULT call_base(const OwnListClass &own, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The private block: seven int32 numbered 1..7 (here 0..6) in a movable memory block owned through
// the window property "VORNACUSPRIDATA". A new block is zeros.
using PrivateValues = std::array<int32_t, 7>;
void write_private_values(HWND window, const PrivateValues &values) noexcept; // replaces the block
// False, values untouched, when the window has no block.
bool read_private_values(HWND window, PrivateValues &values) noexcept;
void free_private_values(HWND window) noexcept; // frees the block and removes the property

// The text of one item; empty outside the list.
std::string list_item_text(HWND list, int32_t index);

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
