/* Forms: definition, windows, showing and closing. */
#ifndef VORNA_FORMS_H
#define VORNA_FORMS_H

#include "base.h"

/* Makes a form and its window at once; the design routine places its controls inside this call.
 * Position and size in character units (with VN_SETROWCOL, x is the row and y the column).
 * Letters (any case, anywhere): "{MDI-P}" MDI frame, "{MDI-C}" MDI child of an MDI frame parent,
 * M modal (returns when the form closed), H hidden, N no system menu, T topmost, ^ maximize box,
 * _ minimize box, V/B vertical/horizontal scroll bar, C centred, R relative to the parent,
 * ? help button, D close box disabled, = tool window, Z resizable, P page (a child of the parent),
 * S plain pop-up, F thin border, ! sunken edge, O pop-up moved into the parent, # designer grid
 * (| lines), K clip children, + size snapping. A name already in use shows that form again. */
VN_EXPORT(void)
VN_FORM(VNTEXT name, VNTEXT parent, VNTEXT caption, float x, float y, float width, float height, VNTEXT letters);
/* VN_FORM with the form's own design routine and event routine (either may be null). */
VN_EXPORT(void)
VN_FORMEX(VNTEXT name, VNTEXT parent, VNTEXT caption, float x, float y, float width, float height, VNTEXT letters,
          VNFORMDESIGNPROC design, VNFORMEVENTPROC event);
/* The next form takes its outline from a named picture, leaving out pixels of key_color (RGB). */
VN_EXPORT(void) VN_SHAPEFORMTOPICTURE(VNTEXT picture, COLORREF key_color);
/* The next form is double-buffered (WS_EX_COMPOSITED). */
VN_EXPORT(void) VN_USEDOUBLEBUFFER(void);

/* Shows a form and makes it the current form; minimizes, restores or maximizes it. */
VN_EXPORT(void) VN_SHOWFORM(VNTEXT form);
VN_EXPORT(void) VN_MINIMIZEFORM(VNTEXT form);
VN_EXPORT(void) VN_RESTOREFORM(VNTEXT form);
VN_EXPORT(void) VN_MAXIMIZEFORM(VNTEXT form);
/* Hides a form; no form is current afterwards. */
VN_EXPORT(void) VN_HIDEFORM(VNTEXT form);
/* Closes a form: the close query (event 0) and, when accepted, the destruction run inside this call. */
VN_EXPORT(void) VN_UNLOADFORM(VNTEXT form);
/* Shows a page and hides the other pages of its parent. */
VN_EXPORT(void) VN_SHOWPAGE(VNTEXT form);
/* Shows or hides the pop-up windows the form owns. */
VN_EXPORT(void) VN_SHOWPOPUPS(VNTEXT form);
VN_EXPORT(void) VN_HIDEPOPUPS(VNTEXT form);
/* Makes a form current and active; with focus non-zero it also takes the focus. */
VN_EXPORT(void) VN_SETFORM(VNTEXT form, int32_t focus);
/* Enables (enable non-zero) or greys system-menu items: X close, ^ maximize, _ minimize, Z size, R restore. */
VN_EXPORT(void) VN_SETFORMSYSMENU(VNTEXT form, VNTEXT letters, int32_t enable);
/* Centres a form (or control) on the reference form, its parent's client area or the work area. */
VN_EXPORT(void) VN_CENTERFORM(VNTEXT reference, VNTEXT form, int32_t redraw);
/* Which container of the current form receives the next controls: 0..4. */
VN_EXPORT(void) VN_SELECTFORMHANDLEEX(int32_t n);
/* Makes a child window of the form its container n (1..4, else 0) and selects it. */
VN_EXPORT(void) VN_SETFORMHANDLEEX(VNTEXT form, HWND window, int32_t n);
/* Makes a child window of the form its container 0 (the default one); 0 clears it. */
VN_EXPORT(void) VN_SETFORMHANDLE(VNTEXT form, HWND window);
/* Limits the client size a user can give the form; any value 0 or below removes the limits. */
VN_EXPORT(void)
VN_SETFORMMINMAX(VNTEXT form, float min_width, float min_height, float max_width, float max_height);

#endif
