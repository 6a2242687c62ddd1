// A small harness for tests that drive vorna45.dll as an application does: a scenario runs inside
// VN_GUIRUN, every event is recorded, and real input, pixels and GDI object counts are at hand.
#pragma once

#include <vorna.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct Event {
    std::string form;
    int32_t cid = 0, code = 0, value = 0;
};

// What a run hands an event to besides recording it; it may change the value and cancel.
using Handler = std::function<void(const Event &, int32_t &value, int32_t &cancel)>;

struct Run {
    std::function<void()> start;                         // the start routine
    Handler on_event;                                    // besides recording
    std::function<void(const std::string &form)> design; // the design routine
    // Events raised on another thread (a worker's event 407): not recorded, only handed here.
    Handler on_worker_event;
    const VNLIMITS *limits = nullptr;
    std::string command_line;
    int32_t show = SW_SHOWNORMAL;
};

// Runs VN_GUIRUN with these routines; returns its result. Events are recorded from the start.
int32_t run(const Run &routines);
// The whole scenario inside the start routine: the run ends when it returns and no form is left.
int32_t in_start(const std::function<void()> &body);

// Runs the routines and, once, the body in the ready event (86) of the form (by default "main") that
// the start routine made; the form is closed when the body returns. on_event still sees every event.
int32_t in_ready_form(Run routines, const std::function<void()> &body, std::string_view form = "main");
// A form "main" at (2, 2) of that size and letters, made and current in the start routine, whose
// window the body gets there; the form is unloaded when the body returns.
int32_t on_main_form(float width, float height, const std::function<void(HWND form)> &body, Handler on_event = {},
                     const char *letters = "");
// Destroys every form of this thread that is left, so that a run whose scenario leaves forms ends.
void close_forms();

// The window of a form, and of a control of a form, by name.
HWND form_window(std::string_view name);
HWND control(int32_t id, std::string_view form = "main");

// Every event of the current (or last) run raised on the run's thread, in order.
const std::vector<Event> &events();
void clear_events();
int count(std::string_view form, int32_t code);
int count(int32_t code);
// The events a control (by ID, on any form) raised with that code.
int count_for(int32_t cid, int32_t code);
// The position of the first matching event after index `from`, or -1.
int find(std::string_view form, int32_t code, size_t from = 0);
// Every event of a code, in order.
std::vector<Event> events_with(int32_t code);
// Whether the form (named in any case) has raised its ready event in this run.
bool ready_seen(std::string_view form);

// A new text handle for an export (the export frees it).
VNTEXT T(std::string_view text);
// Takes a text an export returned, frees it and gives its bytes.
std::string S(VNTEXT text);

// Handles messages until the condition holds or the time runs out; the condition's last answer.
bool wait_until(const std::function<bool()> &condition, int timeout_ms = 5000);
// Handles whatever is queued now (and what that causes) for a short while.
void settle();

// Real input at client coordinates of a window.
void move_mouse(HWND window, int x, int y);
void click(HWND window, int x, int y);
void right_click(HWND window, int x, int y);
void press_key(BYTE virtual_key);
// Files dropped on a window as the shell drops them: WM_DROPFILES with a block the receiver frees.
void drop_files(HWND window, std::initializer_list<std::string_view> paths);
// The left button held down at a point, moved with it, let go: each step is handled (settle) before
// the next, so that every move reaches the window under the mouse (or the capture) on its own.
void mouse_down(HWND window, int x, int y);
void mouse_move_to(HWND window, int x, int y);
void mouse_up(HWND window, int x, int y);
// Pressed at (x0, y0), moved to (x1, y1) in a few even steps, released there.
void drag(HWND window, int x0, int y0, int x1, int y1, int steps = 3);

// The colour of a pixel of the screen at client coordinates of a window.
COLORREF pixel(HWND window, int x, int y);
// Live GDI objects of this process.
int gdi_objects();
// Writes the screen (or a window's rectangle) as a 24-bit bitmap file. A relative path is taken from
// the test program's folder, so that a run started anywhere leaves its pictures in the build.
bool save_screenshot(const std::string &path, HWND window = nullptr);

} // namespace vt
