// The open and save dialogs.
#include "resources/dialog_parts.h"

namespace vn {
void file_dialogs_reset() noexcept {}
} // namespace vn
