// Named images (the image table).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

enum ImageType : int32_t { kIconImage = 0, kSystemIcon = -1, kBitmapImage = 7 };

HANDLE image_handle(std::string_view name); // VN_IMAGEHANDLE: 0 for an unknown name
HICON icon_handle(std::string_view name);   // VN_ICONHANDLE: 0 for an unknown name
// VN_SETIMAGE: a control of a form shows the named picture or icon.
void set_control_image(std::string_view form, int32_t id, std::string_view name);
// A file name completed by the image folder (VN_DEFIMAGEFOLDER) when it holds no path.
std::string IMAGEFOLDERPATH(std::string_view name);

// Enters a handle made elsewhere under "$BMP_" (bitmaps) or "$ICO_" (icons) + the next counter value.
// The table owns it from then on. Empty when no slot is free; the caller still owns the handle then.
std::string name_image(HANDLE handle, ImageType type);

} // namespace vn
