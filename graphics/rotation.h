// Rotated and scaled drawing of bitmaps through one reusable rotation buffer.
#pragma once

namespace vn {

void FREEROTATEBUFFER() noexcept; // clean-up: the buffer and its next size are forgotten

} // namespace vn
