// DRAWSTATE: the library-wide drawing settings and the open canvas, as every drawing call reads them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/edge.h"

namespace vn {

void drawing_state_start();        // VN_GUIRUN start-up: stretch mode 3, every other field 0 or empty
void drawing_state_end() noexcept; // releases the window DC and clears everything

// Drawing calls act only inside a run and on its thread.
bool drawing_allowed() noexcept;

// The open canvas and its drawing DC (VN_STARTDRAW .. VN_ENDDRAW); null while none is open.
HWND open_canvas() noexcept;
HDC canvas_dc() noexcept;
void set_open_canvas(HWND canvas, HDC dc) noexcept; // the canvas control's alone
void set_canvas_dc(HDC dc) noexcept;                // another buffer of the open canvas
// The open drawing DC that fonts are sized for: the canvas DC.
HDC drawing_dc() noexcept;

int32_t stretch_mode() noexcept;             // for SetStretchBltMode; 0 leaves the DC's own mode
int32_t raster_operation() noexcept;         // the SetROP2 mode of VN_DCDRAW; 0 sets none
DWORD copy_raster_operation() noexcept;      // the same value as the ternary operation of copies; SRCCOPY for 0
int32_t corner_size() noexcept;              // rounded corners; 0 = derived from the shape
void set_corner_size(int32_t size) noexcept; // for a renderer's call, put back after it; the last size stays

// The polygon definition: "(x,y)" points as fractions of a target rectangle.
std::string_view polygon_definition() noexcept;
void set_polygon_definition(std::string_view definition); // square brackets become round ones
// Its points: one per ")", the numbers before and after the first "," (one number serves as both).
struct PolygonPoint {
    float x = 0, y = 0;
    bool one_number = false;
};
std::vector<PolygonPoint> polygon_points(std::string_view definition);

// How VN_DCPRINT and its twins output text.
struct TextFormat {
    int32_t type = 0; // 0 plain, 1 outlined, 2 box by corners, 3 box by size
    int32_t width = 0, height = 0, alignment = 0, extra_flags = 0;
};
const TextFormat &text_format() noexcept;
void set_text_format(const TextFormat &format) noexcept;

// The resolution override of rich-text printing and font sizes; 0 x 0 = none.
SIZE dpi_override() noexcept;
void set_dpi_override(SIZE dpi) noexcept;

// A drawing operation on the DC its form gives: the DC of VN_DC*, the canvas DC of VN_C*, the page
// of VN_L*. Each operation is written once; its forms differ only in the DC handed here.
template <class Operation> void draw_on(HDC dc, Operation &&operation) noexcept
{
    guarded([&] {
        if (dc && drawing_allowed())
            operation(dc);
    });
}

} // namespace vn
