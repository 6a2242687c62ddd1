// Print preview on a canvas control, rich-text printing on any DC, and the rich-edit selection.
#include <windows.h>

#include <richedit.h>

#include <cmath>

#include "controls/sibling_modules.h"
#include "core/edge.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "graphics/print_job.h"
#include "vorna.h"

namespace vn {
namespace {

struct PaperSize {
    int32_t code;
    double width, height; // inches
};
constexpr PaperSize kPapers[] = {{1, 8.5, 11}, {2, 8.5, 11},  {3, 11, 17},    {4, 17, 11},
                                 {5, 8.5, 14}, {6, 5.5, 8.5}, {7, 7.25, 10.5}};

// Units per inch of the record's units; 0 for pixels.
constexpr int32_t kUnitsPerInch[] = {0, 100, 1000, 254, 2540, 1440};
int32_t units_per_inch(int32_t units) noexcept { return units >= 1 && units <= 5 ? kUnitsPerInch[units] : 0; }

const PaperSize *known_paper(int32_t code) noexcept
{
    for (const PaperSize &paper : kPapers)
        if (paper.code == code)
            return &paper;
    return nullptr;
}

int32_t choose_canvas(std::string_view form, int32_t id, VNPRINTRECORD *given)
{
    if (open_canvas() || !given)
        return 0;
    const HWND canvas = CONTROLOFCLASS(form, id, kCanvasClass);
    if (!canvas)
        return 0;
    VNPRINTRECORD &record = *given;
    const PaperSize *paper = known_paper(record.paper);
    double paper_width = paper ? paper->width : record.paper_width;
    double paper_height = paper ? paper->height : record.paper_length;
    if (record.orientation == 2)
        std::swap(paper_width, paper_height);
    if (paper_width < 0.5 || paper_height < 0.5)
        return 0;
    RECT client{};
    GetClientRect(canvas, &client);
    int32_t per_inch = units_per_inch(record.units);
    int32_t width = 0, height = 0;
    if (paper) {
        if (per_inch > 0) {
            width = floor_int(per_inch * paper_width);
            height = floor_int(per_inch * paper_height);
        } else {
            width = client.right;
            height = client.bottom;
        }
    } else {
        // A paper of its own: its size is given in the record's units.
        width = floor_int(paper_width);
        height = floor_int(paper_height);
        if (per_inch == 0)
            per_inch = 96;
        paper_width = static_cast<double>(width) / per_inch;
        paper_height = static_cast<double>(height) / per_inch;
    }
    start_draw(form, id, width, height);
    if (open_canvas() != canvas)
        return 0;
    SendMessageA(canvas, kCanvasClear, 0, 0);
    record.page_width = record.printable_width = width;
    record.page_height = record.printable_height = height;
    record.per_inch_x = floor_int(width / (paper_width > 0 ? paper_width : 1));
    record.per_inch_y = floor_int(height / (paper_height > 0 ? paper_height : 1));
    const SIZE dpi{record.per_inch_x, record.per_inch_y};
    set_dpi_override(dpi);
    const HDC dc = canvas_dc();
    record.dc = static_cast<int32_t>(reinterpret_cast<INT_PTR>(dc));
    begin_print_preview(canvas, dc, record.from_page, form, id, dpi);
    return 1;
}

// ---- Rich-text printing ----

enum DcKind : int32_t { kNoDc = 0, kPrinterDc = 1, kDisplayDc = 2, kMemoryDc = 3, kOtherDc = -1 };

int32_t DCKIND(HDC dc) noexcept
{
    if (!dc)
        return kNoDc;
    switch (GetDeviceCaps(dc, TECHNOLOGY)) {
    case DT_RASPRINTER: return kPrinterDc;
    case DT_RASDISPLAY: return GetObjectType(dc) == OBJ_MEMDC ? kMemoryDc : kDisplayDc;
    default: return kOtherDc;
    }
}

HWND RICHEDITHANDLE(std::string_view form, int32_t id)
{
    const std::string_view loaded = rich_edit_class_name();
    const HWND window = CONTROLHANDLE(form, id, true);
    return window && !loaded.empty() && WINDOWCLASSNAME(window) == upper(loaded) ? window : nullptr;
}

int32_t LOGTODEVX(HDC dc, int32_t value) noexcept
{
    POINT point{value, 0};
    LPtoDP(dc, &point, 1);
    return point.x;
}

// Device units per inch: the DPI override as device distances when it is set, else the DC's own.
SIZE device_per_inch(HDC dc) noexcept
{
    if (const SIZE dpi = dpi_override(); dpi.cx != 0 && dpi.cy != 0)
        return {LOGTODEVX(dc, dpi.cx), LOGTODEVX(dc, dpi.cy)};
    return {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
}

int32_t twips(int32_t device, int32_t per_inch) noexcept
{
    return per_inch != 0 ? floor_int(1440.0 * device / per_inch) : 0;
}

POINT TOTWIPS(HDC dc, int32_t x, int32_t y, SIZE per_inch) noexcept
{
    POINT point{x, y};
    LPtoDP(dc, &point, 1);
    return {twips(point.x, per_inch.cx), twips(point.y, per_inch.cy)};
}

int32_t print_rich_text(HDC dc, std::string_view form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t first, int32_t last, int32_t mode)
{
    const int32_t kind = DCKIND(dc);
    const HWND control = kind == kNoDc ? nullptr : RICHEDITHANDLE(form, id);
    if (!control)
        return -1;
    if (mode != 0 && mode != -1) {
        SendMessageA(control, EM_FORMATRANGE, 0, 0);
        return 0;
    }
    const bool draw = mode == 0;
    const SIZE per_inch = device_per_inch(dc);
    const POINT top_left = TOTWIPS(dc, x, y, per_inch);
    const POINT bottom_right = TOTWIPS(dc, saturate(double(x) + width - 1), saturate(double(y) + height - 1), per_inch);

    int32_t page_width = 0, page_height = 0;
    SIZE page_per_inch{};
    if (kind == kMemoryDc) {
        const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
        if (!bitmap || !bitmap_size(bitmap, page_width, page_height) || page_width == 0 || page_height == 0)
            return 0;
        page_per_inch = per_inch;
    } else {
        page_width = GetDeviceCaps(dc, HORZRES);
        page_height = GetDeviceCaps(dc, VERTRES);
        page_per_inch = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    }
    if (page_per_inch.cx == 0 || page_per_inch.cy == 0)
        return -1;

    FORMATRANGE range{};
    range.hdc = range.hdcTarget = dc;
    range.rc = {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
    range.rcPage = {0, 0, round_even(1440.0 * (page_width - 1) / page_per_inch.cx),
                    round_even(1440.0 * (page_height - 1) / page_per_inch.cy)};
    range.chrg = {first, last};
    const int saved = SaveDC(dc);
    if (kind != kMemoryDc)
        SetMapMode(dc, MM_TEXT);
    const auto next =
        static_cast<int32_t>(SendMessageA(control, EM_FORMATRANGE, draw ? 1 : 0, reinterpret_cast<LPARAM>(&range)));
    RestoreDC(dc, saved);
    return next > first ? next : -1;
}

int32_t print_rich_text_on_page(std::string_view form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t first, int32_t last, int32_t mode)
{
    if (const HDC page = PAGEDRAWDC())
        return print_rich_text(page, form, id, x, y, width, height, first, last, mode);
    // A preview page that is not shown: the text only advances.
    if (const HDC preview = preview_canvas_dc())
        return print_rich_text(preview, form, id, x, y, width, height, first, last, mode == 1 ? 1 : -1);
    return -1;
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_CHOOSECANVAS(VNTEXT form, int32_t id, VNPRINTRECORD *record)
{
    TextArg name(form);
    return guarded(0, [&] { return drawing_allowed() ? choose_canvas(name.view(), id, record) : 0; });
}

VN_EXPORT(void) VN_DEFDPI(int32_t per_inch_x, int32_t per_inch_y)
{
    if (drawing_allowed())
        set_dpi_override({per_inch_x, per_inch_y});
}

VN_EXPORT(int32_t)
VN_DCPRINTRICHTEXT(HDC dc, VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t first,
                   int32_t last, int32_t mode)
{
    TextArg name(form);
    return guarded(-1, [&] {
        return drawing_allowed() ? print_rich_text(dc, name.view(), id, x, y, width, height, first, last, mode) : -1;
    });
}

VN_EXPORT(int32_t)
VN_LPRINTRICHTEXT(VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t first,
                  int32_t last, int32_t mode)
{
    TextArg name(form);
    return guarded(-1, [&] {
        return drawing_allowed() ? print_rich_text_on_page(name.view(), id, x, y, width, height, first, last, mode)
                                 : -1;
    });
}

VN_EXPORT(void) VN_GETRICHSEL(VNTEXT form, int32_t id, int32_t *start, int32_t *end)
{
    TextArg name(form);
    guarded([&] {
        const HWND control = on_gui_thread() ? RICHEDITHANDLE(name.view(), id) : nullptr;
        if (!control)
            return;
        CHARRANGE selection{};
        SendMessageA(control, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        put(start, static_cast<int32_t>(selection.cpMin));
        put(end, static_cast<int32_t>(selection.cpMax));
    });
}

VN_EXPORT(void) VN_SETRICHSEL(VNTEXT form, int32_t id, int32_t start, int32_t end)
{
    TextArg name(form);
    guarded([&] {
        const HWND control = on_gui_thread() ? RICHEDITHANDLE(name.view(), id) : nullptr;
        if (!control)
            return;
        CHARRANGE selection{start, end};
        SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    });
}
