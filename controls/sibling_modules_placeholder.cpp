// Placeholder until the sibling-module loaders land: no rich-edit module is loaded.
#include "controls/sibling_modules.h"

namespace vn {

std::string_view rich_edit_class_name() noexcept { return {}; }
int32_t rich_edit_version() noexcept { return 0; }

} // namespace vn
