// The colour and font dialogs, and the last chosen font.
#include "resources/dialog_parts.h"

namespace vn {
void color_font_dialogs_reset() noexcept {}
} // namespace vn
