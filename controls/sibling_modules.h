// Sibling modules loaded by name when first needed: rich edit, masked edit, MCI, dialog box, OpenGL.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// The rich-edit class loaded ("RichEdit20A" or "RICHEDIT"); empty while no rich-edit module is loaded.
std::string_view rich_edit_class_name() noexcept;
int32_t rich_edit_version() noexcept; // 1 or 2 once loaded, else 0

} // namespace vn
