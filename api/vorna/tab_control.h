/* Tab controls, up-down controls, animation controls and pagers. Positions and sizes in character
 * units. The tab operations (selection, images, rows) are with the list operations. */
#ifndef VORNA_TAB_CONTROL_H
#define VORNA_TAB_CONTROL_H

#include "base.h"

/* A tab control with one tab per item of the list (item delimiter; an empty item is a tab without
 * text, a final delimiter adds none; each text is cut to 79 characters). Letters: M several rows,
 * B buttons (B_ flat), = fixed width (=L icon left), O owner-drawn, U tabs below, < left, > right,
 * ! tooltips, and the common letters G T D H Z R S F. */
VN_EXPORT(void) VN_TABCONTROL(int32_t id, float x, float y, float width, float height, VNTEXT tabs, VNTEXT letters);
/* An up-down control with range 0..100 at position 0. Letters G T D H S. */
VN_EXPORT(void) VN_UPDOWN(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* An animation control showing the AVI file (none when empty; found through the image folder).
 * Letters: A plays at once, C centred, I transparent, and G T D H S F R. */
VN_EXPORT(void) VN_ANIMATE(int32_t id, float x, float y, float width, float height, VNTEXT file, VNTEXT letters);
/* Commands an animation control (only the first four characters count, in any case): "PLAY" for
 * ever, "GOTO n" shows frame n, "LOOP a,b" plays frames a..b for ever, "STOP"; any other text is
 * the AVI file to open. */
VN_EXPORT(void) VN_SETANIMATE(VNTEXT form, int32_t id, VNTEXT command);
/* Makes the page form child_form (width and height in character units) inside the pager, in place
 * of the form or window it held. Letters S K # | F are passed on to the page form. A name that
 * cannot be made (empty or already a form) leaves the pager empty. */
VN_EXPORT(void)
VN_ADDPGFORM(VNTEXT form, int32_t id, float width, float height, VNTEXT child_form, VNTEXT letters);

#endif
