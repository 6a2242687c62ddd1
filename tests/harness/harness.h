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

struct Run {
    std::function<void()> start;                                                  // the start routine
    std::function<void(const Event &, int32_t &value, int32_t &cancel)> on_event; // besides recording
    std::function<void(const std::string &form)> design;                          // the design routine
    // Events raised on another thread (a worker's event 407): not recorded, only handed here.
    std::function<void(const Event &, int32_t &value, int32_t &cancel)> on_worker_event;
    const VNLIMITS *limits = nullptr;
    std::string command_line;
    int32_t show = SW_SHOWNORMAL;
};

// Runs VN_GUIRUN with these routines; returns its result. Events are recorded from the start.
int32_t run(const Run &routines);
// The whole scenario inside the start routine: the run ends when it returns and no form is left.
int32_t in_start(const std::function<void()> &body);

// Runs the routines and, once, the body in the ready event (86) of the form "MAIN" that the start
// routine made; the form is closed when the body returns. on_event still sees every event.
int32_t in_ready_form(Run routines, const std::function<void()> &body);

// Every event of the current (or last) run raised on the run's thread, in order.
const std::vector<Event> &events();
void clear_events();
int count(std::string_view form, int32_t code);
int count(int32_t code);
// The position of the first matching event after index `from`, or -1.
int find(std::string_view form, int32_t code, size_t from = 0);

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
// Writes the screen (or a window's rectangle) as a 24-bit bitmap file.
bool save_screenshot(const std::string &path, HWND window = nullptr);

} // namespace vt
