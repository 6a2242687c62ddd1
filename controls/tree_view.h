// Tree views as other modules see them: item states and emptying.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "controls/list_view.h"

namespace vn {

// Sets (value non-zero) or clears a state of one item; state_image takes 0..15.
void TVSETITEMSTATE(const ListControl &tree, int32_t item, int32_t value, ItemState kind);
// 1 or 0 for the flag states, the state image 0..15: only the state asked about counts; -1 for an
// item the tree view does not know.
int32_t TVGETITEMSTATE(const ListControl &tree, int32_t item, ItemState kind);

// Removes every item, however the tree is scrolled.
void CLEARTREEVIEW(const ListControl &tree);

} // namespace vn
