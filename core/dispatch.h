// The road of every event: CALLBACKTABLE, MESTACK, the senders and the loading event.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "vorna/base.h"

namespace vn {

// Window handles, record addresses and IDs travel as 32-bit event values.
inline int32_t as_value(const void *pointer) noexcept
{
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(pointer));
}
inline int32_t as_value(UINT_PTR number) noexcept { return static_cast<int32_t>(number); }

using EventDispatcher = void(VN_CALL *)(BSTR *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel);
using DesignDispatcher = void(VN_CALL *)(BSTR *form);
using StartDispatcher = void(VN_CALL *)(int32_t *value);

// The three slots. Senders read slot 2 anew for every event, so a caller may replace it for a while.
struct CallbackTable {
    StartDispatcher start = nullptr;
    EventDispatcher event = nullptr;
    DesignDispatcher design = nullptr;
};
CallbackTable &callback_table() noexcept;

void VN_CALL DISPATCHEVENT(BSTR *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel);
void VN_CALL DISPATCHDESIGN(BSTR *form);

// Where DISPATCHEVENT hands an event of a form: a component's or the form's own routine, else
// EVENTPROC. Taken on the GUI thread, a route lets a worker raise its event 407 later without
// reading the tables or MESTACK, which belong to the GUI thread.
struct EventRoute {
    VNFORMEVENTPROC own = nullptr;
    VNEVENTPROC main = nullptr;
};
EventRoute event_route(std::string_view form);
// Raises an event through a route taken before, on any thread; nothing is pushed on MESTACK.
void raise_routed_event(const EventRoute &route, std::string_view form, int32_t cid, int32_t code, int32_t &value,
                        int32_t &cancel);

// Raises an event through slot 2 with the caller's value and cancel variables.
void raise_event(std::string_view form, int32_t cid, int32_t code, int32_t &value, int32_t &cancel);

int32_t SENDFORMEVENT(HWND window, int32_t code, int32_t value);               // 1 when cancelled
int32_t SENDWINDOWEVENT(HWND form, int32_t code, HWND control, int32_t value); // the cancel flag
void SENDCONTROLEVENT(HWND control, BSTR *form, int32_t *cid, int32_t *cmsg, int32_t *cval, int32_t *cancel,
                      bool also_main);
void SENDAPPEVENT(int32_t code, int32_t &value, int32_t &cancel);
void SENDEXITEVENT();

// The pending values of a form or control about to be made (event 85).
struct LoadingValues {
    float column = 0, row = 0, width = 0, height = 0;
    std::string image, text, letters; // "I", "T" and "P"
};
int32_t loading_mode() noexcept;
void set_loading_mode(int32_t mode) noexcept; // VN_ALLOWLOADINGEVENT: 1, 2 or else 0
void SENDLOADINGEVENT(std::string_view form, int32_t cid, LoadingValues &values);

// A form's own routines for the next form (VN_FORMEX), taken by its window at WM_CREATE.
// SENDLOADINGEVENT hands a form's event 85 to the pending event routine.
struct FormRoutines {
    VNFORMDESIGNPROC design = nullptr;
    VNFORMEVENTPROC event = nullptr;
};
void set_pending_form_routines(FormRoutines routines) noexcept;
FormRoutines take_pending_form_routines() noexcept;

// The form messages 1524 (posted false) and 1529 (posted true), and 1534.
LRESULT ONTHREADEVENT(HWND form, WPARAM wparam, LPARAM lparam, bool posted);
void ONPOSTEDEVENT(HWND form, WPARAM wparam, LPARAM lparam);

// Custom control classes: the event routine of a control's class, 0 when it has none. It takes
// the five arguments of an event routine, the form name first.
using CustomEventRoutine = VNEVENTPROC (*)(HWND control);
void set_custom_event_lookup(CustomEventRoutine lookup) noexcept;

// Component routines by form name (kind 1 event routine, kind 2 design routine), 0 when none.
using ComponentLookup = void *(*)(std::string_view form, int kind);
void set_component_lookup(ComponentLookup lookup) noexcept;

// MESTACK: the form windows whose events are being handled.
void ALLOCMESTACK() noexcept;
void FREEMESTACK() noexcept;
HWND mestack_top() noexcept;

void dispatch_start(VNSTARTPROC start, VNEVENTPROC event, VNDESIGNPROC design) noexcept;
void dispatch_end() noexcept;
void VN_CALL CALLSTARTROUTINE(int32_t *value);

} // namespace vn
