// Character units: CHARCELL and its measurement, the conversions, the row/column order, packed
// positions, the window-extra slots, and the fixed maximize position that sizing to a target sets.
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

// VN_SETROWCOL: positions are taken and given as y, x.
bool row_column_order() noexcept;

// The character cell of a font slot as VN_GETCHARSIZE measures it; 0 x 0 for an invalid mode or slot.
// True when both sides are above 0.
bool char_size(int32_t slot, int32_t mode, int32_t &width, int32_t &height);

// floor (value x cell width / height): VN_X, VN_Y and every export that takes character units.
int32_t x_pixels(float value) noexcept;
int32_t y_pixels(float value) noexcept;
// Rounded to the nearest pixel, halves to even (the creation core, VN_RESIZEMDI, VN_EXPANDFORM).
int32_t x_pixels_rounded(float value) noexcept;
int32_t y_pixels_rounded(float value) noexcept;
// Pixels / cell width / height.
float x_units(int32_t pixels) noexcept;
float y_units(int32_t pixels) noexcept;

// Packed positions: y in the high 16 bits, x in the low 16 bits, each read back as a signed word.
int32_t pack_position(int32_t x, int32_t y) noexcept;
POINT unpack_position(int32_t packed) noexcept;
// A packed screen position in a window's client coordinates.
int32_t screen_to_client_position(HWND window, int32_t packed) noexcept;
// A packed client position of a child window in its parent's client coordinates.
int32_t child_to_parent_position(HWND child, int32_t packed) noexcept;

// A combo box whose list drops down (style AND 3 is not CBS_SIMPLE).
bool ISDROPDOWNCOMBO(HWND window) noexcept;

// Slot n (from 1) of a window's extra bytes; 0 or nothing out of range.
int32_t GETWINDOWSLOT(HWND window, int32_t n) noexcept;
void SETWINDOWSLOT(HWND window, int32_t n, int32_t value) noexcept;

// A fixed maximize position set while VN_MAXBYCLIENT / VN_MAXBYSCREEN size a form: the target's
// top-left, which the form's WM_GETMINMAXINFO reports as the maximized position.
bool fixed_maximize_position(POINT &position) noexcept;

struct FixedMaximize {
    bool active = false;
    POINT position{};
};

// Sets the fixed maximize position for one scope; a nested scope restores the outer one.
class FixedMaximizeScope {
public:
    explicit FixedMaximizeScope(POINT position) noexcept;
    ~FixedMaximizeScope();
    FixedMaximizeScope(const FixedMaximizeScope &) = delete;
    FixedMaximizeScope &operator=(const FixedMaximizeScope &) = delete;

private:
    FixedMaximize saved_;
};

// Window size minus client size.
SIZE window_border(HWND window) noexcept;

} // namespace vn
