// FONTTABLE: font handles by slot, the predefined fonts, font descriptions by letters, the named-font
// cache, the current font and text measuring. The list of installed fonts is font_list.cpp.
#include "resources/font_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/properties.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_table.h"
#include "graphics/drawing_state.h"
#include "graphics/owner_draw.h"
#include "graphics/print_job.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kPredefinedFonts = 6;
// Named fonts take the slots limit .. limit + 99, one for each cache entry, in the order in which
// they were first used.
constexpr size_t kCacheEntries = 100;
// LOGFONTA's face field has LF_FACESIZE characters with the terminating zero, so describe_font
// cuts a longer name to this length.
constexpr size_t kFaceLength = LF_FACESIZE - 1;
constexpr int kFaceNameBuffer = 257; // at most 256 characters and the terminating zero
constexpr const char *kComponentClass = "VORNA_TYPE3_32";

// The kinds that GETLOGPIXELSY takes; describe_font picks one from the letters P and C.
enum ResolutionKind : int32_t { kScreen = 0, kPrinter = 1, kDrawing = 2 };

// Measuring modes of VN_GETAPITEXTSIZE (after taking off the 10 that drops the extra spacing).
enum MeasureMode : int32_t { kPixels = 0, kCharacterUnits = 1, kPage = 2, kDrawingDc = 3, kNoExtraSpacing = 10 };

// The index is the slot number and kScaledFonts keeps the same order, so slot 3, for one, holds a
// fixed-pitch font both before and after scaling.
constexpr std::array<int, kPredefinedFonts> kStockFonts{SYSTEM_FONT,     SYSTEM_FIXED_FONT, ANSI_VAR_FONT,
                                                        ANSI_FIXED_FONT, DEFAULT_GUI_FONT,  OEM_FIXED_FONT};

struct FontSpec {
    const char *face;
    float points;
    const char *letters;
};
// What slots 0..5 become once the fonts follow the character cell.
constexpr std::array<FontSpec, kPredefinedFonts> kScaledFonts{{{"System", 10, "BV"},
                                                               {"Fixedsys", 9, "F"},
                                                               {"MS Sans Serif", 8, "V"},
                                                               {"Courier", 10, "F"},
                                                               {"MS Sans Serif", 8, "V"},
                                                               {"Terminal", 9, "OF"}}};

struct LetterValue {
    char letter;
    int32_t value;
};
// Each table is in test order: the last letter of it that the text holds wins.
constexpr LetterValue kWeights[] = {{'T', FW_THIN}, {'L', FW_LIGHT}, {'M', FW_MEDIUM}, {'B', FW_BOLD}, {'X', FW_HEAVY}};
constexpr LetterValue kFontCharsets[] = {{'D', DEFAULT_CHARSET}, {'S', SYMBOL_CHARSET}, {'O', OEM_CHARSET}};
constexpr LetterValue kPitches[] = {{'F', FIXED_PITCH}, {'V', VARIABLE_PITCH}};
constexpr LetterValue kQualities[] = {{'Q', PROOF_QUALITY}, {'A', ANTIALIASED_QUALITY}};

// Goes through the whole table without stopping at a hit, so the table's order settles conflicts
// and the order of the letters does not matter: "BL" and "LB" both give FW_BOLD, since B stands
// after L in kWeights.
int32_t last_found(std::string_view letters, std::span<const LetterValue> table, int32_t fallback) noexcept
{
    int32_t value = fallback;
    for (const LetterValue &entry : table)
        if (has_letter(letters, entry.letter))
            value = entry.value;
    return value;
}

// A named font: face and letters compared without case, the size as exact decimal text.
struct CacheKey {
    // The letters are kept as text and not as the font they describe, so "BI" and "IB" are two
    // keys and take two slots.
    std::string face, points, letters;
    bool operator==(const CacheKey &) const = default;
};

struct CacheEntry {
    bool used = false;
    CacheKey key;
    int32_t slot = 0;
};

struct FontState {
    std::vector<HFONT> slots; // 0 .. limit + 101; empty outside a run
    int32_t limit = 0;
    // A slot number or -1. Freeing the slot's font leaves the number as it is, so font_handle may
    // give null for it.
    int32_t current = -1;
    bool scaled = false;        // the fonts follow the character cell
    bool reserved_open = false; // the owner-draw renderer may define limit + 101
    std::array<CacheEntry, kCacheEntries> cache;
    LOGFONTA dialog_description{};
};

FontState g;

// An empty slot counts as in the table too; callers that need a font must also test the handle.
bool in_table(int32_t slot) noexcept { return !g.slots.empty() && slot >= 0 && slot <= font_table_top(); }

// GetStockObject gives out shared handles that the system owns. Comparing handles recognizes them
// in whatever slot they lie, so no separate ownership flag is kept.
bool is_stock_font(HFONT font) noexcept
{
    return std::any_of(kStockFonts.begin(), kStockFonts.end(),
                       [font](int object) { return GetStockObject(object) == font; });
}

// Empties a slot, deleting its font unless it is a stock object.
void empty_slot(int32_t slot) noexcept
{
    // The slot is cleared before the font is deleted, so the table does not go on holding a dead
    // handle.
    const HFONT font = std::exchange(g.slots[static_cast<size_t>(slot)], nullptr);
    if (font && !is_stock_font(font))
        DeleteObject(font);
}

// Falls back to 96 when there is no DC or no usable value; the result is thus above zero, which
// drawing_dpi needs because it divides by it.
int32_t screen_dpi() noexcept
{
    WindowDc screen;
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

// S: the resolution that makes a cell 16 pixels high come out at 96 dpi.
int32_t scaled_dpi() noexcept { return round_even(96.0 * (static_cast<double>(char_cell().height) / 16.0)); }

// Dots per inch of the printer in its own logical units: the length of one inch down the page,
// whatever the mapping mode's direction and origin.
int32_t printer_dpi(HDC printer) noexcept
{
    // Two points are converted and subtracted so that the mapping's origins cancel out, and fabs
    // covers modes whose y axis points up. In MM_LOENGLISH, with units of 0.01 inch, the result is
    // about 100 whether the printer has 300 or 600 dots per inch.
    POINT inch[2]{{0, 0}, {1, GetDeviceCaps(printer, LOGPIXELSY)}};
    DPtoLP(printer, inch, 2);
    return saturate(std::fabs(static_cast<double>(inch[1].y) - inch[0].y));
}

int32_t drawing_dpi(HDC drawing) noexcept
{
    // A preview's own scale goes first when both of its values are set; neither the DC nor
    // g.scaled is looked at then.
    if (const SIZE units = preview_units_per_inch(); units.cx != 0 && units.cy != 0)
        return units.cy;
    if (!g.scaled)
        return GetDeviceCaps(drawing, LOGPIXELSY);
    if (GetMapMode(drawing) == MM_TEXT)
        return scaled_dpi();
    // Outside MM_TEXT the device's resolution is stretched by the ratio between the cell's
    // resolution and the screen's: a 600 dpi device, a cell 32 pixels high (192) and a 96 dpi
    // screen give 600 * 192 / 96 = 1200. The product is formed as a double, so it does not
    // overflow.
    return round_even(static_cast<double>(GetDeviceCaps(drawing, LOGPIXELSY)) * scaled_dpi() / screen_dpi());
}

// The angle macro "{v}" and the width macro "[v%]" or "[v#]" of upper-cased letters.
struct Macros {
    // No value means that the macro is absent or empty; describe_font then leaves the angle or
    // width at 0, GDI's default.
    std::optional<double> angle;
    std::optional<double> width;
    bool width_in_percent = false;
    std::string rest; // the letters with both macros blanked out
};

Macros read_macros(const std::string &letters)
{
    Macros out;
    out.rest = letters;
    // Both ends are blanked. Overwriting instead of erasing keeps the length, so positions found
    // in letters still fit out.rest after the first macro is gone.
    auto blank = [&](size_t first, size_t last) {
        std::fill(out.rest.begin() + first, out.rest.begin() + last + 1, ' ');
    };
    const size_t open_brace = letters.find('{'), close_brace = letters.find('}');
    // The + 2 asks for at least one character between the braces: "{}" sets no angle and stays in
    // the text.
    if (open_brace != std::string::npos && close_brace != std::string::npos && close_brace >= open_brace + 2) {
        out.angle = read_number(std::string_view(letters).substr(open_brace + 1, close_brace - open_brace - 1));
        blank(open_brace, close_brace);
    }
    const size_t open_bracket = letters.find('[');
    size_t close_bracket = letters.find("%]");
    // The percent form is looked for first and "#]" only when it is absent. close_bracket is the
    // position of the sign before the bracket, hence the + 1 when blanking: in "[80%]" it is 3,
    // the number is read from "80" and positions 0 to 4 become blanks.
    out.width_in_percent = close_bracket != std::string::npos;
    if (!out.width_in_percent)
        close_bracket = letters.find("#]");
    if (open_bracket != std::string::npos && close_bracket != std::string::npos && close_bracket >= open_bracket + 2) {
        out.width =
            read_number(trim(std::string_view(letters).substr(open_bracket + 1, close_bracket - open_bracket - 1)));
        blank(open_bracket, close_bracket + 1);
    }
    return out;
}

// The font that a face, a size in points and description letters stand for.
LOGFONTA describe_font(std::string_view face, float points, std::string_view given_letters)
{
    const Macros macros = read_macros(upper(given_letters));
    // A sign or digit inside a macro is part of its number, not a letter.
    const std::string_view letters = macros.rest;
    int32_t kind = kScreen;
    // P means the printer, or the drawing DC when a print preview is set up. C is tested
    // afterwards and so overrides P.
    if (has_letter(letters, 'P'))
        kind = print_preview_set_up() ? kDrawing : kPrinter;
    if (has_letter(letters, 'C'))
        kind = kDrawing;

    // Counting in hundredths carries the fraction through the integer MulDiv: 10 points at 96 dpi
    // give MulDiv(1000, 96, 72) = 1333, and 13.33 then rounds to a height of 13.
    const int32_t hundredths = MulDiv(round_even(100.0 * static_cast<double>(points)), GETLOGPIXELSY(kind), 72);
    LOGFONTA font{};
    // The minus sign makes GDI take the value as the character height, without internal leading; a
    // positive one would mean the height of the whole cell.
    font.lfHeight = -round_even(hundredths / 100.0);
    // GDI counts angles in tenths of a degree, so "{45}" gives 450. Both fields get the same value
    // because the compatible graphics mode expects them to be equal.
    if (macros.angle)
        font.lfEscapement = font.lfOrientation = floor_int(10.0 * *macros.angle);
    if (macros.width) {
        // The sign of the width is dropped. A percentage refers to lfHeight, which must therefore
        // be set before: "[60%]" at a height of -13 is 7.8 and gives 8, while "[7#]" gives 7
        // whatever the height.
        const double width = std::fabs(*macros.width);
        font.lfWidth =
            round_even(macros.width_in_percent ? width * std::fabs(static_cast<double>(font.lfHeight)) / 100.0 : width);
    }
    font.lfWeight = last_found(letters, kWeights, FW_NORMAL);
    // This comes on top of the weight found above: "+" alone gives 500 and "B+" gives 800.
    if (has_letter(letters, '+'))
        font.lfWeight += 100;
    font.lfItalic = has_letter(letters, 'I');
    font.lfUnderline = has_letter(letters, 'U');
    font.lfStrikeOut = has_letter(letters, '-');
    font.lfCharSet = static_cast<BYTE>(last_found(letters, kFontCharsets, ANSI_CHARSET));
    // For the printer the table is cut to its first entry, so A has no effect there; for the other
    // kinds A wins over Q.
    font.lfQuality = static_cast<BYTE>(
        last_found(letters, std::span<const LetterValue>(kQualities).first(kind == kPrinter ? 1 : 2), DRAFT_QUALITY));
    font.lfPitchAndFamily = static_cast<BYTE>(last_found(letters, kPitches, DEFAULT_PITCH));
    // The structure was zeroed above, so the copied characters, 31 at most, are followed by a
    // terminating zero.
    const std::string_view name = face.substr(0, kFaceLength);
    std::copy(name.begin(), name.end(), font.lfFaceName);
    return font;
}

CacheKey cache_key(std::string_view face, float points, std::string_view letters)
{
    // The value's bits tell equal sizes apart as exactly as any text of it would.
    return {upper(face), std::to_string(std::bit_cast<uint32_t>(points)), upper(letters)};
}

// The pointer goes into g.cache, so it must not be kept across font_table_start or font_table_end,
// which replace the entries.
const CacheEntry *cached(const CacheKey &key) noexcept
{
    const auto entry =
        std::find_if(g.cache.begin(), g.cache.end(), [&](const CacheEntry &e) { return e.used && e.key == key; });
    return entry == g.cache.end() ? nullptr : &*entry;
}

// VN_USEIFONT.
void use_named_font(std::string_view face, float points, std::string_view letters)
{
    if (g.slots.empty())
        return;
    CacheKey key = cache_key(face, points, letters);
    // Slot 0 remains when the key is new and the 100 entries are taken; the first predefined slot
    // then becomes the current one.
    int32_t slot = 0;
    if (const CacheEntry *entry = cached(key)) {
        // Keys stay for the whole run, also when their font was freed since.
        slot = entry->slot;
    } else if (const auto free_entry =
                   std::find_if(g.cache.begin(), g.cache.end(), [](const CacheEntry &e) { return !e.used; });
               free_entry != g.cache.end()) {
        // The entry's index fixes the slot: with a limit of 50 the fourth new key gets slot 53. If
        // that slot already holds a font, define_font leaves it there and the key stands for that
        // font.
        slot = g.limit + static_cast<int32_t>(free_entry - g.cache.begin());
        *free_entry = {true, std::move(key), slot};
        define_font(slot, face, points, letters);
    }
    set_current_font(slot);
}

// The text's extent and the font's height on a DC; false when the DC could not measure.
bool measure_on(HDC dc, HFONT font, std::string_view text, bool without_extra, SIZE &extent, LONG &height) noexcept
{
    // GDI measures with the font selected in the DC, so this has to come before the metrics and
    // the extent are read.
    const Selection selected(dc, font);
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(dc, &metrics))
        return false;
    constexpr int kFailed = INT_MIN; // 0x80000000, what SetTextCharacterExtra gives on failure
    // kFailed doubles as the mark for "not changed": the spacing is put back below only if it was
    // really replaced, so a DC of the caller's keeps its setting.
    const int extra = without_extra ? SetTextCharacterExtra(dc, 0) : kFailed;
    const int length = static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
    const BOOL measured = GetTextExtentPoint32A(dc, text.empty() ? "" : text.data(), length, &extent);
    if (extra != kFailed)
        SetTextCharacterExtra(dc, extra);
    // The height is the font's and not the extent's, so an empty text has a height as well.
    height = metrics.tmHeight;
    return measured != 0;
}

// VN_GETAPITEXTSIZE after its outputs were set to 0.
void measure_api_text(HDC given, HFONT font, std::string_view text, int32_t mode, float &width, float &height)
{
    // Mode 12, for example, splits into "no extra spacing" and m = 2, the page.
    const bool without_extra = mode >= kNoExtraSpacing;
    int32_t m = without_extra ? mode - kNoExtraSpacing : mode;
    HDC dc = nullptr;
    if (m == kPage)
        dc = PAGEDRAWDC();
    else if (m == kDrawingDc)
        dc = drawing_dc();
    // Without a page or drawing DC those modes turn into plain pixels on the caller's DC;
    // kCharacterUnits goes this way too but keeps its mode for the division at the end.
    if (!dc) {
        if (m == kPage || m == kDrawingDc)
            m = kPixels;
        dc = given;
    }
    // Declared outside the block so that the screen DC lives until the measuring is done.
    std::optional<WindowDc> screen;
    if (!dc) {
        screen.emplace();
        dc = screen->get();
    }
    SIZE extent{};
    LONG font_height = 0;
    // On failure width and height stay as they came in, which is why the callers set them to 0
    // first.
    if (!dc || !measure_on(dc, font, text, without_extra, extent, font_height))
        return;
    width = static_cast<float>(extent.cx);
    height = static_cast<float>(font_height);
    // With a cell of 8 by 16 pixels, a text 40 pixels wide in a font 16 pixels high measures 5 by
    // 1.
    if (m == kCharacterUnits) {
        width /= char_cell().width;
        height /= char_cell().height;
    }
}

bool is_component_window(HWND window) { return ISCHILDWINDOW(window) && WINDOWCLASSNAME(window) == kComponentClass; }

// The WINDOWTABLE row of a window: its "VORNA_ControlItem" property when that row still holds it, else a search.
int32_t control_row_of(HWND window) noexcept
{
    const auto row = static_cast<int32_t>(reinterpret_cast<INT_PTR>(get_property(window, Property::ControlItem)));
    if (const WindowRow *entry = window_row(row); entry && entry->used && entry->window == window)
        return row;
    return window_row_by_handle(window);
}

// VN_ODIFONT for the control of the owner-draw or owner-size event being handled.
int32_t owner_draw_font(HWND control) noexcept
{
    // The search starts at the limit, so a handle from a lower slot is not matched. Without a
    // match the font number in the control's WINDOWTABLE row answers, and without a used row the
    // result is 0.
    if (const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)))
        for (int32_t slot = g.limit; slot <= font_table_top(); ++slot)
            if (g.slots[static_cast<size_t>(slot)] == font)
                return slot;
    const WindowRow *row = window_row(control_row_of(control));
    return row && row->used ? row->font : 0;
}

} // namespace

// A filled slot is not overwritten: its font stays until the slot is emptied, which is why
// INITPREDEFINEDFONTS calls empty_slot before this.
void define_font(int32_t slot, std::string_view face, float points, std::string_view letters)
{
    if (g.slots.empty())
        return;
    if (slot == -1) {
        g.dialog_description = describe_font(face, points, letters);
        return;
    }
    const int32_t last = g.limit + (g.reserved_open ? 101 : 100);
    if (slot < 0 || slot > last || g.slots[static_cast<size_t>(slot)])
        return;
    const LOGFONTA font = describe_font(face, points, letters);
    // A failed creation gives null, which leaves the slot free for another attempt.
    g.slots[static_cast<size_t>(slot)] = CreateFontIndirectA(&font);
}

int32_t owner_draw_font_slot() noexcept
{
    const HWND control = owner_draw_control();
    return control && !g.slots.empty() ? owner_draw_font(control) : 0;
}

void font_table_start(int32_t fonts_limit)
{
    // Replacing the state forgets the handles without deleting them, so font_table_end must have
    // run before the table is started again.
    g = FontState{};
    g.limit = fonts_limit;
    // The 102 extra slots make limit + 101 the last index: a limit of 50 gives 152 slots, 0 to
    // 151.
    g.slots.assign(static_cast<size_t>(fonts_limit) + 102, nullptr);
}

void font_table_end() noexcept
{
    // The fonts must go first, since the reset below drops the handles and also g.scaled, which
    // decides whether slots 0..5 are freed.
    FREEFONTSLOTS(-1);
    g = FontState{};
}

int32_t font_table_top() noexcept { return g.slots.empty() ? -1 : g.limit + 101; }

HFONT font_handle(int32_t slot) noexcept { return in_table(slot) ? g.slots[static_cast<size_t>(slot)] : nullptr; }

int32_t current_font() noexcept { return g.current; }

// An empty slot is accepted, so a slot can be made current before its font is defined.
void set_current_font(int32_t slot) noexcept { g.current = in_table(slot) ? slot : -1; }

void INITPREDEFINEDFONTS(bool scaled)
{
    if (g.slots.empty())
        return;
    if (!scaled) {
        for (int32_t slot = 0; slot < kPredefinedFonts; ++slot) {
            empty_slot(slot);
            g.slots[static_cast<size_t>(slot)] =
                static_cast<HFONT>(GetStockObject(kStockFonts[static_cast<size_t>(slot)]));
        }
        return;
    }
    if (g.scaled)
        return;
    // The flag first: the new fonts take their heights from the scaled resolution.
    g.scaled = true;
    for (int32_t slot = 0; slot < kPredefinedFonts; ++slot) {
        empty_slot(slot);
        const FontSpec &spec = kScaledFonts[static_cast<size_t>(slot)];
        define_font(slot, spec.face, spec.points, spec.letters);
    }
}

void FREEFONTSLOTS(int32_t slot) noexcept
{
    auto free_one = [](int32_t one) {
        // Before scaling, slots 0..5 hold the stock fonts and are left alone, so the predefined
        // fonts stay usable. Afterwards they hold fonts made by define_font, which have to be
        // deleted like the others.
        if (one >= kPredefinedFonts || g.scaled)
            empty_slot(one);
    };
    if (slot == -1) {
        for (int32_t one = 0; one <= font_table_top(); ++one)
            free_one(one);
    } else if (in_table(slot)) {
        free_one(slot);
    }
}

int32_t GETLOGPIXELSY(int32_t kind) noexcept
{
    if (kind == kPrinter)
        if (const HDC printer = printer_dc())
            return printer_dpi(printer);
    if (kind == kDrawing)
        if (const HDC drawing = drawing_dc())
            return drawing_dpi(drawing);
    return g.scaled ? scaled_dpi() : screen_dpi();
}

bool measure_text(int32_t slot, std::string_view text, float &width, float &height, int32_t mode)
{
    const HFONT font = font_handle(slot);
    if (!font)
        return false;
    width = height = 0;
    measure_api_text(nullptr, font, text, mode, width, height);
    return true;
}

bool set_reserved_font_slot(bool on) noexcept { return std::exchange(g.reserved_open, on); }

// The reference is to a member of g and stays valid from run to run, but font_table_start and
// font_table_end zero the description behind it.
LOGFONTA &font_dialog_description() noexcept { return g.dialog_description; }

bool font_slot_free(int32_t slot) noexcept { return in_table(slot) && !g.slots[static_cast<size_t>(slot)]; }

bool adopt_font(int32_t slot, HFONT font) noexcept
{
    if (!font || !font_slot_free(slot))
        return false;
    g.slots[static_cast<size_t>(slot)] = font;
    return true;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEFFONT(int32_t slot, VNTEXT face, float points, VNTEXT letters)
{
    TextArg name(face), description(letters);
    guarded([&] { define_font(slot, name.view(), points, description.view()); });
}

VN_EXPORT(void) VN_FREEFONT(int32_t slot)
{
    // The test keeps -1 away from FREEFONTSLOTS, where it would free the whole table instead of
    // nothing.
    if (in_table(slot))
        FREEFONTSLOTS(slot);
}

VN_EXPORT(void) VN_USEFONT(int32_t slot) { set_current_font(slot); }

VN_EXPORT(HFONT) VN_FONTHANDLE(int32_t slot) { return font_handle(slot); }

VN_EXPORT(void) VN_SETFONT(VNTEXT form, int32_t id, int32_t slot)
{
    TextArg name(form);
    guarded([&] {
        // The font is looked up first: for an empty or invalid slot no window is sought and the
        // control keeps the font it has.
        const HFONT font = font_handle(slot);
        const HWND window = font ? CONTROLHANDLE(name.view(), id, true) : nullptr;
        if (!window || !IsWindow(window))
            return;
        // A component window is sent the slot number, other windows the font handle; the 1 in
        // WM_SETFONT asks for an immediate redraw.
        if (is_component_window(window))
            SendMessageA(window, kComponentNotify, 2, slot);
        else
            SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    });
}

VN_EXPORT(void) VN_USEIFONT(VNTEXT face, float points, VNTEXT letters)
{
    TextArg name(face), description(letters);
    guarded([&] { use_named_font(name.view(), points, description.view()); });
}

VN_EXPORT(int32_t) VN_IFONTNUM(VNTEXT face, float points, VNTEXT letters)
{
    TextArg name(face), description(letters);
    return guarded(0, [&] {
        // This looks the key up without making a font, so 0 also means that VN_USEIFONT has not
        // stored this key during the run.
        const CacheEntry *entry = cached(cache_key(name.view(), points, description.view()));
        return entry ? entry->slot : 0;
    });
}

VN_EXPORT(int32_t) VN_ODIFONT(void)
{
    return guarded(0, [] { return owner_draw_font_slot(); });
}

VN_EXPORT(VNTEXT) VN_GETFONTNAME(int32_t slot)
{
    return guarded<BSTR>(nullptr, [&] {
        const HFONT font = font_handle(slot);
        if (!font)
            return make_text({});
        WindowDc screen;
        const Selection selected(screen.get(), font);
        char face[kFaceNameBuffer]{};
        // GDI reports the face it really chose for the selected font, which can differ from the
        // name given to VN_DEFFONT when that face is not installed.
        const int copied = GetTextFaceA(screen.get(), kFaceNameBuffer, face);
        return make_text(copied > 0 ? std::string_view(face, strnlen(face, sizeof face - 1)) : std::string_view());
    });
}

VN_EXPORT(void) VN_GETAPITEXTSIZE(HDC dc, HFONT font, VNTEXT text, float *width, float *height, int32_t mode)
{
    TextArg sample(text);
    guarded([&] {
        // The results go through locals so that both outputs are written even when nothing could
        // be measured; outside a run they become 0. Either pointer may be null.
        float measured_width = 0, measured_height = 0;
        if (running())
            measure_api_text(dc, font, sample.view(), mode, measured_width, measured_height);
        if (width)
            *width = measured_width;
        if (height)
            *height = measured_height;
    });
}

VN_EXPORT(void) VN_GETTEXTSIZE(int32_t slot, VNTEXT text, float *width, float *height, int32_t mode)
{
    TextArg sample(text);
    guarded([&] {
        float measured_width = 0, measured_height = 0;
        // Unlike in VN_GETAPITEXTSIZE, an empty or invalid slot leaves the caller's values as they
        // were.
        if (!measure_text(slot, sample.view(), measured_width, measured_height, mode))
            return;
        if (width)
            *width = measured_width;
        if (height)
            *height = measured_height;
    });
}
