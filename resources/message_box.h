// Message boxes: the system's box as other parts of the library show it.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// The system message box owned by the form's window (none for an empty name) after its text macros,
// with button type 1 OK .. 6 Abort/Retry/Ignore; 1 for OK, Retry, Yes, -1 for Cancel, Abort, else 0.
int32_t SHOWMESSAGEBOX(std::string_view form, std::string_view text, std::string_view caption, int32_t type);

} // namespace vn
