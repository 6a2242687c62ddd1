// The smaller owner-draw helpers beside the item renderer: tabs, labels and backgrounds drawn
// inside their events, the text of list-view cells, and the check and image macros of item texts.
#include <windows.h>

#include <string>
#include <string_view>

#include "controls/creation.h"
#include "controls/list_view.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/canvas.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/item_renderer.h"
#include "graphics/owner_draw.h"
#include "graphics/text_macros.h"
#include "graphics/text_output.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kCodeRectangle = 1, kCodeFill = 4;
constexpr int32_t kBoxByCorners = 2, kCentred = 48;

// One line (or several) centred both ways in 0..right, 0..bottom from x, y.
void print_centred(HDC dc, int32_t x, int32_t y, int32_t right, int32_t bottom, std::string_view text)
{
    // print_text takes no box, so the format must be set before the call. It is made plain again
    // afterwards, so that the next text is not centred in this box.
    set_text_format({kBoxByCorners, right, bottom, kCentred, 0});
    print_text(dc, x, y, text);
    set_text_format({});
}

void replace_all(std::string &text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, as that is found at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void draw_tab(const VNOWNERDRAW *record, int32_t foreground, int32_t background, int32_t text_color, int32_t font,
              std::string_view texts, int32_t direction, std::string_view letters)
{
    OwnerDrawTarget target;
    OwnerDrawItem item;
    // A negative item ID is refused here because the ID is converted to an unsigned index below.
    if (!start_owner_draw(record, target) || !owner_draw_item(record, item) || item.item_id < 0)
        return;
    const DrawingStateScope state;
    const std::vector<std::string_view> tabs = split(texts, item_delimiter());
    // The item ID counts from 0: with the texts A, B and C, ID 1 draws B, while ID 3 draws the tab
    // with no text.
    const std::string_view text = size_t(item.item_id) < tabs.size() ? tabs[size_t(item.item_id)] : std::string_view();
    set_current_colors(foreground, background);
    // The background goes first, since the focus frame and the text are painted over it.
    ODFILLBACKGROUND(target.dc, item.left, item.top, target.right, target.bottom, letters);
    if (item.combo_edit && target.focus) {
        set_current_colors(0, 0);
        // The frame lies one pixel inside the item: for corners 0 and 79 it runs from 1 to 78.
        draw_primitive(target.dc, kCodeRectangle, item.left + 1, item.top + 1, target.right - 1, target.bottom - 1, 1,
                       0);
    }
    set_current_font(font);
    set_current_colors(text_color, background);
    // Directions 1 and 2 are vertical and are passed on as 0 and 1; any other number prints the
    // text horizontally, centred both ways.
    if (direction == 1 || direction == 2)
        print_vertical_text(target.dc, text, item.left, item.top, target.right, target.bottom, direction - 1);
    else
        print_centred(target.dc, item.left, item.top, target.right, target.bottom, text);
    end_owner_draw();
}

// The text is taken by value because it is edited here: the gradient macro is looked for first,
// then each item delimiter becomes a line break.
void draw_label(const VNOWNERDRAW *record, int32_t foreground, int32_t background, std::string text)
{
    OwnerDrawTarget target;
    if (!start_owner_draw(record, target))
        return;
    const DrawingStateScope state;
    set_current_colors(foreground, background);
    set_current_font(owner_draw_font_slot());
    const bool gradient = take_gradient_macro(text);
    // A one-character string with its closing zero, so that it converts to the view replace_all
    // takes.
    const char delimiter[] = {item_delimiter(), 0};
    replace_all(text, delimiter, "\r\n");
    if (gradient)
        draw_gradient_macro(target.dc, 0, 0, target.right, target.bottom);
    else
        draw_primitive(target.dc, kCodeFill, 0, 0, target.right, target.bottom, 1, 1);
    // Set again so that the caption's colours do not depend on what either way of filling leaves
    // as current.
    set_current_colors(foreground, background);
    print_centred(target.dc, 0, 0, target.right, target.bottom, text);
    end_owner_draw();
}

// The handled flag is set only after the fill. When drawing is not allowed or the record is
// refused, the caller's variable stays as it was, so the event still counts as it did before.
void draw_background(const VNERASEBG *record, int32_t *handled, int32_t foreground, int32_t background,
                     std::string_view letters)
{
    HDC dc = nullptr;
    int32_t right = 0, bottom = 0;
    if (!drawing_allowed() || !start_erase_background(record, dc, right, bottom))
        return;
    const DrawingStateScope state;
    set_current_colors(foreground, background);
    ODFILLBACKGROUND(dc, 0, 0, right, bottom, letters);
    put(handled, int32_t{1});
}

// A checked mark decides for the whole text: if there is one, all checked marks are cleared and
// the unchecked ones stay, so "{X}a{_}" becomes "{_}a{_}". Only a text without "{X}" has its "{_}"
// marks checked. A text with neither comes back unchanged.
std::string toggle_check_macro(std::string text)
{
    if (text.find("{X}") != std::string::npos)
        replace_all(text, "{X}", "{_}");
    else
        replace_all(text, "{_}", "{X}");
    return text;
}

// Steps the number in the first pair of braces and wraps at the limits. With limits 1 to 5 and
// step 1, "{3}Open" becomes "{4}Open" and "{5}Open" becomes "{1}Open". A text without a complete
// pair of braces comes back unchanged.
std::string toggle_image_macro(std::string text, int32_t minimum, int32_t maximum, int32_t step)
{
    const size_t open = text.find('{');
    const size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    if (close == std::string::npos)
        return text;
    const std::string macro = text.substr(open, close - open + 1);
    // Braces and spaces are dropped before the number is read, so "{ 3 }" counts as 3.
    std::string digits;
    for (const char c : macro)
        if (c != '{' && c != '}' && c != ' ')
            digits += c;
    // Added in 64 bits, so a number near the 32-bit limit plus the step still compares correctly
    // with minimum and maximum.
    long long n = static_cast<long long>(round_even(read_number(digits))) + step;
    if (n < minimum)
        n = maximum;
    else if (n > maximum)
        n = minimum;
    const std::string stepped = "{" + std::string(trim(number_text(n))) + "}";
    if (stepped != macro)
        replace_all(text, macro, stepped);
    return text;
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_DRAWTAB(const VNOWNERDRAW *record, int32_t foreground, int32_t background, int32_t text_color, int32_t font,
           VNTEXT texts, int32_t direction, VNTEXT letters)
{
    TextArg tabs(texts), marks(letters);
    // The views point into tabs and marks, which must therefore live until the drawing is done.
    guarded([&] { draw_tab(record, foreground, background, text_color, font, tabs.view(), direction, marks.view()); });
}

VN_EXPORT(void) VN_DRAWLABEL(const VNOWNERDRAW *record, int32_t foreground, int32_t background, VNTEXT text)
{
    TextArg caption(text);
    guarded([&] { draw_label(record, foreground, background, caption.str()); });
}

VN_EXPORT(void)
VN_DRAWBG(const VNERASEBG *record, int32_t *handled, int32_t foreground, int32_t background, VNTEXT letters)
{
    TextArg marks(letters);
    guarded([&] { draw_background(record, handled, foreground, background, marks.view()); });
}

VN_EXPORT(VNTEXT) VN_GETLVITEMTEXT(VNTEXT form, int32_t id, int32_t item, int32_t sub_item)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] {
        std::string text;
        int32_t image = 0;
        // A failed read may have left something in the string; clearing it makes the result an
        // empty text.
        if (!read_list_view_cell(name.view(), id, item, sub_item, text, image))
            text.clear();
        return make_text(text);
    });
}

VN_EXPORT(void) VN_SETLVITEMTEXT(VNTEXT form, int32_t id, int32_t item, int32_t sub_item, VNTEXT text)
{
    TextArg name(form), body(text);
    guarded([&] {
        std::string old;
        int32_t image = 0;
        // The cell is read first for its image number, which is passed back with the new text so
        // that the image stays. A cell that cannot be read is not written.
        if (read_list_view_cell(name.view(), id, item, sub_item, old, image))
            set_list_view_cell(name.view(), id, body.view(), image, item, sub_item, "{T}");
    });
}

VN_EXPORT(VNTEXT) VN_TOGGLECHECKMACRO(VNTEXT text)
{
    TextArg body(text);
    return guarded<BSTR>(nullptr, [&] { return make_text(toggle_check_macro(body.str())); });
}

VN_EXPORT(VNTEXT) VN_TOGGLEIMAGEMACRO(VNTEXT text, int32_t minimum, int32_t maximum, int32_t step)
{
    TextArg body(text);
    // The work is done on a copy of the text, and the result is a new one; the caller has to
    // assign it to see the change.
    return guarded<BSTR>(nullptr, [&] { return make_text(toggle_image_macro(body.str(), minimum, maximum, step)); });
}
