// Placeholder until named images land: no control is given an image and no image library is loaded.
#include "resources/image_table.h"

namespace vn {
void set_control_image(std::string_view, int32_t, std::string_view) {}
HMODULE loaded_image_library() noexcept { return nullptr; }
} // namespace vn
