// Placeholder until the sprite engine lands: no sprites, and the sprite buffers are not set up.
#include "graphics/sprite_table.h"

namespace vn {
int32_t defined_sprite_count() noexcept { return 0; }
int32_t highest_sprite_slot() noexcept { return 0; }
} // namespace vn
