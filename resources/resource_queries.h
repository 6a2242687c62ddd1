// Resources of the application module, by name or "#" and an integer ID.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// Whether the process's main module holds a resource of this type (an integer type 1..65535).
bool app_resource_exists(std::string_view name, int32_t type);

} // namespace vn
