// ZSUBCLASSPROC: the window procedure of every control and adopted window. It answers the user-value
// and private-timer messages, releases everything at WM_DESTROY, raises the control events of its
// subclass mode, forwards messages as event 99, and takes the designer's steps in design mode.
#include "core/subclass.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "controls/control_lists.h"
#include "controls/creation.h"
#include "controls/designer.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_input.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/properties.h"
#include "core/redraw.h"
#include "core/runtime.h"
#include "core/window_data.h"
#include "core/window_table.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kMostTicks = 100;
constexpr UINT kTickMilliseconds = 45;
constexpr int32_t kDesignBorder = 8;
constexpr int32_t kNarrowWindow = 24; // narrower (or lower) windows use a border of 2 in the designer
constexpr LRESULT kDesignMinTrack = 4;
constexpr int32_t kDlgCodeAnswer = 0x400000; // cancel bits of event 63: the low 20 bits are the answer
constexpr int32_t kDlgCodeNoSetSel = 0x100000;
constexpr std::string_view kDragHandleClass = "VORNA50_DRAGHANDLES_32";
constexpr std::string_view kFormClassPrefix = "VORNA_TYPE";

// Subclass modes after normalisation. Modes 1 and 2 forward; 1 and 3 are the designable ones.
enum Mode : int32_t { kPassOn = 0, kDesignForward = 1, kAllForward = 2, kDesign = 3, kAll = 4 };

// The property of this module beside those of core/properties.h and core/window_data.h.
struct OwnProperty {
    const char *name;
    ATOM atom = 0;
    LPCSTR key() const noexcept { return atom ? MAKEINTATOM(atom) : name; }
};
OwnProperty g_child_property{"VORNA_CHILD_SUBCLASS"};

int32_t as_value(const void *pointer) noexcept { return static_cast<int32_t>(reinterpret_cast<INT_PTR>(pointer)); }
HANDLE as_handle(int32_t value) noexcept { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)); }
int32_t int_property(HWND window, Property property) noexcept { return as_value(get_property(window, property)); }
void set_int_property(HWND window, Property property, int32_t value) noexcept
{
    set_property(window, property, as_handle(value));
}

bool owned_by_this_thread(HWND window) noexcept
{
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

HWND parent_of(HWND window) noexcept { return ISCHILDWINDOW(window) ? GetParent(window) : nullptr; }
// Only child windows have control IDs; a top-level window's ID field holds its menu.
int32_t control_id_of(HWND window) noexcept { return ISCHILDWINDOW(window) ? GetDlgCtrlID(window) : 0; }

// --- Running invocations -------------------------------------------------------------------------

// One invocation of ZSUBCLASSPROC. A handler may destroy the window (or its form) inside any event;
// the destruction marks every invocation of that window, which then stops touching it.
struct Invocation {
    HWND window;
    UINT message;
    bool alive = true;
    Invocation *outer = nullptr;
};
Invocation *g_invocations = nullptr;

class InvocationScope {
public:
    InvocationScope(HWND window, UINT message) noexcept : self_{window, message, true, g_invocations}
    {
        g_invocations = &self_;
    }
    ~InvocationScope() { g_invocations = self_.outer; }
    InvocationScope(const InvocationScope &) = delete;
    InvocationScope &operator=(const InvocationScope &) = delete;

    bool alive() const noexcept { return self_.alive; }
    const Invocation &self() const noexcept { return self_; }

private:
    Invocation self_;
};

void end_invocations(HWND window) noexcept
{
    for (Invocation *at = g_invocations; at; at = at->outer)
        if (at->window == window)
            at->alive = false;
}

// An outer invocation of this window is handling its WM_DESTROY (a handler of event 88 destroyed it again).
bool destroying(HWND window, const Invocation *inner) noexcept
{
    for (const Invocation *at = inner->outer; at; at = at->outer)
        if (at->window == window && at->message == WM_DESTROY)
            return true;
    return false;
}

// --- The record of event 99 ----------------------------------------------------------------------

// The record being forwarded, with the library's own copy of what the record exports act on.
struct Forwarded {
    VNSUBCLASSRECORD record;
    HWND window;
    WNDPROC previous;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    const Invocation *invocation;
    Forwarded *outer;
};
Forwarded *g_current = nullptr; // the record of the innermost event 99; outer ones are current again after it

class CurrentRecord {
public:
    explicit CurrentRecord(Forwarded &record) noexcept : record_(record) { g_current = &record; }
    ~CurrentRecord() { g_current = record_.outer; }
    CurrentRecord(const CurrentRecord &) = delete;
    CurrentRecord &operator=(const CurrentRecord &) = delete;

private:
    Forwarded &record_;
};

// Only the GUI thread has a current record.
Forwarded *current_record(const VNSUBCLASSRECORD *record) noexcept
{
    return g_current && record == &g_current->record && on_gui_thread() ? g_current : nullptr;
}

LRESULT default_processing(HWND window, WNDPROC previous, UINT message, WPARAM wparam, LPARAM lparam, bool by_default)
{
    return by_default ? DefWindowProcA(window, message, wparam, lparam)
                      : CallWindowProcA(previous, window, message, wparam, lparam);
}

// --- Private timer: its ID is its tick count; "VORNA_ControlItem6" counts down -----------------------

void CALLBACK PRIVATETIMERPROC(HWND window, UINT message, UINT_PTR id, DWORD time);

// The row keeps the timer ID that "VORNA_ControlItem5" holds.
void stop_private_timer(HWND window, int32_t row) noexcept
{
    WindowRow *entry = window_row(row);
    if (!entry || !entry->timer)
        return;
    const auto id = static_cast<UINT_PTR>(std::exchange(entry->timer, 0));
    set_int_property(window, Property::ControlItem6, 0);
    KillTimer(window, id);
    set_int_property(window, Property::ControlItem5, 0);
}

void start_private_timer(HWND window, int32_t row, WPARAM ticks) noexcept
{
    stop_private_timer(window, row);
    WindowRow *entry = window_row(row);
    if (!entry || ticks < 1 || ticks > kMostTicks)
        return;
    set_int_property(window, Property::ControlItem5, static_cast<int32_t>(ticks));
    set_int_property(window, Property::ControlItem6, static_cast<int32_t>(ticks));
    entry->timer = static_cast<int32_t>(ticks);
    entry->countdown_set = true;
    SetTimer(window, ticks, kTickMilliseconds, PRIVATETIMERPROC);
}

void CALLBACK PRIVATETIMERPROC(HWND window, UINT message, UINT_PTR id, DWORD time)
{
    guarded([&] {
        if (message != WM_TIMER || id < 1 || id > kMostTicks || !CONTROLROWOF(window))
            return;
        const int32_t countdown = int_property(window, Property::ControlItem6);
        // The count moves on before the event, so that a handler restarting the timer keeps its new count.
        if (id > 1)
            set_int_property(window, Property::ControlItem6, countdown < 2 ? static_cast<int32_t>(id) : countdown - 1);
        if (countdown == 1)
            SENDWINDOWEVENT(parent_of(window), VNE_PRIVATE_TIMER, window, static_cast<int32_t>(time));
    });
}

// --- Subclassing and its undoing -----------------------------------------------------------------

LRESULT CALLBACK CHILDSUBCLASSPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

BOOL CALLBACK subclass_child(HWND child, LPARAM)
{
    // A child met again (by a later subclassing of an ancestor) keeps its first child subclass.
    if (GetPropA(child, g_child_property.key()) || !owned_by_this_thread(child) ||
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(child, GWLP_WNDPROC)) == CHILDSUBCLASSPROC)
        return TRUE;
    const LONG_PTR previous = SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CHILDSUBCLASSPROC));
    if (previous)
        SetPropA(child, g_child_property.key(), reinterpret_cast<HANDLE>(previous));
    return TRUE;
}

void SUBCLASSCHILDREN(HWND window) { EnumChildWindows(window, subclass_child, 0); }

void unsubclass_child(HWND child) noexcept
{
    const auto previous = reinterpret_cast<LONG_PTR>(GetPropA(child, g_child_property.key()));
    RemovePropA(child, g_child_property.key());
    if (previous)
        SetWindowLongPtrA(child, GWLP_WNDPROC, previous);
}

BOOL CALLBACK restore_child(HWND child, LPARAM)
{
    if (GetPropA(child, g_child_property.key()))
        unsubclass_child(child);
    return TRUE;
}

// The control properties a window may hold. A property whose value would be 0 is not written, and one
// never written is not removed: GetPropA answers 0 for it either way, and each property call is a round
// trip to the window server.
struct WrittenProperties {
    bool mode = true;   // "VORNA_ControlItem2"
    bool custom = true; // "VORNA_ControlItem3"
    bool timer = true;  // "VORNA_ControlItem5" and "VORNA_ControlItem6", from the first private timer on
};

void remove_control_properties(HWND window, WrittenProperties written) noexcept
{
    remove_property(window, Property::ControlItem);
    if (written.mode)
        remove_property(window, Property::ControlItem2);
    if (written.custom)
        remove_property(window, Property::ControlItem3);
    if (written.timer) {
        remove_property(window, Property::ControlItem5);
        remove_property(window, Property::ControlItem6);
    }
}

// The user block of seven values reads as zeros until the first value is set, which makes it: most
// controls never use it, and each property call is a round trip to the window server.
void set_user_value(HWND window, int32_t row, WPARAM n, LPARAM value) noexcept
{
    WindowRow *entry = window_row(row);
    if (!entry)
        return;
    if (!entry->user_block) {
        INITUSERDATABLOCK(window);
        entry->user_block = true;
    }
    SETDATABLOCKVALUE(window, DataBlock::kUser, n, value);
}

// Frees the user block when this subclassing made one (or when the row says nothing of the window).
void free_user_block(HWND window, int32_t row) noexcept
{
    const WindowRow *entry = window_row(row);
    if (!entry || entry->window != window || entry->user_block)
        FREEWINDOWDATABLOCK(window, DataBlock::kUser);
    if (WindowRow *target = window_row(row); target && target->window == window)
        target->user_block = false;
}

// Everything of the subclassing but the event and the user block: timer, properties, procedure and row.
void release_window(HWND window, int32_t row, WNDPROC previous) noexcept
{
    end_invocations(window);
    designer_window_gone(window);
    stop_private_timer(window, row);
    const WindowRow *entry = window_row(row);
    const bool own_row = entry && entry->window == window;
    // A row that holds another window says nothing of this one's properties: remove them all.
    remove_control_properties(
        window, own_row ? WrittenProperties{entry->subclass_mode != 0, entry->custom, entry->countdown_set}
                        : WrittenProperties{});
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    if (own_row)
        clear_window_row(row);
}

// The row of a window without a preset one: a form's own row, a row that holds the window, or a new one.
int32_t row_for(HWND window, bool &taken)
{
    taken = false;
    const HWND form = OWNERFORMOF(window);
    const int32_t slot = form ? FORMSLOTBYHANDLE(form) : 0;
    if (form == window && slot > 0)
        if (const int32_t own = form_window_row(slot))
            return own;
    if (const int32_t found = window_row_by_handle(window))
        return found;
    const int32_t row = ALLOCWINDOWROW();
    if (!row)
        return 0;
    // The row is marked in use even when its key is 0 (a window outside every form), so it is never handed out again.
    STOREWINDOWROW(row, slot, ISCHILDWINDOW(window) ? GetWindowLongA(window, GWL_ID) : 0, current_foreground(),
                   current_background(), current_font(), window, nullptr, form ? FORMNAMEBYHANDLE(form) : "",
                   current_layer(), false);
    taken = true;
    return row;
}

struct NormalMode {
    int32_t mode;
    bool children;
};

NormalMode normalise(int32_t mode) noexcept
{
    switch (mode) {
    case kDesignForward:
    case kDesign: return {mode, true};
    case -kDesignForward:
    case -kDesign: return {-mode, false};
    case kAllForward:
    case kAll: return {mode, false};
    default: return {kPassOn, false};
    }
}

int32_t mode_of(int32_t row) noexcept
{
    const WindowRow *entry = window_row(row);
    return entry ? entry->subclass_mode : kPassOn;
}

// --- Designer press state (touched only here) ------------------------------------------------------

struct DesignPress {
    bool pressed = false;
    HWND pressed_control = nullptr;
    bool embedded_form = false; // the pressed control is a form inside the form
    HWND last_pressed = nullptr;
    RECT start{}; // the last pressed control's window rectangle at the press
    BorderPress border;
};
DesignPress g_press;

// --- One message of a control in modes 1..4 ------------------------------------------------------

struct Call {
    HWND window;
    HWND parent;
    WNDPROC previous;
    int32_t row;
    int32_t mode;
    const InvocationScope &invocation;

    bool gone() const noexcept { return !invocation.alive(); }
    bool forwards() const noexcept { return mode == kDesignForward || mode == kAllForward; }
    bool designable() const noexcept { return mode == kDesignForward || mode == kDesign; }
    bool all_buttons() const noexcept { return mode == kAllForward || mode == kAll; }
    bool designing() const noexcept { return designable() && design_mode(); }
    bool drag_handles() const { return WINDOWCLASSNAME(window) == kDragHandleClass; }
    int32_t id() const noexcept { return control_id_of(window); }
    // The form name the row keeps; read only while the window is still subclassed.
    std::string row_form() const
    {
        const WindowRow *entry = window_row(row);
        return entry ? entry->form_name : std::string();
    }
    int32_t window_event(int32_t code, int32_t value) const { return SENDWINDOWEVENT(parent, code, window, value); }
    // Slot 2 directly, with the parent's form name alone (events 750, 800, 801, 920).
    int32_t parent_event(int32_t code, int32_t &value) const
    {
        int32_t cancel = 0;
        raise_event(FORMNAMEBYHANDLE(parent), id(), code, value, cancel);
        return cancel;
    }
    int32_t control_event(int32_t code, int32_t value) const
    {
        int32_t cid = id(), cancel = 0;
        TextVar form(row_form());
        SENDCONTROLEVENT(window, form.ref(), &cid, &code, &value, &cancel, false);
        return cancel;
    }
    LRESULT previous_proc(UINT message, WPARAM wparam, LPARAM lparam) const
    {
        return CallWindowProcA(previous, window, message, wparam, lparam);
    }
};

LRESULT FORWARDSUBCLASSMESSAGE(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool by_default)
{
    Forwarded current{{static_cast<int32_t>(message), static_cast<int32_t>(wparam), static_cast<int32_t>(lparam),
                       as_value(call.window), as_value(reinterpret_cast<const void *>(call.previous)), 0, 0},
                      call.window,
                      call.previous,
                      message,
                      wparam,
                      lparam,
                      &call.invocation.self(),
                      g_current};
    int32_t cancel = 0;
    {
        CurrentRecord marker(current);
        cancel = call.control_event(VNE_FORWARDED, as_value(&current.record));
    }
    if (current.record.handled)
        return current.record.result;
    if (cancel)
        return cancel;
    if (call.gone())
        return 0;
    return default_processing(call.window, call.previous, message, wparam, lparam, by_default);
}

// The tail of every message that goes on: forwarded in modes 1 and 2, else the previous procedure.
LRESULT pass_on(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool by_default = false)
{
    if (call.forwards())
        return FORWARDSUBCLASSMESSAGE(call, message, wparam, lparam, by_default);
    return default_processing(call.window, call.previous, message, wparam, lparam, by_default);
}

// Event 11 in design mode, or, with automatic redraw on, a repaint of the designer's dirty rectangle.
void design_change(const Call &call, int32_t value)
{
    if (!auto_redraw_state())
        call.window_event(VNE_DESIGN_CHANGE, value);
    else if (call.parent)
        REDRAWDIRTYRECT(call.parent);
}

struct Edge {
    int32_t event;
    LRESULT hit;
};

// EDGEHITEVENT: events 700..703 when the pointer is on an edge; the edge's hit code when cancelled.
std::optional<LRESULT> EDGEHITEVENT(const Call &call, LPARAM lparam)
{
    RECT area{};
    GetWindowRect(call.window, &area);
    const POINT at = unpack_position(static_cast<int32_t>(lparam));
    std::optional<Edge> edge;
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

// The mouse-button events of a control, and of its non-client area in design mode.
struct ButtonEvent {
    UINT message;
    int32_t event;
};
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

std::optional<LRESULT> mouse_button(const Call &call, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (!call.parent)
        return std::nullopt;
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
    if (call.all_buttons() || design_mode() || event == VNE_LBUTTON_DOWN)
        if (call.window_event(event, position) || call.gone())
            return 0;
    if (call.designing() && !call.drag_handles())
        return 0;
    return std::nullopt;
}

// SENDEDITFOCUSEVENT: events 800 / 801 with the selection, which the handler may change.
void SENDEDITFOCUSEVENT(const Call &call, UINT message)
{
    DWORD start = 0, end = 0;
    SendMessageA(call.window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    VNSELECTION selection{static_cast<int32_t>(start), static_cast<int32_t>(end), 0};
    int32_t value = as_value(&selection);
    call.parent_event(message == WM_SETFOCUS ? VNE_EDIT_FOCUS : VNE_EDIT_BLUR, value);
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
    if (call.gone() || value <= 0 || !call.parent)
        return 0;
    return SendMessageA(call.parent, message, static_cast<WPARAM>(value), lparam);
}

// SENDCONTROLMINMAXEVENT: event 750 after the previous procedure filled the MINMAXINFO.
LRESULT SENDCONTROLMINMAXEVENT(const Call &call, WPARAM wparam, LPARAM lparam)
{
    call.previous_proc(WM_GETMINMAXINFO, wparam, lparam);
    if (call.gone())
        return 0;
    int32_t value = static_cast<int32_t>(lparam);
    const int32_t cancel = call.parent_event(VNE_MINMAX_QUERY, value);
    if (!call.gone() && !cancel && call.designing() && lparam)
        reinterpret_cast<MINMAXINFO *>(lparam)->ptMinTrackSize = {kDesignMinTrack, kDesignMinTrack};
    return 0;
}

bool SENDCONTROLERASEEVENT(const Call &call, WPARAM dc)
{
    RECT client{};
    GetClientRect(call.window, &client);
    VNERASEBG record{as_value(reinterpret_cast<const void *>(dc)), client.right, client.bottom};
    return call.control_event(VNE_ERASE_BACKGROUND, as_value(&record)) != 0;
}

// SENDCONTROLINPUTEVENT: events 600 and 610; a cancelled one repaints the control.
void SENDCONTROLINPUTEVENT(const Call &call, int32_t code, int32_t value)
{
    int32_t cancel = 0;
    raise_event(call.row_form(), call.id(), code, value, cancel);
    if (cancel && !call.gone())
        InvalidateRect(call.window, nullptr, TRUE);
}

bool is_navigation_key(WPARAM key) noexcept { return key == VK_RETURN || (key >= VK_PRIOR && key <= VK_DOWN); }

LRESULT ONCONTROLGETDLGCODE(const Call &call, WPARAM wparam, LPARAM lparam)
{
    const LRESULT code = FORWARDSUBCLASSMESSAGE(call, WM_GETDLGCODE, wparam, lparam, false);
    if (call.gone())
        return code;
    const int32_t cancel = call.window_event(VNE_DLGCODE_QUERY, static_cast<int32_t>(code));
    if (cancel & kDlgCodeAnswer)
        return cancel & 0xFFFFF;
    if (cancel & kDlgCodeNoSetSel)
        return code & ~static_cast<LRESULT>(DLGC_HASSETSEL);
    return code;
}

// The control's window rectangle in its parent's client coordinates, right and bottom inclusive.
RECT rectangle_in_parent(const Call &call) noexcept
{
    RECT area{};
    GetWindowRect(call.window, &area);
    MapWindowPoints(nullptr, call.parent, reinterpret_cast<POINT *>(&area), 2);
    return {area.left, area.top, area.right - 1, area.bottom - 1};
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
    const bool handles = call.drag_handles();
    if (border && design_sub_mode() == 3) {
        if (handles)
            SendMessageA(call.window, kDragHandlePress, wparam, lparam);
        return;
    }
    const auto gap = static_cast<LONG>(handles ? SendMessageA(call.window, kDragHandleGap, 0, 0) : 0);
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
    InflateRect(&tracked, -gap, -gap);
    begin_control_drag(call.parent, call.window, tracked, static_cast<int32_t>(wparam));
    const POINT point = unpack_position(at);
    SendMessageA(call.parent, WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    if (handles && !call.gone())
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
    const bool handles = call.drag_handles();
    if (border && design_sub_mode() == 3) {
        if (handles)
            SendMessageA(call.window, kDragHandlePress, wparam, lparam);
        return;
    }
    const auto gap = static_cast<LONG>(handles ? SendMessageA(call.window, kDragHandleGap, 0, 0) : 0);
    if (!g_press.pressed)
        return;
    const bool redraw = auto_redraw_state();
    if (redraw) {
        set_auto_redraw_state(false);
        SendMessageA(call.parent, WM_SETREDRAW, FALSE, 0);
    }
    RECT tracked = control_drag_rect();
    InflateRect(&tracked, gap, gap);
    MoveWindow(call.window, tracked.left, tracked.top, tracked.right - tracked.left + 1,
               tracked.bottom - tracked.top + 1, TRUE);
    UpdateWindow(call.window);
    if (handles && !call.gone())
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

// Step 6 of the procedure: the control events of modes 1..4. No value: the message goes on.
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
        set_control_activation_event(true);
        const int32_t cancel =
            call.window_event(VNE_MOUSE_ACTIVATE, event_of(kActivationValues, HIWORD(static_cast<DWORD>(lparam))));
        set_control_activation_event(false);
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

// Step 7: modes 1 and 3, the edge events outside design mode and the designer's steps in it.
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
            if (hit == HTCAPTION)
                if (const HCURSOR cursor = designer_control_cursor(true)) {
                    SetCursor(cursor);
                    return 0;
                }
            if (design_sub_mode() == 3 && hit == HTBORDER)
                return DefWindowProcA(call.window, WM_SETCURSOR, wparam, -1);
        } else if (hit == HTCLIENT) {
            if (const HCURSOR cursor = designer_control_cursor(false)) {
                SetCursor(cursor);
                return 0;
            }
        }
        break;
    }
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
        if (designing && call.parent) {
            call.window_event(event_of(kButtonEvents, message),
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

LRESULT control_message(const Call &call, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (const auto answer = control_step(call, message, wparam, lparam))
        return *answer;
    bool by_default = false;
    if (call.designable())
        if (const auto answer = design_step(call, message, wparam, lparam, by_default))
            return *answer;
    const LRESULT result = pass_on(call, message, wparam, lparam, by_default);
    if (message == WM_SIZE && !call.gone() && call.designing())
        design_change(call, VNE_SIZED);
    return result;
}

// The tooltip window a list view made for itself. Its owner is the top-level window, and the list
// view leaves it behind when it is destroyed, so it goes with the list view here.
HWND list_view_tooltip(HWND window)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, WC_LISTVIEWA) != 0)
        return nullptr;
    return reinterpret_cast<HWND>(SendMessageA(window, LVM_GETTOOLTIPS, 0, 0));
}

// WM_DESTROY: everything is released and the previous procedure gets the message.
LRESULT on_destroy(HWND window, int32_t row, WNDPROC previous, WPARAM wparam, LPARAM lparam)
{
    children_changed();
    InvocationScope invocation(window, WM_DESTROY);
    if (destroying(window, &invocation.self()))
        return CallWindowProcA(previous, window, WM_DESTROY, wparam, lparam);
    end_invocations(window);
    designer_window_gone(window);
    stop_private_timer(window, row);
    free_user_block(window, row);
    if (mode_of(row) != kPassOn) {
        int32_t cid = control_id_of(window), code = VNE_DESTROYED, value = 0, cancel = 0;
        const WindowRow *entry = window_row(row);
        TextVar form(entry ? std::string_view(entry->form_name) : std::string_view());
        SENDCONTROLEVENT(window, form.ref(), &cid, &code, &value, &cancel, true);
    }
    release_window(window, row, previous);
    // A handler of event 88 that destroyed the window again has finished its destruction already.
    if (!IsWindow(window))
        return 0;
    const HWND own_tooltip = list_view_tooltip(window);
    const LRESULT result = CallWindowProcA(previous, window, WM_DESTROY, wparam, lparam);
    if (own_tooltip && IsWindow(own_tooltip))
        DestroyWindow(own_tooltip);
    return result;
}

LRESULT subclass_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    const int32_t row = CONTROLROWOF(window);
    const WindowRow *entry = window_row(row);
    if (!entry || !entry->previous)
        return 0;
    const WNDPROC previous = entry->previous;
    switch (message) {
    case kGetUserValue: return entry->user_block ? GETDATABLOCKVALUE(window, DataBlock::kUser, wparam) : 0;
    case kSetUserValue: set_user_value(window, row, wparam, lparam); return 1;
    case kStartPrivateTimer: start_private_timer(window, row, wparam); return 1;
    case kStopPrivateTimer: stop_private_timer(window, row); return 1;
    case WM_DESTROY: return on_destroy(window, row, previous, wparam, lparam);
    default: break;
    }
    // Z order decides which of two children sharing an ID FINDCONTROL finds.
    if (message == WM_WINDOWPOSCHANGED && !(reinterpret_cast<const WINDOWPOS *>(lparam)->flags & SWP_NOZORDER))
        children_changed();
    const InvocationScope invocation(window, message);
    if (message == WM_HELP) {
        if (ONHELPEVENT(parent_of(window), window, reinterpret_cast<HELPINFO *>(lparam)))
            return 1;
        if (!invocation.alive())
            return 0;
    }
    const int32_t mode = mode_of(row);
    if (mode == kPassOn)
        return CallWindowProcA(previous, window, message, wparam, lparam);
    return control_message({window, parent_of(window), previous, row, mode, invocation}, message, wparam, lparam);
}

LRESULT CALLBACK CHILDSUBCLASSPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    const auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, g_child_property.key()));
    if (!previous)
        return 0;
    // In design mode a press goes through to the control beneath.
    if (message == WM_NCHITTEST && design_mode())
        return HTTRANSPARENT;
    if (message == WM_DESTROY)
        unsubclass_child(window);
    return CallWindowProcA(previous, window, message, wparam, lparam);
}

} // namespace

void subclass_start() noexcept
{
    g_child_property.atom = GlobalAddAtomA(g_child_property.name); // ADDCHILDSUBCLASSATOM
    g_press = {};
}

void subclass_end() noexcept
{
    for (int32_t row = 1; row <= highest_window_row(); ++row) {
        const WindowRow *entry = window_row(row);
        if (!entry || !entry->used || !entry->previous || !IsWindow(entry->window) ||
            !owned_by_this_thread(entry->window))
            continue;
        const HWND window = entry->window;
        EnumChildWindows(window, restore_child, 0);
        free_user_block(window, row);
        release_window(window, row, entry->previous);
    }
    g_press = {};
    if (g_child_property.atom) // DELETECHILDSUBCLASSATOM
        GlobalDeleteAtom(g_child_property.atom);
    g_child_property.atom = 0;
}

void SUBCLASSWINDOW(HWND window, int32_t mode, int32_t row)
{
    if (!window || !on_gui_thread() || !IsWindow(window) || !owned_by_this_thread(window) ||
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == ZSUBCLASSPROC)
        return;
    bool taken = false;
    if (!row)
        row = row_for(window, taken);
    const WindowRow *entry = window_row(row);
    if (!entry || !entry->used || entry->previous) {
        if (taken)
            clear_window_row(row);
        return;
    }
    const NormalMode normal = normalise(mode);
    // Only the values that are not 0 are written; see WrittenProperties.
    const WrittenProperties written{normal.mode != 0, custom_flag() != 0, false};
    set_int_property(window, Property::ControlItem, row);
    if (written.mode)
        set_int_property(window, Property::ControlItem2, normal.mode);
    if (written.custom)
        set_int_property(window, Property::ControlItem3, custom_flag());
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ZSUBCLASSPROC)));
    if (!previous) {
        remove_control_properties(window, written);
        if (taken)
            clear_window_row(row);
        return;
    }
    WindowRow *target = window_row(row);
    target->previous = previous;
    target->subclass_mode = normal.mode;
    target->timer = 0;
    target->custom = written.custom;
    target->countdown_set = false;
    target->user_block = false; // made at the first value set
    set_row_window(row, window);
    if (normal.children)
        SUBCLASSCHILDREN(window);
}

int32_t CONTROLROWOF(HWND window) noexcept { return subclassing_row_by_handle(window); }

bool is_custom_control(HWND window) noexcept
{
    const WindowRow *entry = window_row(CONTROLROWOF(window));
    return entry && entry->window == window && entry->previous && entry->custom;
}

WNDPROC pass_on_procedure(HWND window) noexcept
{
    if (!window || !owned_by_this_thread(window) ||
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) != ZSUBCLASSPROC)
        return nullptr;
    const int32_t row = CONTROLROWOF(window);
    const WindowRow *entry = window_row(row);
    return entry && mode_of(row) == kPassOn ? entry->previous : nullptr;
}

const BorderPress &saved_border_press() noexcept { return g_press.border; }
void clear_border_press() noexcept { g_press.border = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(LRESULT) ZSUBCLASSPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return guarded<LRESULT>(0, [&] { return subclass_proc(window, message, wparam, lparam); });
}

VN_EXPORT(void) VN_SUBCLASSEX(HWND window, int32_t mode)
{
    guarded([&] { SUBCLASSWINDOW(window, mode, 0); });
}

VN_EXPORT(void)
VN_GETSUBCLASS(const VNSUBCLASSRECORD *record, HWND *window, int32_t *message, int32_t *wparam, int32_t *lparam)
{
    const Forwarded *current = current_record(record);
    put(window, current ? current->window : nullptr);
    put(message, current ? current->record.message : 0);
    put(wparam, current ? current->record.wparam : 0);
    put(lparam, current ? current->record.lparam : 0);
}

VN_EXPORT(int32_t) VN_SUBCLASSDEFAULT(VNSUBCLASSRECORD *record, int32_t flag)
{
    return guarded(0, [&] {
        Forwarded *current = current_record(record);
        if (!current || !current->invocation->alive)
            return 0;
        const auto result = static_cast<int32_t>(default_processing(
            current->window, current->previous, current->message, current->wparam, current->lparam, flag != 0));
        current->record.handled = 1;
        current->record.result = result;
        return result;
    });
}

VN_EXPORT(void) VN_SETSUBCLASSRVAL(VNSUBCLASSRECORD *record, int32_t value)
{
    if (Forwarded *current = current_record(record)) {
        current->record.handled = 1;
        current->record.result = value;
    }
}

VN_EXPORT(void)
VN_GETMINMAX(MINMAXINFO *info, float *min_width, float *min_height, float *max_width, float *max_height)
{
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
    record->changed = 1;
}

VN_EXPORT(void) VN_STARTPRIVATETIMER(VNTEXT form, int32_t id, int32_t ticks)
{
    TextArg name(form);
    guarded([&] {
        if (id == 0)
            return;
        if (const HWND control = CONTROLHANDLE(name.view(), id, true))
            SendMessageA(control, kStartPrivateTimer, static_cast<WPARAM>(ticks), 0);
    });
}

VN_EXPORT(void) VN_STOPPRIVATETIMER(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (id == 0)
            return;
        if (const HWND control = CONTROLHANDLE(name.view(), id, true))
            SendMessageA(control, kStopPrivateTimer, 0, 0);
    });
}

VN_EXPORT(int32_t) VN_GETPRIVATETIME(void) { return static_cast<int32_t>(GetTickCount()); }
