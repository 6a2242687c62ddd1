// Superclasses registered by the application (VN_SUPERCLASS) and their window-property slots.
#pragma once

#include <string_view>

namespace vn {

void superclasses_start();        // the list starts empty; the fifty property atoms are added
void superclasses_end() noexcept; // every superclass unregistered, string blocks freed, atoms deleted
bool superclass_registered(std::string_view name) noexcept;

} // namespace vn
