// The macros of an item text. A macro that is opened and never closed is no macro: the text stays
// as it is.
#include "graphics/item_macros.h"

#include <cstdint>

#include "core/strings.h"
#include "resources/color_table.h"

namespace vn {
namespace {

// The macro that opens at `open` (npos: none) and closes at the next `close`: false when it is not
// closed, else its content and the text without it.
bool cut_macro(std::string_view text, size_t open, char close, std::string_view &content, std::string &rest)
{
    if (open == std::string_view::npos)
        return false;
    const size_t end = text.find(close, open + 1);
    if (end == std::string_view::npos)
        return false;
    content = text.substr(open + 1, end - open - 1);
    rest = std::string(text.substr(0, open)) + std::string(text.substr(end + 1));
    return true;
}

} // namespace

ColorMacro ODCOLORMACRO(std::string_view text)
{
    ColorMacro out;
    size_t open = text.find('<');
    while (open != std::string_view::npos && text.substr(open, kRightTextMarker.size()) == kRightTextMarker)
        open = text.find('<', open + kRightTextMarker.size());
    std::string_view content;
    std::string rest;
    if (!cut_macro(text, open, '>', content, rest)) {
        out.rest = text;
        return out;
    }
    out.found = true;
    content = trim(content);
    if (!content.empty() && content.front() == '#') {
        const double number = read_number(content.substr(1));
        if (number >= 0 && number <= 100) {
            const int32_t color = round_even(number);
            ENSURECOLORBRUSHES(color, color);
            out.rgb = VALIDBGCOLORINDEX(color) == color ? color_rgb(color) : 0;
        }
    } else {
        out.rgb = static_cast<COLORREF>(static_cast<uint32_t>(round_even(read_number(content))));
    }
    out.rest = std::move(rest);
    return out;
}

ImageMacro ODIMAGEMACRO(std::string_view text)
{
    ImageMacro out;
    std::string_view content;
    out.found = cut_macro(text, text.find('{'), '}', content, out.rest);
    if (out.found)
        out.content = content;
    else
        out.rest = text;
    return out;
}

} // namespace vn
