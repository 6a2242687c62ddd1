// The sibling modules that some control kinds need, loaded by name when first used.
#pragma once

#include <string_view>

namespace vn {

// The class of the loaded rich-edit module ("RichEdit20A" or "RICHEDIT"), empty when none loaded.
std::string_view rich_edit_class_name() noexcept;

} // namespace vn
