// The list-type controls as other modules see them: style tests, the item search and the
// tab-control operations.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

// Whether every one of the bits is set in the window's style.
bool HASWINDOWSTYLE(HWND window, DWORD bits) noexcept;

// How FINDLISTITEM compares an item's text with the text.
enum class FindMode : int32_t {
    last_index = -1, // the index of the last item; the text and start are not used
    equal = 0,
    begins = 1,
    begins_nocase = 2,
    contains = 3,
    contains_nocase = 4,
    equal_nocase = 5,
    selected = 9, // the next selected item; the text is not used
};

// The first index from start on that passes the test, or -1 (list and combo boxes, list views;
// tab controls only for last_index).
int32_t FINDLISTITEM(std::string_view form, int32_t id, std::string_view text, int32_t start, FindMode mode);

enum class TabOperation : int32_t {
    set_image = 1,          // value = tab index from 0, value 2 = image
    current_selection = 2,  // TCM_GETCURSEL
    row_count = 3,          // TCM_GETROWCOUNT
    select_and_notify = 4,  // value = tab index from 0; the parent hears TCN_SELCHANGE
    set_image_list = 50,    // value = the image list's handle
};
// The message result, 0 when the control is no tab control.
int32_t TABCONTROLOP(std::string_view form, int32_t id, int32_t value, int32_t value2, TabOperation operation);

} // namespace vn
