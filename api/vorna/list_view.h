/* List views: the constructor, columns, items and sub-items, item states, application values,
 * sorting, label editing and image lists.
 *
 * Items and columns count from 0. Item and column texts are cut to 255 characters. Every export
 * acts only on a list view and otherwise gives its failure result: nothing, 0, -1 or an empty text. */
#ifndef VORNA_LIST_VIEW_H
#define VORNA_LIST_VIEW_H

#include "base.h"
#include "records.h"

/* A list view on the current form. columns: the column titles separated by "|" (always this
 * character), each with the column macros of VN_ADDLVCOLUMN. Letters (case-sensitive): # grid
 * lines, - full-row select, P sub-item images, X check boxes, ? draggable columns, and the
 * control letters of the list-view kind. */
VN_EXPORT(void) VN_LISTVIEW(int32_t id, float x, float y, float width, float height, VNTEXT columns, VNTEXT letters);

/* Inserts (ADD) or changes (SET) column `column`. The title may carry {C} centred, {R} right-aligned,
 * {O} owner-drawn header, and "{n}" its width in characters (else the title's length); column 0
 * stays left-aligned. */
VN_EXPORT(void) VN_ADDLVCOLUMN(VNTEXT form, int32_t id, VNTEXT text, int32_t column);
VN_EXPORT(void) VN_SETLVCOLUMN(VNTEXT form, int32_t id, VNTEXT text, int32_t column);
VN_EXPORT(void) VN_DELLVCOLUMN(VNTEXT form, int32_t id, int32_t column);
/* A column's width in pixels. */
VN_EXPORT(int32_t) VN_GETLVCOLWIDTH(VNTEXT form, int32_t id, int32_t column);
/* The number of columns (of the header). */
VN_EXPORT(int32_t) VN_GETLVCOLCOUNT(VNTEXT form, int32_t id);
/* The display order of `count` columns (-1: all) as a new text: each column number right-aligned
 * in three characters, joined by the item delimiter; empty when the list view refuses the count. */
VN_EXPORT(VNTEXT) VN_GETLVCOLORDER(VNTEXT form, int32_t id, int32_t count);

/* With sub-item 0 ADD inserts a new item at index `item` (its application value is that index);
 * otherwise, and always for SET, it changes a sub-item of an existing item. Letters: {T} sets an
 * empty text too, {I} sets the image, {S} sets the state from F focused, S selected and X state
 * image (the highest digit 1..8 in the letters). */
VN_EXPORT(void)
VN_ADDLVITEM(VNTEXT form, int32_t id, VNTEXT text, int32_t image, int32_t item, int32_t sub_item, VNTEXT letters);
VN_EXPORT(void)
VN_SETLVITEM(VNTEXT form, int32_t id, VNTEXT text, int32_t image, int32_t item, int32_t sub_item, VNTEXT letters);
/* Reads a sub-item: its text, image and letters (F focused, S selected, X and the state image
 * number) replace the caller's texts. Non-zero on success; empty texts and image -1 otherwise. */
VN_EXPORT(int32_t)
VN_GETLVITEM(VNTEXT form, int32_t id, VNTEXT *text, int32_t *image, int32_t item, int32_t sub_item, VNTEXT *letters);
/* An item's application value; VN_GETLVLONG gives -1 for an item that does not exist. */
VN_EXPORT(void) VN_SETLVLONG(VNTEXT form, int32_t id, int32_t item, int32_t value);
VN_EXPORT(int32_t) VN_GETLVLONG(VNTEXT form, int32_t id, int32_t item);
/* Copies the six fields of the record that events VNE_LV_CLICK and VNE_LV_DBLCLICK hand over;
 * an unreadable record leaves the outputs alone. */
VN_EXPORT(void)
VN_GETLVCLICKINFO(const VNLVCLICK *record, int32_t *x, int32_t *y, int32_t *column_x, int32_t *item_y, int32_t *column,
                  int32_t *item);

/* The number of selected items. */
VN_EXPORT(int32_t) VN_GETLVSELCOUNT(VNTEXT form, int32_t id);
/* The index of the topmost visible item. */
VN_EXPORT(int32_t) VN_GETLVTOPV(VNTEXT form, int32_t id);
/* Gives the list view the focus and starts editing an item's label (item -1 or below: none). */
VN_EXPORT(void) VN_STARTLVEDIT(VNTEXT form, int32_t id, int32_t item);
/* Ends the label editing. */
VN_EXPORT(void) VN_ENDLVEDIT(VNTEXT form, int32_t id);
/* Makes room for `count` items before they are added. */
VN_EXPORT(void) VN_SETLVMAXCOUNT(VNTEXT form, int32_t id, int32_t count);
/* Sorts the items by their row texts (the search columns) in byte order, descending when the flag
 * is non-zero; every item keeps its application value, and equal rows keep their order. */
VN_EXPORT(void) VN_SORTLV(VNTEXT form, int32_t id, int32_t descending);
/* Scrolls an item into view. */
VN_EXPORT(void) VN_LVENSUREVISIBLE(VNTEXT form, int32_t id, int32_t item);
/* Gives the list view image list n (1..100) as its normal (type 0), state (1) or small-icon (2) list. */
VN_EXPORT(void) VN_LVUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list, int32_t type);
/* Lets the form's background show through the list view. */
VN_EXPORT(void) VN_SETLVTRANSPARENTBG(VNTEXT form, int32_t id);

/* Focus (flag non-zero) and state image (0..15; item -1: every item) of an item. */
VN_EXPORT(void) VN_LVSETITEMFOCUS(VNTEXT form, int32_t id, int32_t item, int32_t flag);
VN_EXPORT(void) VN_LVSETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item, int32_t image);
/* 1 or 0, and the state image 0..15; -1 for a negative item. */
VN_EXPORT(int32_t) VN_LVGETITEMFOCUS(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_LVGETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item);

/* The columns whose texts, joined by the item delimiter, make a row's text for the find exports and
 * VN_SORTLV: n >= 0 the one column n; -k the columns 0..k; 65536 + mask the columns 0..15 whose
 * bit is set in the mask. 0 until set. */
VN_EXPORT(void) VN_SEARCHLVCOL(int32_t columns);

#endif
