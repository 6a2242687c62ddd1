/* Form and control state: values kept with forms and controls, focus, enabling, form timers,
 * form window operations, queries about forms and windows, hooks and switches.
 *
 * A control is (form, ID): ID 0 is the form itself, and an empty form name with an ID means the
 * current control of VN_STARTCC. Nothing happens for a form or control that is not found. */
#ifndef VORNA_FORM_STATE_H
#define VORNA_FORM_STATE_H

#include "base.h"

/* The application's hooks. Each hook export takes the address of a variable that holds the
 * routine and keeps the routine found there; a variable holding 0 removes the hook. */
/* Sees every message the loops take, with the active form; non-zero swallows the message. */
typedef int32_t(VN_CALL *VNMSGLOOPHOOK)(HWND active_form, MSG *message);
/* Sees every message of every form first; a non-zero result is returned at once. */
typedef LRESULT(VN_CALL *VNDIALOGHOOK)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
/* As VNDIALOGHOOK, but a non-zero answer returns the value it wrote to *result. */
typedef LRESULT(VN_CALL *VNDIALOGHOOKEX)(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT *result);

/* ---- Values kept with forms and controls ---- */

/* User value n (1..75) of a form (a component's attribute n); other n are ignored. */
VN_EXPORT(void) VN_SETUSERDATA(VNTEXT form, int32_t n, int32_t value);
/* User value n (1..75) of a form; 0 for other n or an unknown form. */
VN_EXPORT(int32_t) VN_GETUSERDATA(VNTEXT form, int32_t n);
/* Keeps menu n (0..25) with a form (the form's own menu bar is kept as 0). */
VN_EXPORT(void) VN_SAVEMENU(VNTEXT form, int32_t n, HMENU menu);
/* Menu n (0..25) kept with a form; 0 when none. */
VN_EXPORT(HMENU) VN_GETMENU(VNTEXT form, int32_t n);
/* The window's own user value (GWL_USERDATA) of a form (ID 0) or control. */
VN_EXPORT(void) VN_SETCTRLUSERDATA(VNTEXT form, int32_t id, int32_t value);
VN_EXPORT(int32_t) VN_GETCTRLUSERDATA(VNTEXT form, int32_t id);
/* User value n (1..7) of a control the library subclassed; ID 0 does nothing. */
VN_EXPORT(void) VN_SETCTRLPDATA(VNTEXT form, int32_t id, int32_t n, int32_t value);
VN_EXPORT(int32_t) VN_GETCTRLPDATA(VNTEXT form, int32_t id, int32_t n);
/* Private value n of a custom control; ID 0 does nothing. */
VN_EXPORT(void) VN_SETCUSTCTRLPDATA(VNTEXT form, int32_t id, int32_t n, int32_t value);
VN_EXPORT(int32_t) VN_GETCUSTCTRLPDATA(VNTEXT form, int32_t id, int32_t n);
/* Return their argument unchanged: a handle or address read as an integer, a float as a float result. */
VN_EXPORT(int32_t) VN_COPYSL(int32_t value);
VN_EXPORT(float) VN_COPYLS(float value);

/* ---- Focus ---- */

/* The control ID of the focus window; 0 when there is none or when it is a form or a dialog. */
VN_EXPORT(int32_t) VN_GETFOCUSID(void);
/* The focus window of this thread, 0 when none. */
VN_EXPORT(HWND) VN_GETFOCUSHANDLE(void);
/* The name of the form that holds the focus window; empty when none. */
VN_EXPORT(VNTEXT) VN_GETFOCUSFORM(void);
/* Gives the focus to a form (ID 0) or, through the form's dialog navigation, to one of its controls. */
VN_EXPORT(void) VN_SETFOCUS(VNTEXT form, int32_t id);
/* Moves a form's focus to the next / previous tab stop. */
VN_EXPORT(void) VN_SETNEXTTAB(VNTEXT form);
VN_EXPORT(void) VN_SETPREVTAB(VNTEXT form);

/* ---- Enabling ---- */

/* Enables / disables a form. */
VN_EXPORT(void) VN_ENABLE(VNTEXT form);
VN_EXPORT(void) VN_DISABLE(VNTEXT form);
/* Enables / disables a control (ID not 0). For a hidden control the choice is also remembered, so
 * that showing its layer with the enabling option (VN_DISPLAYLAYER) respects it. */
VN_EXPORT(void) VN_ENABLEC(VNTEXT form, int32_t id);
VN_EXPORT(void) VN_DISABLEC(VNTEXT form, int32_t id);
/* Toolbar buttons by command ID (above 0) of the toolbar control id: enable, disable, check
 * (flag non-zero) or uncheck, show, hide. Controls of other classes are left alone. */
VN_EXPORT(void) VN_ENABLETB(VNTEXT form, int32_t id, int32_t command);
VN_EXPORT(void) VN_DISABLETB(VNTEXT form, int32_t id, int32_t command);
VN_EXPORT(void) VN_SETCHECKTB(VNTEXT form, int32_t id, int32_t command, int32_t flag);
VN_EXPORT(void) VN_SHOWTB(VNTEXT form, int32_t id, int32_t command);
VN_EXPORT(void) VN_HIDETB(VNTEXT form, int32_t id, int32_t command);

/* ---- Form timers ---- */

/* Starts (or restarts) timer id (not 0) of a form: event VNE_TIMER with this ID every floor
 * (1000 x seconds) milliseconds, at least 5. */
VN_EXPORT(void) VN_STARTTIMER(VNTEXT form, int32_t id, float seconds);
/* Stops timer id of a form. */
VN_EXPORT(void) VN_STOPTIMER(VNTEXT form, int32_t id);

/* ---- Form window operations ---- */

/* Grows (or, negative, shrinks) a form's window by dw, dh character units, rounded to the nearest
 * pixel; its position and z-order stay. */
VN_EXPORT(void) VN_EXPANDFORM(VNTEXT form, float dw, float dh);
/* A form's new position and client size in character units, kept as its definition and applied:
 * mode 0 the size only, below 0 also the given position, above 0 also the form's own placement
 * (centred, relative to the parent ...). (R/C) */
VN_EXPORT(void) VN_RESIZEFORM(VNTEXT form, float x, float y, float width, float height, int32_t mode);
/* Lets the user drag the form with the mouse as by its caption; meant for a button-down event. */
VN_EXPORT(void) VN_DRAGFORM(VNTEXT form);
/* Gives a form the named icon (big and small); an empty name removes it. */
VN_EXPORT(void) VN_SETFORMICON(VNTEXT form, VNTEXT icon);
/* Gives any window the control ID id (above 0). */
VN_EXPORT(void) VN_ASSIGNID(HWND window, int32_t id);
/* Full-window dragging (VN_SETWDRAGMODE) or font smoothing (VN_SETWFONTSMOOTHMODE), not kept in
 * the user profile: 0 off, 1 on, 2 save the current setting then on, 3 restore the saved setting
 * (nothing when none was saved), 4 save only; other modes do nothing. */
VN_EXPORT(void) VN_SETWDRAGMODE(int32_t mode);
VN_EXPORT(void) VN_SETWFONTSMOOTHMODE(int32_t mode);

/* ---- Queries ---- */

/* The form name of a form window; empty for any other window. */
VN_EXPORT(VNTEXT) VN_GETFORMNAME(HWND window);
/* The name of the form that holds the window's parent; empty when none. */
VN_EXPORT(VNTEXT) VN_GETPARENTFORM(HWND window);
/* The name of the form that holds the form's parent (or owner); empty when none. */
VN_EXPORT(VNTEXT) VN_GETFORMPARENT(VNTEXT form);
/* The name of the first form, from the form itself outwards, that is not a child window (the
 * top-level form a page lies in). */
VN_EXPORT(VNTEXT) VN_GETFORMTOPLEVEL(VNTEXT form);
/* 0 or 1 for the state a keyword names (any case): "MIN"/"MINIMIZED", "MAX"/"MAXIMIZED",
 * "E"/"ENABLED", "V"/"VISIBLE" (the window and its parents), "VS"/"VSTYLE"/"VISIBLESTYLE" (its own
 * visible style), "PG"/"PAGE"/"CHILD" (a child window); for forms also "MDI": 1 MDI frame, 2 MDI
 * child, else 0. Any other keyword and no window: 0. */
VN_EXPORT(int32_t) VN_ISFORM(VNTEXT form, VNTEXT keyword);
/* VN_ISFORM for a control ("MDI" gives 0). */
VN_EXPORT(int32_t) VN_ISCONTROL(VNTEXT form, int32_t id, VNTEXT keyword);
/* With kinds (any case) holding "K": 1 for a keyboard message (256..264); "B": 2 for a mouse-button
 * message (513..521); "M": 3 for WM_MOUSEMOVE; else 0. */
VN_EXPORT(int32_t) VN_ISMSG(int32_t message, VNTEXT kinds);
/* The form's status bar, accelerator table; tooltip window (flag 0) or its toolbar's (flag non-zero). */
VN_EXPORT(HWND) VN_STATUSBARHANDLE(VNTEXT form);
VN_EXPORT(HACCEL) VN_ACCELHANDLE(VNTEXT form);
VN_EXPORT(HWND) VN_TOOLTIPHANDLE(VNTEXT form, int32_t flag);

/* ---- Hooks and switches ---- */

/* Installs (or, with 0 in the variable, removes) the message-loop hook, the form hook or the
 * extended form hook; see the routine types above. */
VN_EXPORT(void) VN_HOOKMSGLOOPPROC(const VNMSGLOOPHOOK *hook);
VN_EXPORT(void) VN_HOOKDIALOGPROC(const VNDIALOGHOOK *hook);
VN_EXPORT(void) VN_HOOKDIALOGPROCEX(const VNDIALOGHOOKEX *hook);
/* The next form made runs this dialog procedure (from the variable) before the library's own handling. */
VN_EXPORT(void) VN_USEDIALOGPROC(const DLGPROC *procedure);
/* The window procedure of every form. */
VN_EXPORT(WNDPROC) VN_DPROC(void);
/* Mouse-move events VNE_MOUSE_MOVE, VNE_MOUSE_ENTER, VNE_MOUSE_LEAVE: 1 on, 0 off; other values change nothing. */
VN_EXPORT(void) VN_ALLOWMOUSEMOVEEVENTS(int32_t flag);
/* A form accepts dropped files (flag non-zero) or not; a drop raises VNE_FILES_DROPPED. */
VN_EXPORT(void) VN_SETDROPFILES(VNTEXT form, int32_t flag);
/* The names of the files dropped last, each followed by the item delimiter; the list is emptied. */
VN_EXPORT(VNTEXT) VN_GETDROPLIST(void);

#endif
