// Named images (the image table).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

HANDLE image_handle(std::string_view name); // VN_IMAGEHANDLE: 0 for an unknown name
HICON icon_handle(std::string_view name);   // VN_ICONHANDLE: 0 for an unknown name
// VN_SETIMAGE: a control of a form shows the named picture or icon.
void set_control_image(std::string_view form, int32_t id, std::string_view name);
// The image library when one is loaded (it is not loaded here), else 0.
HMODULE loaded_image_library() noexcept;

} // namespace vn
