// VN_GETFONT: enumerates the installed font families (or the styles of one face) with a pitch and
// character-set filter, and keeps the names so that later calls can read them one by one.
#include "resources/font_list.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/print_job.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kFaceLength = LF_FACESIZE - 1;
constexpr char kListSeparator = '\1';

enum PitchFilter : int32_t { kAllPitches = 1, kFixedOnly = 2, kVariableOnly = 3 };

std::string g_list; // names of the last enumeration, each followed by kListSeparator

// What the callback keeps of each font.
struct Enumeration {
    int32_t filter = kAllPitches;
    bool full_names = false; // a face was given: its styles by full name
    bool scripts = false;
    std::string names;
};

// The letters' character set: of O, S and D the last in that order wins.
BYTE list_charset(std::string_view letters) noexcept
{
    if (has_letter(letters, 'D'))
        return DEFAULT_CHARSET;
    if (has_letter(letters, 'S'))
        return SYMBOL_CHARSET;
    if (has_letter(letters, 'O'))
        return OEM_CHARSET;
    return ANSI_CHARSET;
}

// V wins over F.
int32_t pitch_filter(std::string_view letters) noexcept
{
    if (has_letter(letters, 'V'))
        return kVariableOnly;
    return has_letter(letters, 'F') ? kFixedOnly : kAllPitches;
}

std::string_view fixed_text(const BYTE *bytes, size_t size) noexcept
{
    const auto *text = reinterpret_cast<const char *>(bytes);
    return {text, strnlen(text, size)};
}

int CALLBACK collect_font(const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM parameter)
{
    auto &enumeration = *reinterpret_cast<Enumeration *>(parameter);
    const int pitch = font->lfPitchAndFamily & 3;
    if ((enumeration.filter == kFixedOnly && pitch != FIXED_PITCH) ||
        (enumeration.filter == kVariableOnly && pitch != VARIABLE_PITCH))
        return 1;
    // Font-family enumeration hands over the whole ENUMLOGFONTEXA.
    const auto &described = *reinterpret_cast<const ENUMLOGFONTEXA *>(font);
    try {
        if (enumeration.full_names)
            enumeration.names += fixed_text(described.elfFullName, LF_FULLFACESIZE);
        else
            enumeration.names += fixed_text(reinterpret_cast<const BYTE *>(font->lfFaceName), LF_FACESIZE);
        if (const std::string_view script = fixed_text(described.elfScript, LF_FACESIZE);
            enumeration.scripts && !script.empty()) {
            enumeration.names += "     (";
            enumeration.names += script;
            enumeration.names += ')';
        }
        enumeration.names += kListSeparator;
    } catch (...) {
        return 0; // out of memory: stop with what was collected
    }
    return 1;
}

void enumerate_fonts(std::string_view face, std::string_view given_letters)
{
    const std::string letters = upper(given_letters);
    LOGFONTA wanted{};
    const std::string_view name = face.substr(0, kFaceLength);
    std::copy(name.begin(), name.end(), wanted.lfFaceName);
    wanted.lfCharSet = list_charset(letters);
    Enumeration enumeration;
    enumeration.filter = pitch_filter(letters);
    enumeration.full_names = !name.empty();
    enumeration.scripts = has_letter(letters, 'D');
    std::optional<WindowDc> screen;
    HDC dc = printer_dc();
    if (!dc) {
        screen.emplace();
        dc = screen->get();
    }
    EnumFontFamiliesExA(dc, &wanted, collect_font, reinterpret_cast<LPARAM>(&enumeration), 0);
    g_list = std::move(enumeration.names);
}

std::string font_list_result(int32_t n)
{
    if (n >= 1) {
        const std::vector<std::string_view> names = split(g_list, kListSeparator);
        return static_cast<size_t>(n) <= names.size() ? std::string(names[static_cast<size_t>(n) - 1]) : std::string();
    }
    if (n == -1) {
        std::string list = g_list;
        std::replace(list.begin(), list.end(), kListSeparator, item_delimiter());
        return list;
    }
    return {};
}

} // namespace

void font_list_start() noexcept { g_list = std::string(); }
void font_list_end() noexcept { g_list = std::string(); }

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_GETFONT(int32_t n, VNTEXT face, VNTEXT letters)
{
    TextArg name(face), description(letters);
    return guarded<BSTR>(nullptr, [&] {
        // Outside a run (no font table) there is nothing to list.
        if (font_table_top() < 0)
            return make_text({});
        if (n <= 1)
            enumerate_fonts(name.view(), description.view());
        return make_text(font_list_result(n));
    });
}
