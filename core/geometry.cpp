// Placeholder until character units land.
#include "core/geometry.h"

#include <cmath>

#include "core/strings.h"

namespace vn {
namespace {
CharCell g_cell;
}
void geometry_start() noexcept { g_cell = {}; }
void measure_char_cell() noexcept {}
const CharCell &char_cell() noexcept { return g_cell; }
void set_char_cell(float width, float height) noexcept { g_cell = {width, height}; }
bool row_column_order() noexcept { return false; }
int32_t x_pixels(float value) noexcept { return floor_int(static_cast<double>(value * g_cell.width)); }
int32_t y_pixels(float value) noexcept { return floor_int(static_cast<double>(value * g_cell.height)); }
int32_t x_pixels_rounded(float value) noexcept { return round_even(static_cast<double>(value * g_cell.width)); }
int32_t y_pixels_rounded(float value) noexcept { return round_even(static_cast<double>(value * g_cell.height)); }
int32_t GETWINDOWSLOT(HWND, int32_t) noexcept { return 0; }
void SETWINDOWSLOT(HWND, int32_t, int32_t) noexcept {}
bool fixed_maximize_position(POINT &) noexcept { return false; }
SIZE window_border(HWND window) noexcept
{
    RECT outer{}, inner{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    return {(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
}
} // namespace vn
