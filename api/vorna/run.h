/* The run, events, messages and the look-up of forms and controls. */
#ifndef VORNA_RUN_H
#define VORNA_RUN_H

#include "base.h"
#include "records.h"

/* The module's entry routine: keeps the module handle on process attach; always 1. */
VN_EXPORT(BOOL) LIBMAIN(HINSTANCE module, DWORD reason, LPVOID reserved);

/* Runs the application: sizes the tables (limits may be null), calls start once with a pointer to
 * 458, then handles messages until the last form is gone. Returns the exit code of the loop, or 0
 * when start made no form. command_line is a zero-terminated text; a command line beginning with
 * "{#PARENT#}" and a window handle makes that window the parent of the first form. unused is not read.
 * A routine given as null is never called. */
VN_EXPORT(int32_t)
VN_GUIRUN(HINSTANCE instance, int32_t unused, const char *command_line, int32_t show_command, VNSTARTPROC start,
          VNEVENTPROC event, VNDESIGNPROC design, const VNLIMITS *limits);

/* Raises an event on form (upper-cased) through the event road; returns the cancel flag the handlers left. */
VN_EXPORT(int32_t) VN_SENDEVENT(VNTEXT form, int32_t cid, int32_t cmsg, int32_t cval);
/* For a component's code: raises an event on the component's parent form with the component's ID;
 * returns the cancel flag, or 0 outside a component. */
VN_EXPORT(int32_t) VN_SENDMEEVENT(int32_t cmsg, int32_t cval);

/* Loading event 85 before each form or control: mode 1 on, 2 for the next one only, else off. */
VN_EXPORT(void) VN_ALLOWLOADINGEVENT(int32_t mode);
/* Inside event 85: the pending value "C" (column), "R" (row), "W" (width) or "H" (height); 0 for other keys. */
VN_EXPORT(float) VN_GETLOADVAL(VNTEXT key);
/* Inside event 85: replaces a pending "C", "R", "W" or "H" value. */
VN_EXPORT(void) VN_SETLOADVAL(VNTEXT key, float value);
/* Inside event 85: the pending text "T" (caption), "I" (second text) or "P" (letters); empty otherwise. */
VN_EXPORT(VNTEXT) VN_GETLOADSTR(VNTEXT key);
/* Inside event 85: replaces a pending "T", "I" or "P" text. */
VN_EXPORT(void) VN_SETLOADSTR(VNTEXT key, VNTEXT text);

/* The window of a form (ID 0) or control; an empty form name means the current control of VN_STARTCC. 0 when none. */
VN_EXPORT(HWND) VN_HANDLE(VNTEXT form, int32_t id);
/* The name of the form whose event is being handled ("{ME}"); empty when none. */
VN_EXPORT(VNTEXT) VN_GETME(void);
/* The name of the form activated last; empty when none. */
VN_EXPORT(VNTEXT) VN_CURRENTFORM(void);
/* The name of the form the control constructors act on. */
VN_EXPORT(VNTEXT) VN_CURRENTDFORM(void);

/* SendMessageA to a form (ID 0) or control, when it exists. */
VN_EXPORT(void) VN_SENDMESSAGE(VNTEXT form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam);
/* The same, returning the result of SendMessageA (0 when there is no window). */
VN_EXPORT(LRESULT) VN_SENDMESSAGER(VNTEXT form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam);
/* PostMessageA to a form or control. */
VN_EXPORT(void) VN_POSTMESSAGE(VNTEXT form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam);
/* Posts an application event: the form later raises VNE_POSTED with this cid and cval. */
VN_EXPORT(void) VN_POSTEVENT(VNTEXT form, int32_t cid, int32_t cval);

/* Every class test of the library treats windows of class from_class as library_class. */
VN_EXPORT(void) VN_MATCHCLASS(VNTEXT from_class, VNTEXT library_class);

/* Pushes a current control (up to 100 levels); an empty form name then means it. */
VN_EXPORT(void) VN_STARTCC(VNTEXT form, int32_t id);
/* The form name (replacing the text at *form) and ID of the current control level; empty and 0 outside 1..100. */
VN_EXPORT(void) VN_GETCC(VNTEXT *form, int32_t *id);
/* Pops the current control. */
VN_EXPORT(void) VN_ENDCC(void);

/* Handles at most n queued messages (1..255) and returns when the queue is empty. */
VN_EXPORT(void) VN_DOEVENTS(int32_t n);
/* Key events: 0 off, 1 key down/up/char (30..32), 2 also system keys (40..42). */
VN_EXPORT(void) VN_ALLOWKEYEVENTS(int32_t mode);
/* Set-cursor event 130: 0 off, 1 on. */
VN_EXPORT(void) VN_ALLOWCURSOREVENTS(int32_t flag);
/* Dialog navigation (tab, arrows, default button) for the active form: 0 off, else on. */
VN_EXPORT(void) VN_SETDLGMSGMODE(int32_t flag);
/* Escape in an edit field becomes event 32 (value 27) on key-up and never reaches the dialog manager. */
VN_EXPORT(void) VN_TRAPESC(int32_t flag);
/* Bit 0: the key is down; bit 1: it is toggled. async non-zero reads the physical state. */
VN_EXPORT(int32_t) VN_GETKEYSTATE(int32_t virtual_key, int32_t async);
/* Idle event 29 on form/ID with a counter 1..limit whenever the queue is empty; an unknown form turns it off. */
VN_EXPORT(void) VN_DEFGAMELOOP(VNTEXT form, int32_t id, int32_t limit);

/* Inside a help event: control ID, mouse position and context ID of the request; all 0 outside one. */
VN_EXPORT(void) VN_GETHELPINFO(int32_t *control_id, int32_t *x, int32_t *y, int32_t *context_id);

#endif
