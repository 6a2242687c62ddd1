// IMAGELISTTABLE: image lists 0..100, of which 1..100 can be defined (slot 0 is never filled).
// Every list has square images, 24-bit colour with a mask; the library owns every list.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

namespace vn {

constexpr int32_t kLastImageList = 100;

void image_lists_start();
void image_lists_end() noexcept; // destroys every list

HIMAGELIST image_list(int32_t number) noexcept;        // 0 for an undefined list or one outside 0..100
HIMAGELIST image_list_handle(int32_t number) noexcept; // VN_IMGLISTHANDLE: lists 1..100 only
int32_t free_image_list() noexcept;                    // the first undefined list 1..100, -1 when none

} // namespace vn
