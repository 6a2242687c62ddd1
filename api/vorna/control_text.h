/* Control text, check state and ranges; showing controls and a form's scroll bars; edit limits;
 * the MCI control's command channel; the per-form user strings and the components' property texts.
 *
 * Controls are named by (form, ID); ID 0 is the form itself. An unknown form, control or class
 * gives nothing, 0 or an empty text. */
#ifndef VORNA_CONTROL_TEXT_H
#define VORNA_CONTROL_TEXT_H

#include "base.h"

/* Sets the text: the form's caption for ID 0; a label's or button's item delimiters become line
 * breaks; a rich edit takes it as plain text. At most 65529 characters are used. */
VN_EXPORT(void) VN_SETTEXT(VNTEXT form, int32_t id, VNTEXT text);
/* The text (new, the caller's): a list box's selected item, a combo box's edit field, else the window text. */
VN_EXPORT(VNTEXT) VN_GETTEXT(VNTEXT form, int32_t id);
/* The length of that text (a list box's selected item); 0 when there is none. */
VN_EXPORT(int32_t) VN_GETTEXTLEN(VNTEXT form, int32_t id);
/* The text of list or combo item `item` (from 0; below 0 counts as 0), its data as " n" for an
 * owner-drawn list without strings; other controls give their window text. New text, the caller's. */
VN_EXPORT(VNTEXT) VN_GETITEMTEXT(VNTEXT form, int32_t id, int32_t item);

/* Checks (flag non-zero) or clears a button. */
VN_EXPORT(void) VN_SETCHECK(VNTEXT form, int32_t id, int32_t flag);
/* A button's check state (0, 1, 2 indeterminate); 0 for any other control. */
VN_EXPORT(int32_t) VN_GETCHECK(VNTEXT form, int32_t id);

/* Range, position and page of a scroll bar control, or of the form's own bar for ID 0. */
VN_EXPORT(void) VN_SETVSCROLL(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position, int32_t page);
VN_EXPORT(void) VN_SETHSCROLL(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position, int32_t page);
/* Range and position of a progress bar, up-down or trackbar: each of the three sets whichever of
 * these kinds the control is. */
VN_EXPORT(void) VN_SETPBAR(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position);
VN_EXPORT(void) VN_SETUPDOWN(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position);
VN_EXPORT(void) VN_SETTBAR(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position);

/* Shows or hides the form's own scroll bars: which is "V", "H", or "B" / "VH" / "HV" for both. */
VN_EXPORT(void) VN_SHOWFORMSCROLLBARS(VNTEXT form, VNTEXT which);
VN_EXPORT(void) VN_HIDEFORMSCROLLBARS(VNTEXT form, VNTEXT which);
/* Shows or hides every control of the form whose ID is first..last (0 is skipped; none when last < first). */
VN_EXPORT(void) VN_SHOWC(VNTEXT form, int32_t first, int32_t last);
VN_EXPORT(void) VN_HIDEC(VNTEXT form, int32_t first, int32_t last);

/* The most characters an edit or masked edit takes, n clamped to 1..65530. */
VN_EXPORT(void) VN_SETEDITLEN(VNTEXT form, int32_t id, int32_t n);
/* The most characters a rich edit takes (n at least 1). */
VN_EXPORT(void) VN_SETRICHTEXTLEN(VNTEXT form, int32_t id, int32_t n);

/* Chooses the MCI control that VN_SETMCI and VN_GETMCI talk to; another kind of control chooses none. */
VN_EXPORT(void) VN_USEMCI(VNTEXT form, int32_t id);
/* Gives the chosen MCI control a command string. */
VN_EXPORT(void) VN_SETMCI(VNTEXT command);
/* The chosen MCI control's reply (new text, the caller's); empty without one. */
VN_EXPORT(VNTEXT) VN_GETMCI(void);

/* User string n (1..50) of a form; emptied when the form goes. */
VN_EXPORT(void) VN_SETUSERSTRING(VNTEXT form, int32_t n, VNTEXT text);
VN_EXPORT(VNTEXT) VN_GETUSERSTRING(VNTEXT form, int32_t n);
/* Property text n (1..32768) of a component control (ID 0: the component form itself); the
 * character 1 is removed from it. Setting it raises event 230 (value n) on the component. */
VN_EXPORT(void) VN_SETCMPTEXT(VNTEXT form, int32_t id, int32_t n, VNTEXT text);
VN_EXPORT(VNTEXT) VN_GETCMPTEXT(VNTEXT form, int32_t id, int32_t n);

#endif
