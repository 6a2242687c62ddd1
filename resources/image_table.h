// Named images (the image table).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

HANDLE image_handle(std::string_view name); // VN_IMAGEHANDLE: 0 for an unknown name
HICON icon_handle(std::string_view name);   // VN_ICONHANDLE: 0 for an unknown name
// VN_SETIMAGE: a control of a form shows the named picture or icon.
void set_control_image(std::string_view form, int32_t id, std::string_view name);
// A file name completed by the image folder (VN_DEFIMAGEFOLDER) when it holds no path.
std::string IMAGEFOLDERPATH(std::string_view name);

} // namespace vn
