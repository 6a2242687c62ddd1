// CALLBACKTABLE and its dispatchers, MESTACK, the senders and the loading event.
#include "core/dispatch.h"

#include <array>

#include "controls/control_lists.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/properties.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/subclass.h"
#include "core/thread_events.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kMeStackSize = 1000;
constexpr std::string_view kAppForm = "{APP}";
constexpr std::string_view kComponentClass = "VORNA_TYPE3_32";

// The slots that events pass through. They are empty outside a run, and call_slot2 then raises
// nothing.
CallbackTable g_table;
VNSTARTPROC g_start = nullptr;
VNEVENTPROC g_event = nullptr;
VNDESIGNPROC g_design = nullptr;

// MESTACK: entries 1..1000 are used, 0 never written. Absent outside a run.
struct MeStack {
    // Set between ALLOCMESTACK and FREEMESTACK; while it is false, frames push nothing and
    // mestack_top() answers null.
    bool allocated = false;
    int32_t depth = 0;
    std::array<HWND, kMeStackSize + 1> windows{};
} g_me;

// The values of the loading event in progress. SENDLOADINGEVENT fills them, the VN_...LOAD...
// exports read and change them, and SENDLOADINGEVENT hands them back.
struct Loading {
    int32_t mode = 0;
    LoadingValues values;
} g_loading;

// Routines of a form that is still being made; they are kept here until
// take_pending_form_routines() hands them over.
FormRoutines g_pending_routines;
CustomEventRoutine g_custom_lookup = nullptr;
ComponentLookup g_component_lookup = nullptr;

// Pushes a form window for the length of one dispatch; only the GUI thread touches MESTACK.
class MeStackFrame {
public:
    explicit MeStackFrame(HWND window) noexcept : active_(g_me.allocated && on_gui_thread()), saved_(g_me.depth)
    {
        // Past 1000 nested dispatches the window isn't recorded, but the event still runs;
        // mestack_top() then keeps answering the 1000th window.
        if (active_ && g_me.depth < kMeStackSize)
            g_me.windows[static_cast<size_t>(++g_me.depth)] = window;
    }
    ~MeStackFrame()
    {
        // Going back to the saved depth, not one down, is also right when a full stack took no
        // entry. The stack is tested again because the handler may have freed it.
        if (active_ && g_me.allocated)
            g_me.depth = saved_;
    }
    MeStackFrame(const MeStackFrame &) = delete;
    MeStackFrame &operator=(const MeStackFrame &) = delete;

private:
    bool active_;
    int32_t saved_;
};

// Kind 1 asks for a component's event routine, kind 2 for its design routine. Null means there is
// none, and the callers then use the application's.
void *component_routine(std::string_view form, int kind)
{
    return g_component_lookup ? g_component_lookup(form, kind) : nullptr;
}

// The way from the library's senders to the event slot. Value and cancel are references, so a
// handler's changes reach the sender; cid and code are copies, so changes to them are lost. With
// an empty slot cancel comes back unchanged.
int32_t call_slot2(std::string_view form, int32_t cid, int32_t code, int32_t &value, int32_t &cancel)
{
    const EventDispatcher slot = g_table.event;
    if (!slot)
        return cancel;
    TextVar name(form);
    slot(name.ref(), &cid, &code, &value, &cancel);
    return cancel;
}

} // namespace

CallbackTable &callback_table() noexcept { return g_table; }

void dispatch_start(VNSTARTPROC start, VNEVENTPROC event, VNDESIGNPROC design) noexcept
{
    g_start = start;
    g_event = event;
    g_design = design;
    // The slots get the dispatchers here, not the application's procedures; DISPATCHEVENT picks
    // the receiver and calls g_event only when the window has no routine of its own.
    g_table = {CALLSTARTROUTINE, DISPATCHEVENT, DISPATCHDESIGN};
    g_loading = {};
    g_pending_routines = {};
}

// Events raised after this find an empty slot and are dropped. The two lookups are not cleared
// here.
void dispatch_end() noexcept
{
    g_table = {};
    g_start = nullptr;
    g_event = nullptr;
    g_design = nullptr;
    g_loading = {};
    g_pending_routines = {};
}

void VN_CALL CALLSTARTROUTINE(int32_t *value)
{
    if (g_start)
        g_start(value);
}

namespace {

// A window's own routines: "VORNA_FormItem1" and "VORNA_FormItem2", which a form's record also keeps.
VNFORMEVENTPROC own_event_routine(HWND window) noexcept
{
    // For a form its record decides, even when the routine there is null; the property is read
    // only for windows that are no form.
    if (const FormRecord *form = form_of_window(window))
        return form->routines.event;
    return reinterpret_cast<VNFORMEVENTPROC>(get_property(window, Property::FormItem2));
}

VNFORMDESIGNPROC own_design_routine(HWND window) noexcept
{
    if (const FormRecord *form = form_of_window(window))
        return form->routines.design;
    return reinterpret_cast<VNFORMDESIGNPROC>(get_property(window, Property::FormItem1));
}

// A name starting with '[' belongs to a component and goes through the component lookup; any other
// name goes by its window. The application's procedure is always in the route as the fallback.
EventRoute route_of(std::string_view name, HWND window)
{
    EventRoute route{nullptr, g_event};
    if (name.starts_with('['))
        route.own = reinterpret_cast<VNFORMEVENTPROC>(component_routine(name, 1));
    else if (window)
        route.own = own_event_routine(window);
    return route;
}

} // namespace

// Finds the receiver without calling it. raise_routed_event then calls it directly, so such an
// event passes neither the table's slot nor DISPATCHEVENT and puts no window on MESTACK.
EventRoute event_route(std::string_view form) { return route_of(form, CONTROLHANDLE(form, 0, false)); }

void raise_routed_event(const EventRoute &route, std::string_view form, int32_t cid, int32_t code, int32_t &value,
                        int32_t &cancel)
{
    if (route.own) {
        route.own(&cid, &code, &value, &cancel);
    } else if (route.main) {
        TextVar name(form);
        route.main(name.ref(), &cid, &code, &value, &cancel);
    }
}

void VN_CALL DISPATCHEVENT(BSTR *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel)
{
    const std::string_view name = text_view(form ? *form : nullptr);
    const HWND window = CONTROLHANDLE(name, 0, false);
    // The frame must stand before the routine is called, so that mestack_top() gives the handler
    // its own form. A name without a window pushes null, which hides the outer form for this
    // dispatch.
    MeStackFrame frame(window);
    const EventRoute route = route_of(name, window);
    // A form's own routine replaces the application's procedure; the two never both get the event
    // here. The caller's pointers are passed on as they are, so all changes go back through them.
    if (route.own)
        route.own(cid, cmsg, cval, cancel);
    else if (route.main)
        route.main(form, cid, cmsg, cval, cancel);
}

void VN_CALL DISPATCHDESIGN(BSTR *form)
{
    const std::string_view name = text_view(form ? *form : nullptr);
    const HWND window = CONTROLHANDLE(name, 0, false);
    MeStackFrame frame(window);
    // A component without a design routine goes straight to the application's; the window's own
    // routine isn't tried for it.
    if (name.starts_with('[')) {
        if (auto routine = reinterpret_cast<VNFORMDESIGNPROC>(component_routine(name, 2))) {
            routine();
            return;
        }
    } else if (window) {
        if (const VNFORMDESIGNPROC routine = own_design_routine(window)) {
            routine();
            return;
        }
    }
    if (g_design)
        g_design(form);
}

void raise_event(std::string_view form, int32_t cid, int32_t code, int32_t &value, int32_t &cancel)
{
    call_slot2(form, cid, code, value, cancel);
}

int32_t SENDFORMEVENT(HWND window, int32_t code, int32_t value)
{
    int32_t cancel = 0;
    call_slot2(FORMNAMEBYHANDLE(window), 0, code, value, cancel);
    // The answer is reduced to 0 or 1, unlike SENDWINDOWEVENT, which returns the handler's cancel
    // value as it is.
    return cancel ? 1 : 0;
}

int32_t SENDWINDOWEVENT(HWND form, int32_t code, HWND control, int32_t value)
{
    std::string name = FORMNAMEBYHANDLE(form);
    if (name.empty())
        name = FORMNAMEBYHANDLE(OWNERFORMOF(form)); // a container: the form that holds it
    int32_t cancel = 0;
    if (!control) {
        call_slot2(name, 0, code, value, cancel);
        return cancel;
    }
    int32_t cid = GetDlgCtrlID(control);
    // Only these three events are offered to a custom control's own routine, and the application
    // gets them as well. Other events of a control go to the slot alone.
    if (code == VNE_CREATED || code == VNE_RBUTTON_UP || code == VNE_SIZED) {
        TextVar text(name);
        SENDCONTROLEVENT(control, text.ref(), &cid, &code, &value, &cancel, true);
    } else {
        call_slot2(name, cid, code, value, cancel);
    }
    return cancel;
}

// The custom control's own routine runs first. With also_main the slot follows on the same
// pointers, so the application sees the value and cancel that the routine left; without it the
// slot is used only when there is no such routine.
void SENDCONTROLEVENT(HWND control, BSTR *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel,
                      bool also_main)
{
    VNEVENTPROC own = nullptr;
    // From the row, not the property: a property read is a round trip to the window server.
    if (g_custom_lookup && is_custom_control(control))
        own = g_custom_lookup(control);
    if (own) {
        own(form, cid, cmsg, cval, cancel);
        if (!also_main)
            return;
    }
    if (const EventDispatcher slot = g_table.event)
        slot(form, cid, cmsg, cval, cancel);
}

void SENDAPPEVENT(int32_t code, int32_t &value, int32_t &cancel) { call_slot2(kAppForm, 0, code, value, cancel); }

void SENDEXITEVENT()
{
    int32_t value = 0, cancel = 0;
    SENDAPPEVENT(VNE_APP_END, value, cancel);
}

int32_t loading_mode() noexcept { return g_loading.mode; }
// Modes other than 1 and 2 count as 0, so mode -1 or 3 turns the loading event off.
void set_loading_mode(int32_t mode) noexcept { g_loading.mode = (mode == 1 || mode == 2) ? mode : 0; }

// Offers a form's or control's position, size and texts to the application before they are used.
// An empty form name stands for the current form.
void SENDLOADINGEVENT(std::string_view form, int32_t cid, LoadingValues &values)
{
    const std::string name = upper(form.empty() ? std::string_view(current_form_name()) : form);
    // The copy lets handlers work through the exports, which know only g_loading and not the
    // caller's record.
    g_loading.values = values;
    int32_t code = VNE_LOADING, value = 0, cancel = 0;
    // For the form itself (cid 0) a pending routine is called directly, without the slot and
    // without a MESTACK frame. Controls go through the slot even while routines are pending.
    if (cid == 0 && g_pending_routines.event) {
        g_pending_routines.event(&cid, &code, &value, &cancel);
    } else {
        call_slot2(name, cid, code, value, cancel);
    }
    // A cancelled event leaves the caller's values untouched, whatever the handler set through the
    // exports.
    if (!cancel)
        values = g_loading.values;
    // Mode 2 holds for one event and then turns itself off; mode 1 stays until it is changed.
    if (g_loading.mode == 2)
        g_loading.mode = 0;
}

void set_pending_form_routines(FormRoutines routines) noexcept { g_pending_routines = routines; }

FormRoutines take_pending_form_routines() noexcept
{
    const FormRoutines taken = g_pending_routines;
    // Taking clears the store, otherwise the next form would get this form's routines too.
    g_pending_routines = {};
    return taken;
}

void set_custom_event_lookup(CustomEventRoutine lookup) noexcept { g_custom_lookup = lookup; }
void set_component_lookup(ComponentLookup lookup) noexcept { g_component_lookup = lookup; }

void ALLOCMESTACK() noexcept { g_me = {true, 0, {}}; }
void FREEMESTACK() noexcept { g_me = {}; }

HWND mestack_top() noexcept
{
    // Another thread gets null, as the stack describes dispatches of the GUI thread and is read
    // without a lock.
    if (!g_me.allocated || g_me.depth < 1 || !on_gui_thread())
        return nullptr;
    return g_me.windows[static_cast<size_t>(g_me.depth)];
}

LRESULT ONTHREADEVENT(HWND form, WPARAM wparam, LPARAM lparam, bool posted)
{
    // A posted text is done with once its event was handled, however the handler returns.
    struct PostedText {
        HWND form;
        HGLOBAL block;
        ~PostedText()
        {
            // For a sent event the form is null here, so nothing is released: its lParam is a
            // plain value and no text block.
            if (form)
                POSTEDTEXTDONE(form, block);
        }
    } text{posted ? form : nullptr, reinterpret_cast<HGLOBAL>(lparam)};
    const SentEventScope answering;
    int32_t value = static_cast<int32_t>(lparam), cancel = 0;
    call_slot2(FORMNAMEBYHANDLE(form), static_cast<int32_t>(wparam), posted ? VNE_THREAD_TEXT : VNE_THREAD_SENT, value,
               cancel);
    // The sender of a sent event waits for the answer, which is the value as the handler left it.
    // For a posted text that value is dropped and 1 means it was handled.
    return posted ? 1 : value;
}

// Nobody waits for a posted event, so the handler's value and cancel are dropped.
void ONPOSTEDEVENT(HWND form, WPARAM wparam, LPARAM lparam)
{
    int32_t value = static_cast<int32_t>(lparam), cancel = 0;
    call_slot2(FORMNAMEBYHANDLE(form), static_cast<int32_t>(wparam), VNE_POSTED, value, cancel);
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_SENDEVENT(VNTEXT form, int32_t cid, int32_t cmsg, int32_t cval)
{
    TextArg name(form);
    return guarded(0, [&] {
        int32_t cancel = 0;
        // The name is upper-cased first, so callers may write it in any case.
        call_slot2(upper(name.view()), cid, cmsg, cval, cancel);
        return cancel;
    });
}

VN_EXPORT(int32_t) VN_SENDMEEVENT(int32_t cmsg, int32_t cval)
{
    return guarded(0, [&] {
        const HWND window = CONTROLHANDLE("{ME}", 0, true);
        // The event is raised only from inside a component: its window must be a child and of the
        // component class. Otherwise the answer is 0, as for an uncancelled event.
        if (!window || !ISCHILDWINDOW(window) || WINDOWCLASSNAME(window) != kComponentClass)
            return 0;
        const std::string parent = FORMNAMEBYHANDLE(GetParent(window));
        if (parent.empty())
            return 0;
        int32_t cancel = 0;
        // The parent form gets the event under the component's control ID, as if an ordinary
        // control had raised it.
        call_slot2(parent, GetDlgCtrlID(window), cmsg, cval, cancel);
        return cancel;
    });
}

VN_EXPORT(void) VN_ALLOWLOADINGEVENT(int32_t mode) { set_loading_mode(mode); }

namespace {

// Turns a one-letter key, in either case, into a pointer into g_loading, so a write through it is
// what SENDLOADINGEVENT hands back. Null for an empty, longer or unknown key.
float *loading_value(std::string_view key) noexcept
{
    if (key.size() != 1)
        return nullptr;
    switch (upper_char(key[0])) {
    case 'C': return &g_loading.values.column;
    case 'R': return &g_loading.values.row;
    case 'W': return &g_loading.values.width;
    case 'H': return &g_loading.values.height;
    default: return nullptr;
    }
}

std::string *loading_text(std::string_view key) noexcept
{
    if (key.size() != 1)
        return nullptr;
    switch (upper_char(key[0])) {
    case 'T': return &g_loading.values.text;
    case 'I': return &g_loading.values.image;
    case 'P': return &g_loading.values.letters;
    default: return nullptr;
    }
}

} // namespace

VN_EXPORT(float) VN_GETLOADVAL(VNTEXT key)
{
    TextArg name(key);
    const float *value = loading_value(name.view());
    // An unknown key reads as 0, which the caller can't tell from a stored 0.
    return value ? *value : 0.0f;
}

VN_EXPORT(void) VN_SETLOADVAL(VNTEXT key, float value)
{
    TextArg name(key);
    // An unknown key is ignored without a report, here and in VN_SETLOADSTR.
    if (float *target = loading_value(name.view()))
        *target = value;
}

VN_EXPORT(VNTEXT) VN_GETLOADSTR(VNTEXT key)
{
    TextArg name(key);
    const std::string *text = loading_text(name.view());
    // An unknown key gives an empty text, the same as a text that was never set.
    return make_text(text ? std::string_view(*text) : std::string_view());
}

VN_EXPORT(void) VN_SETLOADSTR(VNTEXT key, VNTEXT text)
{
    TextArg name(key), value(text);
    guarded([&] {
        if (std::string *target = loading_text(name.view()))
            *target = value.str();
    });
}
