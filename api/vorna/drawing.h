/* Drawing: primitives, the polygon definition, draw modes, the window DC and text output.
 *
 * Each drawing call comes in up to three forms: VN_DC... draws on a DC given by handle, VN_C... on
 * the canvas opened by VN_STARTDRAW, VN_L... on the page being printed (or previewed); the C and L
 * forms do nothing when there is no such DC. Shapes use the current colours: the pen of the
 * foreground colour, the brush of the background colour (or the RGB values of VN_COLORRGB); with
 * no valid colour the DC's own pen or brush draws. */
#ifndef VORNA_DRAWING_H
#define VORNA_DRAWING_H

#include "base.h"

/* Corner size of rounded rectangles and regions: 1..128 as given, -1 gives 6, -2 the last size set,
 * anything else 0 (derived from the shape's size). */
VN_EXPORT(void) VN_DEFCORNER(int32_t size);
/* Option 1: stretch mode of the picture calls (1..4, anything else 0 = the DC's own); option 2: the
 * raster operation, a SetROP2 mode for VN_DCDRAW and the ternary operation of copies (0 = copy). */
VN_EXPORT(void) VN_SETDRAWMODE(int32_t option, int32_t value);
/* The polygon definition: points "(x,y)" (or "(v)" for both) as fractions of the target rectangle,
 * 0 = left or top, 1 = one width or height further; square brackets may stand for round ones. */
VN_EXPORT(void) VN_DEFPOLY(VNTEXT definition);
/* The same with numbers in units of 0..scale; only for 1 < scale < 1000000. */
VN_EXPORT(void) VN_DEFPOLYEX(VNTEXT definition, int32_t scale);

/* One primitive by code. Codes > 0 draw into the rectangle of the two corners, right and bottom
 * pixels included; code + 256 draws a dotted outline. 0 line with both end pixels, -1 (or 5) line
 * without the last pixel, 1 rectangle, 2 rounded rectangle, 3 ellipse, 4 rectangle of the brush
 * alone, 10..13 bump, etched, raised and sunken edges, 20..46 system glyphs (push button, check box,
 * radio button, menu marks, scroll arrows, caption boxes, caption bars), 50 the polygon definition
 * (filled with fill <> 0, else open), 51 the definition as a bezier, -3 flood fill of the colour at
 * x1, y1, -2 flood fill up to the pen colour (or up to the RGB value fill without one). Pen width 0
 * is one pixel; fill 0 leaves the shape unfilled. */
VN_EXPORT(void)
VN_DCDRAW(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width, int32_t fill);
VN_EXPORT(void) VN_CDRAW(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width, int32_t fill);
VN_EXPORT(void) VN_LDRAW(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen_width, int32_t fill);
/* Scrolls the bits of a rectangle by dx, dy within itself; nothing when it is one row high or the
 * shift is not smaller than its width or height. */
VN_EXPORT(void) VN_DCSCROLL(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy);
VN_EXPORT(void) VN_CSCROLL(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy);
/* The point at radius from x, y at a compass bearing in degrees (0 up, 90 right, 180 down). */
VN_EXPORT(void) VN_CALCPOINT(int32_t x, int32_t y, int32_t radius, int32_t angle, int32_t *x2, int32_t *y2);
/* A block of one DC copied to another with the raster operation of VN_SETDRAWMODE (0 = copy). */
VN_EXPORT(void)
VN_DCCOPYBLOCK(HDC source, int32_t x, int32_t y, int32_t width, int32_t height, HDC target, int32_t x2, int32_t y2);

/* Opens a DC on a form (ID 0) or control, one at a time: letters W the whole window with its frame,
 * P clip to the parent, C clip the children, K clip the siblings. 0 when one is open already or the
 * window is unknown. */
VN_EXPORT(HDC) VN_STARTWINDOWDRAW(VNTEXT form, int32_t id, VNTEXT letters);
/* Releases the window DC. */
VN_EXPORT(void) VN_ENDWINDOWDRAW(void);

/* How text is output: type 0 plain at x, y; 1 outlined with a pen of the foreground colour, width
 * 1..8, filled with the background colour; 2 in a box from x, y to the inclusive right and bottom
 * width, height; 3 in a box of size width x height. Alignment bits of the boxes: 1 top, 2 bottom,
 * 32 vertical centre, 4 left, 8 right, 16 centre (no bit: centred); extra flags are DrawText flags.
 * Any other type leaves the format as it is. */
VN_EXPORT(void)
VN_SETPRINTFORMAT(int32_t type, int32_t width, int32_t height, int32_t alignment, int32_t extra_flags);
/* Outputs a text in the current font and colours, in the text format. */
VN_EXPORT(void) VN_DCPRINT(HDC dc, int32_t x, int32_t y, VNTEXT text);
VN_EXPORT(void) VN_CPRINT(int32_t x, int32_t y, VNTEXT text);
VN_EXPORT(void) VN_LPRINT(int32_t x, int32_t y, VNTEXT text);
/* Centres a text for a font turned by 90 degrees in a rectangle: direction 1 running downwards,
 * else upwards. The font must be turned already. Sets the text format back to plain. */
VN_EXPORT(void)
VN_DCPRINTVTEXT(HDC dc, VNTEXT text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t direction);

#endif
