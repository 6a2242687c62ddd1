// The items a constructor's text or VN_ADDITEMS gives a list-type control, and drag lists.
#pragma once

#include <windows.h>

#include <string_view>

namespace vn {

// Adds the items of the list (one per piece between item delimiters, or the whole text as one item)
// to a list box, property list, file list, combo box or tab control; any other window: nothing.
void add_items(HWND window, std::string_view list);

// Makes the list box a drag list, unless the letters ask for what a drag list cannot be.
void MAKEDRAGLISTBOX(HWND list, std::string_view letters);

} // namespace vn
