// System utilities as the other parts of the library call them.
#pragma once

#include <string>

namespace vn {

// VN_APPPATH: the folder of the application's module, ending in "\"; empty when it cannot be told.
std::string app_folder();

} // namespace vn
