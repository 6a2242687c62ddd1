// The control events of modes 1..4, one message at a time, and the records of events 750 and 800.
#include "core/control_events.h"

#include <array>
#include <string>

#include "controls/designer.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/subclass_design.h"
#include "core/subclass_forwarding.h"
#include "vorna.h"

namespace vn {
namespace {

// In pixels: the smallest width and height to which a control can be dragged in design mode.
constexpr LRESULT kDesignMinTrack = 4;
constexpr int32_t kDlgCodeAnswer = 0x400000; // cancel bits of event 63: the low 20 bits are the answer
constexpr int32_t kDlgCodeNoSetSel = 0x100000;

// An edge's event, with the hit code that answers WM_NCHITTEST when that event is cancelled.
struct Edge {
    int32_t event;
    LRESULT hit;
};

// The mouse-button events of a control, and of its non-client area in design mode.
struct ButtonEvent {
    UINT message;
    int32_t event;
};
// Client and non-client messages of a button share one event number, so a handler can't tell them
// apart by the number.
constexpr std::array kButtonEvents = {
    ButtonEvent{WM_LBUTTONDOWN, VNE_LBUTTON_DOWN},     ButtonEvent{WM_LBUTTONUP, VNE_LBUTTON_UP},
    ButtonEvent{WM_LBUTTONDBLCLK, VNE_LBUTTON_DBLCLK}, ButtonEvent{WM_RBUTTONUP, VNE_RBUTTON_UP},
    ButtonEvent{WM_MBUTTONUP, VNE_MBUTTON_UP},         ButtonEvent{WM_NCLBUTTONDBLCLK, VNE_LBUTTON_DBLCLK},
    ButtonEvent{WM_NCRBUTTONUP, VNE_RBUTTON_UP},       ButtonEvent{WM_NCMBUTTONUP, VNE_MBUTTON_UP},
};
// The value of event 43: the mouse message that activates the control.
constexpr std::array kActivationValues = {
    ButtonEvent{WM_LBUTTONDOWN, VNE_LBUTTON_DOWN},
    ButtonEvent{WM_LBUTTONUP, VNE_LBUTTON_UP},
    ButtonEvent{WM_RBUTTONUP, VNE_RBUTTON_UP},
    ButtonEvent{WM_MBUTTONUP, VNE_MBUTTON_UP},
};

template <size_t N> int32_t event_of(const std::array<ButtonEvent, N> &table, UINT message) noexcept
{
    for (const ButtonEvent &entry : table)
        if (entry.message == message)
            return entry.event;
    return 0;
}

// Returns 0 when the message ends here and no value when the control's procedure should still get
// it. After each event the window may be gone, so call.gone() is asked before the window is used
// again.
std::optional<LRESULT> mouse_button(const Call &call, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (!call.parent)
        return std::nullopt;
    // An uncancelled double-click on an owner-drawn button is sent again as a plain press, so two
    // quick clicks count as two presses. A cancelled one goes on below as an ordinary double-click
    // event.
    if (message == WM_LBUTTONDBLCLK && WINDOWCLASSNAME(call.window) == "BUTTON" &&
        (GetWindowLongA(call.window, GWL_STYLE) & 15) == BS_OWNERDRAW) {
        const int32_t cancel = call.window_event(VNE_OWNERDRAW_DBLCLICK, 0);
        if (call.gone())
            return 0;
        if (!cancel) {
            SendMessageA(call.window, WM_LBUTTONDOWN, wparam, lparam);
            return 0;
        }
    }
    // Event 77 asks, for every button message, whether a button event carries the parent's coordinates.
    int32_t position = static_cast<int32_t>(lparam);
    const int32_t own_coordinates = call.window_event(VNE_MOUSE_POS_QUERY, 0);
    if (call.gone())
        return 0;
    if (!own_coordinates)
        position = child_to_parent_position(call.window, position);
    const int32_t event = event_of(kButtonEvents, message);
    // The left button's press is raised in every mode that gets here; the other events need
    // all_buttons() or design mode. A cancelled event keeps the message from the control.
    if (call.all_buttons() || design_mode() || event == VNE_LBUTTON_DOWN)
        if (call.window_event(event, position) || call.gone())
            return 0;
    // While designing without drag handles the control must not react to the mouse, so the message
    // stops even if no handler cancelled it.
    if (call.designing() && !call.drag_handles())
        return 0;
    return std::nullopt;
}

// SENDEDITFOCUSEVENT: events 800 / 801 with the selection, which the handler may change.
void SENDEDITFOCUSEVENT(const Call &call, UINT message)
{
    // The positions are read through pointers because EM_GETSEL's return value has only 16 bits
    // for each and can't hold positions above 65535.
    DWORD start = 0, end = 0;
    SendMessageA(call.window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    VNSELECTION selection{static_cast<int32_t>(start), static_cast<int32_t>(end), 0};
    // The event value is the address of this local record, so a handler may use it only until the
    // event returns.
    int32_t value = as_value(&selection);
    call.parent_event(message == WM_SETFOCUS ? VNE_EDIT_FOCUS : VNE_EDIT_BLUR, value);
    // VN_SETSELVAL sets the changed mark. Without it the selection is left as it is, and a window
    // destroyed by the handler is sent nothing.
    if (!call.gone() && selection.changed)
        SendMessageA(call.window, EM_SETSEL, static_cast<WPARAM>(selection.start), selection.end);
}

bool is_edit(HWND window)
{
    const std::string name = WINDOWCLASSNAME(window);
    return name == "EDIT" || name == masked_edit_class() || name == "RICHEDIT" || name == "RICHEDIT20A";
}

// SENDREFLECTEVENT: event 920 may name an ID; the message then goes to the parent with that ID.
LRESULT SENDREFLECTEVENT(const Call &call, UINT message, LPARAM lparam)
{
    int32_t value = 0;
    call.parent_event(VNE_OWNER_MESSAGE, value);
    // Only a positive ID redirects the message. The 0 returned otherwise tells control_step to let
    // the message go on as usual.
    if (call.gone() || value <= 0 || !call.parent)
        return 0;
    return SendMessageA(call.parent, message, static_cast<WPARAM>(value), lparam);
}

// SENDCONTROLMINMAXEVENT: event 750 after the previous procedure filled the MINMAXINFO.
LRESULT SENDCONTROLMINMAXEVENT(const Call &call, WPARAM wparam, LPARAM lparam)
{
    // The previous procedure runs first, so that the handler reads filled limits through
    // VN_GETMINMAX and what it sets isn't overwritten afterwards.
    call.previous_proc(WM_GETMINMAXINFO, wparam, lparam);
    if (call.gone())
        return 0;
    int32_t value = static_cast<int32_t>(lparam);
    const int32_t cancel = call.parent_event(VNE_MINMAX_QUERY, value);
    // While designing, this replaces the minimum size, even one the handler has just set;
    // cancelling the event keeps the handler's limits.
    if (!call.gone() && !cancel && call.designing() && lparam)
        reinterpret_cast<MINMAXINFO *>(lparam)->ptMinTrackSize = {kDesignMinTrack, kDesignMinTrack};
    return 0;
}

bool SENDCONTROLERASEEVENT(const Call &call, WPARAM dc)
{
    RECT client{};
    GetClientRect(call.window, &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    VNERASEBG record{as_value(reinterpret_cast<const void *>(dc)), client.right, client.bottom};
    return call.control_event(VNE_ERASE_BACKGROUND, as_value(&record)) != 0;
}

// SENDCONTROLINPUTEVENT: events 600 and 610; a cancelled one repaints the control.
void SENDCONTROLINPUTEVENT(const Call &call, int32_t code, int32_t value)
{
    // Cancelling doesn't hold the message back: control_step ignores the outcome and the control
    // still scrolls or gets the key.
    int32_t cancel = 0;
    raise_event(call.row_form(), call.id(), code, value, cancel);
    if (cancel && !call.gone())
        InvalidateRect(call.window, nullptr, TRUE);
}

// The range VK_PRIOR to VK_DOWN (0x21 to 0x28) covers Page Up, Page Down, End, Home and the four
// arrows.
bool is_navigation_key(WPARAM key) noexcept { return key == VK_RETURN || (key >= VK_PRIOR && key <= VK_DOWN); }

LRESULT ONCONTROLGETDLGCODE(const Call &call, WPARAM wparam, LPARAM lparam)
{
    // The control answers first, so the event's value is its own dialog code, which the handler
    // can keep, replace or trim.
    const LRESULT code = FORWARDSUBCLASSMESSAGE(call, WM_GETDLGCODE, wparam, lparam, false);
    if (call.gone())
        return code;
    const int32_t cancel = call.window_event(VNE_DLGCODE_QUERY, static_cast<int32_t>(code));
    // A full answer wins over the other bit: 0x400004 gives 4. With 0x100000 alone, a code of 0x89
    // loses DLGC_HASSETSEL (8) and becomes 0x81, so the dialog manager no longer selects the text
    // on tabbing in.
    if (cancel & kDlgCodeAnswer)
        return cancel & 0xFFFFF;
    if (cancel & kDlgCodeNoSetSel)
        return code & ~static_cast<LRESULT>(DLGC_HASSETSEL);
    return code;
}

} // namespace

std::optional<LRESULT> EDGEHITEVENT(const Call &call, LPARAM lparam)
{
    RECT area{};
    GetWindowRect(call.window, &area);
    const POINT at = unpack_position(static_cast<int32_t>(lparam));
    std::optional<Edge> edge;
    // Each edge is two pixels wide, and a window rectangle's right and bottom lie just outside it.
    // With left 100 and right 200, x of 100 or 101 is the left edge, 198 or 199 the right. In a
    // corner the left or right edge wins, as it is tested first.
    if (at.x <= area.left + 1)
        edge = Edge{VNE_EDGE_LEFT, HTLEFT};
    else if (at.x >= area.right - 2)
        edge = Edge{VNE_EDGE_RIGHT, HTRIGHT};
    else if (at.y <= area.top + 1)
        edge = Edge{VNE_EDGE_TOP, HTTOP};
    else if (at.y >= area.bottom - 2)
        edge = Edge{VNE_EDGE_BOTTOM, HTBOTTOM};
    if (!edge)
        return std::nullopt;
    if (call.window_event(edge->event, static_cast<int32_t>(lparam)))
        return edge->hit;
    if (call.gone())
        return HTNOWHERE;
    return std::nullopt;
}

int32_t button_event(UINT message) noexcept { return event_of(kButtonEvents, message); }

// A case that breaks out lets the message go on, unless its handler destroyed the window; then the
// check at the end answers 0, so that nobody passes the message to a dead window. Cases that
// return decide this for themselves.
std::optional<LRESULT> control_step(const Call &call, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (is_edit(call.window))
            SENDEDITFOCUSEVENT(call, message);
        break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (const LRESULT answer = SENDREFLECTEVENT(call, message, lparam))
            return answer;
        break;
    case WM_NCHITTEST:
        if (call.all_buttons())
            return EDGEHITEVENT(call, lparam);
        break;
    case WM_GETMINMAXINFO: return SENDCONTROLMINMAXEVENT(call, wparam, lparam);
    case WM_MOVE:
        // The design change is reported first and may destroy the control, hence the check before
        // the ordinary event.
        if (call.designing())
            design_change(call, VNE_MOVED);
        if (!call.gone())
            call.window_event(VNE_MOVED, static_cast<int32_t>(lparam));
        break;
    case WM_CAPTURECHANGED: call.window_event(VNE_CAPTURE_CHANGED, static_cast<int32_t>(lparam)); break;
    case WM_SIZE: call.window_event(VNE_SIZED, 0); break;
    case WM_SIZING: call.window_event(VNE_SIZING, 0); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return mouse_button(call, message, wparam, lparam);
    case WM_ERASEBKGND:
        if (SENDCONTROLERASEEVENT(call, wparam))
            return 1;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: SENDCONTROLINPUTEVENT(call, VNE_SCROLL, 0); break;
    case WM_KEYDOWN:
        if (is_navigation_key(wparam))
            SENDCONTROLINPUTEVENT(call, VNE_NAV_KEY, static_cast<int32_t>(wparam));
        break;
    case WM_GETDLGCODE: return ONCONTROLGETDLGCODE(call, wparam, lparam);
    case WM_MOUSEACTIVATE: {
        // The mark covers exactly the event call and is cleared before the outcome is looked at,
        // so no return path leaves it set.
        set_control_activation_event(true);
        const int32_t cancel =
            call.window_event(VNE_MOUSE_ACTIVATE, event_of(kActivationValues, HIWORD(static_cast<DWORD>(lparam))));
        set_control_activation_event(false);
        // The click is discarded too, so the control gets neither the activation nor the button
        // message.
        if (cancel || call.gone())
            return MA_NOACTIVATEANDEAT;
        break;
    }
    default: break;
    }
    if (call.gone())
        return 0;
    return std::nullopt;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_GETMINMAX(MINMAXINFO *info, float *min_width, float *min_height, float *max_width, float *max_height)
{
    // On a bad pointer the outputs keep what the caller had in them.
    if (!info || IsBadWritePtr(info, sizeof(MINMAXINFO)))
        return;
    put(min_width, x_units(info->ptMinTrackSize.x));
    put(min_height, y_units(info->ptMinTrackSize.y));
    put(max_width, x_units(info->ptMaxTrackSize.x));
    put(max_height, y_units(info->ptMaxTrackSize.y));
}

VN_EXPORT(void) VN_SETMINMAX(MINMAXINFO *info, float min_width, float min_height, float max_width, float max_height)
{
    if (!info || IsBadWritePtr(info, sizeof(MINMAXINFO)))
        return;
    // All four limits are overwritten at once; to change one, read the others with VN_GETMINMAX
    // and pass them back.
    info->ptMinTrackSize = {x_pixels(min_width), y_pixels(min_height)};
    info->ptMaxTrackSize = {x_pixels(max_width), y_pixels(max_height)};
}

VN_EXPORT(void) VN_GETSELVAL(const VNSELECTION *record, int32_t *start, int32_t *end)
{
    if (!record || IsBadReadPtr(record, sizeof(VNSELECTION)))
        return;
    put(start, record->start);
    put(end, record->end);
}

VN_EXPORT(void) VN_SETSELVAL(VNSELECTION *record, int32_t start, int32_t end)
{
    if (!record || IsBadWritePtr(record, sizeof(VNSELECTION)))
        return;
    record->start = start;
    record->end = end;
    // SENDEDITFOCUSEVENT applies the selection only with this mark, which is set even if the
    // positions are the same as before.
    record->changed = 1;
}
