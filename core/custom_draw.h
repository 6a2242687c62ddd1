// Custom drawing of list views, tree views and toolbars: NM_CUSTOMDRAW becomes events 315 (the
// control's first stage) and 316 (an item or sub-item, with a record the handler fills through
// the exports), and the record's colours, font and flags go back to the control.
#pragma once

#include <string_view>

#include "core/notice.h"

namespace vn {

// NM_CUSTOMDRAW from a control of this class (upper case); unhandled for other classes, for the
// stages that raise nothing and when a handler left the drawing to the control.
Outcome ONCUSTOMDRAW(Notice &notice, std::string_view class_name);

} // namespace vn
