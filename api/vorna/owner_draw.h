/* Owner drawing: owner-drawn menu items, list boxes, combo boxes, list views, tabs, labels and
 * buttons ask their form to measure and draw them.
 *
 * VNE_OWNERSIZE (value = VNOWNERSIZE) asks for an item's size: set width and height. VNE_OWNERDRAW
 * (value = VNOWNERDRAW) asks for an item to be drawn into the record's DC, a memory DC of the item's
 * size already filled with the control's background and copied to the screen afterwards, unless the
 * handler sets the cancel flag (the item then stays as it was). A control with the extended style
 * WS_EX_TRANSPARENT is drawn straight onto the screen DC at the record's left and top. For menu items
 * the control ID is the item's command ID. VNE_COMPARE (value -2) asks how two items of a sorted
 * owner-drawn list compare: leave -1, 0 or 1 in the value, or -2 to have them ordered by item data.
 *
 * The accessors below work only while an owner-size or owner-draw event is being handled and the
 * record is readable; otherwise they return 0 and leave their outputs alone. */
#ifndef VORNA_OWNER_DRAW_H
#define VORNA_OWNER_DRAW_H

#include "base.h"
#include "records.h"

/* Width, height, item ID and item data of an owner-size record; 1, or 0 when refused. */
VN_EXPORT(int32_t)
VN_STARTOWNERSIZE(const VNOWNERSIZE *record, int32_t *width, int32_t *height, int32_t *item_id, int32_t *item_data);
/* Sets the size an owner-size record hands back to the system (nothing for an unwritable record). */
VN_EXPORT(void) VN_ENDOWNERSIZE(VNOWNERSIZE *record, int32_t width, int32_t height);
/* The DC, the item's inclusive right and bottom in it, and the state flags (0 or 1) of an owner-draw
 * record; 1, or 0 when refused. */
VN_EXPORT(int32_t)
VN_STARTOWNERDRAW(const VNOWNERDRAW *record, HDC *dc, int32_t *right, int32_t *bottom, int32_t *selected,
                  int32_t *grayed, int32_t *disabled, int32_t *checked, int32_t *focus, int32_t *is_default);
/* The item's left and top in the DC, its item ID and the combo-box edit-field flag. */
VN_EXPORT(void)
VN_GETODITEM(const VNOWNERDRAW *record, int32_t *left, int32_t *top, int32_t *item_id, int32_t *combo_edit);
/* Ends an owner drawing; the library copies and releases the DC itself. */
VN_EXPORT(void) VN_ENDOWNERDRAW(void);
/* Item IDs and item data of the last compare request (zeros before the first). */
VN_EXPORT(void) VN_GETCOMPAREVAL(int32_t *item_id1, int32_t *item_id2, int32_t *item_data1, int32_t *item_data2);

#endif
