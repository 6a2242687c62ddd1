// The macros of an owner-drawn item's text, which the item renderer reads before it draws: a colour
// "<" content ">", an image "{" content "}", and the marker "<R>" before the right-hand text.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vn {

inline constexpr std::string_view kRightTextMarker = "<R>";

// ODCOLORMACRO: the first colour macro (never "<R>"): its RGB value, and the text without it.
// Content: a decimal RGB value, or "#" and a colour number 0..100 (made when it is a palette
// colour); anything else, or a number without a brush, gives 0.
struct ColorMacro {
    bool found = false;
    COLORREF rgb = 0;
    std::string rest;
};
ColorMacro ODCOLORMACRO(std::string_view text);

// ODIMAGEMACRO: the first "{" and the next "}": the content between them, and the text without them.
struct ImageMacro {
    bool found = false;
    std::string content, rest;
};
ImageMacro ODIMAGEMACRO(std::string_view text);

} // namespace vn
