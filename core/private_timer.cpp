// The private timer: "VORNA_ControlItem5" holds its ID, "VORNA_ControlItem6" counts the ticks down
// to the next event.
#include "core/private_timer.h"

#include <utility>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/properties.h"
#include "core/subclass.h"
#include "core/window_table.h"
#include "vorna.h"

namespace vn {
namespace {

// The tick count doubles as the timer ID, so this bound also limits which IDs the callback
// accepts.
constexpr int32_t kMostTicks = 100;
constexpr UINT kTickMilliseconds = 45;

int32_t int_property(HWND window, Property property) noexcept
{
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(get_property(window, property)));
}
void set_int_property(HWND window, Property property, int32_t value) noexcept
{
    set_property(window, property, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
}

// Runs on each 45 ms tick and raises the event when the stored countdown was 1. With ID 3 the
// ticks find 3, 2 and 1; the third puts 3 back and raises the event, so one comes every 135 ms.
// With ID 1 the countdown is left at 1 and each tick raises it.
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
            SENDWINDOWEVENT(ISCHILDWINDOW(window) ? GetParent(window) : nullptr, VNE_PRIVATE_TIMER, window,
                            static_cast<int32_t>(time));
    });
}

} // namespace

// Does nothing when the row is gone or its timer field is 0, so it may be called repeatedly.
void stop_private_timer(HWND window, int32_t row) noexcept
{
    WindowRow *entry = window_row(row);
    if (!entry || !entry->timer)
        return;
    // The row gives the ID that KillTimer needs, and is cleared in the same step.
    const auto id = static_cast<UINT_PTR>(std::exchange(entry->timer, 0));
    set_int_property(window, Property::ControlItem6, 0);
    KillTimer(window, id);
    set_int_property(window, Property::ControlItem5, 0);
}

void start_private_timer(HWND window, int32_t row, WPARAM ticks) noexcept
{
    // A timer with another tick count has another ID, so SetTimer would not replace it and both
    // would run. Stopping first also means that a count outside 1..100 just stops the timer.
    stop_private_timer(window, row);
    WindowRow *entry = window_row(row);
    // The count is unsigned here: a negative one from the export arrives as a huge value and fails
    // the upper bound.
    if (!entry || ticks < 1 || ticks > kMostTicks)
        return;
    set_int_property(window, Property::ControlItem5, static_cast<int32_t>(ticks));
    set_int_property(window, Property::ControlItem6, static_cast<int32_t>(ticks));
    entry->timer = static_cast<int32_t>(ticks);
    entry->countdown_set = true;
    SetTimer(window, ticks, kTickMilliseconds, PRIVATETIMERPROC);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_STARTPRIVATETIMER(VNTEXT form, int32_t id, int32_t ticks)
{
    TextArg name(form);
    guarded([&] {
        // ID 0 stands for the form itself, and this timer is for controls.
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

// The count turns negative after about 24.9 days of system uptime and wraps after 49.7, so compare
// two times by their 32-bit difference, not by size.
VN_EXPORT(int32_t) VN_GETPRIVATETIME(void) { return static_cast<int32_t>(GetTickCount()); }
