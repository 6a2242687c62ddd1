// What a test reads back from a window through the system, whoever made it: its class, styles,
// text, place in its parent, list-box items and tree-view item texts, and whether a window class is registered.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace vt {

std::string class_of(HWND window);
DWORD style_of(HWND window);
DWORD ex_style_of(HWND window);
std::string text_of(HWND window);
// The window's rectangle in its parent's client coordinates.
RECT rect_in_parent(HWND window);

// The items of a list box, one and all.
std::string list_box_item(HWND list, int index);
std::vector<std::string> list_box_items(HWND list);
// The text of a tree-view item (empty for no item).
std::string tree_item_text(HWND tree, HTREEITEM item);

// Whether this program has a window class of that name (its record in `info` when asked).
bool class_registered(const char *name, WNDCLASSEXA *info = nullptr);

} // namespace vt
