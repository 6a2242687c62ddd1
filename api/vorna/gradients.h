/* Gradients, drawing macros of captions, and ready-made owner-drawn buttons.
 *
 * A gradient runs from the current foreground colour to the current background colour (black and
 * white when they are not valid colour numbers, or the two values of VN_COLORRGB), drawn as one
 * solid line per column or row over the rectangle of two corners, right and bottom included.
 * Types: 0 left to right, 1 right to left, 2 top to bottom, 3 bottom to top; 4 and 5 two halves
 * side by side, 6 and 7 one above the other, with the foreground colour at both outer edges (4, 6)
 * or in the middle (5, 7). Any other type draws as 1.
 *
 * Caption macros: "{{" shape "}}" with the shapes RECT, ELLIPSE, SRECT (sunken), ARROWUP, ARROWDN,
 * ARROWLF, ARROWRT and RRECT, led by BIG, DOUBLE and SAME in that order (blanks and "_" ignored);
 * "[[" colour "," colour "," type "]]" a gradient; "[[" colour "]]" a light. */
#ifndef VORNA_GRADIENTS_H
#define VORNA_GRADIENTS_H

#include "base.h"
#include "records.h"

/* The next gradient only is mitred when flag <> 0: each line one pixel shorter at both ends. */
VN_EXPORT(void) VN_USEGRADIENTANGLE(int32_t flag);
/* A gradient of a type over the rectangle x1, y1 .. x2, y2, on a DC, the canvas or the page. */
VN_EXPORT(void) VN_DCDRAWGRADIENT(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type);
VN_EXPORT(void) VN_CDRAWGRADIENT(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type);
VN_EXPORT(void) VN_LDRAWGRADIENT(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type);
/* The shape macro code of a caption: shape 1..8 (the order above) + 256 BIG + 512 DOUBLE + 1024
 * SAME; 0 when the text holds no "{{" or is not exactly one shape macro. */
VN_EXPORT(int32_t) VN_GETDRAWMACRO(VNTEXT text);
/* Draws a shape macro code in the rectangle, filled with one colour number and outlined with the
 * other; the current colours are left set to the macro's. */
VN_EXPORT(void)
VN_DCDRAWMACRO(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t outline);
/* Takes the first gradient macro out of the text (replaced) and remembers its two colour numbers and
 * type (0, 15 and 0 for the missing ones; a type outside 0..7 is 0); 1 when it held both commas. */
VN_EXPORT(int32_t) VN_CHECKGRADMACRO(VNTEXT *text);
/* The remembered gradient macro over the rectangle; its colours stay the current ones. */
VN_EXPORT(void) VN_DCDRAWGRADMACRO(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* Red, green and blue each the mean of the two values (halves to even); the top byte of the first. */
VN_EXPORT(COLORREF) VN_AVERAGECOLOR(COLORREF first, COLORREF second);
/* A small framed square of a colour number at the left of the rectangle, centred on its height;
 * x2 is not used. The colour stays the current one. */
VN_EXPORT(void) VN_DCDRAWLIGHT(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
/* Takes the first light macro out of the text (replaced) and writes its colour number; 1 when that
 * colour can be drawn, else 0 (and with no macro the text and colour stay). */
VN_EXPORT(int32_t) VN_CHECKLIGHT(VNTEXT *text, int32_t *color);

/* Owner-drawn buttons, called inside a button's VNE_OWNERDRAW with the event's record: a 3-D button
 * (rectangle, round rectangle, ellipse) shaded from a face colour number, or a flat coloured button
 * with a bevel. The caption is the button's text in a text colour number and font slot, centred on one
 * line; a shape macro draws in its place and a light macro beside it; a disabled button embosses it.
 * VN_DRAW3DBUTTON with face -1 draws the theme's push button. The current colours, font and corner
 * size are left as they were, the text format plain. Nothing is drawn for a record that is not that
 * of an owner-draw event being handled. */
VN_EXPORT(void)
VN_DRAW3DBUTTON(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font);
VN_EXPORT(void)
VN_DRAW3DBUTTONRR(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font);
VN_EXPORT(void)
VN_DRAW3DBUTTONE(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font);
VN_EXPORT(void)
VN_DRAWCOLORBUTTON(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t face, int32_t text_color, int32_t font);

#endif
