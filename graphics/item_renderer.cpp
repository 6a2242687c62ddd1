// The item renderer. Drawing one item is five steps:
//   parse   - the item letters and the macros of the item text (item_macros.h) become an ItemPlan;
//   measure - the text height gives the band unit and the places of swatch and text (ItemMetrics);
//   band    - background, separator, colour swatch and the image band;
//   text    - the main text, and the right-hand text of "<R>";
//   image   - the image-list image, the check box or the check mark with its frame.
// The colours (and the font of "F") live in the renderers' reserved slots for one item only.
#include "graphics/item_renderer.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "controls/control_text.h"
#include "controls/creation.h"
#include "controls/list_view.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/gradients.h"
#include "graphics/item_macros.h"
#include "graphics/owner_draw.h"
#include "graphics/picture_drawing.h"
#include "graphics/text_output.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "resources/image_lists.h"

namespace vn {
namespace {

// Drawing codes of VN_DCDRAW used here.
constexpr int32_t kCodeLine = 0, kCodeRectangle = 1, kCodeFill = 4;
constexpr int32_t kCodeCheckBox = 22, kCodeCheckedBox = 23, kCodeMenuCheck = 27;
// Text formats: a box by its corners, one line centred vertically (and right-aligned).
constexpr int32_t kBoxByCorners = 2, kMiddleLeft = 32, kMiddleRight = 40;

// The reserved colour numbers, as offsets above the colour limit.
enum Reserved : int32_t {
    kTextColor = 1,
    kItemBack = 2,
    kBandLight = 3,
    kBandDark = 4,
    kWhite = 5,
    kSwatch = 6,
    kSeparator = 7,
};

// The light colour fills a flat band and starts a gradient one; the dark colour ends the gradient
// and draws the inner frame round a check mark.
struct Scheme {
    COLORREF light, dark;
};
// Indexed directly by the digit 0..7 found in the item letters, without a bounds check, so
// parse_letters must accept exactly the digits that have a row here.
constexpr Scheme kSchemes[] = {
    {RGB(164, 164, 164), RGB(0, 0, 0)},    {RGB(128, 160, 255), RGB(0, 0, 128)},
    {RGB(160, 255, 160), RGB(0, 128, 0)},  {RGB(160, 255, 255), RGB(0, 128, 128)},
    {RGB(255, 160, 160), RGB(196, 0, 0)},  {RGB(255, 160, 255), RGB(128, 0, 128)},
    {RGB(255, 255, 160), RGB(128, 64, 0)}, {RGB(212, 212, 212), RGB(196, 196, 196)},
};
constexpr int32_t kWhiteScheme = 7; // lighter still under a gradient
constexpr COLORREF kWhiteSchemeGradientLight = RGB(255, 255, 255);

// ---- parse ----

struct ItemLetters {
    // Each "+" moves swatch and text 8 pixels to the right on top of a fixed 4: no mark gives an
    // indent of 4, two marks give 20.
    int32_t indent_marks = 0;
    bool separator = false, band_letter = false, gradient = false, check_box = false, wide = false, swatch = false,
         font_preview = false;
    int32_t gradient_type = kGradientInnerColumns;
    int32_t scheme = -1; // -1: the system's button colours
    // "G" by itself is enough for a band; "B" asks for the flat one and is overruled by "G" when
    // both are given.
    bool band() const noexcept { return band_letter || gradient; }
    int32_t indent() const noexcept { return 8 * indent_marks + 4; }
};

// Ties a letter to its flag through a member pointer, so parse_letters sets all the flags in one
// loop and a new letter needs just a field and a table row.
struct LetterFlag {
    char letter;
    bool ItemLetters::*flag;
};
constexpr LetterFlag kLetterFlags[] = {
    {'-', &ItemLetters::separator},    {'B', &ItemLetters::band_letter}, {'G', &ItemLetters::gradient},
    {'X', &ItemLetters::check_box},    {'W', &ItemLetters::wide},        {'C', &ItemLetters::swatch},
    {'F', &ItemLetters::font_preview},
};

// Direction letters of the band's gradient; a later entry found wins.
struct GradientLetter {
    char letter;
    int32_t type;
};
// ">" and "<" mean opposite directions in the two tables: for a band ">" puts the start colour at
// the right edge, for a background fill at the left edge. The tables can't be merged.
constexpr GradientLetter kBandGradients[] = {{'>', kGradientRightLeft}, {'<', kGradientLeftRight}};
constexpr GradientLetter kFillGradients[] = {
    {'>', kGradientLeftRight}, {'<', kGradientRightLeft}, {'^', kGradientBottomTop}};

// The type passed in is the fallback when no letter of the table is present. The loop runs on
// after a match, so "<>" on a band ends as kGradientLeftRight.
template <size_t N> int32_t gradient_type(std::string_view letters, const GradientLetter (&table)[N], int32_t type)
{
    for (const GradientLetter &entry : table)
        if (has_letter(letters, entry.letter))
            type = entry.type;
    return type;
}

// Letters may come in either case and any order. Only the first digit from 0 to 7 picks the
// scheme, so "53" gives 5, while 8 and 9 are passed over and leave -1.
ItemLetters parse_letters(std::string_view given)
{
    const std::string letters = upper(given);
    ItemLetters out;
    out.indent_marks = static_cast<int32_t>(std::count(letters.begin(), letters.end(), '+'));
    for (const LetterFlag &entry : kLetterFlags)
        out.*entry.flag = has_letter(letters, entry.letter);
    out.gradient_type = gradient_type(letters, kBandGradients, kGradientInnerColumns);
    if (const auto digit = letters.find_first_of("01234567"); digit != std::string::npos)
        out.scheme = letters[digit] - '0';
    return out;
}

// What one item shows.
struct ItemPlan {
    ItemLetters letters;
    std::string main, right;
    bool has_right = false;
    COLORREF swatch = 0;
    bool selected = false, disabled = false, checked = false;
    int32_t image = -1;
};

// Splits the text from the outside in. With the letter "C", "<255>Open<R>Ctrl+O" gives the swatch
// colour 255 (pure red), the main text "Open" and the right-hand text "Ctrl+O". The image stays -1
// here, because where it comes from depends on the kind of control, and the callers set it.
ItemPlan parse_item(std::string_view letters, std::string_view text, const OwnerDrawTarget &target)
{
    ItemPlan plan;
    plan.letters = parse_letters(letters);
    std::string body(text);
    if (plan.letters.swatch) {
        // The colour macro is cut before the "<R>" search, so a swatch macro on either side of the
        // marker is gone from both texts. ODCOLORMACRO steps over "<R>" itself, which leaves the
        // marker for the next step.
        ColorMacro colour = ODCOLORMACRO(body);
        plan.swatch = colour.rgb;
        body = std::move(colour.rest);
    }
    if (const auto marker = body.find(kRightTextMarker); marker != std::string::npos) {
        plan.has_right = true;
        // The right-hand text has to be copied before the body is shortened at the marker. A
        // second "<R>" isn't split again and stays in the right-hand text.
        plan.right = body.substr(marker + kRightTextMarker.size());
        body.resize(marker);
    }
    plan.main = std::move(body);
    plan.selected = target.selected;
    plan.disabled = target.disabled;
    plan.checked = target.checked;
    return plan;
}

// ---- measure ----

struct ImageListInfo {
    HIMAGELIST handle = nullptr;
    int32_t number = 0, size = 0, count = 0;
};

// Looks the list up once per draw call. Number 0 or a number without a list gives a null handle
// with size and count 0, which the drawing step takes as "no images". The size is the larger side
// of an icon, so images are centred as squares.
ImageListInfo image_list_info(int32_t number)
{
    ImageListInfo info;
    info.number = number;
    if (number == 0)
        return info;
    info.handle = image_list_handle(number);
    if (!info.handle)
        return info;
    int width = 0, height = 0;
    if (ImageList_GetIconSize(info.handle, &width, &height))
        info.size = std::max(width, height);
    info.count = ImageList_GetImageCount(info.handle);
    return info;
}

struct ItemBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ItemMetrics {
    int32_t unit = 0;       // A: the band unit
    int32_t factor = 0;     // k: the swatch's width in units
    int32_t band_width = 0; // Q
    int32_t swatch_x = 0;   // x0
    int32_t text_x = 0;
};

// The text height of a font slot; the library's first font stands in for a slot that is empty.
void text_size(int32_t font, std::string_view text, float &width, float &height)
{
    width = height = 0;
    if (!measure_text(font, text, width, height, 10))
        measure_text(0, text, width, height, 10);
}

// Derives all horizontal places from the text height. With a height of 16 and a band, check box or
// image list, the unit is 24 and the factor 2; otherwise the unit is 4 and the factor 12, so the
// swatch is 48 wide both ways. For a box at 0 with a band and no "+", the swatch starts at 28 and
// text after a swatch at 28 + 24 * 3 = 100.
ItemMetrics measure_item(const ItemPlan &plan, int32_t font, const ItemBox &box, int32_t image_list)
{
    float width = 0, height = 0;
    text_size(font, plan.main, width, height);
    const ItemLetters &letters = plan.letters;
    const bool wide_band = letters.band() || letters.check_box || image_list > 0;
    ItemMetrics m;
    m.unit = round_even((wide_band ? 1.5 : 0.25) * height);
    m.factor = wide_band ? 2 : 12;
    m.band_width = letters.wide ? 2 * m.unit : m.unit;
    m.swatch_x = box.left + m.band_width + letters.indent();
    // The extra unit beyond the factor is the gap between the swatch and the text.
    m.text_x = m.swatch_x + (letters.swatch ? m.unit * (m.factor + 1) : 0);
    return m;
}

// ---- the font of "F" ----

// The item text "face,points,letters," of a font preview; the face is what is drawn.
void define_preview_font(ReservedSlots &slots, ItemPlan &plan, const ItemBox &box)
{
    // Each field counts only when a comma ends it: "Arial,12,B," gives the face Arial, 12 points
    // and the letter B, but "Arial,12" has no second comma, so its size is ignored and the item's
    // height decides.
    const std::string text = plan.main;
    std::string face = text, letters;
    double points = 0;
    if (const auto first = text.find(','); first != std::string::npos) {
        face = text.substr(0, first);
        if (const auto second = text.find(',', first + 1); second != std::string::npos) {
            points = read_number(std::string_view(text).substr(first + 1, second - first - 1));
            const std::string rest = text.substr(second + 1);
            if (const auto third = rest.find(','); third != std::string::npos)
                letters = rest.substr(0, third);
        }
    }
    if (points <= 0) {
        // The point size that fills the item's height.
        const int32_t dpi = std::max(GETLOGPIXELSY(0), 1);
        // An item 20 pixels high at 96 dots per inch gives 72 * 20 / 96 = 15 points. The lower
        // limit of 1 on the resolution prevents a division by zero.
        points = 72.0 * round_even(std::abs(double(box.bottom) - box.top)) / dpi;
    }
    slots.define_font(face, static_cast<float>(points), letters + "A");
    // Sizes and letters are dropped from the text here, so draw_texts prints just the face name.
    plan.main = face;
}

// ---- colours ----

void define_item_colors(ReservedSlots &slots, const ItemPlan &plan)
{
    // Fills every reserved slot, even those this item won't use, so that Painter can ask for any
    // of them. It must run before the first paint step.
    const ItemLetters &letters = plan.letters;
    COLORREF light = GetSysColor(COLOR_BTNFACE), dark = GetSysColor(COLOR_BTNSHADOW);
    if (letters.scheme >= 0) {
        light = kSchemes[letters.scheme].light;
        dark = kSchemes[letters.scheme].dark;
        if (letters.scheme == kWhiteScheme && letters.gradient)
            light = kWhiteSchemeGradientLight;
    }
    slots.define_color(kSwatch, letters.swatch ? plan.swatch : 0);
    slots.define_color(kWhite, RGB(255, 255, 255));
    slots.define_color(kBandLight, light);
    slots.define_color(kBandDark, dark);
    slots.define_color(kSeparator, GetSysColor(COLOR_BTNSHADOW));
    // Disabled comes before selected: a disabled item that is selected has grey text, while its
    // background is still the highlight colour.
    slots.define_color(kTextColor, GetSysColor(plan.disabled   ? COLOR_GRAYTEXT
                                               : plan.selected ? COLOR_HIGHLIGHTTEXT
                                                               : COLOR_MENUTEXT));
    slots.define_color(kItemBack, GetSysColor(plan.selected ? COLOR_HIGHLIGHT : COLOR_MENU));
}

// ---- band ----

struct Painter {
    // Paints through the library's current colours, so a draw call uses whichever pair was set
    // last and each step has to set its own first. It holds the slots by reference and must not
    // outlive them.
    HDC dc;
    const ReservedSlots &slots;
    // Two reserved colours as the current ones.
    void colors(int32_t foreground, int32_t background) const
    {
        set_current_colors(slots.color(foreground), slots.color(background));
    }
    void colors_black_on(int32_t background) const { set_current_colors(0, slots.color(background)); }
    void draw(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen, int32_t fill) const
    {
        draw_primitive(dc, code, x1, y1, x2, y2, pen, fill);
    }
    // A rectangle's outline in one reserved colour.
    void outline(int32_t color, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen) const
    {
        colors(color, color);
        draw(kCodeRectangle, x1, y1, x2, y2, pen, 0);
    }
};

// Paints from back to front: the fill covers the whole box, so it has to come first, and the
// separator, swatch and band go over it. Text and image follow in later steps.
void draw_band(const Painter &paint, const ItemPlan &plan, const ItemMetrics &m, const ItemBox &box)
{
    const ItemLetters &letters = plan.letters;
    paint.colors(kTextColor, kItemBack);
    paint.draw(kCodeFill, box.left, box.top, box.right, box.bottom, 0, 1);
    if (letters.separator) {
        paint.colors(kSeparator, kSeparator);
        paint.draw(kCodeLine, box.left, box.bottom, box.right, box.bottom, 1, 0);
    }
    if (letters.swatch) {
        paint.colors_black_on(kSwatch);
        // The swatch is inset by 2 pixels at its left, top and bottom. With the unit 24, the
        // factor 2 and swatch_x 28 it runs from 30 to 76.
        paint.draw(kCodeRectangle, m.swatch_x + 2, box.top + 2, m.swatch_x + m.unit * m.factor, box.bottom - 2, 1, 1);
    }
    if (!letters.band())
        return;
    const int32_t band_right = box.left + m.band_width;
    // A selected item gets no flat band, which leaves the highlight fill visible across the whole
    // item.
    if (!plan.selected) {
        if (letters.gradient) {
            paint.colors(kBandLight, kBandDark);
            // This form of draw_gradient reads the current colours, light as the start and dark as
            // the end, and uses up the one-shot angle flag. With the default type the light colour
            // is in the middle and the dark one at both edges.
            draw_gradient(paint.dc, box.left, box.top, band_right, box.bottom, letters.gradient_type);
        } else {
            paint.colors_black_on(kBandLight);
            paint.draw(kCodeFill, box.left, box.top, band_right, box.bottom, 0, 1);
        }
    } else if (letters.gradient) {
        // A selected item keeps only the two-half gradient, from white into the highlight.
        paint.colors(kWhite, kItemBack);
        // The white start lies in the middle and fades to the highlight at both edges, where it
        // joins the fill. Bands with a direction letter show the plain highlight.
        if (letters.gradient_type == kGradientInnerColumns)
            draw_gradient(paint.dc, box.left, box.top, band_right, box.bottom, letters.gradient_type);
    }
}

// ---- text ----

void print_line(HDC dc, int32_t font, int32_t x, const ItemBox &box, int32_t right_edge, int32_t alignment,
                std::string_view text)
{
    set_current_font(font);
    // With the box-by-corners type, the width and height fields carry the right and bottom
    // coordinates, not sizes.
    set_text_format({kBoxByCorners, right_edge, box.bottom, alignment, 0});
    print_text(dc, x, box.top, text);
}

// Both texts share one box and differ in alignment, so on a narrow item they can run into each
// other. The right edge is drawn in by half a unit, 12 pixels for a unit of 24.
void draw_texts(const Painter &paint, const ItemPlan &plan, const ItemMetrics &m, const ItemBox &box, int32_t font)
{
    const bool preview = plan.letters.font_preview;
    const int32_t right_edge = box.right - round_even(m.unit / 2.0);
    paint.colors(kTextColor, kItemBack);
    // The preview font goes to one text: the right-hand one when there is an "<R>", else the main
    // text.
    print_line(paint.dc, preview && !plan.has_right ? paint.slots.font() : font, m.text_x, box, right_edge, kMiddleLeft,
               plan.main);
    if (plan.has_right)
        print_line(paint.dc, preview ? paint.slots.font() : font, m.text_x, box, right_edge, kMiddleRight, plan.right);
    // Back to plain text output for the steps that follow; the caller's own format returns later
    // with DrawingStateScope.
    set_text_format({});
}

// ---- image ----

void draw_image_or_check(const Painter &paint, const ItemPlan &plan, const ItemMetrics &m, const ItemBox &box,
                         const ImageListInfo &images)
{
    // One of three things is drawn, in this order of preference: an image, a check box, a check
    // mark. An item with a usable image list therefore shows its checked state through the choice
    // of image.
    const ItemLetters &letters = plan.letters;
    const int32_t q = m.band_width;
    // The number is looked up again and must still lead to the same handle, since the size and
    // count in hand belong to that list. If it doesn't, the item falls back to its check box or
    // check mark.
    if (images.handle && image_list_handle(images.number) == images.handle) {
        int32_t image = plan.image;
        if (plan.checked && image >= 0)
            image = std::min(image + 1, images.count - 1);
        // Centred in the band: a 16-pixel image in a band of 24 starts 4 pixels in. An image wider
        // than the band gets a negative offset and starts left of the box.
        const int32_t x = round_even((q - images.size) / 2.0 + box.left);
        const int32_t y = round_even((double(box.bottom) - box.top - images.size) / 2.0 + box.top);
        draw_image(paint.dc, x, y, images.number, image, 0);
    } else if (letters.check_box) {
        paint.draw(plan.checked ? kCodeCheckedBox : kCodeCheckBox, box.left + 1, box.top + 1, box.left + q - 1,
                   box.bottom - 1, 1, 0);
    } else if (plan.checked) {
        paint.draw(kCodeMenuCheck, box.left + 1, box.top + 1, box.left + q - 1, box.bottom - 1, 1, 0);
        // The frames go on after the mark. On an unselected band the dark frame sits one pixel
        // inside the light one, which is left out over a gradient; elsewhere the frame has the
        // item's background colour.
        if (!plan.selected && letters.band()) {
            if (!letters.gradient)
                paint.outline(kBandLight, box.left, box.top, box.left + q, box.bottom, 1);
            paint.outline(kBandDark, box.left + 1, box.top + 1, box.left + q - 1, box.bottom - 1, 1);
        } else {
            paint.outline(kItemBack, box.left, box.top, box.left + q, box.bottom, 2);
        }
    }
}

// One item (or list-view column) from its plan, in the reserved slots held for it alone.
void render_item(HDC dc, ItemPlan plan, const ItemBox &box, int32_t font, const ImageListInfo &images)
{
    // Measured before define_preview_font changes the main text and with the item's own font, so
    // the band and the text position don't depend on the previewed face.
    const ItemMetrics metrics = measure_item(plan, font, box, images.number);
    // Limits a number that is too high to the last image; negative numbers pass through unchanged.
    if (images.handle && images.count > 0)
        plan.image = std::min(plan.image, images.count - 1);
    ReservedSlots slots;
    if (plan.letters.font_preview)
        define_preview_font(slots, plan, box);
    define_item_colors(slots, plan);
    const Painter paint{dc, slots};
    draw_band(paint, plan, metrics, box);
    draw_texts(paint, plan, metrics, box, font);
    draw_image_or_check(paint, plan, metrics, box, images);
    end_owner_draw();
}

// ---- list views ----

struct ListViewCell {
    int32_t column = 0, width = 0;
    std::string text, letters;
};

// ODLISTVIEWCELLS: the row's cells in display order.
std::vector<ListViewCell> ODLISTVIEWCELLS(std::string_view form, int32_t id, int32_t item,
                                          std::string_view column_letters, int32_t count)
{
    // The positions are views into this string, so it has to live until the loop is done.
    const std::string order = list_view_column_order(form, id, count);
    const std::vector<std::string_view> positions = split(order, item_delimiter());
    const std::vector<std::string_view> letters = split(column_letters, item_delimiter());
    std::vector<ListViewCell> cells;
    for (int32_t i = 1; i <= count; ++i) {
        ListViewCell cell;
        // A missing or too short order falls back to the column's natural place, counted from 0:
        // the first cell is column 0.
        cell.column =
            order.empty() || size_t(i) > positions.size() ? i - 1 : round_even(read_number(positions[size_t(i - 1)]));
        cell.width = list_view_column_width(form, id, cell.column);
        int32_t image = 0;
        // A cell that can't be read is kept with empty text, because its width still moves the
        // cells after it.
        if (!read_list_view_cell(form, id, item, cell.column, cell.text, image))
            cell.text.clear();
        // Letters are picked by column number, not by display place, so they stay with their
        // column when the user reorders the columns. Columns beyond the list have no letters.
        if (cell.column >= 0 && size_t(cell.column) < letters.size())
            cell.letters = letters[size_t(cell.column)];
        cells.push_back(std::move(cell));
    }
    return cells;
}

// A list-view cell's image macro: "{X}" checked, "{_}" unchecked, a number the image (none when
// negative); without one, no image.
void take_cell_macro(ItemPlan &plan)
{
    // Clears the check state that parse_item took from the row, so each cell shows its own.
    // "{3}Name" then gives image 3 and the text "Name". The text after "<R>" isn't searched, as it
    // has already been split off.
    plan.checked = false;
    plan.image = -1;
    ImageMacro macro = ODIMAGEMACRO(plan.main);
    if (!macro.found)
        return;
    const std::string content = upper(macro.content);
    if (content == "X")
        plan.checked = true;
    else if (content != "_")
        plan.image = round_even(read_number(content));
    plan.main = std::move(macro.rest);
}

void draw_list_view_row(std::string_view form, int32_t id, const OwnerDrawTarget &target, const OwnerDrawItem &item,
                        int32_t font, const ImageListInfo &images, std::string_view column_letters, int32_t count)
{
    int32_t left = item.left;
    for (const ListViewCell &cell : ODLISTVIEWCELLS(form, id, item.item_id, column_letters, count)) {
        // The right edge is inclusive, hence the -1: widths of 100 and 50 from 0 give 0..99 and
        // 100..149. The sums are made in double and saturated because 32-bit addition could
        // overflow. The last visible cell is cut at the target's edge.
        const ItemBox box{left, item.top, std::min<int32_t>(saturate(double(left) + cell.width - 1), target.right),
                          target.bottom};
        left = saturate(double(left) + cell.width);
        // Cells come in display order, so once one starts past the right edge the rest are out of
        // sight too.
        if (box.left > target.right)
            break;
        ItemPlan plan = parse_item(cell.letters, cell.text, target);
        take_cell_macro(plan);
        render_item(target.dc, std::move(plan), box, font, images);
    }
}

} // namespace

DrawingStateScope::DrawingStateScope() noexcept
    : foreground_(current_foreground()), background_(current_background()), font_(current_font()),
      format_(text_format())
{
}

// Runs on every way out of DRAWODITEM once the scope exists, after render_item's slots have gone
// out of scope. Until then the current colours and font may still name those reserved slots.
DrawingStateScope::~DrawingStateScope()
{
    guarded([&] { set_current_colors(foreground_, background_); });
    set_current_font(font_);
    set_text_format(format_);
}

// Draws in the current colours, which the caller sets beforehand. Without "G" it is a flat fill;
// "G" alone puts the start colour at the top and bottom, and "G^" runs it from the bottom up.
void ODFILLBACKGROUND(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view given)
{
    const std::string letters = upper(given);
    if (has_letter(letters, 'G'))
        draw_gradient(dc, x1, y1, x2, y2, gradient_type(letters, kFillGradients, kGradientOuterRows));
    else
        draw_primitive(dc, kCodeFill, x1, y1, x2, y2, 1, 1);
}

// A menu item's width depends on its text; the other kinds keep the width already in the record
// and need just a line height, for which "XX" stands in. A text 60 wide and 16 high gives a height
// of 20 and, without letters, a width of 20 + 60 + 10 + 4 = 94.
void MEASUREODITEM(VNOWNERSIZE *record, int32_t font, std::string_view text, std::string_view given_letters,
                   ItemMode mode)
{
    OwnerSize size;
    if (!start_owner_size(record, size))
        return;
    const ItemLetters letters = parse_letters(given_letters);
    std::string measured = "XX";
    bool right_text = false;
    if (mode == ItemMode::menu) {
        measured = letters.swatch ? ODCOLORMACRO(text).rest : std::string(text);
        if (const auto marker = measured.find(kRightTextMarker); marker != std::string::npos) {
            // Both texts are measured as one string without the marker; the gap between them is
            // added to the width afterwards.
            measured.erase(marker, kRightTextMarker.size());
            right_text = true;
        }
    }
    float w = 0, h = 0;
    text_size(font, measured, w, h);
    const double height = 1.25 * h;
    double width = size.width;
    if (mode == ItemMode::menu) {
        width = height + w + height / 2 + letters.indent();
        if (letters.wide)
            width += height;
        if (letters.swatch)
            width += 4 * height;
        if (right_text)
            width += height;
        if (letters.font_preview)
            width *= 1.5;
    }
    end_owner_size(record, round_even(width), round_even(height));
}

// All four kinds of control pass through here and differ in where text, image and box come from. A
// menu is given its text and image by the caller and is drawn from 0,0; the others read their text
// from the control and their box from the record.
void DRAWODITEM(std::string_view form, int32_t id, const VNOWNERDRAW *record, int32_t font, std::string_view text,
                int32_t image_list, int32_t image, std::string_view letters, ItemMode mode)
{
    OwnerDrawTarget target;
    if (!start_owner_draw(record, target))
        return;
    const DrawingStateScope state;
    const ImageListInfo images = image_list_info(image_list);
    if (mode == ItemMode::menu) {
        ItemPlan plan = parse_item(letters, text, target);
        plan.image = image;
        render_item(target.dc, std::move(plan), {0, 0, target.right, target.bottom}, font, images);
        return;
    }
    OwnerDrawItem item;
    owner_draw_item(record, item);
    if (mode == ItemMode::list_view) {
        // For a list view the image argument carries the number of columns and the letters are a
        // delimited list, one entry per column.
        draw_list_view_row(form, id, target, item, font, images, letters, image);
        return;
    }
    const ItemBox box{item.left, item.top, target.right, target.bottom};
    // A negative item number means no list entry, so the control's whole text is drawn.
    const std::string item_text =
        GETCONTROLTEXT(form, id, item.item_id < 0 ? kWholeText : std::max(item.item_id, int32_t{0}));
    ItemPlan plan = parse_item(letters, item_text, target);
    if (plan.letters.check_box) {
        // The selection shows as the check state instead of the highlight.
        plan.checked = plan.selected;
        plan.selected = false;
    }
    // "{3}Text" gives image 3. A missing macro or "{-1}" gives image 0, unlike a list-view cell,
    // which shows none. Without an image list the braces stay in the text and are printed.
    if (image_list > 0) {
        ImageMacro macro = ODIMAGEMACRO(plan.main);
        const int32_t number = macro.found ? round_even(read_number(macro.content)) : -1;
        plan.image = number == -1 ? 0 : number;
        if (macro.found)
            plan.main = std::move(macro.rest);
    }
    render_item(target.dc, std::move(plan), box, font, images);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SIZEMENU(VNOWNERSIZE *record, int32_t font, VNTEXT text, VNTEXT letters)
{
    TextArg body(text), marks(letters);
    guarded([&] { MEASUREODITEM(record, font, body.view(), marks.view(), ItemMode::menu); });
}

VN_EXPORT(void) VN_SIZELISTBOX(VNOWNERSIZE *record, int32_t font)
{
    // No text or letters are needed: the line height comes from the font alone.
    guarded([&] { MEASUREODITEM(record, font, {}, {}, ItemMode::list_box); });
}

VN_EXPORT(void) VN_SIZECOMBOBOX(VNOWNERSIZE *record, int32_t font)
{
    guarded([&] { MEASUREODITEM(record, font, {}, {}, ItemMode::combo_box); });
}

VN_EXPORT(void) VN_SIZELISTVIEW(VNOWNERSIZE *record, int32_t font)
{
    guarded([&] { MEASUREODITEM(record, font, {}, {}, ItemMode::list_view); });
}

VN_EXPORT(void)
VN_DRAWMENU(const VNOWNERDRAW *record, int32_t font, VNTEXT text, int32_t image_list, int32_t image, VNTEXT letters)
{
    TextArg body(text), marks(letters);
    guarded([&] { DRAWODITEM({}, 0, record, font, body.view(), image_list, image, marks.view(), ItemMode::menu); });
}

VN_EXPORT(void)
VN_DRAWLISTBOX(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t font, int32_t image_list, VNTEXT letters)
{
    TextArg name(form), marks(letters);
    // The empty text and image 0 are placeholders; DRAWODITEM takes both from the control's item.
    guarded([&] { DRAWODITEM(name.view(), id, record, font, {}, image_list, 0, marks.view(), ItemMode::list_box); });
}

VN_EXPORT(void)
VN_DRAWCOMBOBOX(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t font, int32_t image_list, VNTEXT letters)
{
    TextArg name(form), marks(letters);
    guarded([&] { DRAWODITEM(name.view(), id, record, font, {}, image_list, 0, marks.view(), ItemMode::combo_box); });
}

VN_EXPORT(void)
VN_DRAWLISTVIEW(VNTEXT form, int32_t id, const VNOWNERDRAW *record, int32_t font, int32_t image_list,
                VNTEXT column_letters, int32_t columns)
{
    TextArg name(form), marks(column_letters);
    guarded(
        [&] { DRAWODITEM(name.view(), id, record, font, {}, image_list, columns, marks.view(), ItemMode::list_view); });
}
