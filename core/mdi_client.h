// The MDI client of an MDI frame.
#pragma once

namespace vn {

void mdi_client_start() noexcept; // the next clients' control ID is 25 again

} // namespace vn
