/* Tooltips: the look of every tooltip window the library makes, the controls a form shows tips
 * for, and the tip text the application gives when event VNE_TOOLTIP_TEXT asks for it. */
#ifndef VORNA_TOOLTIPS_H
#define VORNA_TOOLTIPS_H

#include "base.h"

/* For tooltip windows made or updated afterwards: text and background colour numbers (-1 the
 * system's; a number outside -1..the colour limit keeps the earlier one) and letters: B balloon,
 * & no prefix, {DF} no fading, {DS} no sliding, [n] at most |n| character units wide (no [n]: any width). */
VN_EXPORT(void) VN_DEFTOOLTIPPROP(int32_t text_color, int32_t back_color, VNTEXT letters);
/* The control of ID id becomes a tool of its form's tooltip window; its text is asked each time. */
VN_EXPORT(void) VN_ADDTOOLTIP(VNTEXT form, int32_t id);
/* The answer to VNE_TOOLTIP_TEXT: each item delimiter starts a new line; at most 1024 characters are shown. */
VN_EXPORT(void) VN_SETTOOLTIP(VNTEXT text);

#endif
