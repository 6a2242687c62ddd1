// The drag-handle control "VORNA50_DRAGHANDLES_32": eight small squares laid around another control
// of the same parent, its attached control. Moving or sizing the handle window (the designer does
// it) moves and sizes the attached control with it; mouse messages that reach the handles go on to
// the attached control. The window region is the squares plus the attached control's area, so the
// frame covers nothing else.
#include <windows.h>

#include <algorithm>
#include <array>

#include "controls/designer.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/redraw.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/subclass.h"
#include "resources/color_table.h"
#include "resources/cursor_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr const char *kHandleClass = "VORNA50_DRAGHANDLES_32";
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_PARENTDC;
constexpr int kWindowExtra = 36;
constexpr int32_t kSmallestSquare = 4, kLargestSquare = 32, kDefaultSquare = 8;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlack = RGB(0, 0, 0);
constexpr DWORD kKeptStyles =
    WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP;

// The messages of the handles (1146..1148 are shared with the subclass procedure).
enum HandleMessage : UINT {
    kSetColor = 1124,    // wParam RGB, lParam 0 fill, 1 border, 2 alternate fill
    kAttach = 1125,      // wParam the control (0 detaches), lParam 1 = a drop-down combo with its list
    kSetSquare = 1126,   // wParam size 4..32, lParam the no-gap flag
    kGetColor = 1144,    // lParam as for kSetColor
    kGetAttached = 1145, // the attached control
};

// The window slots (1..9).
enum Slot : int32_t {
    kFillSlot = 1,
    kBorderSlot = 2,
    kSquareSlot = 3,
    kRegionSlot = 4,
    kAttachedSlot = 5,
    kNoGapSlot = 6,
    kAlternateSlot = 7,
    kClickSlot = 8,
    kAttachTickSlot = 9,
};

// The colour selectors of kSetColor and kGetColor, by lParam.
constexpr std::array kColorSlots = {kFillSlot, kBorderSlot, kAlternateSlot};

enum ClickState : int32_t { kIdle = 0, kJustAttached = 1, kOneClick = 2 };

// The notification codes sent while nothing is attached.
enum HandleNotification : WORD { kReleased = 0, kDoubleClicked = 1 };

struct HandleState {
    bool attempted = false, registered = false;
    int32_t live = 0;
};
HandleState g_handles;

int32_t slot(HWND window, Slot n) noexcept { return GETWINDOWSLOT(window, n); }
void set_slot(HWND window, Slot n, int32_t value) noexcept { SETWINDOWSLOT(window, n, value); }
HWND attached(HWND window) noexcept
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(slot(window, kAttachedSlot)));
}
bool no_gap(HWND window) noexcept { return slot(window, kNoGapSlot) != 0; }
// The inset of the attached control: the square size, or 0 when the frame lies on its edge.
int32_t inset(HWND window) noexcept { return no_gap(window) ? 0 : slot(window, kSquareSlot); }

bool is_handle_window(HWND window) { return window && IsWindow(window) && WINDOWCLASSNAME(window) == kHandleClass; }

RECT rectangle_in_parent(HWND window) noexcept
{
    RECT area{};
    GetWindowRect(window, &area);
    if (const HWND parent = GetParent(window))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&area), 2);
    return area;
}

// The eight squares' top-left corners, in drawing order.
std::array<POINT, 8> square_corners(const RECT &client, int32_t s) noexcept
{
    const LONG mx = round_even((client.right - client.left - s) / 2.0);
    const LONG my = round_even((client.bottom - client.top - s) / 2.0);
    const LONG left = client.left, top = client.top;
    const LONG right = client.right - 1 - s + 1, bottom = client.bottom - 1 - s + 1;
    return {POINT{left, top},     POINT{left, top + my}, POINT{left, bottom},    POINT{left + mx, bottom},
            POINT{right, bottom}, POINT{right, top},     POINT{right, top + my}, POINT{left + mx, top}};
}

// DRAGHANDLEPAINT, region mode: the squares plus the inner rectangle become the window region.
void build_region(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    const int32_t s = slot(window, kSquareSlot);
    GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    if (!region)
        return;
    auto add = [&](int left, int top, int right, int bottom) {
        GdiObject<HRGN> part(CreateRectRgn(left, top, right, bottom));
        if (part)
            CombineRgn(region.get(), region.get(), part.get(), RGN_OR);
    };
    for (const POINT &corner : square_corners(client, s))
        add(corner.x, corner.y, corner.x + s, corner.y + s);
    add(client.left + s, client.top + s, client.right - 1 - s, client.bottom - 1 - s);
    const HRGN handle = region.get();
    // The system owns the region once it is the window's.
    if (SetWindowRgn(window, handle, TRUE))
        region.release();
    set_slot(window, kRegionSlot, as_value(handle));
}

// DRAGHANDLEPAINT, paint mode.
void paint(HWND window)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(window, &ps);
    if (!dc)
        return;
    RECT client{};
    GetClientRect(window, &client);
    const int32_t s = slot(window, kSquareSlot);
    const auto fill = static_cast<COLORREF>(slot(window, no_gap(window) ? kAlternateSlot : kFillSlot));
    GdiObject<HBRUSH> brush(CreateSolidBrush(fill));
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(slot(window, kBorderSlot))));
    {
        Selection on_brush(dc, brush.get());
        Selection on_pen(dc, pen.get());
        for (const POINT &corner : square_corners(client, s)) {
            const LONG x2 = corner.x + s - 1, y2 = corner.y + s - 1;
            const POINT square[4] = {{corner.x, corner.y}, {x2, corner.y}, {x2, y2}, {corner.x, y2}};
            Polygon(dc, square, 4);
        }
    }
    EndPaint(window, &ps);
}

// DRAGHANDLEFITTARGET: the handle window around the attached control.
void fit_target(HWND window, bool with_dropped_list)
{
    const HWND target = attached(window);
    if (!target || !IsWindow(target))
        return;
    RECT area{};
    GetWindowRect(target, &area);
    if (with_dropped_list && WINDOWCLASSNAME(target) == "COMBOBOX" && ISDROPDOWNCOMBO(target))
        SendMessageA(target, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&area));
    if (const HWND parent = GetParent(window))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&area), 2);
    const int32_t s = inset(window);
    MoveWindow(window, area.left - s, area.top - s, area.right - area.left + 2 * s, area.bottom - area.top + 2 * s,
               TRUE);
}

// DRAGHANDLEMOVETARGET: the attached control fills the handle window's inner rectangle.
void move_target(HWND window)
{
    const HWND target = attached(window);
    if (!target || !IsWindow(target) || GetParent(target) != GetParent(window))
        return;
    const RECT area = rectangle_in_parent(window);
    const int32_t s = inset(window);
    const RECT inner{area.left + s, area.top + s, area.left + s + std::max<LONG>(area.right - area.left - 2 * s, 1),
                     area.top + s + std::max<LONG>(area.bottom - area.top - 2 * s, 1)};
    // Already there: no move, so no repaint and no designer events for nothing.
    const RECT now = rectangle_in_parent(target);
    if (EqualRect(&inner, &now))
        return;
    MoveWindow(target, inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, TRUE);
    // Painted now, so that the squares (which a no-gap frame lays over it) are painted after it.
    UpdateWindow(target);
}

// Right above the framed control, so that a press inside the frame reaches the handles, which
// then carry the control along.
void place_above(HWND window, HWND target) noexcept
{
    const HWND above = GetWindow(target, GW_HWNDPREV);
    if (above != window)
        SetWindowPos(window, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void detach(HWND window) noexcept
{
    set_slot(window, kAttachedSlot, 0);
    ShowWindow(window, SW_HIDE);
    set_slot(window, kClickSlot, kIdle);
}

LRESULT attach(HWND window, HWND target, bool with_dropped_list)
{
    if (!target) {
        detach(window);
        return 1;
    }
    // Another window's child, the handles themselves or other handles (which would chase each
    // other around) cannot be framed.
    if (!IsWindow(target) || target == window || GetParent(target) != GetParent(window) ||
        WINDOWCLASSNAME(target) == kHandleClass) {
        detach(window);
        return 0;
    }
    if (target == attached(window))
        return 0;
    set_slot(window, kAttachedSlot, as_value(target));
    place_above(window, target);
    fit_target(window, with_dropped_list);
    if (!IsWindowVisible(window))
        ShowWindow(window, SW_SHOWNA);
    set_slot(window, kClickSlot, kJustAttached);
    set_slot(window, kAttachTickSlot, static_cast<int32_t>(GetTickCount()));
    return 1;
}

// A designer press on the handles: the first click after attaching, then a second one soon after,
// make a double click on the attached control.
void click_timing(HWND window, WPARAM wparam, LPARAM lparam)
{
    const int32_t state = slot(window, kClickSlot);
    if (state == kJustAttached) {
        set_slot(window, kClickSlot, kOneClick);
        return;
    }
    if (state != kOneClick)
        return;
    set_slot(window, kClickSlot, kIdle);
    const DWORD elapsed = GetTickCount() - static_cast<DWORD>(slot(window, kAttachTickSlot));
    if (elapsed > 0 && elapsed <= GetDoubleClickTime())
        SendMessageA(window, WM_NCLBUTTONDBLCLK, wparam, lparam);
}

void notify_parent(HWND window, HandleNotification code)
{
    if (const HWND parent = GetParent(window))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

LRESULT mouse_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (const HWND target = attached(window); target && IsWindow(target))
        return SendMessageA(target, message, wparam, lparam);
    if (message == WM_LBUTTONUP)
        notify_parent(window, kReleased);
    else if (message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDBLCLK)
        notify_parent(window, kDoubleClicked);
    return 0;
}

void on_create(HWND window)
{
    ++g_handles.live;
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(GetWindowLongA(window, GWL_STYLE) & kKeptStyles));
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    set_slot(window, kFillSlot, static_cast<int32_t>(kRed));
    set_slot(window, kBorderSlot, static_cast<int32_t>(kBlack));
    set_slot(window, kSquareSlot, kDefaultSquare);
    set_slot(window, kRegionSlot, 0);
    set_slot(window, kAttachedSlot, 0);
    set_slot(window, kNoGapSlot, 0);
    set_slot(window, kAlternateSlot, static_cast<int32_t>(kRed));
    set_slot(window, kClickSlot, kIdle);
    set_slot(window, kAttachTickSlot, 0);
    build_region(window);
}

LRESULT handle_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE: on_create(window); return 0;
    case WM_DESTROY: --g_handles.live; return 0;
    case WM_MOVE:
        set_slot(window, kClickSlot, kIdle);
        move_target(window);
        return 0;
    case WM_SIZE:
        set_slot(window, kClickSlot, kIdle);
        build_region(window);
        move_target(window);
        return 0;
    case WM_PAINT: paint(window); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
        // The designer moves and sizes the handles; the system must not.
        return DefWindowProcA(window, message, HTBORDER, lparam);
    case WM_SIZING:
    case WM_MOVING: return 1;
    case kSetColor:
        if (lparam < 0 || lparam >= static_cast<LPARAM>(kColorSlots.size()))
            return 0;
        set_slot(window, kColorSlots[static_cast<size_t>(lparam)], static_cast<int32_t>(wparam));
        InvalidateRect(window, nullptr, TRUE);
        return 1;
    case kAttach: return attach(window, reinterpret_cast<HWND>(wparam), lparam == 1);
    case kSetSquare: {
        const auto size = static_cast<int32_t>(wparam);
        if (size < kSmallestSquare || size > kLargestSquare)
            return 0;
        set_slot(window, kSquareSlot, size);
        set_slot(window, kNoGapSlot, lparam ? 1 : 0);
        build_region(window);
        fit_target(window, designer_size_mode());
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        return 1;
    }
    case kGetColor:
        if (lparam < 0 || lparam >= static_cast<LPARAM>(kColorSlots.size()))
            return 0;
        return slot(window, kColorSlots[static_cast<size_t>(lparam)]);
    case kGetAttached: return slot(window, kAttachedSlot);
    case kDragHandleBorder: return slot(window, kSquareSlot);
    case kDragHandleGap: return inset(window);
    case kDragHandlePress: click_timing(window, wparam, lparam); return 0;
    default: break;
    }
    if ((message >= WM_NCLBUTTONDBLCLK && message <= WM_NCMBUTTONDBLCLK) ||
        (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK))
        return mouse_message(window, message, wparam, lparam);
    return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK DRAGHANDLEWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return guarded_message(handle_proc, window, message, wparam, lparam);
}

// A drag-handle control of the form (or of one of its containers), else 0.
HWND handle_control(std::string_view form, int32_t id)
{
    const HWND window = FORMHANDLEBYNAME(form);
    const HWND control = window ? FINDCONTROL(window, id) : nullptr;
    return is_handle_window(control) ? control : nullptr;
}

// VN_SETHCTRLBUDDY, step 6: a border press on a control continues as a drag of its new handles.
void continue_press(HWND handles)
{
    const BorderPress press = saved_border_press();
    clear_border_press();
    if (press.message != WM_NCLBUTTONDOWN || !IsWindow(handles))
        return;
    const LRESULT hit = SendMessageA(handles, WM_NCHITTEST, 0, press.lparam);
    if (hit == HTBORDER || hit == HTCLIENT || !IsWindow(handles))
        return;
    PostMessageA(handles, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), press.lparam);
    if (const HCURSOR cursor = designer_control_cursor(true))
        SetCursor(cursor);
}

void set_buddy(std::string_view form, int32_t handle_id, int32_t buddy_id, bool start)
{
    const HWND window = FORMHANDLEBYNAME(form);
    const HWND handles = handle_control(form, handle_id);
    if (!handles)
        return;
    if (buddy_id == 0) {
        SendMessageA(handles, kAttach, 0, 0);
        return;
    }
    const HWND buddy = FINDCONTROL(window, buddy_id);
    if (!buddy)
        return;
    const bool redraw = auto_redraw_state();
    set_auto_redraw_state(false);
    if (!SendMessageA(handles, kAttach, reinterpret_cast<WPARAM>(buddy), designer_size_mode() ? 1 : 0)) {
        set_auto_redraw_state(redraw);
        return;
    }
    WIDENDIRTYRECT(window, handles, buddy);
    REDRAWDIRTYRECT(window);
    set_auto_redraw_state(redraw);
    if (start)
        continue_press(handles);
}

} // namespace

bool ENSUREDRAGHANDLECLASS()
{
    if (!g_handles.attempted) {
        g_handles.attempted = true;
        g_handles.registered = REGISTERWINDOWCLASS(kHandleClass, kClassStyle, DRAGHANDLEWNDPROC, 0, kWindowExtra,
                                                   LoadCursorA(nullptr, IDC_ARROW), nullptr) != 0;
        if (!g_handles.registered) {
            // Still registered by an earlier run in this process whose windows outlived it.
            WNDCLASSEXA info{};
            info.cbSize = sizeof info;
            g_handles.registered =
                GetClassInfoExA(app_instance(), kHandleClass, &info) && info.lpfnWndProc == DRAGHANDLEWNDPROC;
        }
    }
    return g_handles.registered;
}

void drag_handles_start() noexcept { g_handles.attempted = g_handles.registered = false; }

int32_t drag_handle_count() noexcept { return g_handles.live; }

void release_drag_handles(HWND control) noexcept
{
    try {
        const HWND parent = control ? GetParent(control) : nullptr;
        if (!parent)
            return;
        for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT))
            if (sibling != control && attached(sibling) == control && is_handle_window(sibling))
                detach(sibling);
    } catch (...) {
        // A class-name look-up that failed leaves the handles as they are.
    }
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETHCTRLCOLOR(VNTEXT form, int32_t id, int32_t number)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread() || number < 0 || number > limits().colors)
            return;
        ENSURECOLORBRUSHES(number, -1);
        if (VALIDCOLORINDEX(number) != number || !COLORBRUSH(number))
            return;
        if (const HWND handles = handle_control(name.view(), id)) {
            const COLORREF rgb = color_rgb(number);
            SendMessageA(handles, kSetColor, rgb, 0);
            SendMessageA(handles, kSetColor, rgb, 2);
        }
    });
}

VN_EXPORT(void) VN_SETHCTRLSIZE(VNTEXT form, int32_t id, int32_t size, int32_t no_gap)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND handles = handle_control(name.view(), id))
            SendMessageA(handles, kSetSquare, static_cast<WPARAM>(size), no_gap);
    });
}

VN_EXPORT(void) VN_SETHCTRLBUDDY(VNTEXT form, int32_t handle_id, int32_t buddy_id, int32_t start)
{
    TextArg name(form);
    guarded([&] {
        if (on_gui_thread())
            set_buddy(name.view(), handle_id, buddy_id, start != 0);
    });
}
