// Thread events: what any thread sends (event 400) or posts with a text (event 405) to a form, and
// the pending-text counter of the texts posted and not yet handled.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// The "send" and "post" sections and the posted-text records of a run. They are retired at the end
// of the run; a call that is still using them keeps them until it returns.
void thread_events_start();
void thread_events_end() noexcept;

// Sends event 400 to a form window from any thread and returns the handler's value (0 when the
// window is not a form or outside a run). Other threads take their turn in the send section.
int32_t send_thread_event(HWND form, int32_t id, int32_t value);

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
// Whether the GUI thread is inside such a scope now.
bool answering_sent_event() noexcept;

// The GUI thread has handled event 405 of a text posted to the form: frees its block and lowers
// the pending-text counter. Blocks the library did not post are left alone.
void POSTEDTEXTDONE(HWND form, HGLOBAL block) noexcept;
// A form window is going away (WM_NCDESTROY): the texts still queued for it are dropped with it,
// their blocks freed and the counter lowered; later posts to it fail.
void DROPPOSTEDTEXTS(HWND form) noexcept;

} // namespace vn
