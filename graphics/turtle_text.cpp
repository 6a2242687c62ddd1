// Turtle text boxes: face names and font letters, and the text fitted into its box.
#include "graphics/turtle_text.h"

#include <algorithm>
#include <iterator>

#include "core/gdi.h"
#include "core/strings.h"

namespace vn {
namespace {

// Face names given in any case that become their proper spelling; any other face is kept as written.
struct KnownFace {
    std::string_view upper, proper;
};
constexpr KnownFace kKnownFaces[] = {
    {"", "Arial"},
    {"ARIAL", "Arial"},
    {"COURIER NEW", "Courier New"},
    {"TIMES NEW ROMAN", "Times New Roman"},
    {"SYMBOL", "Symbol"},
    {"WINGDINGS", "Wingdings"},
};

// Font letters, applied in this order: a later letter of the same field wins.
struct FontLetter {
    char letter;
    void (*apply)(LOGFONTA &font);
};
constexpr FontLetter kFontLetters[] = {
    {'B', [](LOGFONTA &f) { f.lfWeight = FW_BOLD; }},
    {'X', [](LOGFONTA &f) { f.lfWeight = FW_HEAVY; }},
    {'I', [](LOGFONTA &f) { f.lfItalic = TRUE; }},
    {'U', [](LOGFONTA &f) { f.lfUnderline = TRUE; }},
    {'-', [](LOGFONTA &f) { f.lfStrikeOut = TRUE; }},
    {'D', [](LOGFONTA &f) { f.lfCharSet = DEFAULT_CHARSET; }},
    {'S', [](LOGFONTA &f) { f.lfCharSet = SYMBOL_CHARSET; }},
    {'O', [](LOGFONTA &f) { f.lfCharSet = OEM_CHARSET; }},
    {'Q', [](LOGFONTA &f) { f.lfQuality = PROOF_QUALITY; }},
    {'F', [](LOGFONTA &f) { f.lfPitchAndFamily = FIXED_PITCH; }},
    {'V', [](LOGFONTA &f) { f.lfPitchAndFamily = VARIABLE_PITCH; }},
};

constexpr size_t kLongestFace = LF_FACESIZE - 1;
constexpr int32_t kLargestTextHeight = 128;

// A font of a character height (not a cell height) with the font letters applied.
GdiObject<HFONT> TURTLEFONT(std::string_view face, int32_t height, std::string_view letters)
{
    LOGFONTA font{};
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    face = face.substr(0, kLongestFace);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    const std::string upper_letters = upper(letters);
    for (const FontLetter &entry : kFontLetters)
        if (has_letter(upper_letters, entry.letter))
            entry.apply(font);
    return GdiObject<HFONT>(CreateFontIndirectA(&font));
}

// The width of the text and the cell height of the font.
SIZE TEXTSIZE(HDC dc, HFONT font, std::string_view text)
{
    const Selection selected(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(std::min<size_t>(text.size(), INT32_MAX)), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return {size.cx, metrics.tmHeight};
}

} // namespace

void read_turtle_text(std::string_view string, TurtleText &text)
{
    const size_t bar = string.find('|');
    if (bar == std::string_view::npos) {
        text.pending = string;
        return;
    }
    text.pending = trim(string.substr(bar + 1));
    std::string_view face = string.substr(0, bar);
    if (const size_t comma = face.find(','); comma != std::string_view::npos) {
        text.letters = upper_trim(face.substr(comma + 1));
        face = face.substr(0, comma);
    } else {
        text.letters.clear();
    }
    face = trim(face);
    const std::string key = upper(face);
    const auto known = std::find_if(std::begin(kKnownFaces), std::end(kKnownFaces),
                                    [&](const KnownFace &entry) { return entry.upper == key; });
    text.face = known != std::end(kKnownFaces) ? std::string(known->proper) : std::string(face);
}

void draw_turtle_text(HDC dc, TurtleText &text, int64_t left, int64_t top, int64_t right, int64_t bottom,
                      COLORREF colour)
{
    const int64_t box_width = right - left + 1, box_height = bottom - top + 1;
    const auto fits = [&](int32_t height) {
        const GdiObject<HFONT> font = TURTLEFONT(text.face, height, text.letters);
        const SIZE size = TEXTSIZE(dc, font.get(), text.pending);
        return size.cx <= box_width && size.cy <= box_height;
    };
    int32_t fitting = 0, too_large = kLargestTextHeight + 1; // 0: none known to fit
    while (too_large - fitting > 1) {
        const int32_t middle = fitting + (too_large - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            too_large = middle;
    }
    const GdiObject<HFONT> font = TURTLEFONT(text.face, std::max(fitting, 1), text.letters);
    const SIZE size = TEXTSIZE(dc, font.get(), text.pending);
    const int64_t dx = std::max(round_even(static_cast<double>(box_width - size.cx) / 2), 0);
    const int64_t dy = std::max(round_even(static_cast<double>(box_height - size.cy) / 2), 0);
    const Selection with_font(dc, font.get());
    const TextColor with_colour(dc, colour);
    const BackgroundMode transparent(dc, TRANSPARENT);
    TextOutA(dc, gdi_coordinate(left + dx), gdi_coordinate(top + dy), text.pending.data(),
             static_cast<int>(std::min<size_t>(text.pending.size(), INT32_MAX)));
    text.pending.clear();
}

} // namespace vn
