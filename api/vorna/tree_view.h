/* Tree views: inserting, changing, reading and walking items, item states and application values,
 * expanding, collapsing, sorting, selecting, label editing and image lists.
 *
 * Items are named by their handle (0 = none). Item texts are cut to 255 characters. Every export
 * acts only on a tree view and otherwise gives 0 (the state queries -1). */
#ifndef VORNA_TREE_VIEW_H
#define VORNA_TREE_VIEW_H

#include "base.h"

/* Inserts an item below `parent` (0: at the root) after `after` (0: last) and gives its handle (0
 * when refused). Letters, any case: {I} sets the image and selected image; {S} sets the state from
 * F focused, S selected, B bold, + expanded and X state image (the highest digit 1..8), clearing
 * the states not named. */
VN_EXPORT(int32_t)
VN_ADDTVITEM(VNTEXT form, int32_t id, int32_t parent, int32_t after, VNTEXT text, int32_t image, int32_t selected_image,
             VNTEXT letters);
/* Changes an item: the text when not empty, the rest as the letters of VN_ADDTVITEM say. */
VN_EXPORT(void)
VN_SETTVITEM(VNTEXT form, int32_t id, int32_t item, VNTEXT text, int32_t image, int32_t selected_image, VNTEXT letters);
/* Reads an item: its text, images and letters (F focused, S selected, B bold, + expanded, C with
 * children, X and the state image number) replace the caller's. Non-zero on success; empty texts
 * and images 0 otherwise. */
VN_EXPORT(int32_t)
VN_GETTVITEM(VNTEXT form, int32_t id, int32_t item, VNTEXT *text, int32_t *image, int32_t *selected_image,
             VNTEXT *letters);
/* An item's application value (0 for new items and on failure). */
VN_EXPORT(void) VN_SETTVLONG(VNTEXT form, int32_t id, int32_t item, int32_t value);
VN_EXPORT(int32_t) VN_GETTVLONG(VNTEXT form, int32_t id, int32_t item);

/* Walking: the first root item, an item's next and previous sibling, first child and parent, the
 * first visible item, the next and previous visible item, and the selected item; 0 when none. */
VN_EXPORT(int32_t) VN_GETTVROOT(VNTEXT form, int32_t id);
VN_EXPORT(int32_t) VN_GETTVNEXT(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_GETTVPREVIOUS(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_GETTVCHILD(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_GETTVPARENT(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_GETTVFIRSTV(VNTEXT form, int32_t id);
VN_EXPORT(int32_t) VN_GETTVNEXTV(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_GETTVPREVIOUSV(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_GETTVSEL(VNTEXT form, int32_t id);
/* The number of items, and of the items wholly visible. */
VN_EXPORT(int32_t) VN_GETTVCOUNT(VNTEXT form, int32_t id);
VN_EXPORT(int32_t) VN_GETTVCOUNTV(VNTEXT form, int32_t id);

/* Gives the tree view the focus and starts editing an item's label; ending keeps the edited text. */
VN_EXPORT(void) VN_STARTTVEDIT(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(void) VN_ENDTVEDIT(VNTEXT form, int32_t id);
/* Expands or collapses an item; CLEARCHILDREN collapses it and removes its children. */
VN_EXPORT(void) VN_TVEXPAND(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(void) VN_TVCOLLAPSE(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(void) VN_TVCLEARCHILDREN(VNTEXT form, int32_t id, int32_t item);
/* Selects an item; POSTOP scrolls it to the top. */
VN_EXPORT(void) VN_TVSELECT(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(void) VN_TVPOSTOP(VNTEXT form, int32_t id, int32_t item);
/* Sorts an item's children by their texts. */
VN_EXPORT(void) VN_TVSORTCHILDREN(VNTEXT form, int32_t id, int32_t item);
/* Gives the tree view image list n (1..100) as its normal (flag 0) or state list. */
VN_EXPORT(void) VN_TVUSEIMAGELIST(VNTEXT form, int32_t id, int32_t list, int32_t state);

/* Focus (flag non-zero) and state image (0..15) of an item. */
VN_EXPORT(void) VN_TVSETITEMFOCUS(VNTEXT form, int32_t id, int32_t item, int32_t flag);
VN_EXPORT(void) VN_TVSETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item, int32_t image);
/* 1 or 0, and the state image 0..15; -1 for item 0. */
VN_EXPORT(int32_t) VN_TVGETITEMFOCUS(VNTEXT form, int32_t id, int32_t item);
VN_EXPORT(int32_t) VN_TVGETITEMSTATEIMG(VNTEXT form, int32_t id, int32_t item);

#endif
