/* Character units and geometry: the character cell, conversions, packed positions, rectangles, and
 * moving, sizing, fitting and scrolling forms and controls.
 *
 * A value in character units becomes pixels as floor (value x cell width) along x and floor (value x
 * cell height) along y; pixels become character units by plain division. Exports marked (R/C) take
 * and give their position as y, x while VN_SETROWCOL is on; sizes keep their order. A packed
 * position holds y in the high 16 bits and x in the low 16 bits, each a signed word. */
#ifndef VORNA_GEOMETRY_H
#define VORNA_GEOMETRY_H

#include "base.h"

/* ---- The character cell, conversions, packed positions and system metrics ---- */

/* The character cell of a font slot in whole pixels (rounded): the font's height, and a width from
 * 52 sample letters. Modes 0..3 measure on the screen, 4..7 on the printer page, 8..11 on the open
 * drawing DC (each the screen when there is none); mode AND 3 picks the sample: 0 lower case and
 * 1 mixed case (width = the average letter), 2 mixed case and 3 upper case (width = (the average
 * letter pair + 1) / 2). Mode -1 is slot 0 with mode 1, -2 slot 4 with mode 1. Both 0 for another
 * mode, a slot outside the font table or an empty slot. */
VN_EXPORT(void) VN_GETCHARSIZE(int32_t slot, int32_t *width, int32_t *height, int32_t mode);
/* The character cell becomes VN_GETCHARSIZE (slot, mode) when both sides are above 0. */
VN_EXPORT(void) VN_SETCHARSIZE(int32_t slot, int32_t mode);
/* The character cell becomes width x height pixels, each clamped to 1..64. Existing windows keep their size. */
VN_EXPORT(void) VN_DEFCHARSIZE(int32_t width, int32_t height);
/* As VN_DEFCHARSIZE; when the cell changed, the six predefined fonts become fonts scaled to it. */
VN_EXPORT(void) VN_DEFCHARSIZEA(int32_t width, int32_t height);
/* Row/column order on (non-zero) or off. */
VN_EXPORT(void) VN_SETROWCOL(int32_t flag);

/* The primary screen's size in pixels. */
VN_EXPORT(void) VN_GETSCREENSIZE(int32_t *width, int32_t *height);
/* Character units to pixels along x and y (floor). */
VN_EXPORT(int32_t) VN_X(float value);
VN_EXPORT(int32_t) VN_Y(float value);
/* Pixels to character units along x and y. */
VN_EXPORT(float) VN_CX(int32_t pixels);
VN_EXPORT(float) VN_CY(int32_t pixels);
/* A value in another unit as character units. Unit (any case): "PX"/"PY" pixels, "TX"/"TY" twips,
 * "IX"/"IY" inches (screen dots per inch), X along x and Y along y; 0 for any other unit. */
VN_EXPORT(float) VN_SCALETOCHARSIZE(float value, VNTEXT unit);

/* The x (low word) or y (high word) of a packed position, plus 1 when flag is non-zero, in character units. */
VN_EXPORT(float) VN_CHARX(int32_t packed, int32_t flag);
VN_EXPORT(float) VN_CHARY(int32_t packed, int32_t flag);
/* The low word (VN_ROW) or high word (VN_COL) of a value, unsigned: 0..65535. */
VN_EXPORT(int32_t) VN_ROW(int32_t value);
VN_EXPORT(int32_t) VN_COL(int32_t value);
/* Unpacks a position into signed x and y. */
VN_EXPORT(void) VN_GETMOUSEXY(int32_t packed, int32_t *x, int32_t *y);
/* Packs x and y (each cut to 16 bits). */
VN_EXPORT(int32_t) VN_SETMOUSEXY(int32_t x, int32_t y);
/* A packed position in the client coordinates of from_window, converted to those of to_window
 * (0 for either means screen coordinates). */
VN_EXPORT(int32_t) VN_CONVERTMOUSEPOS(HWND to_window, HWND from_window, int32_t packed);

/* The sum of the system metrics named in the text, names separated by the item delimiter (any case):
 * 3X 3Y edge, BX BY border, ZX ZY sizing frame, FX FY dialog frame, MB mouse buttons, CX CY cursor,
 * IX IY icon, FC caption, TC small caption, MN menu bar, SW vertical scroll bar width, SH horizontal
 * scroll bar height, #D monitors, #VX #VY #VW #VH virtual screen, #PW #PH primary screen, #F same
 * display format, #MW #MH maximum tracking size. Unknown names add nothing. */
VN_EXPORT(int32_t) VN_WO(VNTEXT names);

/* ---- Rectangles; moving, sizing, snapping, fitting and scrolling forms and controls ---- */

/* How the second rectangle (pixels) lies against the first: 0 apart or only touching (also when
 * either is empty), 1 the second lies wholly inside the first, 2 they overlap in part. */
VN_EXPORT(int32_t)
VN_AREAFITP(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2);
/* VN_AREAFITP of two rectangles in character units. */
VN_EXPORT(int32_t) VN_AREAFIT(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);

/* A rectangle of a window in pixels: left, top, width, height. Kind (any case): "WS" window rectangle
 * on the screen, "W" in the window's own client coordinates, "WP" in its parent's, "WF" in its form's,
 * "CS" client rectangle on the screen, "C" client rectangle, "LVI" bounds of list-view item `item`,
 * "LVSI" bounds of its sub-item `sub_item`; window 0 knows only "DW", the work area. Other kinds give
 * all 0; nothing is written when window is not a window. */
VN_EXPORT(void)
VN_GETAREAPIXELS(HWND window, int32_t *x, int32_t *y, int32_t *width, int32_t *height, VNTEXT kind, int32_t item,
                 int32_t sub_item);
/* VN_GETAREAPIXELS of a form (ID 0) or control, in character units; all 0 when there is no such
 * window. "DW" gives the work area whatever form and ID are given. */
VN_EXPORT(void)
VN_GETAREA(VNTEXT form, int32_t id, float *x, float *y, float *width, float *height, VNTEXT kind, int32_t item,
           int32_t sub_item);

/* Moves and sizes a form (ID 0) or control, and repaints it; a negative width or height keeps that side. (R/C) */
VN_EXPORT(void) VN_RESIZEC(VNTEXT form, int32_t id, float x, float y, float width, float height);
/* Moves a form, keeping its size. (R/C) */
VN_EXPORT(void) VN_MOVEFORM(VNTEXT form, float x, float y);
/* A control's window rectangle relative to its form's client area; all 0 for ID 0 or no such control. (R/C) */
VN_EXPORT(void) VN_GETSIZEC(VNTEXT form, int32_t id, float *x, float *y, float *width, float *height);
/* A form's size: mode 1 window in pixels, 2 client area in pixels, 3 window in character units, any
 * other client area in character units; 0 and 0 without a form window. */
VN_EXPORT(void) VN_GETSIZE(VNTEXT form, float *width, float *height, int32_t mode);
/* A form's position: mode 1 screen pixels; 2 the client origin estimated from the frame, caption and
 * menu bar heights, 3 the same without the menu bar; 4 in its parent's client area, 5 in the client
 * area of the form it lies in (the screen for a top-level form); any other the screen; all but mode 1
 * in character units. 0 and 0 without a form window. (R/C) */
VN_EXPORT(void) VN_GETPOS(VNTEXT form, float *x, float *y, int32_t mode);
/* Moves a control so that its top-left corner in the form's client area lies on the designer grid
 * (rounded toward 0). */
VN_EXPORT(void) VN_SNAPCONTROL(VNTEXT form, int32_t id);
/* Sizes a top-level form so that its client area fills the work area less margin pixels on each
 * side; it stops being maximized. Repaints when redraw is non-zero. */
VN_EXPORT(void) VN_MAXBYCLIENT(VNTEXT form, int32_t margin, int32_t redraw);
/* Sizes a top-level form to the work area less margin pixels on each side; it stops being maximized. */
VN_EXPORT(void) VN_MAXBYSCREEN(VNTEXT form, int32_t margin, int32_t redraw);
/* Moves a top-level form back inside the work area (a form too wide or too tall ends at its right or bottom edge). */
VN_EXPORT(void) VN_FITFORMINSCREEN(VNTEXT form, int32_t redraw);
/* Scrolls a form's client area with its controls by dx, dy character units. Unless the letters hold
 * "BG" (any case), drawing is held off while it scrolls and the form is repainted afterwards. */
VN_EXPORT(void) VN_SCROLLFORM(VNTEXT form, float dx, float dy, VNTEXT letters);
/* Scrolls a list box, property list, file list, edit, masked-edit or rich-edit control so that
 * line (from 0; with mode 1 counted from the last line) is the top line, kept within the lines there are. */
VN_EXPORT(void) VN_SCROLLTO(VNTEXT form, int32_t id, int32_t mode, int32_t line);

#endif
