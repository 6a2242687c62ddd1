// The typed constructors of the kinds that custom control classes are built on: what VN_COMBOBOX,
// VN_LISTBOX, VN_ODLISTBOX, VN_LABEL, VN_TABCONTROL and VN_LISTVIEW do, for callers inside the
// library.
#pragma once

#include "controls/common_controls.h"

namespace vn {

void construct_combo_box(KindCall call);
void construct_list_box(KindCall call);
void construct_owner_drawn_list(KindCall call);
void construct_label(KindCall call);
void construct_tab_control(KindCall call);
void construct_list_view(KindCall call);

} // namespace vn
