// Placeholder until the font table lands.
#include "resources/font_table.h"

namespace vn {
void font_table_start(int32_t) {}
void font_table_end() noexcept {}
int32_t font_table_top() noexcept { return 0; }
HFONT font_handle(int32_t) noexcept { return nullptr; }
int32_t current_font() noexcept { return -1; }
void set_current_font(int32_t) noexcept {}
void INITPREDEFINEDFONTS(bool) {}
void FREEFONTSLOTS(int32_t) noexcept {}
int32_t GETLOGPIXELSY(int32_t) noexcept { return 96; }
bool measure_text(int32_t, std::string_view, float &, float &, int32_t) { return false; }
void set_reserved_font_slot(bool) noexcept {}
} // namespace vn
