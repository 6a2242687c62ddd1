// Small text steps that the message boxes, the tray icon and the debug window share.
#pragma once

#include <string>
#include <string_view>

namespace vn {

// Removes every occurrence of a macro from the text; true when there was one.
inline bool take_macro(std::string &text, std::string_view macro)
{
    bool found = false;
    for (size_t at; (at = text.find(macro)) != std::string::npos; found = true)
        text.erase(at, macro.size());
    return found;
}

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
