// Placeholder until image lists land: no list is defined.
#include "resources/image_lists.h"

namespace vn {
HIMAGELIST image_list_handle(int32_t) noexcept { return nullptr; }
} // namespace vn
