/* Splitter bars: a shape control (VN_SHAPE, with the "A" letter so that it takes the mouse) placed
 * between two controls of the same parent becomes a bar that the user drags to share the room
 * between them. */
#ifndef VORNA_SPLITTERS_H
#define VORNA_SPLITTERS_H

#include "base.h"

/* Makes shape control shape_id of a form a splitter: "H" between a left and a right pane (the bar
 * moves sideways), "V" between an upper and a lower pane (wins over "H"); with "D" the bar only
 * looks like one and takes no panes. The panes must have the shape's parent. Event 100 is raised
 * before each drag. Nothing happens without "H" or "V", for ID 0 or for a control that is no shape. */
VN_EXPORT(void) VN_SETSPLITTERMODE(VNTEXT form, int32_t shape_id, int32_t first_id, int32_t second_id, VNTEXT letters);
/* For every splitter: the pixels kept before the first and the second pane's far edge (at least 15;
 * 16 until set), and live 1 to resize the panes on every move, 0 only when the bar is let go. */
VN_EXPORT(void) VN_SETSPLITTERFORMAT(int32_t first_minimum, int32_t second_minimum, int32_t live);

#endif
