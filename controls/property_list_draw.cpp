// Drawing the items of the property list: a property item is its name on the left and its value
// (text, colour swatch or file name) on the right; a heading spans both.
#include <windows.h>

#include <algorithm>
#include <string>

#include "controls/own_list_class.h"
#include "controls/own_lists.h"
#include "controls/property_items.h"
#include "controls/property_list.h"
#include "core/gdi.h"
#include "core/strings.h"
#include "graphics/gradients.h"
#include "graphics/owner_draw.h"
#include "resources/color_table.h"
#include "resources/font_table.h"

namespace vn {
namespace {

constexpr int32_t kGrey = 8; // the palette's grey: the lines between rows and columns
constexpr COLORREF kHeadingStart = RGB(196, 196, 228);
constexpr COLORREF kHeadingEnd = RGB(255, 255, 255);
constexpr int32_t kSwatchInsetX = 32, kSwatchInsetY = 4;

void line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A swatch of one brush, outlined with the DC's pen, inside the value column.
void swatch(HDC dc, HBRUSH brush, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const HGDIOBJ previous = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    Rectangle(dc, left + kSwatchInsetX, top + kSwatchInsetY, right - kSwatchInsetX + 1, bottom - kSwatchInsetY + 1);
    SelectObject(dc, previous);
}

// "Default" centred in the value column inside a thin frame.
void default_mark(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    constexpr std::string_view text = "Default";
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    const int32_t width = right - left + 1;
    const int32_t gap = std::max(0, round_even((width - size.cx - 2) / 2.0));
    const int32_t x = left + gap, y = top + (bottom - top + 1 - size.cy) / 2;
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, x - 2, y - 2, x + size.cx + 2, y + size.cy + 2);
    SelectObject(dc, previous);
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

void value_column(HDC dc, const PropertyItem &item, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (item.type == "C") {
        const GdiObject<HBRUSH> brush(
            CreateSolidBrush(static_cast<COLORREF>(round_even(read_number(item.value))) & 0xFFFFFFu));
        swatch(dc, brush.get(), left, top, right, bottom);
        return;
    }
    if (item.type == "E") {
        const int32_t number = round_even(read_number(item.value));
        if (number == -1) {
            default_mark(dc, left, top, right, bottom);
        } else {
            ENSURECOLORBRUSHES(number, -1);
            swatch(dc, COLORBRUSH(number), left, top, right, bottom);
        }
        return;
    }
    const std::string text = " " + item.value;
    RECT area{left + GetSystemMetrics(SM_CXEDGE), top, right + 1, bottom + 1};
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (item.type == "F")
        format |= DT_PATH_ELLIPSIS;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

void draw_property_item(HWND list, const OwnerDrawTarget &target, const OwnerDrawItem &where)
{
    const HDC dc = target.dc;
    const int32_t left = where.left, top = where.top, right = target.right, bottom = target.bottom;
    const PropertyItem item = split_property(list_item_text(list, where.item_id));
    const bool heading = !is_property_type(item.type);

    ENSURECOLORBRUSHES(kGrey, -1);
    const GdiObject<HPEN> grey(CreatePen(PS_SOLID, 1, color_rgb(kGrey)));
    const int saved = SaveDC(dc);
    SelectObject(dc, list_font(list));
    set_current_font(-1);
    set_current_colors(-1, -1);

    const int32_t half = round_even((right - left + 1) / 2.0);
    const int32_t divider = left + half, value_left = divider + 1;
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(list), WM_CTLCOLORLISTBOX,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)));
    if (!brush) {
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SetTextColor(dc, RGB(0, 0, 0));
    }
    SetBkMode(dc, TRANSPARENT);

    if (!heading) {
        const RECT value{value_left, top, right + 1, bottom + 1};
        FillRect(dc, &value, brush);
        const HGDIOBJ pen = SelectObject(dc, grey.get());
        line(dc, value_left, bottom, right + 1, bottom);
        SelectObject(dc, pen);
        value_column(dc, item, value_left, top, right, bottom);
    }
    // Only the name column (or the whole heading) shows the selection.
    if (target.selected) {
        brush = GetSysColorBrush(COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    SelectObject(dc, grey.get());
    if (heading) {
        const RECT row{left, top, right + 1, bottom + 1};
        if (target.selected)
            FillRect(dc, &row, brush);
        else
            draw_gradient(dc, left, top, right, bottom, kGradientOuterRows, kHeadingStart, kHeadingEnd, false);
        line(dc, value_left, bottom, right + 1, bottom);
        RECT area = row;
        DrawTextA(dc, item.name.c_str(), static_cast<int>(item.name.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        const RECT name{left, top, divider, bottom + 1};
        FillRect(dc, &name, brush);
        line(dc, divider, top, divider, bottom + 1);
        RECT area{left + GetSystemMetrics(SM_CXEDGE), top, divider, bottom + 1};
        DrawTextA(dc, item.name.c_str(), static_cast<int>(item.name.size()), &area,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    line(dc, left, bottom, divider, bottom);
    RestoreDC(dc, saved);
}

} // namespace

void DRAWPLISTITEM(std::string_view, int32_t, int32_t, int32_t value, int32_t &)
{
    draw_own_item(value, draw_property_item);
}

} // namespace vn
