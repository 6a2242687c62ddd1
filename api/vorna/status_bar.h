/* The status bar: one per form, along its bottom edge, in up to 32 parts numbered from 1. */
#ifndef VORNA_STATUS_BAR_H
#define VORNA_STATUS_BAR_H

#include "base.h"

/* Makes the current form's status bar (none when it has one) with this text. Letters: H hidden,
 * D disabled, 2..5 that many parts (the highest wins), all but the last without width until
 * VN_SETSBPARTS. */
VN_EXPORT(void) VN_STATUSBAR(int32_t id, VNTEXT text, VNTEXT letters);
/* Divides the status bar into `parts` parts (1..32). Widths, separated by "|": a percentage of the
 * form's client width, "@" + character units, or "?" for what is left; each part takes at least 1
 * percent while any is left, parts without a width 1 percent, and the last reaches the right edge. */
VN_EXPORT(void) VN_SETSBPARTS(VNTEXT form, int32_t id, int32_t parts, VNTEXT widths);
/* The text of part `part` (clamped to 1..32). Letters: O owner-drawn (the text is a number handed to
 * the owner-draw event as item data), else N no border, P raised, none sunken. */
VN_EXPORT(void) VN_SETSBTEXT(VNTEXT form, int32_t id, int32_t part, VNTEXT text, VNTEXT letters);

#endif
