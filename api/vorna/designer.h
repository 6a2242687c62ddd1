/* The run-time designer: moving and sizing controls with the mouse on a grid, the rubber band, the
 * size snapping of forms, the designer cursors and the drag-handle control.
 *
 * Controls made with VN_SUBCLASS (1) or (3) are designable; VN_SUBCLASSMODE switches design mode on
 * and off. In design mode a press on such a control drags it (its middle) or sizes it (its edges);
 * the control moves when the button is released, its edges on the grid. A rubber band is drawn on a
 * form after VN_SETCAPTURE: event 100 reports its start (y in the upper 16 bits, x in the lower),
 * event 101 its end corner. Positions here are pixels of the form's client area. */
#ifndef VORNA_DESIGNER_H
#define VORNA_DESIGNER_H

#include "base.h"

/* Designer cursor by name: "C_OVER" (a designable control outside design mode), "C_MOVE" (its move
 * zone in design mode), "F_NORMAL" (a form), "F_READY" (the capture form), "F_DRAG" (a rubber band
 * starts), any case, = the cursor of slot n; an empty name sets that cursor now. Nothing unless the
 * slot holds a cursor. */
VN_EXPORT(void) VN_SETCURSOR(VNTEXT name, int32_t n);
/* SetCapture on a window (0, or no window, passes 0). */
VN_EXPORT(void) VN_SETCAPTUREEX(HWND window);
/* A form name switches the capture on for that form: its next left press starts a rubber band, and
 * designable controls let the mouse through; 0 when the form has no window. An empty name switches
 * the capture off (ending a band that runs). 1 otherwise. */
VN_EXPORT(int32_t) VN_SETCAPTURE(VNTEXT form);
/* Only inside a form's event 89 or a control's event 43: VN_SETCAPTURE (form) and a rubber band
 * started at once at the mouse position; its result. 0 anywhere else. */
VN_EXPORT(int32_t) VN_SETCAPTURED(VNTEXT form);
/* The snap grid in pixels, each step within 1..64 (8 x 8 until the character cell is measured, then
 * the cell's size). */
VN_EXPORT(void) VN_SETGRID(int32_t x, int32_t y);
/* The snap grid = the character size of a font slot (as VN_GETCHARSIZE gives it for the mode). */
VN_EXPORT(void) VN_SETGRIDCHARSIZE(int32_t font, int32_t mode);
/* Stores flag 1 (any other value 0); no designer step reads it yet. */
VN_EXPORT(void) VN_SETGRIDPOSBYCHAR(int32_t flag);
/* Shows the grid on a form: mode 0 none, 1 dots, 2 lines (anything else 0); the form is redrawn. */
VN_EXPORT(void) VN_SETGRIDDISPLAY(VNTEXT form, int32_t mode);
/* The grid's colour (a colour number; an undefined one leaves the colour) and style: style AND 3 is
 * 0 inverted, 1 plain, 2 inverted with major marks, 3 plain with major marks; style \ 4 = 1 puts a
 * major mark every 48 pixels, 2 every 24, else every 96. */
VN_EXPORT(void) VN_SETGRIDCOLOR(int32_t color, int32_t style);
/* The grid that forms with the letters "Z" and "+" snap their client size to: n = 1..128 pixels
 * (above: 128), 0 or -1 the character cell, -2 the character size of font slot 4 measured now. */
VN_EXPORT(void) VN_SETFGRID(int32_t n);
/* A height offset 0..320 for that grid (anything else 0): heights snap to offset + k steps. */
VN_EXPORT(void) VN_SETFGRIDHOFFSET(int32_t offset);
/* The band's look: shape 0 rectangle (its corner ends a pixel before a grid line), 1 ellipse, 2
 * ellipse and rectangle, 3 circle around the start, 4 circle and its square, 5 line, 6 rectangle,
 * with pen width 1..10 (else 1) and RGB colour (out of range: RGB (32, 32, 32)); shape 7 draws image
 * `color` of image list `width` while a control is moved. Any other shape: the defaults. */
VN_EXPORT(void) VN_SETDRAGRECTATTRIBUTES(int32_t width, int32_t color, int32_t shape);
/* Adds a control's rectangle to the next band, which then moves these rectangles with the mouse,
 * unsnapped, instead of drawing its shape; the list empties when that band ends. An empty form name
 * empties it now. */
VN_EXPORT(void) VN_ADDDRAGRECT(VNTEXT form, int32_t id);
/* Non-zero: drag handles frame a drop-down combo box with its dropped list (VN_GETSIZEC reports that
 * rectangle too); 0 the closed box. */
VN_EXPORT(void) VN_SETSIZEMODE(int32_t flag);

/* A drag-handle control on the current form (letter H: hidden): eight squares that frame another
 * control of the same parent once VN_SETHCTRLBUDDY attaches them. Moving or sizing the handles in
 * design mode moves and sizes that control; clicks on them go to it. With nothing attached, a click
 * raises event 9 with value 0 and a double click with value 1 (while command events are on). */
VN_EXPORT(void) VN_HANDLECTRL(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* The squares' fill colour (a colour number); nothing for an undefined one. */
VN_EXPORT(void) VN_SETHCTRLCOLOR(VNTEXT form, int32_t id, int32_t color);
/* The squares' size 4..32 pixels (else nothing), and no_gap 1 to lay the frame on the control's edge
 * instead of around it. */
VN_EXPORT(void) VN_SETHCTRLSIZE(VNTEXT form, int32_t id, int32_t size, int32_t no_gap);
/* Attaches the handles to the control buddy_id of the same parent (0 detaches and hides them). With
 * start non-zero, a press on a control's border that is still held continues as a drag of the new
 * handles. */
VN_EXPORT(void) VN_SETHCTRLBUDDY(VNTEXT form, int32_t handle_id, int32_t buddy_id, int32_t start);

#endif
