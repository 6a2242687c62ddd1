/* Dragging items: drag lists (list boxes with the "^" letter) move their items by themselves; a tree
 * view or list view asks with event 106, whose handler starts the drag with VN_STARTDRAG. The drop
 * is event 109; drags over the form or the screen report each move as event 611. */
#ifndef VORNA_ITEM_DRAG_H
#define VORNA_ITEM_DRAG_H

#include "base.h"

/* Inside event 106 of a tree or list view: drags the item with image index of image list number
 * (-1: an image the control makes of the item) held at (hot_x, hot_y). Letters: "F" over the form
 * (event 109 gives the control's ID), "S" over the screen (the window), otherwise inside the control
 * (the item); "T" highlights the item under the mouse, "A" scrolls near the top and bottom edges
 * (zone 8 pixels, "^" 16, "^^" 24; every 1000 ms, "+" 500, "++" 250, "+++" 125), "H" hides the
 * cursor; "[1]", "[2]", "[4]" colour the state images, "[C]" has the application draw them
 * (event 612). Nothing outside event 106 or without a usable image. */
VN_EXPORT(void) VN_STARTDRAG(int32_t image_list, int32_t index, int32_t hot_x, int32_t hot_y, VNTEXT letters);
/* During events 611 and 109 of drags over the form or screen: the point in the control under the
 * mouse and its item (list view, tree view, list box), and 1; otherwise 0, 0, 0 and 0. */
VN_EXPORT(int32_t) VN_GETDRAGINFO(int32_t *x, int32_t *y, int32_t *item);
/* During a drag: "F" over the form, "S" over the screen, empty inside the control or with no drag. */
VN_EXPORT(VNTEXT) VN_ISDRAGOVER(void);
/* 1 inside event 106 of a drag begun with the right button. */
VN_EXPORT(int32_t) VN_ISRIGHTDRAG(void);
/* Inside event 612: the DC, frame (left, top, right, bottom inclusive) and state (1 scroll up,
 * 2 scroll down, 3 not allowed) of the record the event's value points to, and 1; otherwise 0. */
VN_EXPORT(int32_t)
VN_STARTDRAGDRAW(const int32_t *record, int32_t *dc, int32_t *left, int32_t *top, int32_t *right, int32_t *bottom,
                 int32_t *state);
/* Closes the drawing of event 612; does nothing else. */
VN_EXPORT(void) VN_ENDDRAGDRAW(void);
/* The window procedure of a drag's source while it is dragged. */
VN_EXPORT(LRESULT) ZSUBCLASSPROCDRAG(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

#endif
