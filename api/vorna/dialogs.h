/* The common dialogs: open, save, colour, font, find/replace, page setup and folder browse.
 *
 * Each dialog runs for a form and gets a pseudo-form name under which its controls raise their
 * events ("{OPENDLG}", "{OPENDLGX}", "{SAVEDLG}", "{SAVEDLGX}", "{COLORDLG}", "{FONTDLG}",
 * "{PRINTDLG}", "{PAGEDLG}", "{FINDDLG}", "{BROWSEDLG}"). When it registers, the owner form gets
 * VNE_DIALOG_OPENED (value = the dialog window), and when it is shown the pseudo-form gets
 * VNE_CREATED. After the open, save, colour, font, print and page-setup dialogs the current and
 * dialog colours are the defaults again and the common-dialog hook is removed. */
#ifndef VORNA_DIALOGS_H
#define VORNA_DIALOGS_H

#include "base.h"

/* The application's common-dialog hook: sees every message of the dialog first; non-zero answers it. */
typedef LRESULT(VN_CALL *VNCOMDLGHOOK)(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

/* ---- Shared by every common dialog ---- */

/* Installs the hook held by the variable (0 removes it) until the next modal dialog ends. */
VN_EXPORT(void) VN_HOOKCOMDIALOGPROC(const VNCOMDLGHOOK *hook);
/* Owner-drawn push buttons for the next common dialog: 1 ellipse, 2 round rectangle, 3 no region,
 * -2 small round rectangle; any other value none. */
VN_EXPORT(void) VN_CHANGEDLGBUTTONS(int32_t shape);

/* ---- Find and replace ---- */

/* Shows the find dialog (or with "R" the replace dialog) for a form and returns when it closes; its
 * actions reach the form as VNE_FIND_NEXT, VNE_REPLACE, VNE_REPLACE_ALL (a set cancel flag shows an
 * error box) and VNE_FIND_CLOSED, each with the options as value (down 1, whole word 2, match case 4).
 * Letters (any case): "^" search up, "M" match case, "W" whole word; "{xyz}" for the direction,
 * match-case and whole-word controls, each "H" hidden or "D" disabled. Texts are cut to 255
 * characters. Nothing while a find dialog is open. */
VN_EXPORT(void) VN_FINDTEXTDLG(VNTEXT form, VNTEXT find, VNTEXT replace, VNTEXT letters);
/* The current find and replace texts (the caller's); emptied when the dialog closes. */
VN_EXPORT(VNTEXT) VN_GETFINDTEXT(void);
VN_EXPORT(VNTEXT) VN_GETREPLACETEXT(void);
/* Makes text 1 the current find text and text 2 the current replace text. */
VN_EXPORT(void) VN_SETFINDTEXTERROR(VNTEXT text1, VNTEXT text2);
/* 1 when an event value holds the option of the letter: "^" searching up, "M" match case, "W" whole
 * word; else 0. */
VN_EXPORT(int32_t) VN_FINDDLGVAL(int32_t value, VNTEXT letter);

#endif
