// Design mode in the subclass procedure: a designable control answers the hit test with a sizing
// zone, so that a press arrives as WM_NCLBUTTONDOWN with HTCAPTION (move) or an edge code (size);
// the press hands the control's rectangle to the designer's rubber band, and the release moves the
// control to the rectangle tracked.
#include "core/subclass_design.h"

#include <algorithm>
#include <string_view>

#include "controls/designer.h"
#include "core/control_events.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/private_messages.h"
#include "core/redraw.h"
#include "core/subclass.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kDesignBorder = 8;
constexpr int32_t kNarrowWindow = 24; // narrower (or lower) windows use a border of 2 in the designer
constexpr std::string_view kFormClassPrefix = "VORNA_TYPE";

// The press state, touched only here.
struct DesignPress {
    bool pressed = false;
    HWND pressed_control = nullptr;
    bool embedded_form = false; // the pressed control is a form inside the form
    HWND last_pressed = nullptr;
    RECT start{}; // the last pressed control's window rectangle at the press
    BorderPress border;
};
DesignPress g_press;

// SIZINGZONE: zone bits 1 top, 2 bottom, 4 left, 8 right, 16 move, and the zone's hit code.
struct Zone {
    int32_t bits;
    LRESULT hit;
};
constexpr Zone kZones[3][3] = {
    // by column (left, middle, right), then row (top, middle, bottom)
    {{5, HTTOPLEFT}, {4, HTLEFT}, {6, HTBOTTOMLEFT}},
    {{1, HTTOP}, {16, HTCAPTION}, {2, HTBOTTOM}},
    {{9, HTTOPRIGHT}, {8, HTRIGHT}, {10, HTBOTTOMRIGHT}},
};

Zone SIZINGZONE(const Call &call, LPARAM lparam, bool handles)
{
    LRESULT border = kDesignBorder;
    if (handles)
        border = std::clamp<LRESULT>(SendMessageA(call.window, kDragHandleBorder, 0, 0), 1, 32);
    RECT area{};
    GetWindowRect(call.window, &area);
    const LRESULT across = area.right - area.left < kNarrowWindow ? 2 : border;
    const LRESULT down = area.bottom - area.top < kNarrowWindow ? 2 : border;
    const POINT at = unpack_position(static_cast<int32_t>(lparam));
    const int column = at.x >= area.right - across ? 2 : at.x < area.left + across ? 0 : 1;
    const int row = at.y < area.top + down ? 0 : at.y >= area.bottom - down ? 2 : 1;
    return kZones[column][row];
}

LRESULT designer_hit_test(const Call &call, LPARAM lparam)
{
    const int32_t sub_mode = design_sub_mode();
    if (sub_mode == 4)
        return HTCAPTION;
    if (sub_mode == 5)
        return HTTRANSPARENT;
    const bool handles = call.drag_handles();
    const Zone zone = SIZINGZONE(call, lparam, handles);
    if (sub_mode != 2 && sub_mode != 3)
        return zone.hit;
    if (sub_mode == 3 && !handles)
        return HTBORDER;
    if (call.window_event(VNE_SIZING_ZONE_QUERY, zone.bits))
        return zone.hit;
    if (call.gone())
        return HTNOWHERE;
    return handles ? HTBORDER : call.previous_proc(WM_NCHITTEST, 0, lparam);
}

// The control's window rectangle in its parent's client coordinates, right and bottom inclusive.
RECT rectangle_in_parent(const Call &call) noexcept
{
    RECT area{};
    GetWindowRect(call.window, &area);
    MapWindowPoints(nullptr, call.parent, reinterpret_cast<POINT *>(&area), 2);
    return {area.left, area.top, area.right - 1, area.bottom - 1};
}

// What a press or release acts on: whether the control is a drag-handle control, and the gap it
// keeps around the control it frames.
struct DragTarget {
    bool handles;
    LONG gap;
};

// In sub-mode 3 a press or release on the border only goes to a drag-handle control, and no drag
// follows: no value then.
std::optional<DragTarget> drag_target(const Call &call, bool border, WPARAM wparam, LPARAM lparam)
{
    const bool handles = call.drag_handles();
    if (border && design_sub_mode() == 3) {
        if (handles)
            SendMessageA(call.window, kDragHandlePress, wparam, lparam);
        return std::nullopt;
    }
    return DragTarget{handles, static_cast<LONG>(handles ? SendMessageA(call.window, kDragHandleGap, 0, 0) : 0)};
}

void designer_press(const Call &call, WPARAM wparam, LPARAM lparam)
{
    if (!call.parent)
        return;
    const bool border = wparam == HTBORDER;
    g_press.border = border ? BorderPress{WM_NCLBUTTONDOWN, wparam, lparam} : BorderPress{};
    const int32_t at = screen_to_client_position(call.parent, static_cast<int32_t>(lparam));
    call.window_event(VNE_LBUTTON_DOWN, at);
    if (call.gone())
        return;
    const std::optional<DragTarget> target = drag_target(call, border, wparam, lparam);
    if (!target)
        return;
    g_press.pressed = true;
    if (!border) {
        GetWindowRect(call.window, &g_press.start);
        set_dirty_rect(g_press.start);
        call.window_event(VNE_DRAG_START, at);
        if (call.gone())
            return;
        g_press.last_pressed = call.window;
    }
    g_press.pressed_control = call.window;
    g_press.embedded_form = WINDOWCLASSNAME(call.window).starts_with(kFormClassPrefix);
    RECT tracked = rectangle_in_parent(call);
    InflateRect(&tracked, -target->gap, -target->gap);
    begin_control_drag(call.parent, call.window, tracked, static_cast<int32_t>(wparam));
    const POINT point = unpack_position(at);
    SendMessageA(call.parent, WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    if (target->handles && !call.gone())
        SendMessageA(call.window, kDragHandlePress, wparam, lparam);
}

void designer_release(const Call &call, WPARAM wparam, LPARAM lparam)
{
    if (!call.parent)
        return;
    g_press.border = {};
    const bool border = wparam == HTBORDER;
    const bool last = g_press.last_pressed == call.window;
    const int32_t at = screen_to_client_position(call.parent, static_cast<int32_t>(lparam));
    call.window_event(VNE_LBUTTON_UP, at);
    if (!call.gone() && !border && last)
        call.window_event(VNE_DESIGN_DRAG_END, at);
    if (call.gone())
        return;
    const std::optional<DragTarget> target = drag_target(call, border, wparam, lparam);
    if (!target || !g_press.pressed)
        return;
    const bool redraw = auto_redraw_state();
    if (redraw) {
        set_auto_redraw_state(false);
        SendMessageA(call.parent, WM_SETREDRAW, FALSE, 0);
    }
    RECT tracked = control_drag_rect();
    InflateRect(&tracked, target->gap, target->gap);
    MoveWindow(call.window, tracked.left, tracked.top, tracked.right - tracked.left + 1,
               tracked.bottom - tracked.top + 1, TRUE);
    UpdateWindow(call.window);
    if (target->handles && !call.gone())
        call.previous_proc(WM_NCLBUTTONUP, wparam, lparam);
    g_press.pressed = false;
    const bool alive = !call.gone() && IsWindow(call.parent);
    if (alive && !border && last) {
        RECT now{}, dirty{};
        GetWindowRect(call.window, &now);
        UnionRect(&dirty, &g_press.start, &now);
        set_dirty_rect(dirty);
    }
    // The form's drawing comes back on whatever happened; only the last pressed control ends the drag.
    set_auto_redraw_state(redraw);
    if (redraw && IsWindow(call.parent)) {
        SendMessageA(call.parent, WM_SETREDRAW, TRUE, 0);
        REDRAWDIRTYRECT(call.parent);
    }
    if (alive && !border && last) {
        g_press.last_pressed = nullptr;
        call.window_event(VNE_DRAG_END, at);
    }
}

// The designer's cursor over the move zone in design mode, or over the client area outside it.
bool set_control_cursor(bool move_zone)
{
    const HCURSOR cursor = designer_control_cursor(move_zone);
    if (cursor)
        SetCursor(cursor);
    return cursor != nullptr;
}

} // namespace

void reset_design_press() noexcept { g_press = {}; }

void design_change(const Call &call, int32_t value)
{
    if (!auto_redraw_state())
        call.window_event(VNE_DESIGN_CHANGE, value);
    else if (call.parent)
        REDRAWDIRTYRECT(call.parent);
}

std::optional<LRESULT> design_step(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool &by_default)
{
    const bool designing = design_mode();
    switch (message) {
    case WM_NCHITTEST:
        if (designing)
            return designer_hit_test(call, lparam);
        return EDGEHITEVENT(call, lparam);
    case WM_SETCURSOR: {
        const WORD hit = LOWORD(static_cast<DWORD>(lparam));
        if (designing) {
            if (hit == HTCAPTION && set_control_cursor(true))
                return 0;
            if (design_sub_mode() == 3 && hit == HTBORDER)
                return DefWindowProcA(call.window, WM_SETCURSOR, wparam, -1);
        } else if (hit == HTCLIENT && set_control_cursor(false)) {
            return 0;
        }
        break;
    }
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
        if (designing && call.parent) {
            call.window_event(button_event(message),
                              screen_to_client_position(call.parent, static_cast<int32_t>(lparam)));
            if (call.gone() || !call.drag_handles())
                return 0;
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (designing) {
            designer_press(call, wparam, lparam);
            return 0;
        }
        break;
    case WM_NCLBUTTONUP:
        if (designing) {
            designer_release(call, wparam, lparam);
            return 0;
        }
        break;
    case WM_NCMOUSEMOVE: by_default = designing; break;
    default: break;
    }
    return std::nullopt;
}

const BorderPress &saved_border_press() noexcept { return g_press.border; }
void clear_border_press() noexcept { g_press.border = {}; }

} // namespace vn
