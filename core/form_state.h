// Form and control state as the rest of the library sees it: the long slots of a form, and the
// library-wide hooks and saved settings of a run.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void form_state_start() noexcept; // hooks removed, nothing saved
void form_state_end() noexcept;

// FORMLONGSLOT: the slot of the form window when one is given, else of the form name; reads the
// long into value, or writes it with set. False (and nothing done) for an unknown form or n.
bool FORMLONGSLOT(std::string_view form, HWND window, int32_t n, int32_t &value, bool set);

// VN_SAVEMENU's store: menu n (0..25) of a form slot, in long n + 1.
void save_menu_long(int32_t slot, int32_t n, HMENU menu) noexcept;

} // namespace vn
