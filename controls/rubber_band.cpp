// The designer's rubber band: the capture, the band a press on the capture form starts (events 100
// and 101), and the rectangle that follows a moved or sized design-mode control, both on the grid.
// How the band looks and is drawn is controls/rubber_band_drawing.cpp.
#include "controls/rubber_band.h"

#include <algorithm>
#include <string_view>

#include "controls/designer.h"
#include "controls/rubber_band_drawing.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_proc.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kSmallestDragSide = 8; // a sized control keeps at least this from its fixed edge

// The capture and the band (or control drag) it serves. For a plain band, start and corner are the
// press point and the current corner; for a control drag they are the tracked rectangle's top-left
// and bottom-right (inclusive).
struct Capture {
    bool on = false;
    HWND form = nullptr;
    bool active = false; // from the press on the capture form to its release
    POINT start{}, corner{};
    // A control drag: the dragged control, its hit code, the tracked rectangle at the press and the
    // mouse position at the press.
    HWND dragged = nullptr;
    int32_t hit = 0;
    POINT press_start{}, press_end{};
    POINT origin{};
    bool drawn = false; // the band is drawn from the first move on
    LPARAM last = 0;    // the last mouse position
    LONG saved_style = 0;
};

Capture g_band;
bool g_in_left_button_event = false, g_in_activation_event = false;

// --- Small helpers -----------------------------------------------------------------------------

int32_t floor_div(int32_t value, int32_t step) noexcept { return floor_int(static_cast<double>(value) / step); }
int32_t ceil_div(int32_t value, int32_t step) noexcept { return -floor_div(-value, step); }
// Into low .. high; low wins when the range is empty (a client area of no width).
int32_t clamp_into(int32_t value, int32_t low, int32_t high) noexcept { return std::max(low, std::min(value, high)); }

POINT signed_position(LPARAM lparam) noexcept { return unpack_position(static_cast<int32_t>(lparam)); }

RECT client_of(HWND form) noexcept
{
    RECT client{};
    GetClientRect(form, &client);
    return client;
}

BandOutline outline() noexcept { return {g_band.start, g_band.corner, g_band.dragged && g_band.hit == HTCAPTION}; }

// --- Snapping ----------------------------------------------------------------------------------

// A moved edge advances from grid line to grid line, only once the mouse has crossed one.
int32_t GRIDSNAPSTEP(int32_t start, int32_t target, int32_t step) noexcept
{
    if (target == start)
        return start;
    if (target < start) {
        const int32_t line = step * ceil_div(target, step);
        return line <= start ? line : start;
    }
    const int32_t line = step * floor_div(target, step);
    return line >= start ? line : start;
}

void SNAPRUBBERBAND(HWND form, bool with_start)
{
    Capture &band = g_band;
    const DesignerGrid grid = designer_grid();
    const int32_t gx = grid.width, gy = grid.height;
    if (with_start)
        band.start = {gx * floor_div(band.start.x, gx), gy * floor_div(band.start.y, gy)};
    if (!band_is_rectangle()) {
        band.corner = {gx * floor_div(band.corner.x, gx), gy * floor_div(band.corner.y, gy)};
        return;
    }
    // The corner ends one pixel before a grid line.
    band.corner.x = std::max<LONG>(gx * floor_div(band.corner.x + 1, gx) - 1, band.start.x);
    band.corner.y = std::max<LONG>(gy * floor_div(band.corner.y + 1, gy) - 1, band.start.y);
    const RECT client = client_of(form);
    if (with_start) {
        band.start.x = clamp_into(band.start.x, client.left, client.right - 1);
        band.start.y = clamp_into(band.start.y, client.top, client.bottom - 1);
    }
    band.corner.x = clamp_into(band.corner.x, client.left, client.right - 1);
    band.corner.y = clamp_into(band.corner.y, client.top, client.bottom - 1);
}

// The edges that a sizing hit code moves.
struct SizedEdges {
    int32_t hit;
    bool left, top, right, bottom;
};
constexpr SizedEdges kSizedEdges[] = {
    {HTLEFT, true, false, false, false},      {HTRIGHT, false, false, true, false},
    {HTTOP, false, true, false, false},       {HTTOPLEFT, true, true, false, false},
    {HTTOPRIGHT, false, true, true, false},   {HTBOTTOM, false, false, false, true},
    {HTBOTTOMLEFT, true, false, false, true}, {HTBOTTOMRIGHT, false, false, true, true},
};

// An edge on the near side (left or top) of a sized control.
int32_t near_edge(int32_t start, int32_t delta, int32_t low, int32_t far_start, int32_t step) noexcept
{
    if (delta == 0)
        return start;
    const int32_t value = std::max(start + delta, low);
    return std::min(step * floor_div(value, step), far_start - kSmallestDragSide);
}

// An edge on the far side (right or bottom, inclusive).
int32_t far_edge(int32_t start, int32_t delta, int32_t high, int32_t near_start, int32_t step) noexcept
{
    if (delta == 0)
        return start;
    const int32_t value = std::min(start + delta, high);
    return std::max(step * floor_div(value + 1, step) - 1, near_start + kSmallestDragSide);
}

void TRACKDRAGRECT(HWND form, LPARAM position)
{
    Capture &band = g_band;
    const DesignerGrid grid = designer_grid();
    const int32_t gx = grid.width, gy = grid.height;
    const RECT client = client_of(form);
    POINT at = signed_position(position);
    if (band.hit == HTCAPTION) {
        at.x = clamp_into(at.x, client.left, client.right - 1);
        at.y = clamp_into(at.y, client.top, client.bottom - 1);
    }
    const int32_t dx = at.x - band.origin.x, dy = at.y - band.origin.y;
    if (band.hit == HTCAPTION) {
        const int32_t left = GRIDSNAPSTEP(band.press_start.x, band.press_start.x + dx, gx);
        const int32_t top = GRIDSNAPSTEP(band.press_start.y, band.press_start.y + dy, gy);
        band.start = {left, top};
        band.corner = {band.press_end.x + (left - band.press_start.x), band.press_end.y + (top - band.press_start.y)};
        return;
    }
    for (const SizedEdges &edges : kSizedEdges) {
        if (edges.hit != band.hit)
            continue;
        if (edges.left)
            band.start.x = near_edge(band.press_start.x, dx, client.left, band.press_end.x, gx);
        if (edges.top)
            band.start.y = near_edge(band.press_start.y, dy, client.top, band.press_end.y, gy);
        if (edges.right)
            band.corner.x = far_edge(band.press_end.x, dx, client.right - 1, band.press_start.x, gx);
        if (edges.bottom)
            band.corner.y = far_edge(band.press_end.y, dy, client.bottom - 1, band.press_start.y, gy);
    }
}

// --- The band's steps on the capture form --------------------------------------------------------

void RUBBERBANDMOUSEMOVE(HWND form, LPARAM position)
{
    Capture &band = g_band;
    if (band.dragged) {
        TRACKDRAGRECT(form, position);
    } else {
        band.corner = signed_position(position);
        if (!has_drag_rects())
            SNAPRUBBERBAND(form, false);
    }
    DRAWRUBBERBAND(form, band.drawn ? kMove : kFirstDraw, outline());
    band.drawn = true;
}

void start_band(HWND form, LPARAM position)
{
    Capture &band = g_band;
    band.last = position;
    band.drawn = false;
    const bool plain = band.dragged == nullptr;
    if (plain) {
        band.start = signed_position(position);
        band.corner = {band.start.x + 1, band.start.y + 1};
        if (!has_drag_rects())
            SNAPRUBBERBAND(form, true);
    } else {
        band.origin = signed_position(position);
    }
    // The band draws over the controls while it lasts.
    band.saved_style = GetWindowLongA(form, GWL_STYLE);
    SetWindowLongA(form, GWL_STYLE, band.saved_style & ~static_cast<LONG>(WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    band.active = true;
    SetCapture(form);
    if (!plain)
        return;
    if (const HCURSOR cursor = designer_drag_cursor())
        SetCursor(cursor);
    SENDFORMEVENT(form, VNE_DRAG_START, pack_position(band.start.x, band.start.y));
}

// Ends the capture: the band leaves the screen, the form gets its style back, the capture goes.
// The state is cleared before ReleaseCapture, whose WM_CAPTURECHANGED must find no band.
void close_capture(HWND form)
{
    Capture &band = g_band;
    const bool active = band.active;
    const LONG style = band.saved_style;
    DRAWRUBBERBAND(form, kEnd, outline());
    band.active = false;
    band.on = false;
    band.form = nullptr;
    band.dragged = nullptr;
    set_capture_sub_mode(false);
    // The list is the band's: a capture switched off before any press keeps it for the next one.
    if (active)
        clear_drag_rects();
    if (!active || !IsWindow(form))
        return;
    SetWindowLongA(form, GWL_STYLE, style);
    if (GetCapture() == form)
        ReleaseCapture();
}

void finish_band(HWND form, LPARAM position)
{
    Capture &band = g_band;
    const HWND dragged = band.dragged;
    const int32_t hit = band.hit;
    if (dragged) {
        if (position != band.last)
            TRACKDRAGRECT(form, position);
    } else {
        band.corner = signed_position(position);
        if (!has_drag_rects())
            SNAPRUBBERBAND(form, false);
    }
    const POINT corner = band.corner;
    close_capture(form);
    if (dragged) {
        // The control moves itself to the tracked rectangle (core/subclass.cpp).
        if (IsWindow(dragged)) {
            POINT at = signed_position(position);
            ClientToScreen(form, &at);
            SendMessageA(dragged, WM_NCLBUTTONUP, static_cast<WPARAM>(hit), MAKELPARAM(at.x, at.y));
        }
        return;
    }
    SENDFORMEVENT(form, VNE_DRAG_END, pack_position(corner.x, corner.y));
}

void end_band_now() noexcept
{
    try {
        close_capture(g_band.form);
    } catch (...) {
        g_band = {};
        drop_band_pictures();
    }
}

// VN_SETCAPTURE: the capture goes to a form, or (no name) ends.
int32_t set_capture(std::string_view name)
{
    Capture &band = g_band;
    if (name.empty()) {
        end_band_now();
        return 1;
    }
    const HWND form = FORMHANDLEBYNAME(name);
    if (!form || !IsWindow(form))
        return 0;
    // A band still running ends first; the new capture waits for its own press.
    if (band.active)
        end_band_now();
    set_capture_sub_mode(true);
    band.on = true;
    band.form = form;
    band.dragged = nullptr;
    return 1;
}

} // namespace

void rubber_band_start() noexcept
{
    g_band = {};
    g_in_left_button_event = g_in_activation_event = false;
    band_drawing_reset();
}

void rubber_band_end() noexcept
{
    end_band_now();
    rubber_band_start();
}

bool rubber_band_on() noexcept { return g_band.on; }
bool is_capture_form(HWND form) noexcept { return g_band.on && g_band.form == form; }
void set_left_button_event(bool inside) noexcept { g_in_left_button_event = inside; }
void set_control_activation_event(bool inside) noexcept { g_in_activation_event = inside; }

bool rubber_band_message(HWND form, UINT message, WPARAM, LPARAM lparam, LRESULT &result)
{
    Capture &band = g_band;
    const bool capture_form = is_capture_form(form);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!capture_form)
            return false;
        // A second press while a band runs (sent, since the button is down) starts nothing.
        if (!band.active)
            start_band(form, lparam);
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        if (!capture_form || !band.active)
            return false;
        if (lparam != band.last) {
            RUBBERBANDMOUSEMOVE(form, lparam);
            band.last = lparam;
        }
        result = 0;
        return true;
    case WM_LBUTTONUP:
        if (capture_form && band.active) {
            finish_band(form, lparam);
            result = 0;
            return true;
        }
        // Another form, or before the band started: no event.
        clear_drag_rects();
        result = FORMDEFAULTPROC(form, message, 0, lparam);
        return true;
    case WM_CAPTURECHANGED:
        // A lost capture ends the band where it is; a control drag ends where the mouse was last,
        // so that the control does not jump.
        if (capture_form && band.active && reinterpret_cast<HWND>(lparam) != form) {
            const LPARAM at =
                band.dragged ? band.last : static_cast<LPARAM>(pack_position(band.corner.x, band.corner.y));
            SendMessageA(form, WM_LBUTTONUP, 0, at);
        }
        return false;
    default: return false;
    }
}

void begin_control_drag(HWND form, HWND control, const RECT &tracked, int32_t hit_code)
{
    Capture &band = g_band;
    // A band already running on another form is not left behind.
    if (band.active)
        end_band_now();
    band.start = {tracked.left, tracked.top};
    band.corner = {tracked.right, tracked.bottom};
    band.press_start = band.start;
    band.press_end = band.corner;
    band.hit = hit_code;
    // Only a form of the library runs the drag; under any other parent the control stays where it is.
    if (!form_of_window(form))
        return;
    band.dragged = control;
    band.on = true;
    band.form = form;
}

RECT control_drag_rect() noexcept { return {g_band.start.x, g_band.start.y, g_band.corner.x, g_band.corner.y}; }

void band_window_gone(HWND window) noexcept
{
    if (g_band.on && window && (window == g_band.form || window == g_band.dragged))
        end_band_now();
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETCAPTUREEX(HWND window)
{
    guarded([&] { SetCapture(window && IsWindow(window) ? window : nullptr); });
}

VN_EXPORT(int32_t) VN_SETCAPTURE(VNTEXT form)
{
    TextArg name(form);
    return guarded(0, [&] { return on_gui_thread() ? set_capture(name.view()) : 0; });
}

VN_EXPORT(int32_t) VN_SETCAPTURED(VNTEXT form)
{
    TextArg name(form);
    return guarded(0, [&] {
        if (!on_gui_thread() || !(g_in_left_button_event || g_in_activation_event))
            return 0;
        const HWND window = FORMHANDLEBYNAME(name.view());
        POINT at{};
        GetCursorPos(&at);
        if (window)
            ScreenToClient(window, &at);
        const int32_t result = set_capture(name.view());
        if (result && window && IsWindow(window))
            SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
        return result;
    });
}
