// FONTTABLE: font handles by slot, the predefined fonts, the named-font cache and text measuring.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void font_table_start(int32_t fonts_limit);
void font_table_end() noexcept; // FREEFONTSLOTS (-1), then the table and the cache are erased

int32_t font_table_top() noexcept;        // fonts limit + 101
HFONT font_handle(int32_t slot) noexcept; // 0 for an empty or invalid slot

int32_t current_font() noexcept;
void set_current_font(int32_t slot) noexcept; // VN_USEFONT: -1 for an invalid slot

void INITPREDEFINEDFONTS(bool scaled);
void FREEFONTSLOTS(int32_t slot) noexcept;
int32_t GETLOGPIXELSY(int32_t kind) noexcept;

// VN_GETTEXTSIZE for the library's own use: false (outputs untouched) for an empty or invalid slot.
bool measure_text(int32_t slot, std::string_view text, float &width, float &height, int32_t mode);

// While set, VN_DEFFONT accepts the renderer's reserved slot (limit + 101).
void set_reserved_font_slot(bool on) noexcept;

} // namespace vn
