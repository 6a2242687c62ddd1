// One WM_NOTIFY on its way to the application's events, and the small pieces the notify handlers
// share: raising an event and reading back what its handler left, a flag that marks an event
// while it runs, and a table row of a class's notification and what carries it out.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "core/dispatch.h"

namespace vn {

// What one event's handler left: the value and the cancel flag, both by reference in the event.
struct Raised {
    int32_t value = 0;
    int32_t cancel = 0;
};

inline Raised raise(std::string_view form, int32_t cid, int32_t code, int32_t value, int32_t cancel = 0)
{
    raise_event(form, cid, code, value, cancel);
    return {value, cancel};
}

// Sets a flag for the length of one event; nested events restore the outer value.
class FlagScope {
public:
    explicit FlagScope(bool &flag, bool value = true) noexcept : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag_;
    bool saved_;
};

// A notification being answered. Its events go out under the form's name and the header's
// control ID; `result` is what the form procedure answers the control once it is handled.
struct Notice {
    HWND form;
    std::string_view form_name;
    NMHDR *header;
    HWND control; // the header's window
    int32_t cid;  // the header's control ID
    LRESULT &result;
};

enum class Outcome : uint8_t { unhandled, handled };

inline Raised raise(const Notice &notice, int32_t code, int32_t value, int32_t cancel = 0)
{
    return raise(notice.form_name, notice.cid, code, value, cancel);
}

// The header as the record the notification code says it begins.
template <class Record> Record &as(const Notice &notice) { return *reinterpret_cast<Record *>(notice.header); }

// A cancelled event refuses what the control asks: result 1.
inline Outcome answer_cancel(const Notice &notice, const Raised &raised)
{
    notice.result = raised.cancel ? 1 : 0;
    return Outcome::handled;
}

using NotifyAction = Outcome (*)(Notice &);

struct NotifyRow {
    std::string_view class_name; // upper case
    UINT code;
    NotifyAction action;
};

// Carries out the row of the control's class and the notification's code; unhandled without one.
inline Outcome carry_out(std::span<const NotifyRow> rows, std::string_view class_name, Notice &notice)
{
    for (const NotifyRow &row : rows)
        if (row.code == notice.header->code && row.class_name == class_name)
            return row.action(notice);
    return Outcome::unhandled;
}

} // namespace vn
