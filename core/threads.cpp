// Worker threads: THREADTABLE, the workers' cycles and the operations that reach them, and the
// run's critical sections (the table's and the application's).
//
// A worker gets a record of its own when it starts on the GUI thread: form window, ID, interval,
// function, and where its event 407 goes (resolved then, so the worker never reads the tables or
// MESTACK). It owns its running flag and pause count, so a slot taken again while it is still
// stopping neither revives nor disturbs it, and it pauses only between cycles, where it holds no
// section, no heap lock and nothing else. What a cycle reports reaches the form as a thread event.
// The run's sections and table live in one state that every call holds while it uses it: at the
// end of the run the state is retired, and it is deleted once the last call that still uses it (a
// worker that outlived its close) returns.
#include "core/threads.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/locks.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/monitors.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "core/thread_events.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kThreadSlots = 250;
constexpr SIZE_T kStackSize = 1048576;
constexpr size_t kApplicationSections = 10;
constexpr DWORD kCloseWait = 5001 * 10; // ms
constexpr DWORD kCloseStep = 10;        // ms
constexpr int32_t kCloseMessages = 50;
constexpr DWORD kWorkerExitCode = 1;
constexpr int32_t kLowestPriority = THREAD_PRIORITY_LOWEST, kHighestPriority = THREAD_PRIORITY_HIGHEST;
constexpr std::string_view kMe = "{ME}";

// A worker's own record, shared by its thread, its slot and the operations that reach it.
struct Worker {
    HWND form = nullptr;
    int32_t id = 0;
    int32_t interval = 0;
    VNTHREADPROC function = nullptr;
    EventRoute route; // of event 407, for a worker without a function
    std::string name; // the slot's form name
    HANDLE thread = nullptr;
    DWORD thread_id = 0;

    // Shared with whoever stops, pauses or resumes the worker.
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    bool running = true;
    int32_t pauses = 0;

    Worker() = default;
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;
    ~Worker()
    {
        if (thread)
            CloseHandle(thread);
    }

    // Waits out the interval and any pause; false once the worker is stopped.
    bool next_cycle() noexcept
    {
        Exclusive hold(lock);
        if (running && interval > 0) {
            const DWORD start = GetTickCount(), length = static_cast<DWORD>(interval);
            for (DWORD waited = 0; running && waited < length; waited = GetTickCount() - start)
                SleepConditionVariableSRW(&changed, &lock, length - waited, 0);
        }
        while (running && pauses > 0)
            SleepConditionVariableSRW(&changed, &lock, INFINITE, 0);
        return running;
    }

    bool is_running() noexcept
    {
        Exclusive hold(lock);
        return running;
    }

    void stop() noexcept
    {
        change([this] { running = false; });
    }
    void pause() noexcept
    {
        change([this] { pauses += pauses < INT32_MAX; });
    }
    void resume() noexcept
    {
        change([this] { pauses -= pauses > 0; });
    }

private:
    template <class Change> void change(Change how) noexcept
    {
        {
            Exclusive hold(lock);
            how();
        }
        WakeAllConditionVariable(&changed);
    }
};

struct Slot {
    bool running = false;
    std::shared_ptr<Worker> worker;
};

// Everything of this file that a run owns.
struct ThreadRun {
    DWORD gui_thread = GetCurrentThreadId();
    TryEnterFn try_enter = entry_point<TryEnterFn>(GETSYSTEMPROC("KERNEL32.DLL", "TryEnterCriticalSection"));
    std::array<Section, kApplicationSections + 1> sections; // 0 the table, 1..10 the application's

    // Under sections[0].
    std::vector<Slot> slots; // 1..250 while the table exists
    bool closing = false;    // clean-up has stopped the workers: none starts any more

    ThreadRun() = default;
    ThreadRun(const ThreadRun &) = delete;
    ThreadRun &operator=(const ThreadRun &) = delete;
};

SharedRunState<ThreadRun> g_run;

Section &application_section(ThreadRun &run, int32_t n) noexcept
{
    return run.sections[n >= 1 && n <= static_cast<int32_t>(kApplicationSections) ? static_cast<size_t>(n) : 1];
}

// THREADROUTINE's cycles. A cycle that ends after a close sends nothing more.
void run_worker(Worker &self)
{
    bool first = true;
    while (self.next_cycle()) {
        int32_t value = 0;
        bool send = false;
        if (self.function) {
            value = self.function(first ? 1 : 0);
            first = false;
            send = value != 0;
        } else {
            int32_t cancel = 0;
            raise_routed_event(self.route, self.name, self.id, VNE_WORKER_TICK, value, cancel);
            send = cancel == 0;
        }
        if (send && self.is_running())
            send_thread_event(self.form, self.id, value);
    }
}

DWORD WINAPI THREADROUTINE(void *parameter)
{
    const std::unique_ptr<std::shared_ptr<Worker>> given(static_cast<std::shared_ptr<Worker> *>(parameter));
    const std::shared_ptr<Worker> self = std::move(*given);
    try {
        run_worker(*self);
    } catch (...) {
    }
    return kWorkerExitCode;
}

HANDLE start_worker(std::string_view form, int32_t id, int32_t interval, VNTHREADPROC function)
{
    const std::shared_ptr<ThreadRun> run = g_run.current();
    // Starting reads the tables: the GUI thread's business only.
    if (!run || GetCurrentThreadId() != run->gui_thread)
        return nullptr;
    const HWND window = CONTROLHANDLE(form, 0, true);
    if (!window)
        return nullptr;
    auto worker = std::make_shared<Worker>();
    worker->form = window;
    worker->id = id;
    worker->interval = interval;
    worker->function = function;
    worker->name = upper_trim(form);
    if (worker->name == kMe)
        worker->name = FORMNAMEBYHANDLE(mestack_top());
    if (!function)
        worker->route = event_route(worker->name);
    auto parameter = std::make_unique<std::shared_ptr<Worker>>(worker);

    Hold hold(run->sections[0]);
    if (run->closing || run->slots.empty())
        return nullptr;
    const auto free_slot =
        std::find_if(run->slots.begin() + 1, run->slots.end(), [](const Slot &slot) { return !slot.running; });
    if (free_slot == run->slots.end())
        return nullptr;
    free_slot->running = true;
    DWORD thread_id = 0;
    const HANDLE thread = CreateThread(nullptr, kStackSize, THREADROUTINE, parameter.get(),
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, &thread_id);
    if (!thread) {
        free_slot->running = false;
        return nullptr;
    }
    parameter.release(); // the worker owns it now
    worker->thread = thread;
    worker->thread_id = thread_id;
    free_slot->worker = std::move(worker);
    return thread;
}

// The first running worker started with this name and ID; a close clears its slot's flag at once.
std::shared_ptr<Worker> running_worker(ThreadRun &run, std::string_view form, int32_t id, bool closing)
{
    const std::string name = upper_trim(form);
    Hold hold(run.sections[0]);
    for (size_t slot = 1; slot < run.slots.size(); ++slot) {
        Slot &entry = run.slots[slot];
        if (entry.running && entry.worker->id == id && entry.worker->name == name) {
            if (closing)
                entry.running = false;
            return entry.worker;
        }
    }
    return nullptr;
}

// Waits for a stopped worker's thread to end; the GUI thread handles its messages meanwhile, so a
// worker waiting in a send can finish its cycle. A worker never waits for itself.
void wait_for_exit(const ThreadRun &run, const Worker &worker)
{
    if (!worker.thread || worker.thread_id == GetCurrentThreadId())
        return;
    const bool pump = GetCurrentThreadId() == run.gui_thread;
    if (pump && answering_sent_event())
        return;
    const DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < kCloseWait; waited = GetTickCount() - start) {
        const DWORD step = std::min(kCloseStep, kCloseWait - waited);
        if (!pump) {
            if (WaitForSingleObject(worker.thread, step) != WAIT_TIMEOUT)
                return;
            continue;
        }
        if (MsgWaitForMultipleObjects(1, &worker.thread, FALSE, step, QS_ALLINPUT) == WAIT_OBJECT_0)
            return;
        do_events(kCloseMessages);
    }
}

enum class Operation { kPause, kResume, kPriority, kClose };

void THREADOP(std::string_view form, int32_t id, Operation operation, int32_t priority = 0)
{
    const std::shared_ptr<ThreadRun> run = g_run.current();
    if (!run)
        return;
    const std::shared_ptr<Worker> worker = running_worker(*run, form, id, operation == Operation::kClose);
    if (!worker)
        return;
    switch (operation) {
    case Operation::kPause: worker->pause(); break;
    case Operation::kResume: worker->resume(); break;
    case Operation::kPriority: SetThreadPriority(worker->thread, priority); break;
    case Operation::kClose:
        worker->stop();
        wait_for_exit(*run, *worker);
        break;
    }
}

} // namespace

void critical_sections_start()
{
    g_run.start(std::make_shared<ThreadRun>());
    thread_events_start();
}

void critical_sections_end() noexcept
{
    g_run.retire();
    thread_events_end();
}

void INITTHREADTABLE()
{
    const std::shared_ptr<ThreadRun> run = g_run.current();
    if (!run)
        return;
    std::vector<Slot> slots(kThreadSlots + 1);
    Hold hold(run->sections[0]);
    run->slots.swap(slots);
    run->closing = false;
}

void CLOSEALLTHREADS() noexcept
{
    const std::shared_ptr<ThreadRun> run = g_run.current();
    if (!run)
        return;
    try {
        std::vector<std::shared_ptr<Worker>> stopping;
        stopping.reserve(kThreadSlots);
        {
            Hold hold(run->sections[0]);
            run->closing = true;
            for (Slot &slot : run->slots)
                if (slot.running) {
                    slot.running = false;
                    stopping.push_back(slot.worker);
                }
        }
        // All are told first, so that they end side by side.
        for (const auto &worker : stopping) {
            worker->resume();
            worker->stop();
        }
        for (const auto &worker : stopping)
            wait_for_exit(*run, *worker);
    } catch (...) {
    }
}

void FREETHREADTABLE() noexcept
{
    const std::shared_ptr<ThreadRun> run = g_run.current();
    if (!run)
        return;
    std::vector<Slot> freed; // released outside the section
    Hold hold(run->sections[0]);
    freed.swap(run->slots);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_STARTTHREAD(VNTEXT form, int32_t id, int32_t interval)
{
    TextArg name(form);
    guarded([&] { start_worker(name.view(), id, interval, nullptr); });
}

VN_EXPORT(HANDLE) VN_STARTTHREADEX(VNTEXT form, int32_t id, int32_t interval, VNTHREADPROC function)
{
    TextArg name(form);
    return guarded<HANDLE>(nullptr, [&] { return start_worker(name.view(), id, interval, function); });
}

VN_EXPORT(void) VN_PAUSETHREAD(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] { THREADOP(name.view(), id, Operation::kPause); });
}

VN_EXPORT(void) VN_RESUMETHREAD(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] { THREADOP(name.view(), id, Operation::kResume); });
}

VN_EXPORT(void) VN_CLOSETHREAD(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        THREADOP(name.view(), id, Operation::kResume);
        THREADOP(name.view(), id, Operation::kClose);
    });
}

VN_EXPORT(void) VN_SETTHREAD(VNTEXT form, int32_t id, int32_t priority)
{
    TextArg name(form);
    guarded([&] {
        THREADOP(name.view(), id, Operation::kPriority, std::clamp(priority, kLowestPriority, kHighestPriority));
    });
}

VN_EXPORT(void) VN_STARTCSECT(int32_t n)
{
    if (const std::shared_ptr<ThreadRun> run = g_run.current())
        application_section(*run, n).enter();
}

VN_EXPORT(int32_t) VN_STARTCSECTEX(int32_t n)
{
    const std::shared_ptr<ThreadRun> run = g_run.current();
    return run && application_section(*run, n).try_enter(run->try_enter) ? 1 : 0;
}

VN_EXPORT(void) VN_ENDCSECT(int32_t n)
{
    if (const std::shared_ptr<ThreadRun> run = g_run.current())
        application_section(*run, n).leave();
}
