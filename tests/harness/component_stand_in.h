// A stand-in for a component's form window: a child whose class is named like the library's, that
// records the host messages the library sends a component.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace vt {

// A child of the form with this control id; registers its class the first time.
HWND make_component_stand_in(HWND form, int id);
// The wparam and lparam of every host message any stand-in got, in order; the caller may clear it.
std::vector<std::pair<WPARAM, LPARAM>> &component_messages();

} // namespace vt
