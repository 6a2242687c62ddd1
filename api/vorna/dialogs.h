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

/* ---- Open, save, colour and font ---- */

/* The open dialog; the chosen path, with "M" the folder and the chosen names separated by the item
 * delimiter (one full path when one file was chosen); empty when cancelled or without the form.
 * Filter: description and pattern pairs separated by "|". Letters (any case): "S" old style, else
 * explorer style with "Z" resizable and "I" the places bar; "A" with a preview; "M" several files;
 * "P" offer to create a missing file; "R" read-only files may be chosen; "N" keep the current folder. */
VN_EXPORT(VNTEXT) VN_OPENFILE(VNTEXT form, VNTEXT title, VNTEXT folder, VNTEXT filter, VNTEXT letters);
/* The save dialog, starting at the default file; a default extension is added only when it has three
 * characters. Letters as for VN_OPENFILE, "P" asking before a file is overwritten. */
VN_EXPORT(VNTEXT)
VN_SAVEFILE(VNTEXT form, VNTEXT title, VNTEXT folder, VNTEXT file, VNTEXT filter, VNTEXT extension, VNTEXT letters);
/* The colour dialog starting at *rgb (brought into 0 .. white first, in the variable too); 1 and the
 * colour in *rgb when one was chosen, else 0. Letters: "N" no custom-colour part, "F" opened fully. */
VN_EXPORT(int32_t) VN_CHOOSECOLOR(VNTEXT form, int32_t *rgb, VNTEXT letters);
/* The font dialog, starting at the font of VN_DEFFONT slot -1 or the last chosen one; 1 and the text
 * colour in *rgb when a font was chosen. Letters: "P" printer fonts (with a printer open), "C" colour
 * and effects, "F" fixed pitch only, "T" TrueType only, "S" sizes 8..14. */
VN_EXPORT(int32_t) VN_CHOOSEFONT(VNTEXT form, int32_t *rgb, VNTEXT letters);
/* Makes the last chosen font into an empty font slot; nothing before a font was chosen. */
VN_EXPORT(void) VN_DEFSFONT(int32_t slot);
/* The last chosen font as VN_DEFFONT takes it: face, points and letters (the texts are replaced and
 * stay the caller's); empty, 0, empty before a font was chosen. */
VN_EXPORT(void) VN_GETSFONT(VNTEXT *face, int32_t *points, VNTEXT *letters);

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

/* ---- Page setup and folder browse ---- */

#pragma pack(push, 1)
/* The margins VN_PAGESETUP exchanges with the application. */
typedef struct VNPAGESETUP {
    int32_t units;            /* 0 inches, any other value millimetres */
    int32_t no_margins;       /* not 0: the margins below are not passed in */
    int32_t margins_disabled; /* not 0: the margins cannot be edited and are not written back */
    float left, top, right, bottom;
} VNPAGESETUP;
#pragma pack(pop)

/* The page-setup dialog; 1 on OK: the chosen paper and printer are used by the next print job and the
 * margins are written back into the record; 0 when cancelled or without the form. */
VN_EXPORT(int32_t) VN_PAGESETUP(VNTEXT form, VNPAGESETUP *record);
/* The folder-browse dialog: text is "caption|prompt" (or the prompt alone), start the folder chosen
 * at first. Letters (any case): "F" files and folders under the drives, "D" folders under the drives
 * (both give the full path); "P" printers, "N" network connections, none of them the desktop (these
 * give the display name); "X" the new dialog style, "E" an edit box; a root between braces: "DESK",
 * "SMENU", "MYDOCS", "FONTS", "WIN", "SYS", "PROG", "NET" or a folder number 0..49. Empty when
 * cancelled. */
VN_EXPORT(VNTEXT) VN_BROWSEFOLDERDLG(VNTEXT form, VNTEXT text, VNTEXT start, VNTEXT letters);

#endif
