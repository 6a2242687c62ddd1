// Placeholder until named images land: no name is known.
#include "resources/image_table.h"

namespace vn {
HANDLE image_handle(std::string_view) { return nullptr; }
HICON icon_handle(std::string_view) { return nullptr; }
} // namespace vn
