// Rich edit formats: the character format by face, size, colour and effect letters, the paragraph
// format by bullet, indents in inches, alignment and tab stops, and the background colour of the
// next character formats. They act on controls of the loaded rich-edit class only.
#include "controls/rich_edit_formats.h"

#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "controls/creation.h"
#include "controls/sibling_modules.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kAutomatic = -1; // the automatic text or background colour
constexpr int32_t kTwipsPerPoint = 20;
constexpr double kTwipsPerInch = 1440;
constexpr size_t kFaceLength = LF_FACESIZE - 1;
constexpr size_t kMostTabs = MAX_TAB_STOPS;
constexpr char kTabDelimiter = '|'; // VN_GETRICHPAR joins with this literal

// Library-wide: the background of the next character formats (version 2), and the one last read.
struct RichState {
    int32_t next_background = kAutomatic;
    int32_t read_background = 0;
};
RichState g_rich;

// A control of the loaded rich-edit class: the only one the format exports act on.
HWND formatted_control(std::string_view form, int32_t id)
{
    const std::string_view loaded = rich_edit_class_name();
    if (loaded.empty() || id == 0)
        return nullptr;
    const HWND window = FORMHANDLEBYNAME(form);
    const HWND control = window ? FINDCONTROL(window, id) : nullptr;
    return control && WINDOWCLASSNAME(control) == upper(loaded) ? control : nullptr;
}

// ---- Units ----

int32_t INCHTOTWIPS(double inches) noexcept { return floor_int(kTwipsPerInch * inches); }
float TWIPSTOINCH(int32_t twips) noexcept
{
    return static_cast<float>(round_even(twips / kTwipsPerInch * 1000) / 1000.0);
}

// Twips as inches written with the pattern ".####": at most four decimals (the exact quotient
// rounded, halves away from zero), no leading zero, a whole number without a point. In integers, so
// that no floating-point formatting is linked in.
std::string inch_text(int32_t twips)
{
    const long long whole_twips = static_cast<long long>(kTwipsPerInch);
    const long long scaled = std::llabs(static_cast<long long>(twips)) * 10000;
    const long long units = (scaled + whole_twips / 2) / whole_twips; // ten-thousandths of an inch
    if (units == 0)
        return "0";
    std::string text = twips < 0 ? "-" : "";
    if (units >= 10000)
        text += std::to_string(units / 10000);
    if (long long fraction = units % 10000) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.ends_with('0'))
            digits.pop_back();
        text += '.' + digits;
    }
    return text;
}

// ---- Character format ----

// wParam of EM_SETCHARFORMAT by mode.
WPARAM format_scope(int32_t mode) noexcept
{
    switch (mode) {
    case 1: return SCF_SELECTION;
    case 2: return SCF_SELECTION | SCF_WORD;
    case 3: return SCF_ALL;
    default: return SCF_DEFAULT;
    }
}

struct WeightLetter {
    char letter;
    WORD weight;
};
// Tried in this order when the effects are written; "+" adds 100.
constexpr std::array kWeightLetters{WeightLetter{'X', 900}, WeightLetter{'B', 700}, WeightLetter{'M', 500},
                                    WeightLetter{'L', 300}, WeightLetter{'T', 100}};
constexpr WORD kNormalWeight = 400;

// The letters of a weight as VN_GETRICHFONT gives them.
std::string_view weight_letters(WORD weight) noexcept
{
    constexpr std::array<std::string_view, 9> kNames{"T", "T+", "L", "L+", "M", "M+", "B", "B+", "X"};
    if (weight % 100 == 0 && weight >= 100 && weight <= 900)
        return kNames[weight / 100 - 1];
    return weight >= 700 ? "B" : "";
}

struct EffectLetter {
    char letter;
    DWORD mask, effect;
};
constexpr std::array kEffectLetters{EffectLetter{'I', CFM_ITALIC, CFE_ITALIC},
                                    EffectLetter{'U', CFM_UNDERLINE, CFE_UNDERLINE},
                                    EffectLetter{'-', CFM_STRIKEOUT, CFE_STRIKEOUT}};

struct CharsetLetter {
    char letter;
    BYTE charset;
};
constexpr std::array kCharsetLetters{CharsetLetter{'O', OEM_CHARSET}, CharsetLetter{'S', SYMBOL_CHARSET},
                                     CharsetLetter{'D', DEFAULT_CHARSET}};

struct FontRequest {
    std::string face;
    float size = 0;
    std::string effects, mask; // upper case
    int32_t color = kAutomatic;
    int32_t mode = 0;
};

void set_font(HWND control, const FontRequest &request)
{
    const bool v2 = rich_edit_version() == 2;
    CHARFORMAT2A format{};
    format.cbSize = v2 ? sizeof(CHARFORMAT2A) : sizeof(CHARFORMATA);
    const std::string_view effects = request.effects, mask = request.mask;
    if (!request.face.empty()) {
        format.dwMask |= CFM_FACE;
        std::copy_n(request.face.begin(), std::min(request.face.size(), kFaceLength), format.szFaceName);
    }
    int32_t height = 0;
    if (request.size > 0) {
        height = round_even(static_cast<double>(request.size) * kTwipsPerPoint);
        format.dwMask |= CFM_SIZE;
    }
    if (has_letter(mask, 'B')) {
        if (v2) {
            format.wWeight = kNormalWeight;
            for (const WeightLetter &entry : kWeightLetters) {
                if (has_letter(effects, entry.letter)) {
                    format.wWeight = entry.weight;
                    break;
                }
            }
            if (has_letter(effects, '+'))
                format.wWeight += 100;
            format.dwMask |= CFM_WEIGHT;
        } else {
            format.dwMask |= CFM_BOLD;
            if (has_letter(effects, 'B'))
                format.dwEffects |= CFE_BOLD;
        }
    }
    for (const EffectLetter &entry : kEffectLetters) {
        if (has_letter(mask, entry.letter)) {
            format.dwMask |= entry.mask;
            if (has_letter(effects, entry.letter))
                format.dwEffects |= entry.effect;
        }
    }
    if (v2) {
        if (has_letter(mask, '@')) {
            format.dwMask |= CFM_LINK;
            if (has_letter(effects, '@'))
                format.dwEffects |= CFE_LINK;
        }
        if (g_rich.next_background >= 0) {
            format.dwMask |= CFM_BACKCOLOR;
            format.crBackColor = static_cast<COLORREF>(g_rich.next_background);
        } else if (g_rich.next_background == kAutomatic) {
            format.dwMask |= CFM_BACKCOLOR;
            format.dwEffects |= CFE_AUTOBACKCOLOR;
        }
    }
    if (request.color >= kAutomatic) {
        format.dwMask |= CFM_COLOR;
        if (request.color == kAutomatic)
            format.dwEffects |= CFE_AUTOCOLOR;
        else
            format.crTextColor = static_cast<COLORREF>(request.color);
    }
    format.yHeight = height;
    if (has_letter(mask, '^')) {
        format.dwMask |= CFM_OFFSET;
        if (has_letter(effects, '^')) {
            format.yOffset = round_even(height / 4.0);
            format.yHeight = round_even(height * 3 / 4.0);
        } else if (has_letter(effects, '_')) {
            format.yOffset = -round_even(height / 8.0);
            format.yHeight = round_even(height * 3 / 4.0);
        }
    }
    for (const CharsetLetter &entry : kCharsetLetters) {
        if (has_letter(effects, entry.letter)) {
            format.bCharSet = entry.charset;
            format.dwMask |= CFM_CHARSET;
            break;
        }
    }
    format.bPitchAndFamily = has_letter(effects, 'V') ? VARIABLE_PITCH : has_letter(effects, 'F') ? FIXED_PITCH : 0;
    format.bUnderlineType = 0;
    SendMessageA(control, EM_SETCHARFORMAT, format_scope(request.mode), reinterpret_cast<LPARAM>(&format));
}

struct FontReading {
    std::string face, letters;
    float size = 0;
    int32_t color = -2;
};

FontReading get_font(HWND control, int32_t mode)
{
    const bool v2 = rich_edit_version() == 2;
    CHARFORMAT2A format{};
    format.cbSize = v2 ? sizeof(CHARFORMAT2A) : sizeof(CHARFORMATA);
    format.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                    CFM_OFFSET | CFM_CHARSET;
    if (v2)
        format.dwMask |= CFM_WEIGHT | CFM_BACKCOLOR | CFM_UNDERLINETYPE | CFM_LINK | CFM_DISABLED;
    const WPARAM scope = mode == 1 || mode == 2 ? SCF_SELECTION : SCF_DEFAULT;
    FontReading reading;
    if (!SendMessageA(control, EM_GETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format)))
        return reading;
    reading.face.assign(format.szFaceName, strnlen(format.szFaceName, sizeof format.szFaceName));
    reading.size = static_cast<float>(format.yHeight / static_cast<double>(kTwipsPerPoint));
    std::string &letters = reading.letters;
    if (v2)
        letters += weight_letters(format.wWeight);
    else if (format.dwEffects & CFE_BOLD)
        letters += 'B';
    if (format.dwEffects & CFE_ITALIC)
        letters += 'I';
    if (v2) {
        if (format.dwEffects & CFE_LINK)
            letters += '@';
        g_rich.read_background =
            format.dwEffects & CFE_AUTOBACKCOLOR ? kAutomatic : static_cast<int32_t>(format.crBackColor);
    }
    if (format.dwEffects & CFE_UNDERLINE)
        letters += 'U';
    if (format.dwEffects & CFE_STRIKEOUT)
        letters += '-';
    reading.color = format.dwEffects & CFE_AUTOCOLOR ? kAutomatic : static_cast<int32_t>(format.crTextColor);
    if (format.yOffset != 0) {
        letters += format.yOffset > 0 ? '^' : '_';
        // The size before VN_SETRICHFONT made the raised or lowered text smaller.
        if (mode != 2)
            reading.size = static_cast<float>(format.yHeight * 4.0 / 3.0 / kTwipsPerPoint);
    }
    switch (format.bCharSet) {
    case SYMBOL_CHARSET: letters += 'S'; break;
    case OEM_CHARSET: letters += 'O'; break;
    case DEFAULT_CHARSET: letters += 'D'; break;
    default: break;
    }
    if (format.bPitchAndFamily & FIXED_PITCH)
        letters += 'F';
    if (format.bPitchAndFamily & VARIABLE_PITCH)
        letters += 'V';
    return reading;
}

// ---- Paragraph format ----

struct ParagraphRequest {
    int32_t bullet = 0;
    float first = 0, following = 0, right = 0; // inches
    std::string alignment, tabs, letters;
};

struct AlignmentLetter {
    char letter;
    WORD alignment;
};
constexpr std::array kAlignmentLetters{AlignmentLetter{'C', PFA_CENTER}, AlignmentLetter{'R', PFA_RIGHT},
                                       AlignmentLetter{'L', PFA_LEFT}};

void set_paragraph(HWND control, const ParagraphRequest &request)
{
    const std::string letters = upper(request.letters);
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    if (has_letter(letters, 'B')) {
        format.wNumbering = static_cast<WORD>(std::clamp(request.bullet, 0, 1) ? PFN_BULLET : 0);
        format.dwMask |= PFM_NUMBERING;
    }
    if (has_letter(letters, 'I')) {
        format.dxStartIndent = INCHTOTWIPS(request.first);
        format.dxOffset = INCHTOTWIPS(request.following) - INCHTOTWIPS(request.first);
        format.dxRightIndent = INCHTOTWIPS(request.right);
        format.dwMask |= PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET;
    }
    if (has_letter(letters, 'A')) {
        const char first = request.alignment.empty() ? '\0' : upper_char(request.alignment.front());
        const auto found = std::ranges::find(kAlignmentLetters, first, &AlignmentLetter::letter);
        format.wAlignment = found == kAlignmentLetters.end() ? 0 : found->alignment;
        format.dwMask |= PFM_ALIGNMENT;
    }
    if (has_letter(letters, 'T')) {
        std::string list = request.tabs;
        const char delimiter = item_delimiter();
        if (!list.empty() && !list.ends_with(delimiter))
            list += delimiter;
        SHORT count = 0;
        for (const std::string_view piece : split(list, delimiter)) {
            if (static_cast<size_t>(count) == kMostTabs)
                break;
            format.rgxTabs[count++] = INCHTOTWIPS(read_number(piece));
        }
        format.cTabCount = count;
        format.dwMask |= PFM_TABSTOPS;
    }
    SendMessageA(control, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

struct ParagraphReading {
    int32_t bullet = 0;
    float first = 0, following = 0, right = 0;
    std::string alignment, tabs;
};

ParagraphReading get_paragraph(HWND control)
{
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    format.dwMask = PFM_NUMBERING | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
    SendMessageA(control, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    ParagraphReading reading;
    reading.bullet = format.wNumbering == PFN_BULLET ? 1 : 0;
    reading.first = TWIPSTOINCH(format.dxStartIndent);
    reading.following = TWIPSTOINCH(format.dxOffset) + reading.first;
    reading.right = TWIPSTOINCH(format.dxRightIndent);
    const auto found = std::ranges::find(kAlignmentLetters, format.wAlignment, &AlignmentLetter::alignment);
    if (found != kAlignmentLetters.end())
        reading.alignment = std::string(1, found->letter);
    const size_t count = std::min(static_cast<size_t>(std::max<SHORT>(format.cTabCount, 0)), kMostTabs);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            reading.tabs += kTabDelimiter;
        // The high byte holds a tab's kind and leader in later formats, not its place.
        reading.tabs += inch_text(static_cast<int32_t>(format.rgxTabs[i] & 0x00FFFFFF));
    }
    return reading;
}

} // namespace

void rich_edit_formats_start() noexcept { g_rich = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_SETRICHFONT(VNTEXT form, int32_t id, VNTEXT face, float size, VNTEXT effects, int32_t color, VNTEXT mask,
               int32_t mode)
{
    TextArg name(form), f(face), e(effects), m(mask);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND control = formatted_control(name.view(), id))
            set_font(control, {f.str(), size, upper(e.view()), upper(m.view()), color, mode});
    });
}

VN_EXPORT(void) VN_DEFRICHFONTEX(int32_t color)
{
    if (on_gui_thread())
        g_rich.next_background = color;
}

VN_EXPORT(void)
VN_GETRICHFONT(VNTEXT form, int32_t id, VNTEXT *face, float *size, VNTEXT *letters, int32_t *color, int32_t mode)
{
    TextArg name(form);
    guarded([&] {
        FontReading reading;
        if (on_gui_thread()) {
            g_rich.read_background = 0;
            if (const HWND control = formatted_control(name.view(), id))
                reading = get_font(control, mode);
        }
        replace_text(face, reading.face);
        put(size, reading.size);
        replace_text(letters, reading.letters);
        put(color, reading.color);
    });
}

VN_EXPORT(void) VN_GETRICHFONTEX(int32_t *background, int32_t *reserved)
{
    put(background, on_gui_thread() ? g_rich.read_background : 0);
    put(reserved, 0);
}

VN_EXPORT(void)
VN_SETRICHPAR(VNTEXT form, int32_t id, int32_t bullet, float first_indent, float indent, float right_indent,
              VNTEXT alignment, VNTEXT tabs, VNTEXT letters)
{
    TextArg name(form), a(alignment), t(tabs), l(letters);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND control = formatted_control(name.view(), id))
            set_paragraph(control, {bullet, first_indent, indent, right_indent, a.str(), t.str(), l.str()});
    });
}

VN_EXPORT(void)
VN_GETRICHPAR(VNTEXT form, int32_t id, int32_t *bullet, float *first_indent, float *indent, float *right_indent,
              VNTEXT *alignment, VNTEXT *tabs)
{
    TextArg name(form);
    guarded([&] {
        ParagraphReading reading;
        if (on_gui_thread())
            if (const HWND control = formatted_control(name.view(), id))
                reading = get_paragraph(control);
        put(bullet, reading.bullet);
        put(first_indent, reading.first);
        put(indent, reading.following);
        put(right_indent, reading.right);
        replace_text(alignment, reading.alignment);
        replace_text(tabs, reading.tabs);
    });
}
