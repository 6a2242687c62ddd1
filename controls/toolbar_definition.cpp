// Reading toolbar definitions and style letters.
#include "controls/toolbar_definition.h"

#include <algorithm>
#include <array>

#include "core/strings.h"

namespace vn {
namespace {

// Separators count towards this limit as well; what follows the hundredth entry is dropped.
constexpr size_t kMostButtons = 100;
constexpr char kTextDelimiter = '|'; // literal, whatever the item delimiter is

struct ButtonKind {
    char letter;
    BYTE style;
    BYTE state;
};
// The letters are upper case because split_definition turns the kinds into upper case before they
// are looked up. A character that is not listed here is skipped by both parsers.
constexpr std::array kButtonKinds{
    ButtonKind{'B', BTNS_GROUP, TBSTATE_ENABLED},
    ButtonKind{'X', BTNS_CHECK, TBSTATE_ENABLED},
    ButtonKind{'R', BTNS_CHECKGROUP, TBSTATE_ENABLED},
    ButtonKind{'D', BTNS_DROPDOWN | BTNS_GROUP, TBSTATE_ENABLED},
    ButtonKind{'A', BTNS_WHOLEDROPDOWN | BTNS_GROUP, TBSTATE_ENABLED},
    ButtonKind{' ', kSeparatorStyle, 0},
    ButtonKind{'<', kSeparatorStyle, TBSTATE_ENABLED | TBSTATE_WRAP}, // a separator that ends a row
};

const ButtonKind *button_kind(char letter) noexcept
{
    const auto found = std::ranges::find(kButtonKinds, letter, &ButtonKind::letter);
    return found == kButtonKinds.end() ? nullptr : &*found;
}

// -1 is handed on as the button's image. -2 stays inside this file: a new button then takes its
// own number as image, and a changed button keeps the image it has.
constexpr int32_t kNoImage = -1;
constexpr int32_t kDefaultImage = -2;

// An image character read as a digit of base 62; "-" and "?" mean no image of its own.
int32_t image_digit(char c) noexcept
{
    // The case matters here: "9" is 9, "A" is 10, "Z" is 35, "a" is 36 and "z" is 61.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 36;
    if (c == '-' || c == '?')
        return kNoImage;
    return kDefaultImage;
}

// The image of the k-th button (separators not counted); k itself when the images say nothing.
int32_t button_image(std::string_view images, size_t k) noexcept
{
    // Images "3-" for four buttons give 3, -1, 2 and 3: the last two have no character and fall
    // back to their own number.
    const int32_t digit = k < images.size() ? image_digit(images[k]) : kDefaultImage;
    return digit == kDefaultImage ? static_cast<int32_t>(k) : digit;
}

// The kinds and the images of a definition: before and after the first "|", the images trimmed.
struct KindsAndImages {
    // The kinds are a copy, but the images are a view into the text passed in, which has to
    // outlive this record unchanged.
    std::string kinds; // upper case
    std::string_view images;
};

KindsAndImages split_definition(std::string_view definition)
{
    const size_t bar = definition.find(kTextDelimiter);
    if (bar == std::string_view::npos)
        return {upper(definition), {}};
    // Only the images are trimmed, so that the first character belongs to button 0. In the kinds a
    // blank is a separator and must stay.
    return {upper(definition.substr(0, bar)), trim(definition.substr(bar + 1))};
}

// The button texts: an empty text becomes a single blank, so that every button keeps its place.
std::string text_list(std::string body)
{
    // A list of strings ends at an empty one, so an empty text would cut off those after it.
    // "Open||Save" becomes "Open", " " and "Save".
    if (body.starts_with(kTextDelimiter))
        body.insert(0, 1, ' ');
    // Each round parts one pair of bars and the search starts again, so a run such as "|||" is
    // split up completely.
    for (size_t at; (at = body.find("||")) != std::string::npos;)
        body.insert(at + 1, 1, ' ');
    // A bar at the end closes the last text and does not start another: "A|" and "A" give the same
    // list.
    if (!body.ends_with(kTextDelimiter))
        body += kTextDelimiter;
    // The second bar becomes the second null, which ends the whole list.
    body += kTextDelimiter;
    std::ranges::replace(body, kTextDelimiter, '\0');
    return body;
}

struct SizeLetter {
    std::string_view letters;
    int32_t size;
};
// The entries are found anywhere in the letters, so "16X16" matches both "16X" and "X16", and
// "128X32" gives 128 by 32.
constexpr std::array kImageHeights{SizeLetter{"X16", 16}, SizeLetter{"X24", 24}, SizeLetter{"X32", 32}};
constexpr std::array kImageWidths{SizeLetter{"16X", 16}, SizeLetter{"24X", 24}, SizeLetter{"32X", 32},
                                  SizeLetter{"64X", 64}, SizeLetter{"96X", 96}, SizeLetter{"128X", 128}};
constexpr std::array kButtonSizes{SizeLetter{"[24]", 24}, SizeLetter{"[32]", 32}, SizeLetter{"[40]", 40},
                                  SizeLetter{"[48]", 48}};

// The last size of the list that the letters hold, or the given one.
template <size_t N> int32_t last_size(std::string_view letters, const std::array<SizeLetter, N> &list, int32_t size)
{
    // The loop runs to the end, so with several matches the later entry wins; as the lists ascend,
    // that is the largest size.
    for (const SizeLetter &entry : list)
        if (letters.find(entry.letters) != std::string_view::npos)
            size = entry.size;
    return size;
}

struct StyleLetter {
    char letter;
    DWORD style;
};
constexpr std::array kStyleLetters{
    StyleLetter{'!', TBSTYLE_TOOLTIPS}, StyleLetter{'T', WS_TABSTOP},
    StyleLetter{'N', CCS_NODIVIDER},    StyleLetter{'A', TBSTYLE_ALTDRAG | CCS_ADJUSTABLE},
    StyleLetter{'L', TBSTYLE_LIST},     StyleLetter{'F', TBSTYLE_FLAT},
    StyleLetter{'D', WS_DISABLED}};

} // namespace

// "BB X|012" with first command 100 gives commands 101 and 102 with images 0 and 1, a separator,
// and a check button 103 with image 2.
ToolbarDefinition parse_toolbar_definition(std::string_view text, bool strip, int32_t first_command)
{
    ToolbarDefinition definition;
    std::string rest(text);
    // The texts are cut out before the split, because they may hold bars and letters that would be
    // read as images and kinds. Without a closing brace nothing is cut out.
    if (const size_t open = rest.find('{'); open != std::string::npos) {
        if (const size_t close = rest.find('}', open + 1); close != std::string::npos) {
            definition.texts = text_list(rest.substr(open + 1, close - open - 1));
            definition.has_texts = true;
            rest.erase(open, close - open + 1);
        }
    }
    const KindsAndImages parts = split_definition(rest);
    int32_t command = first_command;
    for (const char letter : parts.kinds) {
        // In a strip the two drop-down kinds become plain buttons.
        const ButtonKind *kind = button_kind(strip && (letter == 'D' || letter == 'A') ? 'B' : letter);
        if (!kind)
            continue;
        if (definition.buttons.size() == kMostButtons)
            break;
        TBBUTTON button{};
        button.fsStyle = kind->style;
        button.fsState = kind->state;
        if (kind->style != kSeparatorStyle) {
            // Counts buttons without separators, so image, text and command ID stay in step across
            // a gap.
            const size_t k = definition.button_count++;
            button.iBitmap = button_image(parts.images, k);
            button.idCommand = ++command;
            button.iString = static_cast<INT_PTR>(k);
        }
        definition.buttons.push_back(button);
    }
    return definition;
}

std::vector<ButtonChange> parse_button_changes(std::string_view text)
{
    std::vector<ButtonChange> changes;
    const KindsAndImages parts = split_definition(text);
    size_t k = 0;
    for (const char letter : parts.kinds) {
        const ButtonKind *kind = button_kind(letter);
        if (!kind || kind->style == kSeparatorStyle)
            continue;
        ButtonChange change{kind->style, std::nullopt};
        // "-" or "?" is a change to -1, while a missing or unknown character leaves the change
        // without an image.
        if (const int32_t image = k < parts.images.size() ? image_digit(parts.images[k]) : kDefaultImage;
            image != kDefaultImage)
            change.image = image;
        changes.push_back(change);
        ++k;
    }
    return changes;
}

ToolbarLetters read_toolbar_letters(std::string_view letters)
{
    ToolbarLetters read;
    // The lowest digit found wins, and 0 means that no number per row was given: "{4}" gives 4.
    for (char digit = '1'; digit <= '9' && read.per_row == 0; ++digit) {
        const char macro[] = {'{', digit, '}'};
        if (letters.find(std::string_view(macro, 3)) != std::string_view::npos)
            read.per_row = digit - '0';
    }
    read.vertical = has_letter(letters, 'V');
    read.no_autosize = has_letter(letters, '?');
    read.list = has_letter(letters, 'L');
    read.image_height = last_size(letters, kImageHeights, 0);
    read.image_width = last_size(letters, kImageWidths, 0);
    // Overrides the sizes read above. A width of 1 also makes read_images take the image count
    // from the number of buttons.
    if (letters.find("1X1") != std::string_view::npos)
        read.image_width = read.image_height = 1;
    read.button_size = last_size(letters, kButtonSizes, 0);
    return read;
}

DWORD toolbar_window_style(std::string_view letters, bool strip)
{
    DWORD style = WS_CHILD;
    for (const StyleLetter &entry : kStyleLetters)
        if (has_letter(letters, entry.letter))
            style |= entry.style;
    // A strip can always wrap; the form's own toolbar can unless the letters hold "-".
    if (strip || !has_letter(letters, '-'))
        style |= TBSTYLE_WRAPABLE;
    // Without these styles the control would move and size itself to its parent's edge, and the
    // strip would lose the place it was given.
    if (strip)
        style |= CCS_NORESIZE | CCS_NOPARENTALIGN;
    else
        style |= has_letter(letters, 'B') ? CCS_BOTTOM : CCS_TOP;
    if (!has_letter(letters, 'H'))
        style |= WS_VISIBLE;
    // "O" leaves out the border altogether, so "R" has an effect only without it.
    if (!has_letter(letters, 'O'))
        style |= has_letter(letters, 'R') ? WS_DLGFRAME : WS_BORDER;
    return style;
}

} // namespace vn
