// Control subclassing, the window's side: windows adopted with VN_SUBCLASSEX in mode 0, the rows
// they take and give back, the windows it leaves alone, the user values and the private timer, the
// child subclass of modes 1 and 3, and everything put back at destruction and at the end of the run.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "test_subclass.h"

using namespace probes;

namespace {

// The module's own entry (an imported name's address may be a stub of this program).
const LONG_PTR kSubclassProc =
    reinterpret_cast<LONG_PTR>(GetProcAddress(GetModuleHandleA("vorna45.dll"), "ZSUBCLASSPROC"));

// A top-level probe, outside every form.
HWND loose_probe()
{
    register_probe_class();
    return CreateWindowExA(0, "VT_PROBE", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

const Teardown *teardown_of(HWND window)
{
    for (const Teardown &entry : g_teardowns)
        if (entry.window == window)
            return &entry;
    return nullptr;
}

int32_t user_value(HWND window, int n) { return static_cast<int32_t>(SendMessageA(window, VNM_GETUSERVALUE, n, 0)); }
int32_t mode_of(HWND window)
{
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(GetPropA(window, "VORNA_ControlItem2")));
}

} // namespace

TEST_CASE("mode 0: user values, help and nothing else; WM_DESTROY frees the block and puts the procedure back")
{
    bool cancel_help = false;
    HGLOBAL block = nullptr;
    HWND window = nullptr;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            window = probe(main, 5, 10, 10, 100, 40);
            VN_SUBCLASSEX(window, 0);
            CHECK(GetWindowLongPtrA(window, GWLP_WNDPROC) == kSubclassProc);
            CHECK(mode_of(window) == 0);

            for (int n = 1; n <= 7; ++n)
                CHECK(SendMessageA(window, VNM_SETUSERVALUE, n, n * 11) == 1);
            CHECK(SendMessageA(window, VNM_SETUSERVALUE, 0, 99) == 1); // outside 1..7: nothing written
            CHECK(SendMessageA(window, VNM_SETUSERVALUE, 8, 99) == 1);
            std::vector<int32_t> values;
            for (int n = 0; n <= 8; ++n)
                values.push_back(user_value(window, n));
            CHECK(values == std::vector<int32_t>{0, 11, 22, 33, 44, 55, 66, 77, 0});
            block = GetPropA(window, "VORNAUSERDATA");
            REQUIRE(block != nullptr);
            CHECK(GlobalSize(block) == 28);
            CHECK(seen(window, VNM_SETUSERVALUE) == 0); // answered by the subclass procedure
            CHECK(SendMessageA(window, kPing, 7, 0) == 1007);

            const size_t mark = vt::events().size();
            vt::click(window, 20, 20);
            CHECK(vt::wait_until([&] { return seen(window, WM_LBUTTONUP) == 1; }));
            SetWindowPos(window, nullptr, 12, 14, 90, 30, SWP_NOZORDER);
            SendMessageA(window, WM_GETDLGCODE, 0, 0);
            CHECK(events_of(5,
                            {VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_MOUSE_POS_QUERY, VNE_MOUSE_ACTIVATE, VNE_SIZED,
                             VNE_MOVED, VNE_FORWARDED, VNE_DLGCODE_QUERY},
                            mark)
                      .empty());

            HELPINFO info{sizeof info, HELPINFO_WINDOW, 5, window, 0, {1, 2}};
            cancel_help = true;
            CHECK(SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info)) == 1);
            CHECK(seen(window, WM_HELP) == 0);
            cancel_help = false;
            SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            CHECK(seen(window, WM_HELP) == 1);
            const auto help = events_of(5, {VNE_HELP_CONTROL});
            REQUIRE(help.size() == 2);
            CHECK(help[0].form == "MAIN");

            DestroyWindow(window);
            CHECK(GlobalSize(block) == 0); // freed with the window
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.code == VNE_HELP_CONTROL && cancel_help)
                cancel = 1;
        });
    const Teardown *teardown = teardown_of(window);
    REQUIRE(teardown != nullptr);
    CHECK(teardown->procedure == kProbeProc);
    CHECK(teardown->properties == 0);
    CHECK(events_of(5, {VNE_DESTROYED}).empty()); // mode 0 raises none
}

TEST_CASE("rows: a window outside every form keeps its own, destroyed windows give theirs back, a full table refuses")
{
    // 150 rows: the form takes one.
    const VNLIMITS limits{800, 700, 300, 0, 150, 200};
    HWND outside = nullptr;
    int own_properties = 0; // the system's own, on a top-level window
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            outside = loose_probe();
            own_properties = property_count(outside);
            VN_SUBCLASSEX(outside, 0);
            CHECK(GetWindowLongPtrA(outside, GWLP_WNDPROC) == kSubclassProc);
            SendMessageA(outside, VNM_SETUSERVALUE, 1, 42);

            std::vector<HWND> children;
            for (int i = 0; i < 148; ++i) {
                children.push_back(probe(main, 100 + i, 0, 0, 4, 4));
                VN_SUBCLASSEX(children.back(), 0);
                SendMessageA(children.back(), VNM_SETUSERVALUE, 1, 100 + i);
            }
            int subclassed = 0;
            for (HWND child : children)
                subclassed += GetWindowLongPtrA(child, GWLP_WNDPROC) == kSubclassProc;
            CHECK(subclassed == 148);
            const HWND extra = probe(main, 300, 0, 0, 4, 4);
            VN_SUBCLASSEX(extra, 0);
            CHECK(GetWindowLongPtrA(extra, GWLP_WNDPROC) == kProbeProc); // the table is full

            // The loose window's row was never handed out again.
            CHECK(user_value(outside, 1) == 42);
            g_seen.clear();
            CHECK(SendMessageA(outside, kPing, 1, 0) == 1001);
            CHECK(seen(outside, kPing) == 1);

            // Subclassing twice is refused: the mode stays, a message passes the procedure once.
            VN_SUBCLASSEX(children[0], 2);
            CHECK(mode_of(children[0]) == 0);
            g_seen.clear();
            CHECK(SendMessageA(children[0], kPing, 2, 0) == 1002);
            CHECK(seen(children[0], kPing) == 1);

            for (int i = 0; i < 10; ++i)
                DestroyWindow(children[static_cast<size_t>(i)]);
            int taken = 0;
            for (int i = 0; i < 10; ++i) {
                const HWND fresh = probe(main, 400 + i, 0, 0, 4, 4);
                VN_SUBCLASSEX(fresh, 0);
                taken += GetWindowLongPtrA(fresh, GWLP_WNDPROC) == kSubclassProc;
            }
            CHECK(taken == 10);
            CHECK(user_value(children[10], 1) == 110); // the others kept their rows
            VN_SUBCLASSEX(extra, 0);
            CHECK(GetWindowLongPtrA(extra, GWLP_WNDPROC) == kProbeProc);
            DestroyWindow(outside);
        },
        {}, &limits);
    const Teardown *teardown = teardown_of(outside);
    REQUIRE(teardown != nullptr);
    CHECK(teardown->procedure == kProbeProc);
    CHECK(teardown->properties == own_properties);
}

TEST_CASE("a form adopted with VN_SUBCLASSEX answers through its own row, which it gives back at destruction")
{
    in_main_form([] {
        for (int32_t round = 0; round < 2; ++round) {
            VN_FORM(T("side"), T(""), T(""), 0, 0, 10, 5, T("H"));
            const HWND side = form_window("SIDE");
            VN_SUBCLASSEX(side, 2);
            CHECK(GetWindowLongPtrA(side, GWLP_WNDPROC) == kSubclassProc);
            CHECK(mode_of(side) == 2);
            CHECK(user_value(side, 3) == 0);
            SendMessageA(side, VNM_SETUSERVALUE, 3, 33 + round);
            CHECK(user_value(side, 3) == 33 + round);
            DestroyWindow(side);
            CHECK(form_window("SIDE") == nullptr);
        }
    });
}

// A window of another thread, kept until it is told to finish.
struct OtherThread {
    HWND window = nullptr;
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

DWORD WINAPI other_thread(void *argument)
{
    auto &shared = *static_cast<OtherThread *>(argument);
    shared.window = loose_probe();
    SetEvent(shared.ready);
    while (MsgWaitForMultipleObjects(1, &shared.finish, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    DestroyWindow(shared.window);
    return 0;
}

TEST_CASE("VN_SUBCLASSEX leaves alone no window, a destroyed one, a window of another thread, and any outside a run")
{
    OtherThread other;
    const HANDLE thread = CreateThread(nullptr, 0, other_thread, &other, 0, nullptr);
    WaitForSingleObject(other.ready, INFINITE);
    HWND before = loose_probe();
    VN_SUBCLASSEX(before, 2); // no run yet
    CHECK(GetWindowLongPtrA(before, GWLP_WNDPROC) == kProbeProc);
    in_main_form([&] {
        const HWND gone = probe(form_window("MAIN"), 9, 0, 0);
        DestroyWindow(gone);
        VN_SUBCLASSEX(gone, 2);
        VN_SUBCLASSEX(nullptr, 2);
        VN_SUBCLASSEX(GetDesktopWindow(), 2);
        VN_SUBCLASSEX(other.window, 2);
        CHECK(GetWindowLongPtrA(other.window, GWLP_WNDPROC) == kProbeProc);
        CHECK(SendMessageA(other.window, kPing, 3, 0) == 1003);
    });
    VN_SUBCLASSEX(before, 2); // after the run
    CHECK(GetWindowLongPtrA(before, GWLP_WNDPROC) == kProbeProc);
    DestroyWindow(before);
    SetEvent(other.finish);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(other.ready);
    CloseHandle(other.finish);
}

TEST_CASE("private timer: event -12 every n ticks, 1..100 only, stopped by message, export and destruction")
{
    in_main_form([&] {
        const HWND main = form_window("MAIN");
        const HWND slow = probe(main, 22, 10, 10);
        const HWND fast = probe(main, 23, 10, 50);
        const HWND spare = probe(main, 24, 10, 90);
        VN_SUBCLASSEX(slow, 0);
        VN_SUBCLASSEX(fast, 0);
        VN_SUBCLASSEX(spare, 0);
        const DWORD started = GetTickCount();
        VN_STARTPRIVATETIMER(T("main"), 22, 3);
        CHECK(SendMessageA(fast, VNM_STARTPRIVATETIMER, 1, 0) == 1);
        CHECK(vt::wait_until([] { return events_of(22, {VNE_PRIVATE_TIMER}).size() >= 5; }, 20000));
        const auto ticks = events_of(22, {VNE_PRIVATE_TIMER});
        const auto clock = events_of(23, {VNE_PRIVATE_TIMER});
        CHECK(ticks[0].form == "MAIN");
        CHECK(static_cast<DWORD>(ticks[0].value) - started < 60000); // the system tick count
        // Three ticks of the slow timer take about three of the fast one.
        const double slow_step = (ticks[4].value - ticks[0].value) / 4.0;
        const double fast_step = (clock.back().value - clock.front().value) / double(clock.size() - 1);
        CHECK(slow_step / fast_step > 2.0);
        CHECK(slow_step / fast_step < 4.5);
        CHECK(GetPropA(slow, "VORNA_ControlItem5") == reinterpret_cast<HANDLE>(3));

        // 101 ticks only stop the timer; ID 0, an unknown form or control start none.
        VN_STARTPRIVATETIMER(T("main"), 22, 101);
        CHECK(GetPropA(slow, "VORNA_ControlItem5") == nullptr);
        VN_STARTPRIVATETIMER(T("main"), 0, 2);
        VN_STARTPRIVATETIMER(T("nosuch"), 22, 2);
        VN_STARTPRIVATETIMER(T("main"), 99, 2);
        CHECK(GetPropA(slow, "VORNA_ControlItem5") == nullptr);
        // An empty form name means the current control of VN_STARTCC.
        VN_STARTCC(T("main"), 24);
        VN_STARTPRIVATETIMER(T(""), 1, 2);
        VN_ENDCC();
        CHECK(GetPropA(spare, "VORNA_ControlItem5") == reinterpret_cast<HANDLE>(2));
        VN_STOPPRIVATETIMER(T("main"), 24);
        CHECK(GetPropA(spare, "VORNA_ControlItem5") == nullptr);

        const size_t stopped = events_of(22, {VNE_PRIVATE_TIMER}).size();
        const size_t clock_now = events_of(23, {VNE_PRIVATE_TIMER}).size();
        CHECK(vt::wait_until([&] { return events_of(23, {VNE_PRIVATE_TIMER}).size() >= clock_now + 8; }, 20000));
        CHECK(events_of(22, {VNE_PRIVATE_TIMER}).size() == stopped);
        CHECK(events_of(24, {VNE_PRIVATE_TIMER}).empty());

        CHECK(SendMessageA(fast, VNM_STOPPRIVATETIMER, 0, 0) == 1);
        CHECK_FALSE(KillTimer(fast, 1)); // gone already
        const int now = VN_GETPRIVATETIME();
        CHECK(static_cast<DWORD>(now) - started < 60000);
    });
}

TEST_CASE("modes 1 and 3 give children the child subclass once; destruction and the end of the run put all back")
{
    HWND top = nullptr, top_child = nullptr;
    HGLOBAL top_block = nullptr;
    int own_properties = 0;
    std::vector<HWND> tree;
    in_main_form([&] {
        const HWND main = form_window("MAIN");
        const HWND outer = probe(main, 40, 10, 10, 200, 100);
        const HWND middle = probe(outer, 41, 5, 5, 150, 80);
        const HWND inner = probe(middle, 42, 5, 5, 100, 50);
        tree = {outer, middle, inner};
        VN_SUBCLASSEX(outer, 1);
        const LONG_PTR child_proc = GetWindowLongPtrA(inner, GWLP_WNDPROC);
        CHECK(child_proc != kProbeProc);
        CHECK(GetWindowLongPtrA(middle, GWLP_WNDPROC) == child_proc);
        CHECK(reinterpret_cast<LONG_PTR>(GetPropA(inner, "VORNA_CHILD_SUBCLASS")) == kProbeProc);
        // Subclassing the middle window enumerates the inner one again: it keeps its first child subclass.
        VN_SUBCLASSEX(middle, 3);
        CHECK(GetWindowLongPtrA(middle, GWLP_WNDPROC) == kSubclassProc);
        CHECK(GetWindowLongPtrA(inner, GWLP_WNDPROC) == child_proc);
        CHECK(reinterpret_cast<LONG_PTR>(GetPropA(inner, "VORNA_CHILD_SUBCLASS")) == kProbeProc);
        CHECK(SendMessageA(inner, kPing, 1, 0) == 1001);
        CHECK(SendMessageA(middle, kPing, 2, 0) == 1002);

        // -1 and -3 are modes 1 and 3 without the child subclass.
        const HWND plain = probe(main, 43, 10, 120, 100, 50);
        const HWND plain_child = probe(plain, 44, 5, 5, 20, 20);
        VN_SUBCLASSEX(plain, -3);
        CHECK(mode_of(plain) == 3);
        CHECK(GetWindowLongPtrA(plain_child, GWLP_WNDPROC) == kProbeProc);

        // A window that outlives the run, with a child, a timer and its user block.
        top = loose_probe();
        own_properties = property_count(top);
        top_child = probe(top, 45, 0, 0, 5, 5);
        VN_SUBCLASSEX(top, 1);
        CHECK(GetPropA(top_child, "VORNA_CHILD_SUBCLASS") != nullptr);
        SendMessageA(top, VNM_STARTPRIVATETIMER, 3, 0);
        top_block = GetPropA(top, "VORNAUSERDATA");

        DestroyWindow(outer);
        DestroyWindow(plain);
    });
    for (HWND window : tree) {
        const Teardown *teardown = teardown_of(window);
        REQUIRE(teardown != nullptr);
        CHECK(teardown->procedure == kProbeProc);
        CHECK(teardown->properties == 0);
    }
    CHECK(events_of(40, {VNE_DESTROYED}).size() == 1);
    CHECK(events_of(41, {VNE_DESTROYED}).size() == 1);
    REQUIRE(IsWindow(top));
    CHECK(GetWindowLongPtrA(top, GWLP_WNDPROC) == kProbeProc);
    CHECK(GetWindowLongPtrA(top_child, GWLP_WNDPROC) == kProbeProc);
    CHECK(property_count(top) == own_properties);
    CHECK(property_count(top_child) == 0);
    CHECK_FALSE(KillTimer(top, 3));
    CHECK(GlobalSize(top_block) == 0);
    CHECK(SendMessageA(top, kPing, 4, 0) == 1004);
    DestroyWindow(top);
}
