// Tree views as other modules see them: item states and emptying.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "controls/list_view.h"

namespace vn {

// Sets (value non-zero) or clears a state of one item; state_image takes 0..15.
void TVSETITEMSTATE(HWND tree, int32_t item, int32_t value, ItemState kind);
// 1 or 0 for the flag states, the state image 0..15: only the state asked about counts.
int32_t TVGETITEMSTATE(HWND tree, int32_t item, ItemState kind);

// Removes every item, however the tree is scrolled.
void CLEARTREEVIEW(HWND tree);

} // namespace vn
