// Text output in the four text formats: plain, outlined, and aligned in a box given by corners or
// by size; and text for a font turned by 90 degrees, centred in a rectangle.
#include "graphics/text_output.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/drawing_state.h"
#include "graphics/print_job.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

enum TextType : int32_t { kPlain = 0, kOutlined = 1, kBoxByCorners = 2, kBoxBySize = 3 };
constexpr int32_t kNullBrushNumber = -58;
constexpr int32_t kThinnestOutline = 1, kWidestOutline = 8;
constexpr std::string_view kLineBreak = "\r\n";

// Alignment bits of the box formats and the DrawText flags they add.
enum Alignment : int32_t { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8, kCentre = 16, kMiddle = 32 };
struct AlignmentFlag {
    int32_t bit;
    UINT flag;
    bool single_line_only; // ignored by texts with line breaks
};
constexpr AlignmentFlag kAlignmentFlags[] = {
    {kBottom, DT_BOTTOM, true}, {kMiddle, DT_VCENTER, true}, {kRight, DT_RIGHT, false}, {kCentre, DT_CENTER, false}};

int text_length(std::string_view text) noexcept { return static_cast<int>(std::min<size_t>(text.size(), INT_MAX)); }

void print_outlined(HDC dc, int32_t x, int32_t y, std::string_view text, int32_t width, int32_t foreground,
                    int32_t background)
{
    GdiObject<HPEN> pen;
    if (foreground >= 0)
        pen.reset(
            CreatePen(PS_SOLID, std::clamp(width, kThinnestOutline, kWidestOutline), color_value(foreground, false)));
    const HBRUSH brush = background != -1 ? COLORBRUSH(background) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    const Selection brush_selection(dc, brush);
    const Selection pen_selection(dc, pen.get());
    BeginPath(dc);
    TextOutA(dc, x, y, text.data(), text_length(text));
    EndPath(dc);
    if (foreground >= 0)
        StrokeAndFillPath(dc);
    else
        FillPath(dc);
}

void print_in_box(HDC dc, int32_t x, int32_t y, std::string_view text, const TextFormat &format)
{
    // Type 3 gives the box's size, type 2 its inclusive right and bottom.
    const bool by_size = format.type == kBoxBySize;
    RECT box{x, y, saturate(by_size ? double(x) + format.width : double(format.width) + 1),
             saturate(by_size ? double(y) + format.height : double(format.height) + 1)};
    if (box.right < box.left)
        box.right = saturate(double(box.left) + 1);
    if (box.bottom < box.top)
        box.bottom = saturate(double(box.top) + 1);

    const bool single_line = text.find(kLineBreak) == std::string_view::npos;
    UINT flags = 0;
    bool vertical = false;
    for (const AlignmentFlag &entry : kAlignmentFlags) {
        if (!(format.alignment & entry.bit) || (entry.single_line_only && !single_line))
            continue;
        flags |= entry.flag;
        vertical |= entry.single_line_only;
    }
    if (vertical)
        flags |= DT_SINGLELINE;
    flags |= static_cast<UINT>(format.extra_flags);
    if (!flags)
        flags = DT_CENTER;
    const int length = text_length(text);
    if (!single_line && (format.alignment & kMiddle)) {
        // Several lines are centred by measuring them with the flags they are drawn with.
        RECT measured = box;
        DrawTextA(dc, text.data(), length, &measured, flags | DT_CALCRECT);
        box.top = saturate(box.top + static_cast<double>(round_even((double(box.bottom) - measured.bottom) / 2)));
    }
    DrawTextA(dc, text.data(), length, &box, flags);
}

} // namespace

void print_text(HDC dc, int32_t x, int32_t y, std::string_view text)
{
    const TextFormat &format = text_format();
    const int32_t slot = current_font();
    const Selection font(dc, slot >= 0 && slot <= font_table_top() ? font_handle(slot) : nullptr);
    const int32_t foreground = VALIDCOLORINDEX(current_foreground());
    const int32_t background = VALIDBGCOLORINDEX(current_background());
    // The text colour when the current foreground is a valid number.
    std::optional<TextColor> color;
    if (foreground >= 0)
        color.emplace(dc, color_value(foreground, false));
    const bool colored = color && *color;
    // An opaque background of the current background colour (plain text only; the null brush's number
    // means none), else a transparent one.
    std::optional<BackgroundColor> back_color;
    if (format.type == kPlain && background != -1 && background != kNullBrushNumber)
        back_color.emplace(dc, color_rgb(background));
    const BackgroundMode back_mode(dc, back_color && *back_color ? OPAQUE : TRANSPARENT);
    switch (format.type) {
    case kOutlined: print_outlined(dc, x, y, text, format.width, colored ? foreground : -1, background); break;
    case kBoxByCorners:
    case kBoxBySize: print_in_box(dc, x, y, text, format); break;
    default: TextOutA(dc, x, y, text.data(), text_length(text)); break;
    }
}

void print_vertical_text(HDC dc, std::string_view text, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t direction)
{
    float width = 0, height = 0; // of the text as it reads before the font turns it
    measure_text(current_font(), text, width, height, 0);
    const double box_width = double(x2) - x1, box_height = double(y2) - y1;
    const double across = (box_width + 1 - height) / 2, along = (box_height + 1 - width) / 2;
    const bool downwards = direction == 1;
    const int32_t x = round_even(downwards ? x2 - across : x1 + across);
    const int32_t y = round_even(downwards ? y1 + along : y2 - along);
    set_text_format({});
    if (dc)
        print_text(dc, x, y, text);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_SETPRINTFORMAT(int32_t type, int32_t width, int32_t height, int32_t alignment, int32_t extra_flags)
{
    if (drawing_allowed() && type >= kPlain && type <= kBoxBySize)
        set_text_format({type, width, height, alignment, extra_flags});
}

VN_EXPORT(void) VN_DCPRINT(HDC dc, int32_t x, int32_t y, VNTEXT text)
{
    TextArg words(text);
    draw_on(dc, [&](HDC target) { print_text(target, x, y, words.view()); });
}

VN_EXPORT(void) VN_CPRINT(int32_t x, int32_t y, VNTEXT text)
{
    TextArg words(text);
    draw_on(canvas_dc(), [&](HDC target) { print_text(target, x, y, words.view()); });
}

VN_EXPORT(void) VN_LPRINT(int32_t x, int32_t y, VNTEXT text)
{
    TextArg words(text);
    draw_on(PAGEDRAWDC(), [&](HDC target) { print_text(target, x, y, words.view()); });
}

VN_EXPORT(void)
VN_DCPRINTVTEXT(HDC dc, VNTEXT text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t direction)
{
    TextArg words(text);
    guarded([&] {
        if (drawing_allowed())
            print_vertical_text(dc, words.view(), x1, y1, x2, y2, direction);
    });
}
