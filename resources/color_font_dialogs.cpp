// The colour and font dialogs, and the last chosen font.
#include <windows.h>

#include <commdlg.h>

#include <array>
#include <cstdlib>
#include <string>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/print_job.h"
#include "resources/common_dialogs.h"
#include "resources/dialog_calls.h"
#include "resources/dialog_parts.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr size_t kStyleBuffer = 80;
constexpr int kStartPoints = 10;

struct DialogMemory {
    std::array<COLORREF, 16> custom_colors{};
    LOGFONTA chosen{};
    bool font_chosen = false;
};
DialogMemory g_memory;

void reset_memory() noexcept
{
    g_memory.custom_colors.fill(kWhite);
    g_memory.chosen = LOGFONTA{};
    g_memory.font_chosen = false;
}

// The caller's colour, brought into 0 .. white (there too); 0 without a variable.
COLORREF checked_color(int32_t *variable) noexcept
{
    if (!variable)
        return 0;
    if (*variable < 0 || *variable > static_cast<int32_t>(kWhite))
        *variable = 0;
    return static_cast<COLORREF>(*variable);
}

struct LetterFlag {
    char letter;
    DWORD flag;
};
constexpr LetterFlag kFontLetters[] = {{'C', CF_EFFECTS}, {'F', CF_FIXEDPITCHONLY}, {'T', CF_TTONLY}};

int32_t choose_color(std::string_view form, int32_t *variable, std::string_view letters_text)
{
    const COLORREF initial = checked_color(variable);
    const HWND owner = FORMHANDLEBYNAME(form);
    if (!owner)
        return 0;
    const std::string letters = upper(letters_text);
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof(CHOOSECOLORA);
    dialog.hwndOwner = owner;
    dialog.rgbResult = initial;
    dialog.lpCustColors = g_memory.custom_colors.data();
    dialog.Flags = CC_RGBINIT | CC_ENABLEHOOK;
    if (has_letter(letters, 'N'))
        dialog.Flags |= CC_PREVENTFULLOPEN;
    else if (has_letter(letters, 'F'))
        dialog.Flags |= CC_FULLOPEN;
    dialog.lpfnHook = COMDLGHOOKPROC;
    CommonDialogRun run(DialogKind::color, form);
    if (!ChooseColorA(&dialog))
        return 0;
    if (variable)
        *variable = static_cast<int32_t>(dialog.rgbResult);
    return 1;
}

int32_t choose_font(std::string_view form, int32_t *variable, std::string_view letters_text)
{
    const COLORREF initial = checked_color(variable);
    const HWND owner = FORMHANDLEBYNAME(form);
    if (!owner)
        return 0;
    const std::string letters = upper(letters_text);
    LOGFONTA font = font_dialog_description();
    std::array<char, kStyleBuffer> style{};
    const HDC printer = printer_dc();
    CHOOSEFONTA dialog{};
    dialog.lStructSize = sizeof(CHOOSEFONTA);
    dialog.hwndOwner = owner;
    dialog.hDC = printer;
    dialog.lpLogFont = &font;
    dialog.iPointSize = kStartPoints;
    dialog.rgbColors = initial;
    dialog.lpszStyle = style.data();
    dialog.Flags = CF_LIMITSIZE | CF_ENABLEHOOK;
    if (font.lfHeight != 0)
        dialog.Flags |= CF_INITTOLOGFONTSTRUCT;
    if (!printer)
        dialog.Flags |= CF_SCREENFONTS;
    else
        dialog.Flags |= has_letter(letters, 'P') ? CF_PRINTERFONTS : CF_BOTH;
    for (const LetterFlag &entry : kFontLetters)
        if (has_letter(letters, entry.letter))
            dialog.Flags |= entry.flag;
    const bool small = has_letter(letters, 'S');
    dialog.nSizeMin = small ? 8 : 1;
    dialog.nSizeMax = small ? 14 : 127;
    dialog.lpfnHook = COMDLGHOOKPROC;
    CommonDialogRun run(DialogKind::font, form);
    if (!ChooseFontA(&dialog))
        return 0;
    g_memory.chosen = font;
    g_memory.font_chosen = true;
    font_dialog_description() = font;
    if (variable)
        *variable = static_cast<int32_t>(dialog.rgbColors);
    return 1;
}

struct ValueLetters {
    int32_t value;
    std::string_view letters;
};
constexpr ValueLetters kWeights[] = {{100, "T"},  {200, "T+"}, {300, "L"},  {400, "L+"}, {500, "M"},
                                     {600, "M+"}, {700, "B"},  {800, "B+"}, {900, "X"},  {1000, "X+"}};
constexpr ValueLetters kCharsets[] = {{1, "D"}, {2, "S"}, {255, "O"}};
constexpr ValueLetters kQualities[] = {{2, "Q"}, {4, "A"}};
constexpr ValueLetters kPitches[] = {{1, "F"}, {2, "V"}};

template <size_t N> void append_letters(std::string &letters, const ValueLetters (&table)[N], int32_t value)
{
    for (const ValueLetters &entry : table)
        if (entry.value == value)
            letters += entry.letters;
}

// The last chosen font in the terms of VN_DEFFONT's letters.
std::string font_letters(const LOGFONTA &font)
{
    std::string letters;
    if (font.lfItalic)
        letters += 'I';
    if (font.lfUnderline)
        letters += 'U';
    if (font.lfStrikeOut)
        letters += '-';
    append_letters(letters, kWeights, font.lfWeight);
    append_letters(letters, kCharsets, font.lfCharSet);
    append_letters(letters, kQualities, font.lfQuality);
    append_letters(letters, kPitches, font.lfPitchAndFamily & 3);
    return letters;
}

} // namespace

void color_font_dialogs_reset() noexcept { reset_memory(); }

bool choose_color_dialog(std::string_view form, int32_t &rgb, std::string_view letters)
{
    return choose_color(form, &rgb, letters) != 0;
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_CHOOSECOLOR(VNTEXT form, int32_t *rgb, VNTEXT letters)
{
    TextArg name(form), letter_text(letters);
    return guarded(0, [&] { return on_gui_thread() ? choose_color(name.view(), rgb, letter_text.view()) : 0; });
}

VN_EXPORT(int32_t) VN_CHOOSEFONT(VNTEXT form, int32_t *rgb, VNTEXT letters)
{
    TextArg name(form), letter_text(letters);
    return guarded(0, [&] { return on_gui_thread() ? choose_font(name.view(), rgb, letter_text.view()) : 0; });
}

VN_EXPORT(void) VN_DEFSFONT(int32_t slot)
{
    guarded([&] {
        if (!on_gui_thread() || !g_memory.font_chosen || !font_slot_free(slot))
            return;
        if (const HFONT font = CreateFontIndirectA(&g_memory.chosen); font && !adopt_font(slot, font))
            DeleteObject(font);
    });
}

VN_EXPORT(void) VN_GETSFONT(VNTEXT *face, int32_t *points, VNTEXT *letters)
{
    guarded([&] {
        std::string name, letter_text;
        int32_t size = 0;
        if (on_gui_thread() && g_memory.font_chosen) {
            const LOGFONTA &font = g_memory.chosen;
            name = trim(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
            size = std::abs(MulDiv(font.lfHeight, 72, GETLOGPIXELSY(0)));
            letter_text = font_letters(font);
        }
        if (face)
            replace_text(face, name);
        put(points, size);
        if (letters)
            replace_text(letters, letter_text);
    });
}
