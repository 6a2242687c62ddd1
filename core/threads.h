// Worker threads and the run's critical sections. What workers send and post to forms is
// core/thread_events.h.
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

} // namespace vn
