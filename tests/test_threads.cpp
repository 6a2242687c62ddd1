// Worker threads: thread functions and event 407, sent and posted thread events, the pending-text
// counter, pausing and closing by name, slots taken again, the critical sections, and 250 workers
// reporting while forms come and go.
#include <doctest/doctest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::form_window;
using vt::S;
using vt::T;

namespace {

// Runs a body in the ready event of a visible main form.
int32_t in_main_form(const std::function<void()> &body, const vt::Handler &on_event = {},
                     const vt::Handler &on_worker_event = {})
{
    vt::Run run;
    run.start = [&] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 40, 15, T("")); };
    run.on_event = on_event;
    run.on_worker_event = on_worker_event;
    return vt::in_ready_form(run, body);
}

// A handle of our own to a worker's thread, valid whatever the library does with its handle.
HANDLE own_handle(HANDLE thread)
{
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return copy;
}

bool ended(HANDLE thread) { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }

DWORD exit_code(HANDLE thread)
{
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    return code;
}

std::vector<int32_t> sent_values(int32_t cid, size_t from = 0)
{
    std::vector<int32_t> values;
    for (size_t i = from; i < vt::events().size(); ++i)
        if (vt::events()[i].code == VNE_THREAD_SENT && vt::events()[i].cid == cid)
            values.push_back(vt::events()[i].value);
    return values;
}

// Handles messages for a while without expecting anything.
void idle(int ms)
{
    vt::wait_until([] { return false; }, ms);
}

std::atomic<int> g_calls{0}, g_first_calls{0};

int32_t VN_CALL seven_after_first(int32_t first_call)
{
    ++g_calls;
    if (first_call) {
        ++g_first_calls;
        return 0;
    }
    return 7;
}

int32_t VN_CALL sends_one(int32_t) { return 1; }
int32_t VN_CALL sends_two(int32_t) { return 2; }

std::atomic<int> g_count{0};
int32_t VN_CALL counts(int32_t) { return ++g_count; }

} // namespace

TEST_CASE("a thread function's non-zero results arrive as event 400; priorities are clamped")
{
    g_calls = g_first_calls = 0;
    in_main_form(
        [] {
            const HANDLE thread = VN_STARTTHREADEX(T("main"), 3, 20, seven_after_first);
            REQUIRE(thread != nullptr);
            const HANDLE copy = own_handle(thread);
            CHECK(vt::wait_until([] { return sent_values(3).size() >= 3; }));
            VN_SETTHREAD(T(" Main "), 3, 15);
            CHECK(GetThreadPriority(thread) == THREAD_PRIORITY_HIGHEST);
            VN_SETTHREAD(T("main"), 3, -9);
            CHECK(GetThreadPriority(thread) == THREAD_PRIORITY_LOWEST);
            VN_SETTHREAD(T("main"), 4, 1); // no such worker
            CHECK(GetThreadPriority(thread) == THREAD_PRIORITY_LOWEST);
            VN_SETTHREAD(T("main"), 3, 1);
            CHECK(GetThreadPriority(thread) == THREAD_PRIORITY_ABOVE_NORMAL);

            VN_CLOSETHREAD(T("MAIN"), 3);
            CHECK(ended(copy));
            CHECK(exit_code(copy) == 1);
            const size_t sent = sent_values(3).size();
            idle(200);
            CHECK(sent_values(3).size() == sent);
            for (int32_t value : sent_values(3))
                CHECK(value == 7);
            CHECK(g_first_calls == 1);
            // Every call after the first was sent, but perhaps the one the close interrupted.
            CHECK(static_cast<int>(sent) >= g_calls - 2);
            CHECK(static_cast<int>(sent) <= g_calls - 1);
            for (const vt::Event &event : vt::events())
                if (event.code == VNE_THREAD_SENT)
                    CHECK(event.form == "MAIN");
            CloseHandle(copy);
            CHECK(VN_STARTTHREADEX(T("nothing"), 3, 20, seven_after_first) == nullptr);

            // The GUI thread may send too: the value the handler left comes back.
            const HWND main = form_window("MAIN");
            CHECK(VN_SENDTHREADEVENT(main, 4, 44) == 45);
            CHECK(sent_values(4) == std::vector<int32_t>{44});
            CHECK(VN_SENDTHREADEVENT(GetDesktopWindow(), 4, 44) == 0);
            CHECK(VN_SENDTHREADEVENT(nullptr, 4, 44) == 0);
        },
        [](const vt::Event &event, int32_t &value, int32_t &) {
            if (event.code == VNE_THREAD_SENT && event.cid == 4)
                value += 1;
        });
}

TEST_CASE("a worker closed inside its own event 400 ends once the handler returns")
{
    HANDLE copy = nullptr;
    DWORD close_took = 0;
    int closes = 0;
    in_main_form(
        [&] {
            copy = own_handle(VN_STARTTHREADEX(T("main"), 11, 0, counts));
            CHECK(vt::wait_until([&] { return closes == 1 && ended(copy); }));
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == VNE_THREAD_SENT && event.cid == 11 && closes++ == 0) {
                // The worker waits for this handler: the close cannot wait for it.
                const DWORD start = GetTickCount();
                VN_CLOSETHREAD(T("main"), 11);
                close_took = GetTickCount() - start;
            }
        });
    CHECK(close_took < 5000);
    CHECK(closes == 1);
    CloseHandle(copy);
}

TEST_CASE("event 407 runs on the worker and reaches EVENTPROC or the form's own routine; cancel sends nothing")
{
    static std::atomic<DWORD> gui_thread{0};
    static std::atomic<int> main_ticks{0}, own_ticks{0}, wrong{0};
    static std::vector<int32_t> own_sent; // touched on the GUI thread only
    main_ticks = own_ticks = wrong = 0;
    own_sent.clear();
    struct Own {
        static void VN_CALL routine(int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
        {
            const bool on_gui = GetCurrentThreadId() == gui_thread;
            if (*cmsg == VNE_WORKER_TICK) {
                wrong += on_gui || *cid != 8 || *cval != 0 || *cancel != 0;
                *cval = 1000 + ++own_ticks;
            } else if (*cmsg == VNE_THREAD_SENT) {
                wrong += !on_gui;
                own_sent.push_back(*cval);
            }
        }
    };
    in_main_form(
        [] {
            gui_thread = GetCurrentThreadId();
            VN_STARTTHREAD(T("{ME}"), 5, 10); // inside an event of MAIN
            VN_FORMEX(T("own"), T(""), T("Own"), 2, 2, 20, 6, T(""), nullptr, Own::routine);
            VN_STARTTHREAD(T("own"), 8, 10);
            CHECK(vt::wait_until([] { return sent_values(5).size() >= 4 && own_sent.size() >= 4; }));
            VN_CLOSETHREAD(T("main"), 5);
            VN_CLOSETHREAD(T("own"), 8);
            // Odd ticks were cancelled; even ones sent ten times their number.
            const std::vector<int32_t> values = sent_values(5);
            CHECK(values.size() >= static_cast<size_t>(main_ticks / 2 - 1));
            CHECK(values.size() <= static_cast<size_t>(main_ticks / 2));
            for (size_t i = 0; i < values.size(); ++i)
                CHECK(values[i] == 20 * static_cast<int32_t>(i + 1));
            for (size_t i = 0; i < own_sent.size(); ++i)
                CHECK(own_sent[i] == 1001 + static_cast<int32_t>(i));
            CHECK(wrong == 0);
            // The own form's events never reached EVENTPROC.
            CHECK(vt::count("OWN", VNE_THREAD_SENT) == 0);
            VN_UNLOADFORM(T("own"));
        },
        {},
        [](const vt::Event &event, int32_t &value, int32_t &cancel) {
            wrong += GetCurrentThreadId() == gui_thread || event.form != "MAIN" || event.cid != 5 ||
                     event.code != VNE_WORKER_TICK;
            const int tick = ++main_ticks;
            if (tick == 1) // starting reads the forms: the GUI thread's business only
                wrong += VN_STARTTHREADEX(T("main"), 9, 10, sends_one) != nullptr;
            if (tick % 2)
                cancel = 1;
            else
                value = tick * 10;
        });
    CHECK(main_ticks >= 8);
    CHECK(own_ticks >= 4);
}

TEST_CASE("posted texts arrive once with their exact bytes; the counter rises and falls")
{
    struct Text {
        int32_t cid;
        std::string text;
        bool no_block;
        int32_t pending;
    };
    std::vector<Text> texts;
    std::vector<int32_t> blocks;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const std::string with_nul("a\0b", 3);
            CHECK(VN_POSTTHREADEVENT(main, 1, T(with_nul)) == 1);
            CHECK(VN_POSTTHREADEVENT(main, 2, T("")) == 2);
            CHECK(VN_POSTTHREADEVENT(main, 3, T(std::string(5000, 'x'))) == 3);
            const HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, main, nullptr, nullptr, nullptr);
            CHECK(VN_POSTTHREADEVENT(edit, 4, T("no form")) == 0);
            CHECK(VN_POSTTHREADEVENT(nullptr, 4, T("no window")) == 0);
            CHECK(VN_GETPOSTTHREADCOUNT() == 3);
            CHECK(vt::wait_until([&] { return texts.size() == 3; }));
            CHECK(VN_GETPOSTTHREADCOUNT() == 0);
            REQUIRE(texts.size() == 3);
            CHECK(texts[0].cid == 1);
            CHECK(texts[0].text == with_nul);
            CHECK(!texts[0].no_block);
            CHECK(texts[1].cid == 2);
            CHECK(texts[1].text.empty());
            CHECK(texts[1].no_block);
            CHECK(texts[2].text == std::string(5000, 'x'));
            // Inside its event a text still counts; it is done with afterwards.
            CHECK(texts[0].pending == 3);
            CHECK(texts[2].pending == 1);
            for (int32_t block : blocks)
                CHECK(S(VN_GETPOSTTHREADSTR(block)).empty());
            CHECK(S(VN_GETPOSTTHREADSTR(0)).empty());
            CHECK(S(VN_GETPOSTTHREADSTR(12345)).empty());
            // A foreign message 1529 is handled as event 405, and its value is neither read nor freed.
            PostMessageA(main, 1529, 9, 12345);
            CHECK(vt::wait_until([&] { return texts.size() == 4; }));
            CHECK(VN_GETPOSTTHREADCOUNT() == 0);
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code != VNE_THREAD_TEXT)
                return;
            texts.push_back(
                {event.cid, S(VN_GETPOSTTHREADSTR(event.value)), event.value == 0, VN_GETPOSTTHREADCOUNT()});
            blocks.push_back(event.value);
        });
}

TEST_CASE("texts still queued for a form that closes are dropped with it, and the counter follows")
{
    in_main_form([] {
        VN_FORM(T("side"), T(""), T("Side"), 2, 2, 20, 6, T(""));
        const HWND side = form_window("SIDE");
        REQUIRE(side != nullptr);
        CHECK(VN_POSTTHREADEVENT(side, 1, T("one")) == 1);
        CHECK(VN_POSTTHREADEVENT(side, 2, T("")) == 2);
        CHECK(VN_POSTTHREADEVENT(form_window("MAIN"), 3, T("kept")) == 3);
        VN_UNLOADFORM(T("side"));
        CHECK(VN_GETPOSTTHREADCOUNT() == 1);
        CHECK(VN_POSTTHREADEVENT(side, 4, T("late")) == 0);
        CHECK(vt::wait_until([] { return vt::count("MAIN", VNE_THREAD_TEXT) == 1; }));
        CHECK(VN_GETPOSTTHREADCOUNT() == 0);
        CHECK(vt::count("SIDE", VNE_THREAD_TEXT) == 0);
    });
}

TEST_CASE("workers by name: the first running one of a name and ID is addressed; pauses add up and close ends them")
{
    in_main_form([] {
        const HANDLE lower = own_handle(VN_STARTTHREADEX(T("main"), 6, 10, sends_one));
        const HANDLE upper = own_handle(VN_STARTTHREADEX(T("main"), 6, 10, sends_two));
        const auto seen = [](int32_t value, size_t from) {
            const std::vector<int32_t> values = sent_values(6, from);
            return static_cast<size_t>(std::count(values.begin(), values.end(), value));
        };
        CHECK(vt::wait_until([&] { return seen(1, 0) >= 2 && seen(2, 0) >= 2; }));

        // Pausing reaches the lower one only; a cycle under way may still end with a send.
        VN_PAUSETHREAD(T("main"), 6);
        VN_PAUSETHREAD(T("main"), 6);
        size_t mark = vt::events().size();
        CHECK(vt::wait_until([&] { return seen(2, mark) >= 3; }));
        mark = vt::events().size();
        CHECK(vt::wait_until([&] { return seen(2, mark) >= 5; }));
        CHECK(seen(1, mark) == 0);
        VN_RESUMETHREAD(T("main"), 6); // one pause is left
        mark = vt::events().size();
        CHECK(vt::wait_until([&] { return seen(2, mark) >= 5; }));
        CHECK(seen(1, mark) == 0);
        VN_RESUMETHREAD(T("main"), 6);
        CHECK(vt::wait_until([&] { return seen(1, mark) >= 2; }));

        // Paused twice again, a close still ends it at once.
        VN_PAUSETHREAD(T("main"), 6);
        VN_PAUSETHREAD(T("main"), 6);
        const DWORD start = GetTickCount();
        VN_CLOSETHREAD(T("main"), 6);
        CHECK(GetTickCount() - start < 5000);
        CHECK(ended(lower));
        CHECK(!ended(upper));
        // The closed one no longer shadows the other.
        VN_CLOSETHREAD(T("main"), 6);
        CHECK(ended(upper));
        CHECK(exit_code(upper) == 1);
        mark = vt::events().size();
        idle(100);
        CHECK(sent_values(6, mark).empty());
        CloseHandle(lower);
        CloseHandle(upper);
        // Operations without a running worker do nothing.
        VN_PAUSETHREAD(T("main"), 6);
        VN_RESUMETHREAD(T("main"), 6);
        VN_CLOSETHREAD(T("main"), 6);
    });
}

TEST_CASE("a slot taken again while its old worker is still stopping neither revives nor disturbs it")
{
    static HANDLE in_long_cycle = nullptr, release = nullptr;
    static std::atomic<int> old_calls{0};
    in_long_cycle = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    old_calls = 0;
    struct Old {
        static int32_t VN_CALL function(int32_t)
        {
            if (++old_calls == 3) {
                SetEvent(in_long_cycle);
                WaitForSingleObject(release, 10000);
            }
            return 1;
        }
    };
    HANDLE old_thread = nullptr, new_thread = nullptr;
    in_main_form(
        [&] {
            old_thread = own_handle(VN_STARTTHREADEX(T("main"), 9, 0, Old::function));
            CHECK(vt::wait_until([] { return WaitForSingleObject(in_long_cycle, 0) == WAIT_OBJECT_0; }));
            // Handled inside the close's wait: a new worker takes the freed slot, then the old one goes on.
            VN_POSTEVENT(T("main"), 77, 0);
            VN_CLOSETHREAD(T("main"), 9);
            CHECK(new_thread != nullptr);
            CHECK(ended(old_thread));
            CHECK(old_calls == 3);
            CHECK(!ended(new_thread));
            const size_t mark = vt::events().size();
            CHECK(vt::wait_until([&] { return sent_values(10, mark).size() >= 3; }));
            CHECK(sent_values(9, mark).empty());
            VN_CLOSETHREAD(T("main"), 9); // the old name: nothing
            CHECK(!ended(new_thread));
            VN_CLOSETHREAD(T("main"), 10);
            CHECK(ended(new_thread));
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == VNE_POSTED && event.cid == 77) {
                new_thread = own_handle(VN_STARTTHREADEX(T("main"), 10, 10, counts));
                SetEvent(release);
            }
        });
    CloseHandle(old_thread);
    CloseHandle(new_thread);
    CloseHandle(in_long_cycle);
    CloseHandle(release);
}

namespace {

DWORD WINAPI try_section(void *n)
{
    const int32_t section = static_cast<int32_t>(reinterpret_cast<INT_PTR>(n));
    const int32_t entered = VN_STARTCSECTEX(section);
    if (entered)
        VN_ENDCSECT(section);
    return static_cast<DWORD>(entered);
}

// VN_STARTCSECTEX (n) on another thread: whether it got in.
int32_t other_thread_enters(int32_t n)
{
    const HANDLE thread =
        CreateThread(nullptr, 0, try_section, reinterpret_cast<void *>(static_cast<INT_PTR>(n)), 0, nullptr);
    WaitForSingleObject(thread, 5000);
    const DWORD result = exit_code(thread);
    CloseHandle(thread);
    return static_cast<int32_t>(result);
}

} // namespace

TEST_CASE("critical sections: numbers outside 1..10 mean 1, and a held section keeps other threads out")
{
    vt::in_start([] {
        VN_STARTCSECT(11);
        CHECK(other_thread_enters(1) == 0);
        CHECK(other_thread_enters(2) == 1);
        CHECK(other_thread_enters(0) == 0);
        VN_ENDCSECT(0);
        CHECK(other_thread_enters(1) == 1);
        CHECK(VN_STARTCSECTEX(10) == 1); // re-entered by its holder
        CHECK(VN_STARTCSECTEX(10) == 1);
        CHECK(other_thread_enters(10) == 0);
        VN_ENDCSECT(10);
        CHECK(other_thread_enters(10) == 0);
        VN_ENDCSECT(10);
        CHECK(other_thread_enters(10) == 1);
    });
    // Outside a run there are no sections, workers or texts.
    CHECK(VN_STARTCSECTEX(1) == 0);
    VN_STARTCSECT(1);
    VN_ENDCSECT(1);
    CHECK(VN_GETPOSTTHREADCOUNT() == 0);
    CHECK(VN_STARTTHREADEX(T("main"), 1, 10, counts) == nullptr);
    CHECK(VN_POSTTHREADEVENT(GetDesktopWindow(), 1, T("x")) == 0);
    CHECK(VN_SENDTHREADEVENT(GetDesktopWindow(), 1, 1) == 0);
}

namespace {

constexpr int kWorkers = 250, kTexts = 8;
std::atomic<int> g_next_worker{0};
std::atomic<HWND> g_target{nullptr};

// Each worker posts its texts "index:n" in order (again when a post fails), and sends its cycle number.
int32_t VN_CALL chatty(int32_t first_call)
{
    thread_local int index = 0, posted = 0, cycles = 0;
    if (first_call)
        index = ++g_next_worker;
    if (posted < kTexts) {
        const std::string text = std::to_string(index) + ":" + std::to_string(posted + 1);
        if (VN_POSTTHREADEVENT(g_target, index, T(text)) > 0)
            ++posted;
    }
    return ++cycles;
}

// A thread of the application's own that keeps calling the thread exports until told to stop.
std::atomic<bool> g_stop_caller{false};
std::atomic<int> g_calls_after_run{0}, g_nonzero_after_run{0};
std::atomic<bool> g_run_over{false}, g_closing{false};

DWORD WINAPI keep_calling(void *)
{
    while (!g_stop_caller) {
        const bool after_run = g_run_over; // read first: the calls below then surely come after the run
        const int32_t entered = VN_STARTCSECTEX(3);
        if (entered)
            VN_ENDCSECT(3);
        const int32_t pending = VN_GETPOSTTHREADCOUNT();
        // Posting only once the last form is closing, so that the counter's check before is exact.
        const int32_t posted = g_closing ? VN_POSTTHREADEVENT(g_target, 0, T("")) : 0;
        if (after_run) {
            ++g_calls_after_run;
            g_nonzero_after_run += entered != 0 || pending != 0 || posted != 0;
        }
        Sleep(1);
    }
    return 0;
}

} // namespace

TEST_CASE("250 workers send and post while forms come and go; every text arrives once and in order")
{
    g_next_worker = 0;
    g_stop_caller = false;
    g_run_over = g_closing = false;
    g_calls_after_run = g_nonzero_after_run = 0;
    std::vector<HANDLE> workers;
    std::map<int32_t, int> last; // per worker: its last text's number
    int received = 0, disorder = 0, foreign = 0, forms_made = 0;
    std::map<int32_t, int> sends;
    HANDLE caller = nullptr;
    const int32_t result = in_main_form(
        [&] {
            g_target = form_window("MAIN");
            caller = CreateThread(nullptr, 0, keep_calling, nullptr, 0, nullptr);
            for (int i = 1; i <= kWorkers; ++i) {
                const HANDLE thread = VN_STARTTHREADEX(T("main"), i, 5, chatty);
                REQUIRE(thread != nullptr);
                workers.push_back(own_handle(thread));
            }
            CHECK(VN_STARTTHREADEX(T("main"), 999, 5, chatty) == nullptr); // the 251st
            const DWORD start = GetTickCount();
            while (received < kWorkers * kTexts && GetTickCount() - start < 120000) {
                VN_FORM(T("side"), T(""), T("Side"), 2, 2, 20, 6, T(""));
                VN_DOEVENTS(100);
                VN_UNLOADFORM(T("side"));
                ++forms_made;
                VN_DOEVENTS(100);
            }
            CHECK(received == kWorkers * kTexts);
            CHECK(disorder == 0);
            CHECK(foreign == 0);
            CHECK(forms_made > 1);
            CHECK(vt::wait_until([] { return VN_GETPOSTTHREADCOUNT() == 0; }));
            CHECK(vt::wait_until([&] { return sends.size() == kWorkers; }));
            // Closing the last form ends the run while the workers still send.
            g_closing = true;
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == VNE_THREAD_SENT && event.form == "MAIN")
                ++sends[event.cid];
            if (event.code != VNE_THREAD_TEXT || event.value == 0)
                return;
            const std::string text = S(VN_GETPOSTTHREADSTR(event.value));
            const size_t colon = text.find(':');
            if (event.form != "MAIN" || colon == std::string::npos || std::stoi(text.substr(0, colon)) != event.cid) {
                ++foreign;
                return;
            }
            const int n = std::stoi(text.substr(colon + 1));
            disorder += n != last[event.cid] + 1;
            last[event.cid] = n;
            ++received;
        });
    g_run_over = true;
    CHECK(result == 0);
    CHECK(vt::events().back().code == VNE_APP_END);
    for (const HANDLE worker : workers) {
        CHECK(ended(worker));
        CHECK(exit_code(worker) == 1);
        CloseHandle(worker);
    }
    CHECK(last.size() == static_cast<size_t>(kWorkers));
    // The application's own thread may go on calling once the run is over: it gets nothing.
    const DWORD start = GetTickCount();
    while (g_calls_after_run < 20 && GetTickCount() - start < 5000)
        Sleep(5);
    g_stop_caller = true;
    WaitForSingleObject(caller, 5000);
    CloseHandle(caller);
    CHECK(g_calls_after_run >= 20);
    CHECK(g_nonzero_after_run == 0);
}
