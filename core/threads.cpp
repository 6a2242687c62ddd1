// Worker threads: THREADTABLE, the workers' cycles, the thread events they send and post, the
// pending-text counter and the critical sections.
//
// A worker gets a record of its own when it starts on the GUI thread: form window, ID, interval,
// function, and where its event 407 goes (resolved then, so the worker never reads the tables or
// MESTACK). It owns its running flag and pause count, so a slot taken again while it is still
// stopping neither revives nor disturbs it, and it pauses only between cycles, where it holds no
// section, no heap lock and nothing else. The run's sections, table and posted-text records live in
// one state that every call holds while it uses it: at the end of the run the state is retired, and
// it is deleted once the last call that still uses it (a worker that outlived its close) returns.
#include "core/threads.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/monitors.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/strings.h"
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
constexpr std::string_view kFormClassPrefix = "VORNA_TYPE";
constexpr std::string_view kMe = "{ME}";
constexpr size_t kClassNameBuffer = 64;

using TryEnterFn = BOOL(WINAPI *)(LPCRITICAL_SECTION);

class Section {
public:
    Section() noexcept { InitializeCriticalSection(&section_); }
    ~Section() { DeleteCriticalSection(&section_); }
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    void enter() noexcept { EnterCriticalSection(&section_); }
    void leave() noexcept { LeaveCriticalSection(&section_); }
    bool try_enter(TryEnterFn try_enter) noexcept
    {
        if (!try_enter) {
            enter();
            return true;
        }
        return try_enter(&section_) != 0;
    }

private:
    CRITICAL_SECTION section_;
};

class Hold {
public:
    explicit Hold(Section &section) noexcept : section_(section) { section_.enter(); }
    ~Hold() { section_.leave(); }
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

private:
    Section &section_;
};

class Exclusive {
public:
    explicit Exclusive(SRWLOCK &lock) noexcept : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Exclusive() { ReleaseSRWLockExclusive(&lock_); }
    Exclusive(const Exclusive &) = delete;
    Exclusive &operator=(const Exclusive &) = delete;

private:
    SRWLOCK &lock_;
};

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

struct PostedBlock {
    HWND form;
    size_t length;
};

// Everything of this file that a run owns.
struct ThreadRun {
    DWORD gui_thread = GetCurrentThreadId();
    TryEnterFn try_enter = entry_point<TryEnterFn>(GETSYSTEMPROC("KERNEL32.DLL", "TryEnterCriticalSection"));
    Section send, post;
    std::array<Section, kApplicationSections + 1> sections; // 0 the table, 1..10 the application's

    // Under sections[0].
    std::vector<Slot> slots; // 1..250 while the table exists
    bool closing = false;    // clean-up has stopped the workers: none starts any more

    // Under post: the texts posted and not yet handled.
    int32_t pending = 0;
    std::unordered_map<HGLOBAL, PostedBlock> blocks;
    std::unordered_map<HWND, int32_t> empty_texts; // posted with no block, by form
    std::unordered_set<HWND> gone;                 // forms whose queued texts were dropped

    ThreadRun() = default;
    ThreadRun(const ThreadRun &) = delete;
    ThreadRun &operator=(const ThreadRun &) = delete;
    ~ThreadRun() { free_blocks(); }

    void free_blocks() noexcept
    {
        for (const auto &entry : blocks)
            GlobalFree(entry.first);
        blocks.clear();
        empty_texts.clear();
        pending = 0;
    }
};

SRWLOCK g_lock = SRWLOCK_INIT; // guards the pointer only
std::shared_ptr<ThreadRun> g_run;

int g_answering = 0; // nested SentEventScopes; GUI thread only

std::shared_ptr<ThreadRun> current_run() noexcept
{
    AcquireSRWLockShared(&g_lock);
    std::shared_ptr<ThreadRun> run = g_run;
    ReleaseSRWLockShared(&g_lock);
    return run;
}

Section &application_section(ThreadRun &run, int32_t n) noexcept
{
    return run.sections[n >= 1 && n <= static_cast<int32_t>(kApplicationSections) ? static_cast<size_t>(n) : 1];
}

// A window of one of the form classes. Read from the window itself: any thread may ask.
bool is_form_window(HWND window) noexcept
{
    if (!window || !IsWindow(window))
        return false;
    char name[kClassNameBuffer] = {};
    const int length = GetClassNameA(window, name, static_cast<int>(sizeof name));
    if (length < static_cast<int>(kFormClassPrefix.size()))
        return false;
    for (size_t i = 0; i < kFormClassPrefix.size(); ++i)
        if (upper_char(name[i]) != kFormClassPrefix[i])
            return false;
    return true;
}

int32_t send_thread_event(ThreadRun &run, HWND form, int32_t id, int32_t value)
{
    if (!is_form_window(form))
        return 0;
    const auto send = [&] {
        return static_cast<int32_t>(SendMessageA(form, kThreadSent, static_cast<WPARAM>(id), value));
    };
    // The GUI thread's send is a plain call of its own window procedure. Waiting for the section there
    // could deadlock with a worker that holds it while it waits for the GUI thread.
    if (GetCurrentThreadId() == run.gui_thread)
        return send();
    Hold hold(run.send);
    return send();
}

int32_t post_thread_event(ThreadRun &run, HWND form, int32_t id, std::string_view text)
{
    if (!is_form_window(form))
        return 0;
    HGLOBAL block = nullptr;
    if (!text.empty()) {
        block = GlobalAlloc(GMEM_MOVEABLE, text.size());
        void *bytes = block ? GlobalLock(block) : nullptr;
        if (!bytes) {
            if (block)
                GlobalFree(block);
            return 0;
        }
        std::memcpy(bytes, text.data(), text.size());
        GlobalUnlock(block);
    }
    Hold hold(run.post);
    // Recorded before it is posted, so that the GUI thread always finds what it is handed.
    bool recorded = false;
    try {
        if (!run.gone.contains(form)) {
            if (block)
                run.blocks.emplace(block, PostedBlock{form, text.size()});
            else
                ++run.empty_texts[form];
            recorded = true;
        }
    } catch (...) {
    }
    if (recorded && PostMessageA(form, kThreadPosted, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(block)))
        return ++run.pending;
    if (recorded) {
        if (block) {
            run.blocks.erase(block);
        } else if (const auto found = run.empty_texts.find(form); --found->second <= 0) {
            run.empty_texts.erase(found);
        }
    }
    if (block)
        GlobalFree(block);
    return 0;
}

void report(const Worker &worker, int32_t value)
{
    if (const std::shared_ptr<ThreadRun> run = current_run())
        send_thread_event(*run, worker.form, worker.id, value);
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
            report(self, value);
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
    const std::shared_ptr<ThreadRun> run = current_run();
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
    if (pump && g_answering > 0)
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
    const std::shared_ptr<ThreadRun> run = current_run();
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

SentEventScope::SentEventScope() noexcept : counted_(InSendMessage() != FALSE)
{
    if (counted_)
        ++g_answering;
}

SentEventScope::~SentEventScope()
{
    if (counted_)
        --g_answering;
}

void critical_sections_start()
{
    auto run = std::make_shared<ThreadRun>();
    Exclusive hold(g_lock);
    g_run = std::move(run);
}

void critical_sections_end() noexcept
{
    std::shared_ptr<ThreadRun> retired;
    {
        Exclusive hold(g_lock);
        retired = std::move(g_run);
    }
    if (!retired)
        return;
    Hold hold(retired->post);
    retired->free_blocks();
}

void INITTHREADTABLE()
{
    const std::shared_ptr<ThreadRun> run = current_run();
    if (!run)
        return;
    std::vector<Slot> slots(kThreadSlots + 1);
    Hold hold(run->sections[0]);
    run->slots.swap(slots);
    run->closing = false;
}

void CLOSEALLTHREADS() noexcept
{
    const std::shared_ptr<ThreadRun> run = current_run();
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
    const std::shared_ptr<ThreadRun> run = current_run();
    if (!run)
        return;
    std::vector<Slot> freed; // released outside the section
    Hold hold(run->sections[0]);
    freed.swap(run->slots);
}

void POSTEDTEXTDONE(HWND form, HGLOBAL block) noexcept
{
    const std::shared_ptr<ThreadRun> run = current_run();
    if (!run)
        return;
    Hold hold(run->post);
    if (block) {
        const auto found = run->blocks.find(block);
        if (found == run->blocks.end() || found->second.form != form)
            return;
        GlobalFree(block);
        run->blocks.erase(found);
    } else {
        const auto found = run->empty_texts.find(form);
        if (found == run->empty_texts.end())
            return;
        if (--found->second <= 0)
            run->empty_texts.erase(found);
    }
    --run->pending;
}

void DROPPOSTEDTEXTS(HWND form) noexcept
{
    const std::shared_ptr<ThreadRun> run = current_run();
    if (!run || !form)
        return;
    Hold hold(run->post);
    // Forms gone before have lost their handles by now; their marks are no longer needed.
    std::erase_if(run->gone, [](HWND window) { return !IsWindow(window); });
    try {
        run->gone.insert(form);
    } catch (...) {
    }
    std::erase_if(run->blocks, [&](const auto &entry) {
        if (entry.second.form != form)
            return false;
        GlobalFree(entry.first);
        --run->pending;
        return true;
    });
    if (const auto found = run->empty_texts.find(form); found != run->empty_texts.end()) {
        run->pending -= found->second;
        run->empty_texts.erase(found);
    }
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

VN_EXPORT(int32_t) VN_SENDTHREADEVENT(HWND form, int32_t id, int32_t value)
{
    return guarded(0, [&] {
        const std::shared_ptr<ThreadRun> run = current_run();
        return run ? send_thread_event(*run, form, id, value) : 0;
    });
}

VN_EXPORT(int32_t) VN_POSTTHREADEVENT(HWND form, int32_t id, VNTEXT text)
{
    TextArg bytes(text);
    return guarded(0, [&] {
        const std::shared_ptr<ThreadRun> run = current_run();
        return run ? post_thread_event(*run, form, id, bytes.view()) : 0;
    });
}

VN_EXPORT(VNTEXT) VN_GETPOSTTHREADSTR(int32_t block)
{
    return guarded<BSTR>(nullptr, [&] {
        const std::shared_ptr<ThreadRun> run = current_run();
        const auto handle = reinterpret_cast<HGLOBAL>(static_cast<INT_PTR>(block));
        if (!run || !handle)
            return make_text({});
        // Only a block the library posted is read, with the length it was posted with.
        Hold hold(run->post);
        const auto found = run->blocks.find(handle);
        const void *bytes = found != run->blocks.end() ? GlobalLock(handle) : nullptr;
        if (!bytes)
            return make_text({});
        BSTR text = make_text({static_cast<const char *>(bytes), found->second.length});
        GlobalUnlock(handle);
        return text;
    });
}

VN_EXPORT(int32_t) VN_GETPOSTTHREADCOUNT(void)
{
    const std::shared_ptr<ThreadRun> run = current_run();
    if (!run)
        return 0;
    Hold hold(run->post);
    return run->pending;
}

VN_EXPORT(void) VN_STARTCSECT(int32_t n)
{
    if (const std::shared_ptr<ThreadRun> run = current_run())
        application_section(*run, n).enter();
}

VN_EXPORT(int32_t) VN_STARTCSECTEX(int32_t n)
{
    const std::shared_ptr<ThreadRun> run = current_run();
    return run && application_section(*run, n).try_enter(run->try_enter) ? 1 : 0;
}

VN_EXPORT(void) VN_ENDCSECT(int32_t n)
{
    if (const std::shared_ptr<ThreadRun> run = current_run())
        application_section(*run, n).leave();
}
