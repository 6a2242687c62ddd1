// Worker threads, the thread events they send and post to forms, and the run's critical sections.
#pragma once

#include <windows.h>

namespace vn {

// The thirteen critical sections ("send", "post", 0 for the thread table, 1..10 the application's).
// They are retired at the end of the run; a call that is still using them keeps them until it returns.
void critical_sections_start();
void critical_sections_end() noexcept;

// THREADTABLE: 250 slots for a run.
void INITTHREADTABLE();
// Stops every worker and waits for each (pumping the GUI thread's messages); no worker starts afterwards.
void CLOSEALLTHREADS() noexcept;
void FREETHREADTABLE() noexcept;

// The GUI thread's handling of an event 400 sent from another thread, for the length of a scope.
// A close inside it does not wait: the sender, and every worker queued behind it for the send
// section, waits for this very handler. The worker ends after its cycle once the handler returned.
class SentEventScope {
public:
    SentEventScope() noexcept;
    ~SentEventScope();
    SentEventScope(const SentEventScope &) = delete;
    SentEventScope &operator=(const SentEventScope &) = delete;

private:
    bool counted_;
};

// The GUI thread has handled event 405 of a text posted to the form: frees its block and lowers
// the pending-text counter. Blocks the library did not post are left alone.
void POSTEDTEXTDONE(HWND form, HGLOBAL block) noexcept;
// A form window is going away (WM_NCDESTROY): the texts still queued for it are dropped with it,
// their blocks freed and the counter lowered; later posts to it fail.
void DROPPOSTEDTEXTS(HWND form) noexcept;

} // namespace vn
