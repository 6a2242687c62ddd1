// Small text steps that the message boxes, the tray icon and the debug window share (macros are
// taken out of texts with take_macro, core/strings.h).
#pragma once

#include <string>
#include <string_view>

namespace vn {

// The text with every occurrence of the separator turned into a line break (CR LF).
inline std::string line_breaks(std::string_view text, char separator = '|')
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == separator)
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

} // namespace vn
