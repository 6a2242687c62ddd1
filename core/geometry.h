// Character units: CHARCELL, the conversions, the row/column order and the window-extra slots.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

struct CharCell {
    float width = 8, height = 16;
};

void geometry_start() noexcept;    // CHARCELL 8 x 16, row/column order off
void measure_char_cell() noexcept; // CHARCELL from font slot 0 (after the predefined fonts exist)
const CharCell &char_cell() noexcept;
void set_char_cell(float width, float height) noexcept;

bool row_column_order() noexcept;

// floor (value x cell width / height): VN_X, VN_Y and every export that takes character units.
int32_t x_pixels(float value) noexcept;
int32_t y_pixels(float value) noexcept;
// Rounded to the nearest pixel, halves to even (the creation core, VN_RESIZEMDI, VN_EXPANDFORM).
int32_t x_pixels_rounded(float value) noexcept;
int32_t y_pixels_rounded(float value) noexcept;

// Slot n (from 1) of a window's extra bytes; 0 or nothing out of range.
int32_t GETWINDOWSLOT(HWND window, int32_t n) noexcept;
void SETWINDOWSLOT(HWND window, int32_t n, int32_t value) noexcept;

// A fixed maximize position set while VN_MAXBYCLIENT / VN_MAXBYSCREEN size a form.
bool fixed_maximize_position(POINT &position) noexcept;

// Window size minus client size.
SIZE window_border(HWND window) noexcept;

} // namespace vn
