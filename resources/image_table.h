// Named images (the image table).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vn {

HANDLE image_handle(std::string_view name); // VN_IMAGEHANDLE: 0 for an unknown name
HICON icon_handle(std::string_view name);   // VN_ICONHANDLE: 0 for an unknown name
// A file name completed by the image folder (VN_DEFIMAGEFOLDER) when it holds no path.
std::string IMAGEFOLDERPATH(std::string_view name);

} // namespace vn
