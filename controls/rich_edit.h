// Rich edit: plain-text and RTF streaming, as the rest of the library calls it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

// Streams the text in (EM_STREAMIN): RTF or plain text, replacing the selection or everything.
void set_rich_text(HWND window, std::string_view text, bool rtf, bool selection);
// The text (or the selection) streamed out as plain text or RTF.
std::string RICHSTREAMOUTTEXT(HWND window, bool rtf, bool selection);
// The number of bytes RICHSTREAMOUTTEXT would give.
int32_t rich_text_length(HWND window, bool rtf, bool selection);

} // namespace vn
