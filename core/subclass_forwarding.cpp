// Event 99 and its record: the message forwarded to the application, the innermost record current
// for the exports, and the default processing they may ask for.
#include "core/subclass_forwarding.h"

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/runtime.h"
#include "vorna.h"

namespace vn {
namespace {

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

} // namespace

LRESULT FORWARDSUBCLASSMESSAGE(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool by_default)
{
    Forwarded current{{static_cast<int32_t>(message), static_cast<int32_t>(wparam), static_cast<int32_t>(lparam),
                       as_value(call.window), as_value(reinterpret_cast<const void *>(call.previous)), 0, 0},
                      call.window,
                      call.previous,
                      message,
                      wparam,
                      lparam,
                      &call.invocation,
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

LRESULT pass_on(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool by_default)
{
    if (call.forwards())
        return FORWARDSUBCLASSMESSAGE(call, message, wparam, lparam, by_default);
    return default_processing(call.window, call.previous, message, wparam, lparam, by_default);
}

} // namespace vn

using namespace vn;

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
