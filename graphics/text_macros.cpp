// The drawing macros of captions: reading a shape, gradient or light macro out of a text, and
// drawing each of them.
#include "graphics/text_macros.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/gradients.h"
#include "resources/color_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kShapeOpen = "{{";
constexpr std::string_view kMacroOpen = "[[", kMacroClose = "]]";
constexpr int32_t kLastGradientType = kGradientInnerRows;
constexpr int32_t kPaletteSize = 32; // palette numbers are made on first use
constexpr int32_t kLargestLight = 12;

// VN_DCDRAW codes the shapes are drawn with.
constexpr int32_t kDrawRectangle = 1, kDrawRoundRect = 2, kDrawEllipse = 3, kDrawSunkenEdge = 13, kDrawPolygon = 50;

// The remembered gradient macro: two colour numbers and a gradient type 0..7.
struct GradientMacro {
    int32_t first = 0, second = 15, type = 0;
};
GradientMacro g_gradient_macro;

struct ShapeKeyword {
    std::string_view keyword;
    int32_t shape;
};
constexpr ShapeKeyword kShapeKeywords[] = {
    {"RECT", kShapeRectangle},     {"ELLIPSE", kShapeEllipse},      {"SRECT", kShapeSunkenRectangle},
    {"ARROWUP", kShapeArrowUp},    {"ARROWDN", kShapeArrowDown},    {"ARROWLF", kShapeArrowLeft},
    {"ARROWRT", kShapeArrowRight}, {"RRECT", kShapeRoundRectangle},
};

// Leading words taken off in this order only.
struct FlagWord {
    std::string_view word;
    int32_t flag;
};
constexpr FlagWord kFlagWords[] = {{"BIG", kMacroBig}, {"DOUBLE", kMacroDouble}, {"SAME", kMacroSame}};

// The arrows' polygons, in fractions of the box.
struct ArrowPolygon {
    int32_t shape;
    std::string_view points;
};
constexpr ArrowPolygon kArrows[] = {
    {kShapeArrowUp, "(0,1)(.5,0)(1,1)(0,1)"},
    {kShapeArrowDown, "(0,0)(.5,1)(1,0)(0,0)"},
    {kShapeArrowLeft, "(0,.5)(1,0)(1,1)(0,.5)"},
    {kShapeArrowRight, "(0,0)(1,.5)(0,1)(0,0)"},
};

// Filled shapes drawn in the outline colour over the fill colour.
struct PlainShape {
    int32_t shape, draw_code;
};
constexpr PlainShape kPlainShapes[] = {
    {kShapeRectangle, kDrawRectangle}, {kShapeEllipse, kDrawEllipse}, {kShapeRoundRectangle, kDrawRoundRect}};

int32_t rounded_half(int64_t value) noexcept { return round_even(static_cast<double>(value) / 2); }
// A decimal number of a macro, rounded.
int32_t macro_number(std::string_view text) noexcept { return round_even(read_number(trim(text))); }

// Puts the polygon definition back however the drawing ends.
class PolygonScope {
public:
    explicit PolygonScope(std::string_view replacement) : saved_(polygon_definition())
    {
        set_polygon_definition(replacement);
    }
    ~PolygonScope()
    {
        try {
            set_polygon_definition(saved_);
        } catch (...) {
        }
    }
    PolygonScope(const PolygonScope &) = delete;
    PolygonScope &operator=(const PolygonScope &) = delete;

private:
    std::string saved_;
};

void draw_one_shape(HDC dc, int32_t shape, RECT box, int32_t fill, int32_t outline)
{
    for (const PlainShape &plain : kPlainShapes)
        if (plain.shape == shape) {
            set_current_colors(outline, fill);
            draw_primitive(dc, plain.draw_code, box.left, box.top, box.right, box.bottom, 1, 1);
            return;
        }
    if (shape == kShapeSunkenRectangle) {
        set_current_colors(fill, fill);
        draw_primitive(dc, kDrawRectangle, box.left, box.top, box.right, box.bottom, 1, 1);
        draw_primitive(dc, kDrawSunkenEdge, box.left, box.top, box.right, box.bottom, 0, 0);
        return;
    }
    for (const ArrowPolygon &arrow : kArrows)
        if (arrow.shape == shape) {
            const PolygonScope polygon(arrow.points);
            set_current_colors(outline, fill);
            draw_primitive(dc, kDrawPolygon, box.left, box.top, box.right, box.bottom, 1, 1);
            return;
        }
}

} // namespace

void text_macros_start() noexcept { g_gradient_macro = {}; }
void text_macros_end() noexcept { g_gradient_macro = {}; }

int32_t draw_macro_code(std::string_view text)
{
    if (text.find(kShapeOpen) == std::string_view::npos)
        return 0;
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '{' && c != '}' && c != '_')
            kept += c;
    std::string word = upper(kept);
    std::string_view rest = word;
    int32_t flags = 0;
    for (const FlagWord &flag : kFlagWords)
        if (rest.starts_with(flag.word)) {
            flags |= flag.flag;
            rest.remove_prefix(flag.word.size());
        }
    for (const ShapeKeyword &shape : kShapeKeywords)
        if (rest == shape.keyword)
            return shape.shape | flags;
    return 0;
}

void draw_shape_macro(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill,
                      int32_t outline)
{
    int64_t left = x1, top = y1, right = x2, bottom = y2;
    if (code & kMacroSame) {
        const int64_t d = rounded_half((right - left) - (bottom - top));
        if (d > 0) {
            left += d;
            right -= d;
        } else if (d < 0) {
            top -= d;
            bottom += d;
        }
    }
    const double divisor = (code & kMacroBig) ? 4 : 3;
    const int64_t mx = round_even(static_cast<double>(right - left) / divisor);
    const int64_t my = round_even(static_cast<double>(bottom - top) / divisor);
    left += mx;
    top += my;
    right -= mx;
    bottom -= my;
    const int32_t shape = code & kShapeMask;
    const RECT box{gdi_coordinate(left), gdi_coordinate(top), gdi_coordinate(right), gdi_coordinate(bottom)};
    if (!(code & kMacroDouble)) {
        draw_one_shape(dc, shape, box, fill, outline);
        return;
    }
    const int64_t w = round_even(2.0 * static_cast<double>(right - left) / 5);
    RECT first = box, second = box;
    first.right = gdi_coordinate(left + w);
    second.left = gdi_coordinate(right - w);
    draw_one_shape(dc, shape, first, fill, outline);
    draw_one_shape(dc, shape, second, fill, outline);
}

bool take_gradient_macro(std::string &text)
{
    const size_t open = text.find(kMacroOpen);
    if (open == std::string::npos)
        return false;
    const size_t close = text.find(kMacroClose, open + kMacroOpen.size());
    if (close == std::string::npos)
        return false;
    const std::string inner = text.substr(open + kMacroOpen.size(), close - open - kMacroOpen.size());
    text.erase(open, close + kMacroClose.size() - open);

    // Each value is read up to its comma (or the end); a missing comma leaves the rest at the start values.
    g_gradient_macro = {};
    std::string_view rest = inner;
    const size_t first_comma = rest.find(',');
    g_gradient_macro.first = macro_number(rest.substr(0, first_comma));
    if (first_comma == std::string_view::npos)
        return false;
    rest.remove_prefix(first_comma + 1);
    const size_t second_comma = rest.find(',');
    g_gradient_macro.second = macro_number(rest.substr(0, second_comma));
    if (second_comma == std::string_view::npos)
        return false;
    rest.remove_prefix(second_comma + 1);
    const int32_t type = macro_number(rest);
    g_gradient_macro.type = type >= 0 && type <= kLastGradientType ? type : kGradientLeftRight;
    return true;
}

void draw_gradient_macro(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    set_current_colors(g_gradient_macro.first, g_gradient_macro.second);
    draw_gradient(dc, x1, y1, x2, y2, g_gradient_macro.type);
}

bool take_light_macro(std::string &text, int32_t &color)
{
    const size_t open = text.find(kMacroOpen), close = text.find(kMacroClose);
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    std::string inner;
    for (size_t i = open; i < close; ++i)
        if (text[i] != '[' && text[i] != ']')
            inner += text[i];
    text.erase(open, close + kMacroClose.size() - open);
    color = macro_number(inner);
    // A palette number is made on first use, so it counts as drawable before it exists.
    return color >= 0 && color <= color_table_top() && (VALIDCOLORINDEX(color) == color || color < kPaletteSize);
}

void draw_light(HDC dc, int32_t x1, int32_t y1, int32_t y2, int32_t color)
{
    set_current_colors(color, color);
    const int64_t height = int64_t{y2} - y1 + 1;
    const int64_t side =
        std::min<int64_t>(2 * static_cast<int64_t>(std::floor(static_cast<double>(height) / 4)), kLargestLight);
    if (side <= 0) // no room for a square
        return;
    const int64_t left = int64_t{x1} + 2 * GetSystemMetrics(SM_CXEDGE);
    const int64_t top = int64_t{y1} + rounded_half(height - side);
    const int32_t l = gdi_coordinate(left), t = gdi_coordinate(top), r = gdi_coordinate(left + side - 1),
                  b = gdi_coordinate(top + side - 1);
    draw_primitive(dc, kDrawRectangle, l, t, r, b, 1, 1);
    draw_primitive(dc, kDrawSunkenEdge, l, t, r, b, 0, 0);
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_GETDRAWMACRO(VNTEXT text)
{
    TextArg caption(text);
    return guarded(0, [&] { return draw_macro_code(caption.view()); });
}

VN_EXPORT(void)
VN_DCDRAWMACRO(HDC dc, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t outline)
{
    draw_on(dc, [&](HDC target) { draw_shape_macro(target, code, x1, y1, x2, y2, fill, outline); });
}

VN_EXPORT(int32_t) VN_CHECKGRADMACRO(VNTEXT *text)
{
    return guarded(0, [&] {
        if (!text || !drawing_allowed())
            return 0;
        std::string caption(text_view(*text));
        const size_t length = caption.size();
        const bool complete = take_gradient_macro(caption);
        if (caption.size() != length)
            replace_text(text, caption);
        return complete ? 1 : 0;
    });
}

VN_EXPORT(void) VN_DCDRAWGRADMACRO(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    draw_on(dc, [&](HDC target) { draw_gradient_macro(target, x1, y1, x2, y2); });
}

VN_EXPORT(void) VN_DCDRAWLIGHT(HDC dc, int32_t x1, int32_t y1, int32_t, int32_t y2, int32_t color)
{
    draw_on(dc, [&](HDC target) { draw_light(target, x1, y1, y2, color); });
}

VN_EXPORT(int32_t) VN_CHECKLIGHT(VNTEXT *text, int32_t *color)
{
    return guarded(0, [&] {
        if (!text || !drawing_allowed())
            return 0;
        std::string caption(text_view(*text));
        int32_t number = 0;
        const size_t length = caption.size();
        const bool usable = take_light_macro(caption, number);
        if (caption.size() != length) { // a macro came out of the text
            replace_text(text, caption);
            put(color, number);
        }
        return usable ? 1 : 0;
    });
}
