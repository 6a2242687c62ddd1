// The probe windows of the subclassing tests, shared by their programs: a window class whose own
// procedure records what reaches it and how it is left at WM_NCDESTROY, look-ups of what it saw and
// of the events raised, and a main form that runs a test's body in its ready event.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "harness/harness.h"

namespace probes {

using vt::T;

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

HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }

int seen(HWND window, UINT message)
{
    int n = 0;
    for (const Seen &entry : g_seen)
        n += entry.window == window && entry.message == message;
    return n;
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

} // namespace probes
