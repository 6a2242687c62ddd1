// ZSUBCLASSPROC: the window procedure of every control and adopted window. It answers the user-value
// and private-timer messages, releases everything at WM_DESTROY, and hands a control's messages in
// modes 1..4 to its control events (core/control_events.cpp), the designer's steps
// (core/subclass_design.cpp) and event 99 (core/subclass_forwarding.cpp). Subclassing a window and
// undoing it, and the child subclass of modes 1 and 3, are here too.
#include "core/subclass.h"

#include <commctrl.h>

#include <string>
#include <string_view>

#include "controls/control_lists.h"
#include "controls/creation.h"
#include "controls/designer.h"
#include "core/control_events.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_input.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/private_timer.h"
#include "core/properties.h"
#include "core/runtime.h"
#include "core/subclass_call.h"
#include "core/subclass_design.h"
#include "core/subclass_forwarding.h"
#include "core/window_data.h"
#include "core/window_table.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kDragHandleClass = "VORNA50_DRAGHANDLES_32";

// The property of this module beside those of core/properties.h and core/window_data.h.
struct OwnProperty {
    const char *name;
    ATOM atom = 0;
    LPCSTR key() const noexcept { return atom ? MAKEINTATOM(atom) : name; }
};
OwnProperty g_child_property{"VORNA_CHILD_SUBCLASS"};

void set_int_property(HWND window, Property property, int32_t value) noexcept
{
    set_property(window, property, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
}

bool owned_by_this_thread(HWND window) noexcept
{
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

HWND parent_of(HWND window) noexcept { return ISCHILDWINDOW(window) ? GetParent(window) : nullptr; }
// Only child windows have control IDs; a top-level window's ID field holds its menu.
int32_t control_id_of(HWND window) noexcept { return ISCHILDWINDOW(window) ? GetDlgCtrlID(window) : 0; }

// --- Running invocations -------------------------------------------------------------------------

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

} // namespace

// --- One message of a control in modes 1..4 ------------------------------------------------------

bool Call::designing() const noexcept { return designable() && design_mode(); }
bool Call::drag_handles() const { return WINDOWCLASSNAME(window) == kDragHandleClass; }
int32_t Call::id() const noexcept { return control_id_of(window); }
std::string Call::row_form() const
{
    const WindowRow *entry = window_row(row);
    return entry ? entry->form_name : std::string();
}
int32_t Call::window_event(int32_t code, int32_t value) const { return SENDWINDOWEVENT(parent, code, window, value); }
int32_t Call::parent_event(int32_t code, int32_t &value) const
{
    int32_t cancel = 0;
    raise_event(FORMNAMEBYHANDLE(parent), id(), code, value, cancel);
    return cancel;
}
int32_t Call::control_event(int32_t code, int32_t value) const
{
    int32_t cid = id(), cancel = 0;
    TextVar form(row_form());
    SENDCONTROLEVENT(window, form.ref(), &cid, &code, &value, &cancel, false);
    return cancel;
}
LRESULT Call::previous_proc(UINT message, WPARAM wparam, LPARAM lparam) const
{
    return CallWindowProcA(previous, window, message, wparam, lparam);
}

namespace {

// A message of a control in modes 1..4: its control events, the designer's steps in modes 1 and 3,
// then event 99 or the previous procedure.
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
    return control_message({window, parent_of(window), previous, row, mode, invocation.self()}, message, wparam,
                           lparam);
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
    reset_design_press();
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
    reset_design_press();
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
