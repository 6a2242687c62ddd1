// The two data blocks a window may carry in a property: the user block of every subclassed control
// ("VORNAUSERDATA") and the private block of the library's own list controls and of custom controls
// ("VORNACUSPRIDATA"). Each is a movable block of seven int32 values, numbered 1..7.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

namespace vn {

enum class DataBlock { kPrivate = 0, kUser = 1 };
constexpr int32_t kDataBlockValues = 7;

void window_data_start() noexcept; // adds the two property atoms
void window_data_end() noexcept;   // deletes them

// A new block of zeros in place of the one the window held.
void INITDATABLOCK(HWND window, DataBlock kind) noexcept;
inline void INITUSERDATABLOCK(HWND window) noexcept { INITDATABLOCK(window, DataBlock::kUser); }
// The block is freed and the property removed.
void FREEWINDOWDATABLOCK(HWND window, DataBlock kind) noexcept;
// All seven values: a new block holding them (SETWINDOWDATABLOCK), or read from the block the
// window holds (GETWINDOWDATABLOCK: false, values untouched, without one).
using DataValues = std::array<int32_t, kDataBlockValues>;
void SETWINDOWDATABLOCK(HWND window, const DataValues &values, DataBlock kind) noexcept;
bool GETWINDOWDATABLOCK(HWND window, DataValues &values, DataBlock kind) noexcept;
// Value n (1..7) of the block; 0 for another n or without a block.
int32_t GETDATABLOCKVALUE(HWND window, DataBlock kind, WPARAM n) noexcept;
// Sets value n (1..7); nothing for another n or without a block.
void SETDATABLOCKVALUE(HWND window, DataBlock kind, WPARAM n, LPARAM value) noexcept;

} // namespace vn
