// The canvas control "VORNA_CANVAS_32" as the rest of the library uses it: its messages, its style
// bits and buffers, the class's registration, and opening and closing it for drawing.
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

// The style's low bits, as VN_CANVAS sets them.
enum CanvasStyle : LONG {
    kCanvasCrossCursor = 1,
    kCanvasDepthBits = 6, // the DIB depth: 32, 16, 24 or 32 bits
    kCanvasDibBuffers = 8,
    kCanvasSecondBuffer = 16,
};

// A buffer of a canvas (n is 1 or 2; any other number reads buffer 1), read from the window's slots
// rather than asked for, so that no answer to a message can stand in for it.
struct CanvasBuffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    void *pixels = nullptr; // a DIB buffer's bits
};
CanvasBuffer read_canvas_buffer(HWND canvas, int n) noexcept;
// 2 for a canvas made with a second buffer, else 1.
int canvas_buffer_count(HWND canvas) noexcept;

void canvas_start();        // registers the class (REGISTERCANVASCLASS) and clears the canvas state
void canvas_end() noexcept; // closes an open canvas, ends pointer access, UNREGISTERCONTROLCLASSES
void REGISTERCANVASCLASS();

// VN_STARTERASEBG: the DC and the inclusive right and bottom of an erase-background record; false
// for a null or unreadable record.
bool start_erase_background(const VNERASEBG *record, HDC &dc, int32_t &right, int32_t &bottom) noexcept;
void UNREGISTERCONTROLCLASSES() noexcept;

// VN_STARTDRAW and VN_ENDDRAW: opens the canvas with a logical size (0, 0 = pixels) unless one is
// open; closes the open canvas and shows what was drawn.
void start_draw(std::string_view form, int32_t id, int32_t width, int32_t height);
void end_draw();

// The window of (form, id) when its class (upper case, aliases applied) is the one named, else null.
HWND CONTROLOFCLASS(std::string_view form, int32_t id, std::string_view class_name);

} // namespace vn
