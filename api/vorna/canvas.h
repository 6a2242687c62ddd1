/* The canvas control: a child window of the class "VORNA_CANVAS_32" that keeps its picture in one
 * or two buffers (screen bitmaps, or DIB sections of 16, 24 or 32 bits) and shows buffer 1.
 *
 * Between VN_STARTDRAW and VN_ENDDRAW the VN_C... drawing calls draw on the open canvas; one canvas
 * is open at a time. Pixels of DIB buffers are stored blue, green, red (and a fourth byte at 32 bits);
 * rows run top-down. The canvas sends its parent WM_COMMAND with the notification 0 (click),
 * 1 (double click), 7 and 8 (focus gained and lost). Its own messages: 1124, 1125 (range, scale) x and
 * y of the last left-button press, scaled to 0..range - 1 with scale <> 0; 1126 the drawing DC; 1127
 * (w, h) logical size; 1128 (0, second) pixel address; 1129 (repaint) clears; 1130 (n) selects a buffer;
 * 1131 (direction, operation) copies buffers; 1132 (1 or 0) selects the bitmaps into their DCs or out;
 * 1133 (n) the bitmap of a buffer. */
#ifndef VORNA_CANVAS_H
#define VORNA_CANVAS_H

#include "base.h"
#include "records.h"

/* The application's paint routine (VN_HOOKCANVASPAINT): the canvas, the paint DC, buffer 1's DC and
 * bitmap, 1 when sprites were composed into it, the area (left, top, right - 1, bottom - 1) and the
 * buffer size. Returns non-zero when it painted, 0 to let the canvas copy its buffer. */
typedef int32_t(VN_CALL *VNCANVASPAINTHOOK)(HWND canvas, HDC paint_dc, HDC buffer_dc, HBITMAP bitmap, int32_t sprites,
                                            int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                                            int32_t height);

/* The canvas class's window procedure. */
VN_EXPORT(LRESULT) CANVASCLASSWNDPROC(HWND canvas, UINT message, WPARAM wparam, LPARAM lparam);

/* Opens a canvas for drawing with logical coordinates 0..width - 1, 0..height - 1 over the whole
 * canvas (0, 0 = pixels); nothing while one is open. The letters are not used. */
VN_EXPORT(void) VN_STARTDRAW(VNTEXT form, int32_t id, int32_t width, int32_t height, VNTEXT letters);
/* Closes the open canvas and shows what was drawn: the rectangles of VN_CSHOWRECT, else all of it. */
VN_EXPORT(void) VN_ENDDRAW(void);
/* The DC of the open canvas; 0 when none is open. */
VN_EXPORT(HDC) VN_ACTIVECANVASDC(void);
/* Drawing goes to buffer 1 or 2 of the open canvas (buffer 1 with one buffer). */
VN_EXPORT(void) VN_CSELECTBUFFER(int32_t n);
/* Copies buffer 1 to 2 or 2 to 1 of the open canvas: operation 0 copy, 1 invert, else a raster operation. */
VN_EXPORT(void) VN_CCOPYBUFFER(int32_t from, int32_t to, int32_t operation);
/* Adds a rectangle (logical coordinates, inclusive) to what VN_ENDDRAW shows. */
VN_EXPORT(void) VN_CSHOWRECT(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* The client size of a canvas; the outputs stay as they are for anything else. */
VN_EXPORT(void) VN_GETCANVASSIZE(VNTEXT form, int32_t id, int32_t *width, int32_t *height);
/* A new picture copied from buffer 1 or 2 of a canvas, stretched to width x height (0 = its size),
 * while no canvas is open; its name, or an empty text. */
VN_EXPORT(VNTEXT) VN_GETCANVASPICT(VNTEXT form, int32_t id, int32_t buffer, int32_t width, int32_t height);
/* Draws buffer 1 of a canvas (not the open one) stretched into x, y, width, height of a DC. */
VN_EXPORT(void)
VN_DCDRAWCANVAS(HDC dc, VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
VN_EXPORT(void) VN_LDRAWCANVAS(VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
/* The same with what the canvas shows, sprites included. */
VN_EXPORT(void)
VN_DCDRAWCANVASSP(HDC dc, VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
VN_EXPORT(void) VN_LDRAWCANVASSP(VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
/* Draws a canvas's visible sprites into buffer 1 or 2 for good (hide <> 0 hides them afterwards),
 * while no canvas is open. */
VN_EXPORT(void) VN_DRAWSPRITES(VNTEXT form, int32_t id, int32_t buffer, int32_t hide);

/* A new picture of a window (whole = 1 with its frame, else the client area); its name, or empty. */
VN_EXPORT(VNTEXT) VN_COPYWINDOW(HWND window, int32_t whole);
VN_EXPORT(VNTEXT) VN_COPYFORM(VNTEXT form, int32_t whole);
VN_EXPORT(VNTEXT) VN_COPYCONTROL(VNTEXT form, int32_t id, int32_t whole);

/* Direct pixel access to buffer 1 (second = 0) or 2 of a DIB canvas, until VN_ENDDRAWBYPTR or until
 * the canvas is resized or destroyed: the pixel address, 0 for anything else. */
VN_EXPORT(void *) VN_STARTDRAWBYPTR(VNTEXT form, int32_t id, int32_t second);
VN_EXPORT(void) VN_ENDDRAWBYPTR(void);
/* y x bytes per row of the accessed buffer. */
VN_EXPORT(int32_t) VN_DIBOFFSETY(int32_t y);
/* The address of row y of the accessed buffer; 0 for a row outside it. */
VN_EXPORT(void *) VN_DIBPTRY(int32_t y);
/* Write the low 2, 3 or 4 bytes of value at pixel x, y; nothing outside the accessed buffer. */
VN_EXPORT(void) VN_DIBPUT16(int32_t x, int32_t y, int32_t value);
VN_EXPORT(void) VN_DIBPUT24(int32_t x, int32_t y, int32_t value);
VN_EXPORT(void) VN_DIBPUT32(int32_t x, int32_t y, int32_t value);
/* Read 2 (sign-extended), 3 or 4 bytes at pixel x, y; 0 outside the accessed buffer. */
VN_EXPORT(int32_t) VN_DIBGET16(int32_t x, int32_t y);
VN_EXPORT(int32_t) VN_DIBGET24(int32_t x, int32_t y);
VN_EXPORT(int32_t) VN_DIBGET32(int32_t x, int32_t y);
/* An RGB colour in pixel order and back: the lowest and third bytes swapped. */
VN_EXPORT(COLORREF) VN_DIBCOL(COLORREF color);

/* Inside event VNE_ERASE_BACKGROUND: the record's DC, width - 1 and height - 1; 1, or 0 for an
 * unreadable record. */
VN_EXPORT(int32_t) VN_STARTERASEBG(const VNERASEBG *record, HDC *dc, int32_t *right, int32_t *bottom);
/* Sets the event's cancel flag: the background was painted. */
VN_EXPORT(void) VN_ENDERASEBG(int32_t *cancel);
/* Installs the canvas paint routine; 0 removes it. */
VN_EXPORT(void) VN_HOOKCANVASPAINT(VNCANVASPAINTHOOK routine);

#endif
