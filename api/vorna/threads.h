/* Worker threads, the thread events they send and post to forms, and critical sections.
 *
 * A worker belongs to a form and a control ID. Each cycle it waits its interval (none for 0 or less),
 * then calls its thread function or raises event 407 on itself, and reports to the form on the GUI
 * thread: sent events 400 (the worker waits for the handler) and posted texts, events 405. Only
 * event 407 runs on the worker; its handler may use the thread exports (but starting a worker, which
 * reads the forms, is for the GUI thread only) and nothing that changes forms, controls or the
 * library's tables. Workers are found by (form, ID): the name trimmed and
 * upper-cased, the first running worker started with it. All stop when the run ends. */
#ifndef VORNA_THREADS_H
#define VORNA_THREADS_H

#include "base.h"

/* A worker's thread function: first_call is 1 on its first call and 0 afterwards. A non-zero result
 * is sent to the worker's form as event 400 (CID = the worker's ID, value = the result). */
typedef int32_t(VN_CALL *VNTHREADPROC)(int32_t first_call);

/* Starts a worker for a form ("{ME}" allowed) and ID that raises event 407 each cycle (CID = ID, value
 * 0) and, unless the handler sets cancel, sends the value it left as event 400. Up to 250 workers;
 * nothing starts without the form or a free slot. */
VN_EXPORT(void) VN_STARTTHREAD(VNTEXT form, int32_t id, int32_t interval);
/* Starts a worker that calls function each cycle. Returns its thread handle (the library closes it
 * once the worker is closed and its slot reused or the run ends), 0 when nothing started (also when
 * called from a worker). */
VN_EXPORT(HANDLE) VN_STARTTHREADEX(VNTEXT form, int32_t id, int32_t interval, VNTHREADPROC function);
/* Pauses the worker between two cycles (a cycle under way finishes first). Pauses add up: each one
 * needs its own VN_RESUMETHREAD. */
VN_EXPORT(void) VN_PAUSETHREAD(VNTEXT form, int32_t id);
/* Takes back one pause. */
VN_EXPORT(void) VN_RESUMETHREAD(VNTEXT form, int32_t id);
/* Stops the worker, paused or not, and waits up to about 50 s for its cycle to end, handling the
 * GUI thread's messages meanwhile (so events, including its last event 400, can arrive inside). */
VN_EXPORT(void) VN_CLOSETHREAD(VNTEXT form, int32_t id);
/* Sets the worker's priority, -2 (lowest) .. 2 (highest); values beyond are clamped. */
VN_EXPORT(void) VN_SETTHREAD(VNTEXT form, int32_t id, int32_t priority);

/* Sends event 400 (CID = id, value) to a form window and waits for it; returns the value the handler
 * left, 0 when the window is no form. Workers' sends are handled one after the other. */
VN_EXPORT(int32_t) VN_SENDTHREADEVENT(HWND form, int32_t id, int32_t value);
/* Posts a copy of text (its exact bytes) to a form window as event 405 (CID = id, value = the text's
 * block, 0 for an empty text). Returns the number of posted texts not handled yet, 0 when nothing
 * was posted (no form, or posting failed). Texts still queued when their form goes are dropped. */
VN_EXPORT(int32_t) VN_POSTTHREADEVENT(HWND form, int32_t id, VNTEXT text);
/* Inside event 405: the text of the block the event's value names; empty for 0 or any other value. */
VN_EXPORT(VNTEXT) VN_GETPOSTTHREADSTR(int32_t block);
/* The number of posted texts whose event 405 has not been handled yet. */
VN_EXPORT(int32_t) VN_GETPOSTTHREADCOUNT(void);

/* Enters the application's critical section n (1..10; any other n is 1). Sections can be re-entered
 * by the thread holding them; each entry needs its VN_ENDCSECT. */
VN_EXPORT(void) VN_STARTCSECT(int32_t n);
/* Enters section n only when no other thread holds it: 1 when entered, else 0. */
VN_EXPORT(int32_t) VN_STARTCSECTEX(int32_t n);
/* Leaves section n. */
VN_EXPORT(void) VN_ENDCSECT(int32_t n);

#endif
