// Toolbars and toolbar strips, as the rest of the library sees them.
#pragma once

namespace vn {

void toolbar_start() noexcept; // no appended picture is pending

} // namespace vn
