/* Control lists and kind names: the controls of a form walked without their IDs, a kind word for
 * each window, and moving a control to another form.
 *
 * Kind words: "BUTTON", "CHECKBOX", "RADIO", "FRAME", "LABEL", "ICON", "PICTURE", "TEXT", "MASKEDIT",
 * "RICHTEXT1", "RICHTEXT2", "PLISTBOX", "FLISTBOX", "TURTLE", "CANVAS", "MCI", "SHAPE", "DRAGHANDLE",
 * "FORM", "MDIPARENTFORM", "MDICHILDFORM", a component's name ("COMPONENT" when it has none),
 * "PROGRESSBAR", "TRACKBAR", "STATUSBAR", "UPDOWN", "REBAR", "TABCONTROL", "LISTVIEW", "TREEVIEW",
 * "PAGER", "DATETIME", "CALENDAR", "ANIMATE", "HEADER", "TOOLBAR", "TOOLTIP", "DIALOG"; any other
 * class ("LISTBOX", "COMBOBOX", "SCROLLBAR" ...) is its own upper-case class name. */
#ifndef VORNA_CONTROL_LISTS_H
#define VORNA_CONTROL_LISTS_H

#include "base.h"

/* Makes the control list: the windows inside the form (its containers included, not the controls
 * of forms inside it) whose upper-case class equals the filter (any case; empty for every class).
 * The form is a name, or "#" and a window handle in decimal. Filter "MDIFORM" lists the MDI child
 * forms of an MDI frame. Replaces the previous list. */
VN_EXPORT(void) VN_STARTCLIST(VNTEXT form, VNTEXT filter);
/* The number of windows in the list (0 when there is none). */
VN_EXPORT(int32_t) VN_GETCLISTCOUNT(void);
/* The window of entry n (1 .. count); 0 outside the list. */
VN_EXPORT(HWND) VN_GETCLISTHANDLE(int32_t n);
/* The control ID of entry n; 0 for a form or a dialog and outside the list. */
VN_EXPORT(int32_t) VN_GETCLISTID(int32_t n);
/* Entry n's kind word (translate 1) or upper-case class name (any other value); empty outside the list. */
VN_EXPORT(VNTEXT) VN_GETCLISTCLASS(int32_t n, int32_t translate);
/* The kind word (translate 1) or upper-case class name of a control, or of the form for ID 0. */
VN_EXPORT(VNTEXT) VN_GETCLASS(VNTEXT form, int32_t id, int32_t translate);
/* Frees the control list. */
VN_EXPORT(void) VN_ENDCLIST(void);
/* Moves a control into another form; its ID stays. A status bar moves only to a form without one,
 * and so does the form's toolbar (a toolbar strip moves like any control). */
VN_EXPORT(void) VN_CHANGEPARENT(VNTEXT form, int32_t id, VNTEXT new_form);

#endif
