// Event 99: a message of a control in modes 1 and 2 (and WM_GETDLGCODE in modes 3 and 4) offered to
// the application with a record, which the record exports (api/vorna/subclass.h) act on while the
// event is being handled.
#pragma once

#include <windows.h>

#include "core/subclass_call.h"

namespace vn {

// The message as event 99: the handler's answer (VN_SETSUBCLASSRVAL, VN_SUBCLASSDEFAULT), else a
// non-zero cancel, else the default processing unless the window is gone.
LRESULT FORWARDSUBCLASSMESSAGE(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool by_default);
// The tail of every message that goes on: forwarded in modes 1 and 2, else the previous procedure
// (DefWindowProcA with by_default).
LRESULT pass_on(const Call &call, UINT message, WPARAM wparam, LPARAM lparam, bool by_default = false);

} // namespace vn
