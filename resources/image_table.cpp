// Placeholder until named images land: no name is known, and no picture is entered.
#include "resources/image_table.h"

namespace vn {
HANDLE image_handle(std::string_view) { return nullptr; }
HICON icon_handle(std::string_view) { return nullptr; }
std::string name_image(HANDLE, ImageType) { return {}; }
} // namespace vn
