/* Rich edit controls: character and paragraph formats, text in and out as plain text or RTF, link
 * detection, and the records that events VNE_RICH_LINK and VNE_NOTIFY hand over. The format
 * exports act only on a control of the rich-edit module that was loaded. */
#ifndef VORNA_RICH_EDIT_H
#define VORNA_RICH_EDIT_H

#include "base.h"
#include "records.h"

/* Character format. Mask letters say which effects change, effect letters which are on:
 * B bold (with the module of version 2 the weight: X 900, B 700, M 500, L 300, T 100, else 400;
 * + adds 100), I italic, U underline, - strike-out, @ link (version 2), ^ raised or, with _ among
 * the effects, lowered (both three quarters high). Effects also give the character set (O OEM,
 * S symbol, D default) and the pitch (V variable, F fixed). A size of 0 and an empty face keep
 * theirs; colour -1 automatic, below -1 kept. Mode 1 the selection, 2 its words, 3 all the text,
 * else the default format. */
VN_EXPORT(void)
VN_SETRICHFONT(VNTEXT form, int32_t id, VNTEXT face, float size, VNTEXT effects, int32_t color, VNTEXT mask,
               int32_t mode);
/* The background of the following VN_SETRICHFONT calls (version 2): an RGB value, -1 automatic,
 * below -1 unchanged. */
VN_EXPORT(void) VN_DEFRICHFONTEX(int32_t color);
/* Reads the character format (mode 0 the default format, 1 or 2 the selection): face, size in
 * points, letters as VN_SETRICHFONT takes them, colour (-1 automatic; -2 when nothing was read).
 * A raised or lowered size is given as set, except in mode 2. The texts are replaced. */
VN_EXPORT(void)
VN_GETRICHFONT(VNTEXT form, int32_t id, VNTEXT *face, float *size, VNTEXT *letters, int32_t *color, int32_t mode);
/* The background that the last VN_GETRICHFONT read (-1 automatic, 0 when it read none); 0 for the second. */
VN_EXPORT(void) VN_GETRICHFONTEX(int32_t *background, int32_t *reserved);

/* Paragraph format of the selection; only the parts the letters name change: B bullet (0 or 1),
 * I the indents in inches (first line, following lines, right), A alignment (C, R or L), T tab
 * stops in inches separated by the item delimiter (at most 32; empty removes them). */
VN_EXPORT(void)
VN_SETRICHPAR(VNTEXT form, int32_t id, int32_t bullet, float first_indent, float indent, float right_indent,
              VNTEXT alignment, VNTEXT tabs, VNTEXT letters);
/* Reads the paragraph format of the selection the same way; the tab stops are joined by "|" and
 * written with at most four decimals (".5"). The texts are replaced. */
VN_EXPORT(void)
VN_GETRICHPAR(VNTEXT form, int32_t id, int32_t *bullet, float *first_indent, float *indent, float *right_indent,
              VNTEXT *alignment, VNTEXT *tabs);

/* Puts text (RTF when rtf is non-zero) into a rich edit, in place of the selection when selection
 * is non-zero, else of everything. The control takes no more than its limit (VN_SETRICHTEXTLEN). */
VN_EXPORT(void) VN_SETRICHTEXT(VNTEXT form, int32_t id, VNTEXT text, int32_t rtf, int32_t selection);
/* The text or the selection as plain text or RTF (new text, the caller's); empty without a rich edit. */
VN_EXPORT(VNTEXT) VN_GETRICHTEXT(VNTEXT form, int32_t id, int32_t rtf, int32_t selection);
/* The number of bytes VN_GETRICHTEXT would give. */
VN_EXPORT(int32_t) VN_GETRICHTEXTLEN(VNTEXT form, int32_t id, int32_t rtf, int32_t selection);
/* Automatic link detection on or off (module of version 2 only). */
VN_EXPORT(void) VN_SETRICHAUTOURL(VNTEXT form, int32_t id, int32_t flag);

/* Inside VNE_RICH_LINK: the record's kind and value; 0 and 0 otherwise. */
VN_EXPORT(void) VN_RTFLINKMSG(const VNRICHLINK *record, int32_t *kind, int32_t *value);
/* Inside VNE_RICH_LINK: the link's text (new, the caller's), the selection left as it was; else empty. */
VN_EXPORT(VNTEXT) VN_RTFLINKGETTEXT(const VNRICHLINK *record);
/* Inside VNE_NOTIFY: the header's window, control ID and notification code; 0 otherwise. */
VN_EXPORT(void) VN_GETNOTIFY(const NMHDR *header, int32_t *window, int32_t *id, int32_t *code);

#endif
