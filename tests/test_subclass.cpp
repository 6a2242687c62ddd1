// Control subclassing: windows adopted with VN_SUBCLASSEX in each mode, real mouse and key input,
// the private messages and timer, the records of events 99, 750 and 800, handlers that unload what
// raised their event, and everything put back at destruction and at the end of the run.
#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::T;

namespace {

constexpr UINT kPing = WM_APP + 7; // the probe's own procedure answers 1000 + wParam

// What reached the probe class's own procedure.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wparam;
};
std::vector<Seen> g_seen;

// The state of a probe window at its WM_NCDESTROY: its procedure and whether any property was left.
struct Teardown {
    HWND window;
    LONG_PTR procedure;
    int properties;
};
std::vector<Teardown> g_teardowns;

BOOL CALLBACK count_property(HWND, LPSTR, HANDLE, ULONG_PTR count)
{
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

int property_count(HWND window)
{
    int count = 0;
    EnumPropsExA(window, count_property, reinterpret_cast<LPARAM>(&count));
    return count;
}

const DWORD g_test_thread = GetCurrentThreadId();

LRESULT CALLBACK probe_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (GetCurrentThreadId() != g_test_thread) // the window of another thread records nothing
        return message == kPing ? 1000 + static_cast<LRESULT>(wparam) : DefWindowProcA(window, message, wparam, lparam);
    g_seen.push_back({window, message, wparam});
    switch (message) {
    case kPing: return 1000 + static_cast<LRESULT>(wparam);
    case WM_DRAWITEM: return 1;
    case WM_NCDESTROY:
        g_teardowns.push_back({window, GetWindowLongPtrA(window, GWLP_WNDPROC), property_count(window)});
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

const LONG_PTR kProbeProc = reinterpret_cast<LONG_PTR>(probe_proc);
// The module's own entry (an imported name's address may be a stub of this program).
const LONG_PTR kSubclassProc =
    reinterpret_cast<LONG_PTR>(GetProcAddress(GetModuleHandleA("vorna45.dll"), "ZSUBCLASSPROC"));

void register_probe_class()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSA probe{};
    probe.style = CS_DBLCLKS;
    probe.lpfnWndProc = probe_proc;
    probe.hInstance = GetModuleHandleA(nullptr);
    probe.hCursor = LoadCursor(nullptr, IDC_ARROW);
    probe.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    probe.lpszClassName = "VT_PROBE";
    done = RegisterClassA(&probe) != 0;
}

HWND make(const char *kind, HWND parent, int id, int x, int y, int width = 80, int height = 30, DWORD style = 0,
          const char *text = "")
{
    register_probe_class();
    return CreateWindowExA(0, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}
HWND probe(HWND parent, int id, int x, int y, int width = 80, int height = 30)
{
    return make("VT_PROBE", parent, id, x, y, width, height);
}
// A top-level probe, outside every form.
HWND loose_probe()
{
    register_probe_class();
    return CreateWindowExA(0, "VT_PROBE", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }

int seen(HWND window, UINT message)
{
    int n = 0;
    for (const Seen &entry : g_seen)
        n += entry.window == window && entry.message == message;
    return n;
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
int32_t packed(int x, int y) { return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (x & 0xFFFF)); }

// A point of a child window's client area in its parent's client coordinates, packed.
int32_t in_parent(HWND child, int x, int y)
{
    POINT at{x, y};
    MapWindowPoints(child, GetParent(child), &at, 1);
    return packed(at.x, at.y);
}

// The events of one control ID with one of the codes, from an index on.
std::vector<vt::Event> events_of(int32_t cid, std::initializer_list<int32_t> codes, size_t from = 0)
{
    std::vector<vt::Event> found;
    for (size_t i = from; i < vt::events().size(); ++i)
        for (int32_t code : codes)
            if (vt::events()[i].cid == cid && vt::events()[i].code == code)
                found.push_back(vt::events()[i]);
    return found;
}
std::vector<int32_t> codes_of(int32_t cid, std::initializer_list<int32_t> codes, size_t from = 0)
{
    std::vector<int32_t> found;
    for (const vt::Event &event : events_of(cid, codes, from))
        found.push_back(event.code);
    return found;
}

using Handler = std::function<void(const vt::Event &, int32_t &, int32_t &)>;

// Runs a body in the ready event of a visible, active main form; the handler sees every event.
void in_main_form(const std::function<void()> &body, const Handler &handler = {}, const VNLIMITS *limits = nullptr)
{
    vt::Run run;
    bool done = false;
    run.limits = limits;
    run.start = [&] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 50, 20, T("")); };
    run.on_event = [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (handler)
            handler(event, value, cancel);
        if (event.form == "MAIN" && event.code == VNE_READY && !done) {
            done = true;
            SetForegroundWindow(form_window("MAIN"));
            body();
            VN_UNLOADFORM(T("main"));
        }
    };
    g_seen.clear();
    g_teardowns.clear();
    vt::run(run);
}

// No message reached the probe's own procedure after its WM_NCDESTROY.
bool nothing_after_destruction(HWND window)
{
    bool destroyed = false;
    for (const Seen &entry : g_seen) {
        if (entry.window != window)
            continue;
        if (destroyed)
            return false;
        destroyed = entry.message == WM_NCDESTROY;
    }
    return true;
}

VNSUBCLASSRECORD *record_of(int32_t value) { return reinterpret_cast<VNSUBCLASSRECORD *>(static_cast<INT_PTR>(value)); }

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

TEST_CASE("real mouse input: mode 2 raises every button event in the form's coordinates, mode 1 only left down")
{
    bool keep_own = false, swallow = false;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND all = probe(main, 11, 16, 32, 100, 40);
            const HWND left = probe(main, 12, 16, 100, 100, 40);
            VN_SUBCLASSEX(all, 2);
            VN_SUBCLASSEX(left, 1);
            const std::initializer_list<int32_t> buttons = {VNE_MOUSE_POS_QUERY, VNE_LBUTTON_DOWN, VNE_LBUTTON_UP,
                                                            VNE_LBUTTON_DBLCLK,  VNE_RBUTTON_UP,   VNE_MBUTTON_UP};

            size_t mark = vt::events().size();
            vt::click(all, 5, 6);
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONUP) == 1; }));
            auto found = events_of(11, buttons, mark);
            REQUIRE(found.size() == 4);
            CHECK(codes_of(11, buttons, mark) ==
                  std::vector<int32_t>{VNE_MOUSE_POS_QUERY, VNE_LBUTTON_DOWN, VNE_MOUSE_POS_QUERY, VNE_LBUTTON_UP});
            CHECK(found[1].form == "MAIN");
            CHECK(found[1].value == in_parent(all, 5, 6));
            CHECK(found[3].value == in_parent(all, 5, 6));

            mark = vt::events().size();
            vt::click(all, 30, 9);
            vt::click(all, 30, 9); // at once and at the same place: a double click
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONDBLCLK) == 1; }));
            vt::right_click(all, 7, 8);
            CHECK(vt::wait_until([&] { return seen(all, WM_RBUTTONUP) == 1; }));
            vt::move_mouse(all, 9, 10);
            mouse_event(MOUSEEVENTF_MIDDLEDOWN, 0, 0, 0, 0);
            mouse_event(MOUSEEVENTF_MIDDLEUP, 0, 0, 0, 0);
            CHECK(vt::wait_until([&] { return seen(all, WM_MBUTTONUP) == 1; }));
            CHECK(codes_of(11, {VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_LBUTTON_DBLCLK, VNE_RBUTTON_UP, VNE_MBUTTON_UP},
                           mark) == std::vector<int32_t>{VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_LBUTTON_DBLCLK,
                                                         VNE_LBUTTON_UP, VNE_RBUTTON_UP, VNE_MBUTTON_UP});
            found = events_of(11, {VNE_RBUTTON_UP, VNE_MBUTTON_UP}, mark);
            REQUIRE(found.size() == 2);
            CHECK(found[0].value == in_parent(all, 7, 8));
            CHECK(found[1].value == in_parent(all, 9, 10));

            // Cancelling event 77 keeps the control's own coordinates; cancelling 89 swallows the press.
            keep_own = true;
            mark = vt::events().size();
            vt::click(all, 50, 4);
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONUP) == 4; }));
            found = events_of(11, {VNE_LBUTTON_DOWN}, mark);
            REQUIRE(found.size() == 1);
            CHECK(found[0].value == packed(50, 4));
            keep_own = false;
            swallow = true;
            const int downs = seen(all, WM_LBUTTONDOWN);
            vt::click(all, 70, 4);
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONUP) == 5; }));
            CHECK(seen(all, WM_LBUTTONDOWN) == downs);
            swallow = false;

            mark = vt::events().size();
            vt::click(left, 5, 6);
            CHECK(vt::wait_until([&] { return seen(left, WM_LBUTTONUP) == 1; }));
            vt::right_click(left, 5, 6);
            CHECK(vt::wait_until([&] { return seen(left, WM_RBUTTONUP) == 1; }));
            // Every button message asks event 77; only the press raises its button event in mode 1.
            CHECK(codes_of(12, buttons, mark) == std::vector<int32_t>{VNE_MOUSE_POS_QUERY, VNE_LBUTTON_DOWN,
                                                                      VNE_MOUSE_POS_QUERY, VNE_MOUSE_POS_QUERY});
            CHECK(events_of(12, {VNE_LBUTTON_DOWN}, mark)[0].value == in_parent(left, 5, 6));
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.code == VNE_MOUSE_POS_QUERY && keep_own)
                cancel = 1;
            if (event.code == VNE_LBUTTON_DOWN && event.cid == 11 && swallow)
                cancel = 1;
        });
}

TEST_CASE("event 99: the record and its exports, cancel and handled, nested records, and nothing outside the event")
{
    const VNSUBCLASSRECORD *kept = nullptr;
    VNSUBCLASSRECORD first{};
    HWND got_window = nullptr;
    int32_t got[3] = {}, wrong[4] = {1, 1, 1, 1};
    int32_t by_previous = 0, inner_answer = 0;
    HWND window = nullptr;
    in_main_form(
        [&] {
            window = probe(form_window("MAIN"), 7, 10, 10);
            VN_SUBCLASSEX(window, 1);
            CHECK(SendMessageA(window, kPing, 1, 0) == 1001); // nothing done: the previous procedure answers
            CHECK(first.message == static_cast<int32_t>(kPing));
            CHECK(first.wparam == 1);
            CHECK(first.lparam == 0);
            CHECK(first.window == static_cast<int32_t>(reinterpret_cast<INT_PTR>(window)));
            CHECK(first.previous == static_cast<int32_t>(kProbeProc));
            CHECK(first.handled == 0);
            CHECK(first.result == 0);

            CHECK(SendMessageA(window, kPing, 2, 0) == 5); // cancel 5, not handled
            g_seen.clear();
            CHECK(SendMessageA(window, kPing, 3, 0) == 77); // VN_SETSUBCLASSRVAL
            CHECK(seen(window, kPing) == 0);
            CHECK(SendMessageA(window, kPing, 4, 0) == 1004); // VN_SUBCLASSDEFAULT by the previous procedure
            CHECK(by_previous == 1004);
            CHECK(seen(window, kPing) == 1);
            CHECK(SendMessageA(window, kPing, 5, 0) == 0); // VN_SUBCLASSDEFAULT by DefWindowProcA
            CHECK(seen(window, kPing) == 1);
            CHECK(SendMessageA(window, kPing, 6, 0x55) == 1006);
            CHECK(got_window == window);
            CHECK(got[0] == static_cast<int32_t>(kPing));
            CHECK(got[1] == 6);
            CHECK(got[2] == 0x55);
            CHECK(wrong[0] == 0);
            CHECK(wrong[3] == 0);
            CHECK(SendMessageA(window, kPing, 8, 0) == 88); // the outer record answers after a nested event 99
            CHECK(inner_answer == 77);

            // Outside the event the kept address is no record.
            CHECK(VN_SUBCLASSDEFAULT(const_cast<VNSUBCLASSRECORD *>(kept), 0) == 0);
            HWND after = window;
            int32_t message = 1;
            VN_GETSUBCLASS(kept, &after, &message, nullptr, nullptr);
            CHECK(after == nullptr);
            CHECK(message == 0);

            const auto forwarded = events_of(7, {VNE_FORWARDED});
            REQUIRE(!forwarded.empty());
            CHECK(forwarded[0].form == "MAIN");
            DestroyWindow(window);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid != 7 || event.code != VNE_FORWARDED)
                return;
            VNSUBCLASSRECORD *record = record_of(value);
            if (record->message != static_cast<int32_t>(kPing))
                return;
            kept = record;
            switch (record->wparam) {
            case 1: first = *record; break;
            case 2: cancel = 5; break;
            case 3: VN_SETSUBCLASSRVAL(record, 77); break;
            case 4:
                by_previous = VN_SUBCLASSDEFAULT(record, 0);
                cancel = 9; // handled wins over cancel
                break;
            case 5: VN_SUBCLASSDEFAULT(record, 1); break;
            case 6: {
                VNSUBCLASSRECORD other = *record;
                HWND none = window;
                VN_GETSUBCLASS(&other, &none, &wrong[0], &wrong[1], &wrong[2]);
                wrong[3] = none ? 1 : 0;
                VN_SETSUBCLASSRVAL(&other, 3);
                CHECK(VN_SUBCLASSDEFAULT(&other, 0) == 0);
                VN_GETSUBCLASS(record, &got_window, &got[0], &got[1], &got[2]);
                break;
            }
            case 8:
                inner_answer = static_cast<int32_t>(SendMessageA(window, kPing, 3, 0));
                VN_SETSUBCLASSRVAL(record, 88);
                break;
            default: break;
            }
        });
    CHECK(events_of(7, {VNE_DESTROYED}).size() == 1);
}

TEST_CASE("modes 3 and 4 offer only WM_GETDLGCODE as event 99; event 63 gets its code and answers with cancel bits")
{
    int32_t answer = 0;
    std::vector<int32_t> forwarded; // the messages of every event 99
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND edit = make("EDIT", main, 8, 10, 10, 100, 24, 0, "text");
            const HWND quiet = probe(main, 13, 10, 50);
            VN_SUBCLASSEX(edit, 3);
            VN_SUBCLASSEX(quiet, 4);
            const auto code = CallWindowProcA(reinterpret_cast<WNDPROC>(GetClassLongPtrA(edit, GCLP_WNDPROC)), edit,
                                              WM_GETDLGCODE, 0, 0);
            CHECK((code & DLGC_HASSETSEL) != 0);
            SendMessageA(quiet, kPing, 1, 0);
            vt::click(quiet, 5, 5);
            CHECK(vt::wait_until([&] { return seen(quiet, WM_LBUTTONUP) == 1; }));
            SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"));
            SendMessageA(quiet, WM_GETDLGCODE, 0, 0);
            CHECK(!forwarded.empty());
            CHECK(std::count(forwarded.begin(), forwarded.end(), WM_GETDLGCODE) == int(forwarded.size()));

            const size_t mark = vt::events().size();
            CHECK(SendMessageA(edit, WM_GETDLGCODE, 0, 0) == code);
            CHECK(codes_of(8, {VNE_FORWARDED, VNE_DLGCODE_QUERY}, mark) ==
                  std::vector<int32_t>{VNE_FORWARDED, VNE_DLGCODE_QUERY});
            CHECK(events_of(8, {VNE_DLGCODE_QUERY}, mark)[0].value == code);
            answer = 0x400000 | 0x1234;
            CHECK(SendMessageA(edit, WM_GETDLGCODE, 0, 0) == 0x1234);
            answer = 0x100000;
            CHECK(SendMessageA(edit, WM_GETDLGCODE, 0, 0) == (code & ~DLGC_HASSETSEL));
            answer = 0;
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.code == VNE_DLGCODE_QUERY)
                cancel = answer;
            if (event.code == VNE_FORWARDED && (event.cid == 8 || event.cid == 13))
                forwarded.push_back(record_of(value)->message);
        });
}

TEST_CASE("control events of mode 2: size, move, sizing, capture, scrolling, keys, erasing, min/max and edges")
{
    bool cancel_all = false;
    VNERASEBG erase{};
    float minmax[4] = {};
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND window = probe(main, 14, 10, 10, 100, 40);
            VN_SUBCLASSEX(window, 2);
            size_t mark = vt::events().size();
            SetWindowPos(window, nullptr, 20, 30, 120, 50, SWP_NOZORDER);
            CHECK(codes_of(14, {VNE_SIZED, VNE_MOVED}, mark) == std::vector<int32_t>{VNE_MOVED, VNE_SIZED});
            CHECK(events_of(14, {VNE_MOVED}, mark)[0].value == packed(20, 30));
            RECT sizing{0, 0, 10, 10};
            SendMessageA(window, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&sizing));
            SetCapture(window);
            ReleaseCapture();
            SendMessageA(window, WM_HSCROLL, SB_LINEDOWN, 0);
            SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
            SendMessageA(window, WM_KEYDOWN, 'A', 0);
            CHECK(codes_of(14, {VNE_SIZING, VNE_CAPTURE_CHANGED, VNE_SCROLL, VNE_NAV_KEY}, mark) ==
                  std::vector<int32_t>{VNE_SIZING, VNE_CAPTURE_CHANGED, VNE_SCROLL, VNE_SCROLL});

            // Real keys reach an edit field: Enter and navigation keys raise 610 with the key.
            const HWND edit = make("EDIT", main, 15, 10, 100, 100, 24, ES_MULTILINE, "hello world");
            VN_SUBCLASSEX(edit, 2);
            SetFocus(edit);
            mark = vt::events().size();
            vt::press_key(VK_DOWN);
            vt::press_key('Q');
            vt::press_key(VK_HOME);
            vt::press_key(VK_RETURN);
            CHECK(vt::wait_until([&] { return events_of(15, {VNE_NAV_KEY}, mark).size() == 3; }));
            std::vector<int32_t> keys;
            for (const auto &event : events_of(15, {VNE_NAV_KEY}, mark))
                keys.push_back(event.value);
            CHECK(keys == std::vector<int32_t>{VK_DOWN, VK_HOME, VK_RETURN});

            // Cancelled events: the scroll and key repaint the control, the erase counts as done.
            cancel_all = true;
            ValidateRect(window, nullptr);
            SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
            CHECK(GetUpdateRect(window, nullptr, FALSE));
            HDC dc = GetDC(window);
            g_seen.clear();
            CHECK(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 1);
            CHECK(seen(window, WM_ERASEBKGND) == 0);
            CHECK(erase.dc == static_cast<int32_t>(reinterpret_cast<INT_PTR>(dc)));
            CHECK(erase.width == 120);
            CHECK(erase.height == 50);
            ReleaseDC(window, dc);

            // Event 750 after the control's own answer; the exports read and write character units.
            MINMAXINFO info{};
            info.ptMinTrackSize = {24, 32};
            info.ptMaxTrackSize = {240, 192};
            CHECK(SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)) == 0);
            CHECK(seen(window, WM_GETMINMAXINFO) == 1);
            CHECK(minmax[0] == VN_CX(24));
            CHECK(minmax[1] == VN_CY(32));
            CHECK(minmax[2] == VN_CX(240));
            CHECK(minmax[3] == VN_CY(192));
            CHECK(info.ptMinTrackSize.x == VN_X(2.5f));
            CHECK(info.ptMaxTrackSize.y == VN_Y(10.25f));
            float untouched = -1;
            VN_GETMINMAX(nullptr, &untouched, nullptr, nullptr, nullptr);
            VN_GETMINMAX(reinterpret_cast<MINMAXINFO *>(16), &untouched, nullptr, nullptr, nullptr);
            VN_SETMINMAX(reinterpret_cast<MINMAXINFO *>(16), 1, 1, 1, 1);
            CHECK(untouched == -1);

            // Edges: within two pixels of a side; a cancelled edge event answers the side's hit code.
            RECT area{};
            GetWindowRect(window, &area);
            const int mid_x = (area.left + area.right) / 2, mid_y = (area.top + area.bottom) / 2;
            struct EdgeCase {
                int x, y;
                int32_t event;
                LRESULT hit;
            };
            const EdgeCase edges[] = {{area.left + 1, mid_y, VNE_EDGE_LEFT, HTLEFT},
                                      {area.right - 2, mid_y, VNE_EDGE_RIGHT, HTRIGHT},
                                      {mid_x, area.top, VNE_EDGE_TOP, HTTOP},
                                      {mid_x, area.bottom - 1, VNE_EDGE_BOTTOM, HTBOTTOM}};
            for (const EdgeCase &edge : edges) {
                mark = vt::events().size();
                CHECK(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)) == edge.hit);
                const auto raised = events_of(14, {VNE_EDGE_LEFT, VNE_EDGE_RIGHT, VNE_EDGE_TOP, VNE_EDGE_BOTTOM}, mark);
                REQUIRE(raised.size() == 1);
                CHECK(raised[0].code == edge.event);
                CHECK(raised[0].value == packed(edge.x, edge.y));
            }
            mark = vt::events().size();
            CHECK(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(mid_x, mid_y)) == HTCLIENT);
            CHECK(events_of(14, {VNE_EDGE_LEFT, VNE_EDGE_RIGHT, VNE_EDGE_TOP, VNE_EDGE_BOTTOM}, mark).empty());
            cancel_all = false;
            CHECK(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(area.left, mid_y)) == HTCLIENT);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid != 14)
                return;
            if (event.code == VNE_ERASE_BACKGROUND)
                erase = *reinterpret_cast<const VNERASEBG *>(static_cast<INT_PTR>(value));
            if (event.code == VNE_MINMAX_QUERY) {
                auto *info = reinterpret_cast<MINMAXINFO *>(static_cast<INT_PTR>(value));
                VN_GETMINMAX(info, &minmax[0], &minmax[1], &minmax[2], &minmax[3]);
                VN_SETMINMAX(info, 2.5f, 1, 40, 10.25f);
            }
            if (cancel_all && event.code != VNE_FORWARDED)
                cancel = 1;
        });
}

TEST_CASE("edit focus records the selection, owner messages reflect, activation can eat a click, owner buttons")
{
    bool eat = false, keep_double = false;
    int32_t selection[2] = {-1, -1};
    int32_t reflect_to = 0;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND edit = make("EDIT", main, 16, 10, 10, 150, 24, 0, "hello world");
            const HWND other = make("EDIT", main, 17, 10, 40, 150, 24, 0, "other");
            VN_SUBCLASSEX(edit, 2);
            SendMessageA(edit, EM_SETSEL, 1, 4);
            SetFocus(other);
            SetFocus(edit);
            CHECK(selection[0] == 1);
            CHECK(selection[1] == 4);
            DWORD start = 0, end = 0;
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            CHECK(start == 2); // the handler's VN_SETSELVAL
            CHECK(end == 5);
            SetFocus(other);
            CHECK(codes_of(16, {VNE_EDIT_FOCUS, VNE_EDIT_BLUR}) == std::vector<int32_t>{VNE_EDIT_FOCUS, VNE_EDIT_BLUR});
            CHECK(events_of(16, {VNE_EDIT_FOCUS})[0].form == "MAIN");

            // A control's owner-draw message goes to its parent under the ID the handler names.
            const HWND holder = probe(main, 18, 10, 80, 200, 60);
            const HWND inner = probe(holder, 19, 5, 5, 40, 20);
            VN_SUBCLASSEX(inner, 2);
            DRAWITEMSTRUCT item{};
            reflect_to = 55;
            CHECK(SendMessageA(inner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)) == 1);
            CHECK(seen(holder, WM_DRAWITEM) == 1);
            CHECK(g_seen.back().wparam == 55);
            CHECK(seen(inner, WM_DRAWITEM) == 0);
            reflect_to = 0;
            SendMessageA(inner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
            CHECK(seen(inner, WM_DRAWITEM) == 1);
            const auto reflected = events_of(19, {VNE_OWNER_MESSAGE});
            REQUIRE(reflected.size() == 2);
            CHECK(reflected[0].form.empty()); // the parent is no form

            // Mouse activation comes before the press; a cancelled one eats the click.
            const HWND window = probe(main, 20, 220, 10, 60, 30);
            VN_SUBCLASSEX(window, 2);
            size_t mark = vt::events().size();
            vt::click(window, 5, 5);
            CHECK(vt::wait_until([&] { return seen(window, WM_LBUTTONUP) == 1; }));
            auto found = events_of(20, {VNE_MOUSE_ACTIVATE, VNE_LBUTTON_DOWN}, mark);
            REQUIRE(found.size() == 2);
            CHECK(found[0].code == VNE_MOUSE_ACTIVATE);
            CHECK(found[0].value == VNE_LBUTTON_DOWN);
            eat = true;
            mark = vt::events().size();
            vt::click(window, 25, 5);
            CHECK(vt::wait_until([&] { return seen(window, WM_LBUTTONUP) == 2; }));
            CHECK(seen(window, WM_LBUTTONDOWN) == 1);
            CHECK(events_of(20, {VNE_LBUTTON_DOWN}, mark).empty());
            eat = false;

            // A double click on an owner-drawn button is a press again unless event 24 is cancelled.
            const HWND button = make("BUTTON", main, 21, 220, 60, 60, 30, BS_OWNERDRAW);
            VN_SUBCLASSEX(button, 2);
            mark = vt::events().size();
            SendMessageA(button, WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
            SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
            keep_double = true;
            SendMessageA(button, WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
            SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
            keep_double = false;
            CHECK(codes_of(21, {VNE_OWNERDRAW_DBLCLICK, VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_LBUTTON_DBLCLK}, mark) ==
                  std::vector<int32_t>{VNE_OWNERDRAW_DBLCLICK, VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_OWNERDRAW_DBLCLICK,
                                       VNE_LBUTTON_DBLCLK, VNE_LBUTTON_UP});
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid == 16 && event.code == VNE_EDIT_FOCUS) {
                auto *record = reinterpret_cast<VNSELECTION *>(static_cast<INT_PTR>(value));
                VN_GETSELVAL(record, &selection[0], &selection[1]);
                VN_SETSELVAL(record, 2, 5);
            }
            if (event.code == VNE_OWNER_MESSAGE)
                value = reflect_to;
            if (event.code == VNE_MOUSE_ACTIVATE && eat)
                cancel = 1;
            if (event.code == VNE_OWNERDRAW_DBLCLICK && keep_double)
                cancel = 1;
        });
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

TEST_CASE("a handler may unload its own control or its form inside any event")
{
    struct Case {
        const char *name;
        int32_t mode;
        int32_t code;
        const char *kind;
        std::function<void(HWND)> trigger;
    };
    const auto send = [](UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
        return [=](HWND window) { SendMessageA(window, message, wparam, lparam); };
    };
    const Case cases[] = {
        {"forwarded", 2, VNE_FORWARDED, "VT_PROBE", send(kPing)},
        {"forwarded, nested default", 1, VNE_FORWARDED, "VT_PROBE", send(kPing, 1)},
        {"sized", 2, VNE_SIZED, "VT_PROBE",
         [](HWND window) { SetWindowPos(window, nullptr, 0, 0, 77, 33, SWP_NOMOVE | SWP_NOZORDER); }},
        {"moved", 4, VNE_MOVED, "VT_PROBE",
         [](HWND window) { SetWindowPos(window, nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"sizing", 2, VNE_SIZING, "VT_PROBE", send(WM_SIZING)},
        {"capture", 2, VNE_CAPTURE_CHANGED, "VT_PROBE",
         [](HWND window) {
             SetCapture(window);
             ReleaseCapture();
         }},
        {"position query", 2, VNE_MOUSE_POS_QUERY, "VT_PROBE", send(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2))},
        {"button", 1, VNE_LBUTTON_DOWN, "VT_PROBE", send(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2))},
        {"real click", 2, VNE_LBUTTON_UP, "VT_PROBE",
         [](HWND window) {
             vt::click(window, 3, 3);
             vt::wait_until([=] { return !IsWindow(window); });
         }},
        {"activation", 2, VNE_MOUSE_ACTIVATE, "VT_PROBE",
         send(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN))},
        {"owner double click", 2, VNE_OWNERDRAW_DBLCLICK, "BUTTON", send(WM_LBUTTONDBLCLK)},
        {"edit focus", 2, VNE_EDIT_FOCUS, "EDIT", [](HWND window) { SetFocus(window); }},
        {"edit blur", 2, VNE_EDIT_BLUR, "EDIT",
         [](HWND window) {
             SetFocus(window);
             SetFocus(GetParent(window));
         }},
        {"dialog code", 3, VNE_DLGCODE_QUERY, "EDIT", send(WM_GETDLGCODE)},
        {"dialog code forwarded", 4, VNE_FORWARDED, "EDIT", send(WM_GETDLGCODE)},
        {"erase", 2, VNE_ERASE_BACKGROUND, "VT_PROBE",
         [](HWND window) {
             HDC dc = CreateCompatibleDC(nullptr);
             SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
             DeleteDC(dc);
         }},
        {"scroll", 2, VNE_SCROLL, "VT_PROBE", send(WM_VSCROLL)},
        {"key", 2, VNE_NAV_KEY, "VT_PROBE", send(WM_KEYDOWN, VK_DOWN)},
        {"min/max", 2, VNE_MINMAX_QUERY, "VT_PROBE",
         [](HWND window) {
             MINMAXINFO info{};
             SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
         }},
        {"reflect", 2, VNE_OWNER_MESSAGE, "VT_PROBE",
         [](HWND window) {
             DRAWITEMSTRUCT item{};
             SendMessageA(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
         }},
        {"edge", 2, VNE_EDGE_LEFT, "VT_PROBE",
         [](HWND window) {
             RECT area{};
             GetWindowRect(window, &area);
             SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(area.left, area.top + 5));
         }},
        {"help", 0, VNE_HELP_CONTROL, "VT_PROBE",
         [](HWND window) {
             HELPINFO info{sizeof info, HELPINFO_WINDOW, 31, window, 0, {1, 2}};
             SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
         }},
        {"timer", 0, VNE_PRIVATE_TIMER, "VT_PROBE",
         [](HWND window) {
             SendMessageA(window, VNM_STARTPRIVATETIMER, 1, 0);
             vt::wait_until([=] { return !IsWindow(window); });
         }},
        {"destroyed", 2, VNE_DESTROYED, "VT_PROBE", [](HWND window) { DestroyWindow(window); }},
    };
    const Case *current = nullptr;
    bool whole_form = false;
    int32_t after_default = -1;
    in_main_form(
        [&] {
            for (const Case &entry : cases)
                for (const bool form : {false, true}) {
                    const std::string name = entry.name;
                    CAPTURE(name);
                    CAPTURE(form);
                    VN_FORM(T("victim"), T(""), T("Victim"), 2, 2, 30, 10, T(""));
                    const HWND owner = form_window("VICTIM");
                    REQUIRE(owner != nullptr);
                    const HWND window = make(entry.kind, owner, 31, 10, 10, 80, 30,
                                             std::string_view(entry.kind) == "BUTTON" ? BS_OWNERDRAW : 0);
                    VN_SUBCLASSEX(window, entry.mode);
                    current = &entry;
                    whole_form = form;
                    const size_t mark = vt::events().size();
                    entry.trigger(window);
                    current = nullptr;
                    CHECK(vt::find("VICTIM", entry.code, mark) >= 0);
                    CHECK_FALSE(IsWindow(window));
                    CHECK(nothing_after_destruction(window));
                    CHECK(IsWindow(owner) != form);
                    if (IsWindow(owner))
                        DestroyWindow(owner);
                }
            CHECK(after_default == 0);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &) {
            if (!current || event.code != current->code || event.cid != 31)
                return;
            const Case &entry = *current;
            current = nullptr; // once
            if (whole_form)
                VN_UNLOADFORM(T("victim"));
            else
                DestroyWindow(VN_HANDLE(T("victim"), 31));
            if (std::string_view(entry.name) == "forwarded, nested default")
                after_default = VN_SUBCLASSDEFAULT(record_of(value), 0); // the window is gone: nothing done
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
