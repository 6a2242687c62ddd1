// SPRITETABLE as the other subsystems read it.
#pragma once

#include <cstdint>

namespace vn {

int32_t defined_sprite_count() noexcept; // sprites defined now
int32_t highest_sprite_slot() noexcept;  // 0 until the sprite buffers are set up

} // namespace vn
