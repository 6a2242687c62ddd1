// Placeholder until tooltips land: no text is ever kept.
#include "controls/tooltips.h"

namespace vn {
std::string take_tooltip_text() { return {}; }
} // namespace vn
