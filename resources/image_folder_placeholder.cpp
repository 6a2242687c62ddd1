// Placeholder until named images land: there is no image folder, so a name stays as it is.
#include "resources/image_table.h"

namespace vn {
std::string IMAGEFOLDERPATH(std::string_view name) { return std::string(name); }
} // namespace vn
