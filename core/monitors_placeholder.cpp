// Placeholder until monitors and window effects land: no entry point is found.
#include "core/monitors.h"

namespace vn {
FARPROC GETSYSTEMPROC(std::string_view, std::string_view) { return nullptr; }
} // namespace vn
