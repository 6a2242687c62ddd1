/* Control subclassing: the window procedure that every control of the library runs under, foreign
 * windows adopted with VN_SUBCLASSEX, the records of the forwarded-message, min/max and edit-focus
 * events, seven user values and a private timer per control.
 *
 * A control's subclass mode is fixed when it is subclassed (VN_SUBCLASS for the next controls, or
 * VN_SUBCLASSEX):
 *   0 (default, any value not listed)  help (35) and the private timer (-12) only;
 *   1  the control events, of the mouse buttons only left button down outside design mode, and
 *      every message forwarded as event 99;
 *   2  the control events with all mouse buttons and the edge events, forwarded as event 99;
 *   3, 4  as 1 and 2, but only WM_GETDLGCODE is offered as event 99;
 *   -1, -3  as 1 and 3; without them, 1 and 3 also let the mouse through the control's child
 *      windows to the control while design mode is on.
 * At WM_DESTROY the control's timer, user values, properties and row are released, its previous
 * window procedure is put back, and modes 1..4 raise event 88. */
#ifndef VORNA_SUBCLASS_H
#define VORNA_SUBCLASS_H

#include "base.h"
#include "records.h"

/* Messages every subclassed window answers itself, in every mode. */
enum VNSUBCLASSMESSAGE {
    VNM_GETUSERVALUE = 32870,      /* wParam n 1..7: returns user value n (0 for another n) */
    VNM_SETUSERVALUE = 32871,      /* wParam n 1..7, lParam value: sets user value n (another n: nothing); returns 1 */
    VNM_STARTPRIVATETIMER = 32872, /* wParam ticks: stops the timer, then for 1..100 starts one
                                    * raising event -12 every ticks x 45 ms; returns 1 */
    VNM_STOPPRIVATETIMER = 32873   /* stops the private timer; returns 1 */
};

/* Puts a window under the subclass procedure with a mode (see above): a control or any window of
 * this thread, also one outside every form. A window that is subclassed already, no window, or a
 * window of another thread is left alone; so is any window when the window table is full. */
VN_EXPORT(void) VN_SUBCLASSEX(HWND window, int32_t mode);
/* The subclass procedure itself, exported so that a procedure can be compared with it. */
VN_EXPORT(LRESULT) ZSUBCLASSPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/* Inside event 99, with the event's record: its window, message, wParam and lParam. Any other
 * address (or outside the event) writes zeros. Null output pointers are skipped. */
VN_EXPORT(void)
VN_GETSUBCLASS(const VNSUBCLASSRECORD *record, HWND *window, int32_t *message, int32_t *wparam, int32_t *lparam);
/* Inside event 99, with the event's record: the default processing of the message now, by
 * DefWindowProcA (flag non-zero) or the control's previous procedure (flag 0). Its result becomes
 * the message's answer and is returned. 0 and nothing done for any other address. */
VN_EXPORT(int32_t) VN_SUBCLASSDEFAULT(VNSUBCLASSRECORD *record, int32_t flag);
/* Inside event 99, with the event's record: value becomes the message's answer. Nothing otherwise. */
VN_EXPORT(void) VN_SETSUBCLASSRVAL(VNSUBCLASSRECORD *record, int32_t value);

/* Event 750's MINMAXINFO: minimum and maximum tracking width and height in character units.
 * Nothing when the record is not writable. */
VN_EXPORT(void)
VN_GETMINMAX(MINMAXINFO *info, float *min_width, float *min_height, float *max_width, float *max_height);
/* Sets event 750's minimum and maximum tracking size from character units (floor of value x cell).
 * Nothing when the record is not writable. */
VN_EXPORT(void) VN_SETMINMAX(MINMAXINFO *info, float min_width, float min_height, float max_width, float max_height);
/* Events 800 / 801: the selection's start and end. Nothing when the record is not readable. */
VN_EXPORT(void) VN_GETSELVAL(const VNSELECTION *record, int32_t *start, int32_t *end);
/* Events 800 / 801: a new selection for the edit control. Nothing when the record is not writable. */
VN_EXPORT(void) VN_SETSELVAL(VNSELECTION *record, int32_t start, int32_t end);

/* Starts a control's private timer: event -12 every ticks x 45 ms, the first after that time
 * (value = the system tick count); ticks outside 1..100 only stop it. An empty form name means the
 * current control of VN_STARTCC. Nothing for ID 0 or when the control is not found. */
VN_EXPORT(void) VN_STARTPRIVATETIMER(VNTEXT form, int32_t id, int32_t ticks);
/* Stops a control's private timer; the control is found as for VN_STARTPRIVATETIMER. */
VN_EXPORT(void) VN_STOPPRIVATETIMER(VNTEXT form, int32_t id);
/* Milliseconds since the system started (GetTickCount). */
VN_EXPORT(int32_t) VN_GETPRIVATETIME(void);

#endif
