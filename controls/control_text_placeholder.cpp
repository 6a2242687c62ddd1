// Placeholder until control texts and ranges land.
#include "controls/control_text.h"

namespace vn {
void SETCONTROLTEXT(std::string_view, int32_t, std::string_view) {}
void SETCONTROLRANGE(std::string_view, int32_t, std::string_view, int32_t, int32_t, int32_t, int32_t) {}
} // namespace vn
