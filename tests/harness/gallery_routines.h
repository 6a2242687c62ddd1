// The gallery example's routines for a test that runs its pages in its own process: called as the
// library calls them, with the names the harness hands on, so that every event is also recorded.
#pragma once

#include "harness/harness.h"

namespace vt {

void gallery_design_routine(const std::string &form);
void gallery_event_routine(const Event &event, int32_t &value, int32_t &cancel);

} // namespace vt
