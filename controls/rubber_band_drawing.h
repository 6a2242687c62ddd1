// How the designer's rubber band looks and is drawn (controls/rubber_band_drawing.cpp): its shape,
// pen and colour (VN_SETDRAGRECTATTRIBUTES), the list of control rectangles it may draw in its place
// (VN_ADDDRAGRECT), and the off-screen pictures of the form it is drawn from. The band itself, its
// capture and its steps are controls/rubber_band.cpp, the only caller.
#pragma once

#include <windows.h>

namespace vn {

// Where the band runs, in the capture form's client coordinates: for a plain band the press point
// and the current corner, for a control drag the tracked rectangle's top-left and bottom-right
// (inclusive).
struct BandOutline {
    POINT start{}, corner{};
    bool moves_control = false; // a control drag by its move zone: the only band shape 7 draws its image for
};

enum BandPhase { kFirstDraw = 1, kMove = 2, kEnd = 4 };

// First draw: the form's client area is copied off-screen and the band drawn over the copy; a move
// puts back what the last band covered and draws the new one; the end puts the form's picture back
// and frees the copies (the outline is not read).
void DRAWRUBBERBAND(HWND form, BandPhase phase, const BandOutline &outline);
// Frees the copies without drawing: the band is dropped after a failure.
void drop_band_pictures() noexcept;

// The band is a plain rectangle (shape 0), whose corner snaps one pixel before a grid line.
bool band_is_rectangle() noexcept;
// The drag-rectangle list: a filled list is drawn in the band's place and turns off its snapping.
bool has_drag_rects() noexcept;
void clear_drag_rects() noexcept;

// The look back to its defaults, the list emptied, the pictures freed (start-up and clean-up).
void band_drawing_reset() noexcept;

} // namespace vn
