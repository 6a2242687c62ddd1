/* Item lists of list boxes, combo boxes, the property and file lists, list views, tree views and tab
 * controls: filling, emptying, searching and selecting; the tab-control items, the file list's
 * settings and the last click position of canvas and turtle controls.
 *
 * An export acts on the classes it names and does nothing (or gives its failure result) for any
 * other control. An empty form name means the control made current by VN_STARTCC. Item indexes
 * count from 0; tabs from 1. */
#ifndef VORNA_LISTS_H
#define VORNA_LISTS_H

#include "base.h"

/* The application's array of texts that VN_ADDLIST reads: element i (lower .. upper) is the text
 * handle at elements[i - lower]. An array without VN_ARRAY_DIMENSIONED in flags holds nothing. */
typedef struct VNTEXTARRAY {
    VNTEXT *elements;
    uint8_t flags;
    uint8_t reserved[19];
    int32_t lower, upper; /* bounds of the first dimension */
} VNTEXTARRAY;
#define VN_ARRAY_DIMENSIONED 4
VN_STATIC_ASSERT(sizeof(VNTEXTARRAY) == 32, "VNTEXTARRAY is 32 bytes, bounds at 24 and 28");

/* Empties a list box, combo box, property or file list, list view, tree view (wholly) or tab
 * control; clears a canvas or turtle picture; gives a date/time picker no date; tells a component. */
VN_EXPORT(void) VN_CLEAR(VNTEXT form, int32_t id);
/* Appends elements first..last of the array (clamped to its bounds, swapped when reversed) to a
 * list box, property or file list or combo box; an owner-drawn list without strings gets each
 * text's number as item data. An array that is not dimensioned adds nothing. */
VN_EXPORT(void) VN_ADDLIST(VNTEXT form, int32_t id, const VNTEXTARRAY *array, int32_t first, int32_t last);
/* Deletes item `index` of a list box, property or file list, combo box, list view or tab control
 * (0-based), or the tree-view item with that handle and its children. */
VN_EXPORT(void) VN_DELETEITEM(VNTEXT form, int32_t id, int32_t index);

/* The first item from start on (below 0 counts as 0) whose text equals the text (NC: ignoring
 * case), begins with it (LEFT) or contains it (ANY); list boxes, combo boxes and list views (the
 * row text of the search columns). -1 when none. */
VN_EXPORT(int32_t) VN_FINDNEXT(VNTEXT form, int32_t id, VNTEXT text, int32_t start);
VN_EXPORT(int32_t) VN_FINDNEXTNC(VNTEXT form, int32_t id, VNTEXT text, int32_t start);
VN_EXPORT(int32_t) VN_FINDNEXTLEFT(VNTEXT form, int32_t id, VNTEXT text, int32_t start);
VN_EXPORT(int32_t) VN_FINDNEXTLEFTNC(VNTEXT form, int32_t id, VNTEXT text, int32_t start);
VN_EXPORT(int32_t) VN_FINDNEXTANY(VNTEXT form, int32_t id, VNTEXT text, int32_t start);
VN_EXPORT(int32_t) VN_FINDNEXTANYNC(VNTEXT form, int32_t id, VNTEXT text, int32_t start);
/* The first selected item from start on of a list box or list view; -1 when none (combo boxes: -1). */
VN_EXPORT(int32_t) VN_FINDNEXTSEL(VNTEXT form, int32_t id, int32_t start);
/* The index of the last item (also of a tab control); -1 when the list is empty. */
VN_EXPORT(int32_t) VN_FINDLAST(VNTEXT form, int32_t id);

/* Selects item `index` of a list box, property or file list or combo box (-1: none; an index past
 * the end does nothing), or tells a component form. Raises no event. */
VN_EXPORT(void) VN_SELECTITEM(VNTEXT form, int32_t id, int32_t index);
/* Selects (flag non-zero) or deselects one item of a multi-selection list box or file list (-1:
 * every item), of a list view (-1: every item) or the tree-view item with that handle. */
VN_EXPORT(void) VN_SETSELECT(VNTEXT form, int32_t id, int32_t index, int32_t flag);
/* The selection of one item: a list box's or file list's (positive when selected), 1 or 0 for a
 * list view or tree view; -1 for anything else. */
VN_EXPORT(int32_t) VN_GETSELECT(VNTEXT form, int32_t id, int32_t index);

/* Image `image` of the image list for tab `tab` (from 1) of a tab control. */
VN_EXPORT(void) VN_TABSETIMAGE(VNTEXT form, int32_t id, int32_t tab, int32_t image);
/* Gives a tab control image list n (1..100); an undefined list changes nothing. */
VN_EXPORT(void) VN_TABUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list);
/* Selects tab `tab` (from 1) and tells the form, as a click on it would (no selection-changing step). */
VN_EXPORT(void) VN_SELTAB(VNTEXT form, int32_t id, int32_t tab);
/* The selected tab from 1; 0 when none is selected or the control is no tab control. */
VN_EXPORT(int32_t) VN_GETTABSEL(VNTEXT form, int32_t id);
/* The number of rows of tabs; 0 for no tab control. */
VN_EXPORT(int32_t) VN_GETTABROWS(VNTEXT form, int32_t id);

/* Gives a file list image list n (1..100), or the system's image list for n = -1. */
VN_EXPORT(void) VN_FLUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list);
/* What a file list lists, by letters (any case): S folders, D drives (X: without the current one),
 * F files with the attributes R read-only, H hidden, $ system, A archive. */
VN_EXPORT(void) VN_FLSETSTYLE(VNTEXT form, int32_t id, VNTEXT letters);

/* The last click position in a canvas (or turtle picture), scaled to 0..range when a range is not
 * 0; both outputs 0 for another kind of control. */
VN_EXPORT(void) VN_GETCANVASXY(VNTEXT form, int32_t id, int32_t *x, int32_t *y, int32_t x_range, int32_t y_range);
VN_EXPORT(void) VN_GETTURTLEXY(VNTEXT form, int32_t id, int32_t *x, int32_t *y, int32_t x_range, int32_t y_range);

#endif
