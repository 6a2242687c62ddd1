// Sibling modules loaded by name when first needed: rich edit, masked edit, MCI, dialog box, OpenGL.
#pragma once

#include <string_view>

namespace vn {

// The rich-edit class loaded ("RichEdit20A" or "RICHEDIT"); empty while no rich-edit module is loaded.
std::string_view rich_edit_class_name() noexcept;

} // namespace vn
