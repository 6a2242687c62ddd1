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

/* The item renderer, called inside VNE_OWNERSIZE or VNE_OWNERDRAW with the event's record; font is a
 * font slot, texts are the caller's.
 * Item letters (any case): + indent by 8 pixels each, - separator line at the bottom, B image band
 * at the left, G the band as a gradient (with > reversed, with < from the left), 0..7 colour scheme
 * of the band (grey, blue, green, cyan, red, magenta, yellow, white), X check box in the band (lists
 * show their selection as the check), W band twice as wide, C colour swatch from the text's macro
 * "<" RGB ">" or "<#" colour number ">", F font preview of a text "face,points,letters,".
 * In item texts "<R>" puts what follows right-aligned; "{n}" names the image of list items. */
/* Measures a menu item from its text and letters. */
VN_EXPORT(void) VN_SIZEMENU(VNOWNERSIZE *record, int32_t font, VNTEXT text, VNTEXT letters);
/* Item height for a list box, combo box or list view in the font (the width stays). */
VN_EXPORT(void) VN_SIZELISTBOX(VNOWNERSIZE *record, int32_t font);
VN_EXPORT(void) VN_SIZECOMBOBOX(VNOWNERSIZE *record, int32_t font);
VN_EXPORT(void) VN_SIZELISTVIEW(VNOWNERSIZE *record, int32_t font);
/* Draws a menu item with its text, and image `image` of image list image_list (0: none). */
VN_EXPORT(void)
VN_DRAWMENU(const VNOWNERDRAW *record, int32_t font, VNTEXT text, int32_t image_list, int32_t image, VNTEXT letters);
/* Draws a list-box or combo-box item (or a combo box's edit field) with its own text; with an image
 * list the text's "{n}" macro names the image (image 0 without one). */
VN_EXPORT(void)
VN_DRAWLISTBOX(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t font, int32_t image_list, VNTEXT letters);
VN_EXPORT(void)
VN_DRAWCOMBOBOX(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t font, int32_t image_list, VNTEXT letters);
/* Draws a list-view row, each of `columns` columns in display order as an item of its own: the
 * letters of column c are entry c + 1 of column_letters (joined by the item delimiter); a cell text
 * beginning "{X}" is checked, "{_}" unchecked, "{n}" shows image n. */
VN_EXPORT(void)
VN_DRAWLISTVIEW(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t font, int32_t image_list,
                VNTEXT column_letters, int32_t columns);
/* Draws an owner-drawn tab: the background (letters as VN_DRAWBG) in the colour numbers, then the
 * tab's entry of texts (joined by the item delimiter) in text_color; direction 1 or 2 for a turned
 * font (reading down or up), else centred. */
VN_EXPORT(void)
VN_DRAWTAB(const VNOWNERDRAW *record, int32_t foreground, int32_t background, int32_t text_color, int32_t font,
           VNTEXT texts, int32_t direction, VNTEXT letters);
/* Draws an owner-drawn label: a gradient macro "[[first,second,type]]" of the text or the
 * background colour, then the text centred, the item delimiter starting new lines. */
VN_EXPORT(void) VN_DRAWLABEL(const VNOWNERDRAW *record, int32_t foreground, int32_t background, VNTEXT text);
/* Inside VNE_ERASE_BACKGROUND: paints the background in the colour numbers and sets *handled (pass
 * the event's cancel flag). Letters: G a gradient from top and bottom into the middle, with > from
 * the left, < from the right, ^ from the bottom; else filled. */
VN_EXPORT(void)
VN_DRAWBG(const VNERASEBG *record, int32_t *handled, int32_t foreground, int32_t background, VNTEXT letters);
/* The text of a list-view cell; empty when it cannot be read. */
VN_EXPORT(VNTEXT) VN_GETLVITEMTEXT(VNTEXT form, int32_t id, int32_t item, int32_t sub_item);
/* Sets a list-view cell's text, keeping its image; a cell that cannot be read is left alone. */
VN_EXPORT(void) VN_SETLVITEMTEXT(VNTEXT form, int32_t id, int32_t item, int32_t sub_item, VNTEXT text);
/* The text with "{X}" and "{_}" swapped (every "{X}" when it holds one, else every "{_}"). */
VN_EXPORT(VNTEXT) VN_TOGGLECHECKMACRO(VNTEXT text);
/* The text with its first "{n}" macro stepped by step, wrapping within minimum..maximum. */
VN_EXPORT(VNTEXT) VN_TOGGLEIMAGEMACRO(VNTEXT text, int32_t minimum, int32_t maximum, int32_t step);

#endif
