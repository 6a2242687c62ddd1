/* Turtle graphics: command texts drawn onto a DC, the open canvas or the printer page, and the
 * turtle picture control that draws its own window text.
 *
 * A command text is a run of commands with nothing between them: a letter (any case), its numbers
 * separated by commas, and ";". "M x,y;" moves the turtle, "L x,y;" draws a line to a point and
 * "L length,heading,turn,count[,mode];" a chain (mode 1 zig-zag, 2 star) with compass headings
 * (90 right), "R w,h[,rx,ry];" and "E w,h[,kind];" rectangles and ellipses (kinds 1..4 half chords,
 * 5..8 quarter pies, 9..16 arcs, 17 the outline), "D x,y;" a pixel, "G c1,c2,type[,w,h];" a gradient,
 * "F op;" fills the area, "I r,g,b;" shifts its colours, "T face,letters|text;" and a following R
 * fit a text into a box. The palette has 32 drawing colours (P, C, U) and a fill colour (B); pens
 * (W, S), hatches (H), centred shapes (X), a logical coordinate system (V) and repeat offsets (A, Z,
 * O) complete it. Numbers out of range are clamped; anything else that is no command (a blank, a
 * line break, a missing ";" or a wrong count of numbers) stops the drawing there. */
#ifndef VORNA_TURTLE_H
#define VORNA_TURTLE_H

#include "base.h"

/* Draws the commands into the inclusive rectangle x1..x2, y1..y2 of a DC and leaves the DC's
 * current position where they ended. *error (when given) becomes 1 when a bad command stopped it,
 * else 0; what came before stays drawn. Without a DC the text is only checked. */
VN_EXPORT(void) RENDERTURTLE(VNTEXT commands, HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t *error);
/* The same over x, y, width, height (pixels) of a DC, of the open canvas, or of the printer page;
 * nothing without one, or when the turtle class cannot be registered. Errors are not reported. */
VN_EXPORT(void) VN_DCDRAWTURTLE(HDC dc, VNTEXT commands, int32_t x, int32_t y, int32_t width, int32_t height);
VN_EXPORT(void) VN_CDRAWTURTLE(VNTEXT commands, int32_t x, int32_t y, int32_t width, int32_t height);
VN_EXPORT(void) VN_LDRAWTURTLE(VNTEXT commands, int32_t x, int32_t y, int32_t width, int32_t height);

/* The window procedure of the turtle picture class "VORNA40_TURTLE_32" (registered on first need).
 * Setting the window text draws it over the picture so far; sizing starts a clean picture. The
 * parent gets WM_COMMAND with the codes 0 click, 1 double click, 7 focus gained, 8 focus lost and
 * 9999 command error; style bit 1 gives the control a cross cursor. */
VN_EXPORT(LRESULT) TURTLECLASSWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/* Messages the turtle picture control answers. */
enum VNTURTLEMESSAGE {
    VNM_TURTLE_CLICKX = 1124, /* wParam range, lParam scale flag: x of the last left-button press,
                               * scaled to 0 .. range - 1 across the control when both are non-zero */
    VNM_TURTLE_CLICKY = 1125, /* the same for y */
    VNM_TURTLE_BITMAP = 1126, /* the picture's bitmap (the control's: not to be deleted or kept selected) */
    VNM_TURTLE_CLEAR = 1127   /* a clean picture and a blank command text; returns 1 */
};

#endif
