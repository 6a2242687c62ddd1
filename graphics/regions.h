// Window regions: shapes for forms and controls, and regions traced from pictures.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

constexpr COLORREF kKeyFromCorner = CLR_INVALID; // the key is the picture's top-left pixel

void regions_end() noexcept; // forgets the default region picture

// VN_SETREGION for the library's own use: a shape (type) for a form (id 0) or a control.
void set_region(std::string_view form, int32_t id, int32_t type, int32_t value);

// The region of the pixels of a picture, brought to width × height (0 or less: the window's client
// size), that differ from the key colour. With copy given, *copy receives a screen-compatible bitmap
// of that size holding the traced picture, which the caller then owns. Null (and *copy null) when the
// window is gone, the picture is no bitmap or the region cannot be made.
HRGN REGIONFROMPICTURE(HWND window, int32_t width, int32_t height, HBITMAP picture, COLORREF key, HBITMAP *copy);

} // namespace vn
