// IMAGELISTTABLE and the image-list exports: lists filled from named images.
#include "resources/image_lists.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "graphics/pictures.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kSmallestImage = 16, kLargestImage = 256;
constexpr int32_t kLeastGrowth = 4, kMostGrowth = 100;

struct ImageListState {
    bool started = false;
    std::array<HIMAGELIST, kLastImageList + 1> lists{};
};

ImageListState g;

bool usable() noexcept { return g.started && on_gui_thread(); }

bool definable(int32_t number) noexcept { return number >= 1 && number <= kLastImageList; }

void define_image_list(int32_t number, int32_t size, int32_t growth)
{
    if (size < kSmallestImage || size > kLargestImage || !definable(number) || g.lists[number])
        return;
    g.lists[number] =
        ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 0, std::clamp(growth, kLeastGrowth, kMostGrowth));
}

void free_list(int32_t number) noexcept
{
    if (number < 0 || number > kLastImageList || !g.lists[number])
        return;
    ImageList_Destroy(g.lists[number]);
    g.lists[number] = nullptr;
}

// Adds a copy of a bitmap; the list keeps its own copy of the pixels, so ours goes at once. A bitmap
// narrower than a cell adds nothing, which is no index.
int32_t add_masked_copy(HIMAGELIST list, HBITMAP bitmap, COLORREF mask)
{
    GdiObject<HBITMAP> copy(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (!copy)
        return -1;
    const int count = ImageList_GetImageCount(list);
    const int index = ImageList_AddMasked(list, copy.get(), mask);
    return ImageList_GetImageCount(list) > count ? index : -1;
}

int32_t add_image(int32_t number, std::string_view name, COLORREF mask)
{
    const HIMAGELIST list = definable(number) ? g.lists[number] : nullptr;
    if (!list)
        return -1;
    if (const HBITMAP picture = image_handle(name))
        return add_masked_copy(list, picture, mask);
    if (const HICON icon = icon_handle(name))
        return ImageList_ReplaceIcon(list, -1, icon);
    return -1;
}

// Cuts a picture into cells of the list's size, row by row and left to right; a partial cell at the
// right or bottom edge is added too, its empty part in the mask colour.
int32_t add_picture_cells(int32_t number, std::string_view name, COLORREF mask)
{
    const HIMAGELIST list = definable(number) ? g.lists[number] : nullptr;
    const HBITMAP picture = image_handle(name);
    if (!list || !picture)
        return -1;
    int32_t width = 0, height = 0;
    int cell_width = 0, cell_height = 0;
    if (!bitmap_size(picture, width, height) || !ImageList_GetIconSize(list, &cell_width, &cell_height))
        return -1;
    const WindowDc screen;
    GdiObject<HBITMAP> cell(CreateCompatibleBitmap(screen.get(), cell_width, cell_height));
    GdiObject<HBRUSH> background(CreateSolidBrush(mask));
    const MemoryDc source(screen.get()), target(screen.get());
    if (!cell || !background || !source.get() || !target.get())
        return -1;
    BitmapSelection from(source.get(), picture);
    if (!from)
        return -1;
    int32_t last = -1;
    const RECT whole{0, 0, cell_width, cell_height};
    for (int32_t y = 0; y <= height - 1; y += cell_height) {
        for (int32_t x = 0; x <= width - 1; x += cell_width) {
            {
                const Selection into(target.get(), cell.get());
                FillRect(target.get(), &whole, background.get());
                BitBlt(target.get(), 0, 0, std::min(cell_width, width - x), std::min(cell_height, height - y),
                       from.dc(), x, y, SRCCOPY);
            }
            last = add_masked_copy(list, cell.get(), mask);
        }
    }
    return last;
}

} // namespace

void image_lists_start()
{
    g = ImageListState{};
    g.started = true;
}

void image_lists_end() noexcept
{
    for (int32_t number = 0; number <= kLastImageList; ++number)
        free_list(number);
    g = ImageListState{};
}

HIMAGELIST image_list(int32_t number) noexcept
{
    return number >= 0 && number <= kLastImageList ? g.lists[number] : nullptr;
}

HIMAGELIST image_list_handle(int32_t number) noexcept { return definable(number) ? image_list(number) : nullptr; }

int32_t free_image_list() noexcept
{
    if (!g.started)
        return -1;
    for (int32_t number = 1; number <= kLastImageList; ++number)
        if (!g.lists[number])
            return number;
    return -1;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEFIMAGELIST(int32_t list, int32_t size, int32_t growth)
{
    guarded([&] {
        if (usable())
            define_image_list(list, size, growth);
    });
}

VN_EXPORT(HIMAGELIST) VN_IMGLISTHANDLE(int32_t list) { return usable() ? image_list_handle(list) : nullptr; }

VN_EXPORT(int32_t) VN_GETIMAGELISTCOUNT(int32_t list)
{
    const HIMAGELIST handle = usable() ? image_list(list) : nullptr;
    return handle ? ImageList_GetImageCount(handle) : 0;
}

VN_EXPORT(void) VN_FREEIMAGELIST(int32_t list)
{
    guarded([&] {
        if (usable())
            free_list(list);
    });
}

VN_EXPORT(int32_t) VN_ADDIMAGE(int32_t list, VNTEXT name, COLORREF mask)
{
    TextArg image(name);
    return guarded(-1, [&] { return usable() ? add_image(list, image.view(), mask) : -1; });
}

VN_EXPORT(int32_t) VN_ADDPICTTOIMGLIST(int32_t list, VNTEXT name, COLORREF mask)
{
    TextArg image(name);
    return guarded(-1, [&] { return usable() ? add_picture_cells(list, image.view(), mask) : -1; });
}
