// CURSORTABLE: cursor handles in slots -2..100.
//
// Slots 1..7 hold the module's own cursors from start-up. The lower half -2..50 holds shared cursors,
// which the library never destroys; the upper half 51..100 holds loaded cursor images, destroyed by
// VN_FREECURSOR and at clean-up.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

constexpr int32_t kFirstCursorSlot = -2, kLastSharedCursorSlot = 50, kLastCursorSlot = 100;

void cursor_table_start();        // loads slots 1..7
void cursor_table_end() noexcept; // destroys what the library loaded, then empties the table

HCURSOR cursor_handle(int32_t slot) noexcept; // 0 for an empty slot or one outside -2..100

// The first empty slot of the shared (-2..50) or the loaded half (51..100), -1 when none.
int32_t free_cursor_slot(bool loaded_half) noexcept;
// The cursors held in one half.
int32_t cursor_count(bool loaded_half) noexcept;

} // namespace vn
