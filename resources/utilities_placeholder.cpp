// Placeholder until the system utilities land: the application folder is not known.
#include "resources/utilities.h"

namespace vn {
std::string app_folder() { return {}; }
} // namespace vn
