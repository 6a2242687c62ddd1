// Image lists by number (IMAGELISTTABLE).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

namespace vn {

// VN_IMGLISTHANDLE: the list of number 1..100, 0 when undefined.
HIMAGELIST image_list_handle(int32_t number) noexcept;

} // namespace vn
