// The shape control and splitter bar, as the run sees it: the class is registered at start-up and
// unregistered with the other library control classes at clean-up.
#pragma once

namespace vn {

void shape_start();        // REGISTERSHAPECLASS; the splitter format and drag start fresh
void shape_end() noexcept; // forgets a drag in progress and the splitter format
void REGISTERSHAPECLASS();

} // namespace vn
