// The notifications of list views and tree views, turned into events: label edits, clicks and
// column clicks, selection changes, expanding and collapsing, and the start of an item drag.
#pragma once

#include <string_view>

#include "core/notice.h"

namespace vn {

// A notification from a control of this class (upper case); unhandled when the class or the code
// is not one of these controls' or its row leaves it to the generic step.
Outcome view_notification(Notice &notice, std::string_view class_name);

// True while event 106 of a drag with the right button is being handled.
bool right_drag_running() noexcept;

} // namespace vn
