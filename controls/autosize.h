// Auto-size lists: controls that follow the size of their form.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

int32_t take_pending_autosize_flags() noexcept; // VN_USEAUTOSIZE's flags for the next form or control
void ADDAUTOSIZEENTRY(int32_t form_slot, HWND window, int32_t flags);
void AUTOSIZECONTROLS(int32_t form_slot, HWND form);

} // namespace vn
