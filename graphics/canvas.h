// The canvas control "VORNA_CANVAS_32" as the rest of the library uses it: its messages, the class's
// registration, and the window capture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "vorna/records.h"

namespace vn {

constexpr const char *kCanvasClass = "VORNA_CANVAS_32";

// The canvas's own messages (wParam, lParam -> result).
enum CanvasMessage : UINT {
    kCanvasPressX = 1124,        // (range, scale): x of the last left-button press, scaled to 0..range - 1
    kCanvasPressY = 1125,        // the same for y
    kCanvasDrawingDc = 1126,     // the DC of the buffer that drawing goes to
    kCanvasLogicalSize = 1127,   // (w, h): logical coordinates of both buffer DCs; 0, 0 = pixels
    kCanvasPixels = 1128,        // (0, second): pixel address of buffer 1 or 2 (DIB canvases)
    kCanvasClear = 1129,         // (repaint, 0): both buffers filled with the background
    kCanvasSelectBuffer = 1130,  // (n, 0): drawing goes to buffer n; 0 with one buffer
    kCanvasCopyBuffer = 1131,    // (direction, operation): buffer 1 to 2 (0) or 2 to 1 (1), open canvas only
    kCanvasSelectBitmaps = 1132, // (1 or other, 0): the buffer bitmaps into their DCs, or out again
    kCanvasBitmap = 1133,        // (n, 0): the bitmap of buffer n
};

void canvas_start();        // registers the class (REGISTERCANVASCLASS) and clears the canvas state
void canvas_end() noexcept; // closes an open canvas, ends pointer access, UNREGISTERCONTROLCLASSES
void REGISTERCANVASCLASS();

// VN_STARTERASEBG: the DC and the inclusive right and bottom of an erase-background record; false
// for a null or unreadable record.
bool start_erase_background(const VNERASEBG *record, HDC &dc, int32_t &right, int32_t &bottom) noexcept;
void UNREGISTERCONTROLCLASSES() noexcept;

// The window of (form, id) when its class (upper case, aliases applied) is the one named, else null.
HWND CONTROLOFCLASS(std::string_view form, int32_t id, std::string_view class_name);
// A new 32-bit top-down DIB section into which the window (whole: with its frame) printed itself;
// null for an invalid window. The caller owns it.
HBITMAP CAPTUREWINDOW(HWND window, bool whole, bool check_visible);

} // namespace vn
