// Drawing pictures onto a DC: stretched with an effect, tiled, icons and image-list images, each onto
// a DC, the canvas or the page.
#include "graphics/picture_drawing.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "graphics/print_job.h"
#include "resources/color_table.h"
#include "resources/image_lists.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

// Puts pictures, tiles, icons and image-list images on a device context. The exports turn text
// arguments into views, look up a handle where they were given a name, pick the DC (the caller's,
// canvas_dc() or PAGEDRAWDC()) and hand over to a drawing helper. Stretched pictures go through
// draw_picture, which tests the thread itself; the tile, icon and image-list exports test it
// inside guarded, ahead of any look-up. Stretch mode, raster operation and foreground colour come
// from shared drawing state at the moment of the call, so the same arguments can draw differently
// after that state changes.
void draw_picture(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t effect,
                  int32_t parameter) noexcept
{
    // A null bitmap needs no test here: is_bitmap inside DIBDRAWPICTURE turns it away before
    // anything is drawn.
    if (dc && on_gui_thread())
        DIBDRAWPICTURE(dc, x, y, width, height, bitmap, stretch_mode(), copy_raster_operation(), effect, parameter);
}

// A picture of the image table, looked up on the GUI thread only: the table has no lock.
HBITMAP named(std::string_view picture) noexcept { return on_gui_thread() ? image_handle(picture) : nullptr; }

// One row for each blended style. A style without a row, 0 included, keeps the defaults of
// draw_image.
struct ImageStyle {
    int32_t style;
    UINT flags;
    bool foreground; // blended with the current foreground colour
};
constexpr ImageStyle kImageStyles[] = {
    {1, ILD_TRANSPARENT | ILD_BLEND50, false},
    {2, ILD_TRANSPARENT | ILD_BLEND25, false},
    {3, ILD_TRANSPARENT | ILD_BLEND50, true},
    {4, ILD_TRANSPARENT | ILD_BLEND25, true},
};

struct IconLetter {
    char letter;
    UINT flags;
};
constexpr IconLetter kIconLetters[] = {{'I', DI_IMAGE}, {'M', DI_MASK}};

void draw_icon(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HICON icon, std::string_view letters)
{
    if (!dc || !icon || !in_gdi_range(x, y, width, height))
        return;
    // The table holds capitals, so the letters are raised first and "m" works like "M".
    const std::string upper_letters = upper(letters);
    UINT flags = DI_NORMAL;
    for (const IconLetter &entry : kIconLetters) {
        if (has_letter(upper_letters, entry.letter)) {
            flags = entry.flags;
            break;
        }
    }
    DrawIconEx(dc, x, y, icon, width, height, 0, nullptr, flags);
}

} // namespace

// Tiles from (x1, y1) through (x2, y2), both inclusive; tiles wholly outside the DC's clipping box
// are skipped, so that a huge rectangle costs no more than the visible part.
void tile_picture(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HBITMAP bitmap)
{
    // Past this test both steps belong to a real bitmap, which matters because first divides by
    // them and the loops advance by them.
    int32_t width = 0, height = 0;
    if (!dc || !bitmap_size(bitmap, width, height))
        return;
    // The corners may come in either order; the loops and the cutting of the last tile need x1 <=
    // x2 and y1 <= y2.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // GetClipBox answers in logical units, the units of the corners, so the two can be compared
    // directly.
    RECT clip{};
    if (GetClipBox(dc, &clip) == ERROR)
        return;
    const MemoryDc memory(dc);
    // The source may turn out to be the open picture DC instead of memory, so the blits below must
    // use source.dc(). It is declared after memory so that the bitmap is selected out before that
    // DC goes away.
    const BitmapSelection source(memory.get(), bitmap);
    if (!source)
        return;
    const DWORD operation = copy_raster_operation();
    // The first tile that reaches into the clipping box, in steps from the rectangle's corner.
    auto first = [](int64_t from, int64_t step, int64_t visible) {
        // Moves by whole steps so that the pattern stays aligned to the corner. With from 10, step
        // 16 and visible 100 it gives 10 + 90 / 16 * 16 = 90, and that tile covers 90 to 105.
        return visible > from ? from + (visible - from) / step * step : from;
    };
    // The right and bottom edges of a clipping box are exclusive, hence the - 1. The loop
    // variables are 64-bit so that a step past a corner near the largest int32_t cannot overflow.
    const int64_t last_x = std::min<int64_t>(x2, clip.right - 1), last_y = std::min<int64_t>(y2, clip.bottom - 1);
    // The last column and row are cut at the inclusive corner: from 0 through 99 with a width of
    // 40, tiles start at 0, 40 and 80, and the last is min(40, 99 - 80 + 1) = 20 wide.
    for (int64_t y = first(y1, height, clip.top); y <= last_y; y += height)
        for (int64_t x = first(x1, width, clip.left); x <= last_x; x += width)
            BitBlt(dc, static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::min<int64_t>(width, x2 - x + 1)),
                   static_cast<int>(std::min<int64_t>(height, y2 - y + 1)), source.dc(), 0, 0, operation);
}

void draw_image(HDC dc, int32_t x, int32_t y, int32_t list, int32_t image, int32_t style)
{
    // List numbers start at 1. The test below runs left to right, so the image count is asked for
    // only when there is a handle.
    const HIMAGELIST handle = list >= 1 ? image_list(list) : nullptr;
    if (!dc || !handle || image < 0 || image >= ImageList_GetImageCount(handle))
        return;
    UINT flags = ILD_TRANSPARENT;
    COLORREF foreground = CLR_DEFAULT;
    for (const ImageStyle &known : kImageStyles) {
        if (known.style != style)
            continue;
        flags = known.flags;
        // With CLR_NONE the image list blends the image with what is already on the DC, until a
        // row with foreground set puts a real colour here.
        foreground = CLR_NONE;
        if (known.foreground) {
            // A negative number means that there is no usable foreground colour; the system
            // highlight colour then takes its place.
            const int32_t number = VALIDCOLORINDEX(current_foreground());
            foreground = number >= 0 ? color_value(number, false) : GetSysColor(COLOR_HIGHLIGHT);
        }
    }
    // Zero for both extents draws the image at full size, and CLR_NONE as background leaves the
    // pixels around it unpainted.
    ImageList_DrawEx(handle, image, dc, x, y, 0, 0, CLR_NONE, foreground, flags);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DCDRAWPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap)
{
    draw_picture(dc, x, y, width, height, bitmap, 0, 0);
}

VN_EXPORT(void)
VN_DCDRAWPICTUREEX(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t effect,
                   int32_t parameter)
{
    draw_picture(dc, x, y, width, height, bitmap, effect, parameter);
}

VN_EXPORT(void) VN_CDRAWPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused)
{
    // The text in ignored is not read and has no effect on the drawing.
    TextArg name(picture), ignored(unused);
    draw_picture(canvas_dc(), x, y, width, height, named(name.view()), 0, 0);
}

VN_EXPORT(void) VN_LDRAWPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused)
{
    TextArg name(picture), ignored(unused);
    // When PAGEDRAWDC() gives no DC, draw_picture does nothing.
    draw_picture(PAGEDRAWDC(), x, y, width, height, named(name.view()), 0, 0);
}

VN_EXPORT(void)
VN_CDRAWPICTUREEX(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused, int32_t effect,
                  int32_t parameter)
{
    TextArg name(picture), ignored(unused);
    draw_picture(canvas_dc(), x, y, width, height, named(name.view()), effect, parameter);
}

VN_EXPORT(void)
VN_LDRAWPICTUREEX(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused, int32_t effect,
                  int32_t parameter)
{
    TextArg name(picture), ignored(unused);
    draw_picture(PAGEDRAWDC(), x, y, width, height, named(name.view()), effect, parameter);
}

VN_EXPORT(void) VN_DCTILEPICTURE(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HBITMAP bitmap)
{
    // tile_picture makes no thread test of its own, so it has to come before the call.
    guarded([&] {
        if (on_gui_thread())
            tile_picture(dc, x1, y1, x2, y2, bitmap);
    });
}

VN_EXPORT(void) VN_CTILEPICTURE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, VNTEXT picture)
{
    TextArg name(picture);
    guarded([&] {
        if (on_gui_thread())
            tile_picture(canvas_dc(), x1, y1, x2, y2, image_handle(name.view()));
    });
}

VN_EXPORT(void) VN_DCDRAWIMAGE(HDC dc, int32_t x, int32_t y, int32_t list, int32_t image, int32_t style)
{
    guarded([&] {
        if (on_gui_thread())
            draw_image(dc, x, y, list, image, style);
    });
}

VN_EXPORT(void) VN_CDRAWIMAGE(int32_t x, int32_t y, int32_t list, int32_t image, int32_t style)
{
    guarded([&] {
        if (on_gui_thread())
            draw_image(canvas_dc(), x, y, list, image, style);
    });
}

VN_EXPORT(void) VN_DCDRAWICON(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HICON icon, VNTEXT letters)
{
    TextArg text(letters);
    guarded([&] {
        if (on_gui_thread())
            draw_icon(dc, x, y, width, height, icon, text.view());
    });
}

VN_EXPORT(void) VN_CDRAWICON(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT letters)
{
    TextArg name(picture), text(letters);
    guarded([&] {
        if (on_gui_thread())
            draw_icon(canvas_dc(), x, y, width, height, icon_handle(name.view()), text.view());
    });
}
