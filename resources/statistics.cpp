// The free-slot queries over the library's tables and VN_GETGUISTATS, which reports how full they are.
#include <cmath>
#include <string>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/runtime.h"
#include "core/window_table.h"
#include "graphics/pictures.h"
#include "graphics/sprites.h"
#include "resources/color_table.h"
#include "resources/cursor_table.h"
#include "resources/font_table.h"
#include "resources/image_lists.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kFirstFreeColor = 32;
constexpr int32_t kFontSlotsBeyondLimit = 101;
constexpr int32_t kLeastSpriteSlots = 10; // below this the sprite buffers are not set up

bool usable() noexcept { return on_gui_thread(); }

int32_t free_font() noexcept
{
    for (int32_t slot = 0; slot <= font_table_top(); ++slot)
        if (!font_handle(slot))
            return slot;
    return -1;
}

int32_t free_color() noexcept
{
    if (color_table_top() < 0)
        return -1;
    for (int32_t number = kFirstFreeColor; number <= limits().colors; ++number)
        if (!COLORBRUSH(number))
            return number;
    return -1;
}

// Bytes a bitmap of this size and depth takes.
double picture_bytes(double w, double h, int32_t bits) noexcept
{
    auto padded = [](double row) { return std::ceil(row / 4) * 4; };
    switch (bits) {
    case 1: return std::nearbyint(w * h / 8);
    case 4: return std::nearbyint(48 + w * h / 2);
    case 8: return w * h + 768;
    case 15:
    case 16: return padded(2 * w) * h;
    case 24: return padded(3 * w) * h;
    case 32: return 4 * w * h;
    default: return std::nearbyint(w * h * bits / 8);
    }
}

int32_t picture_kilobytes(const ImageCensus &census) noexcept
{
    double kilobytes = 0;
    for (const HBITMAP picture : census.pictures) {
        int32_t width = 0, height = 0, bits = 0, row = 0;
        if (BITMAPINFOOF(picture, width, height, bits, row))
            kilobytes += picture_bytes(width, height, bits) / 1024;
    }
    return static_cast<int32_t>(std::ceil(kilobytes));
}

struct WindowCounts {
    int32_t forms = 0, components = 0, others = 0;
};

// Each row in use is classed by its window's class, or its form's when it has no window.
WindowCounts window_counts()
{
    WindowCounts counts;
    for (int32_t number = 1; number <= highest_window_row(); ++number) {
        const WindowRow *row = window_row(number);
        if (!row || !row->used)
            continue;
        HWND window = row->window;
        if (!window) {
            if (row->form_slot < 1 || row->form_slot > limits().forms)
                continue;
            const FormRecord *form = form_record(row->form_slot);
            window = form ? form->window : nullptr;
        }
        const std::string name = WINDOWCLASSNAME(window);
        if (!name.starts_with("VORNA_TYPE"))
            ++counts.others;
        else if (name == "VORNA_TYPE3_32")
            ++counts.components;
        else
            ++counts.forms;
    }
    return counts;
}

void gui_stats(VNGUISTATS &stats)
{
    const ImageCensus images = image_census();
    const Limits &limit = limits();
    stats.pictures = static_cast<int32_t>(images.pictures.size());
    stats.picture_kilobytes = picture_kilobytes(images);
    stats.icons = images.icons;
    stats.free_images = limit.images - stats.pictures - stats.icons;
    stats.fonts = 0;
    for (int32_t slot = 0; slot <= font_table_top(); ++slot)
        stats.fonts += font_handle(slot) != nullptr;
    stats.shared_cursors = cursor_count(false);
    stats.loaded_cursors = cursor_count(true);
    stats.image_lists = stats.list_images = 0;
    for (int32_t number = 0; number <= kLastImageList; ++number) {
        if (const HIMAGELIST list = image_list(number)) {
            ++stats.image_lists;
            stats.list_images += ImageList_GetImageCount(list);
        }
    }
    stats.colors = 0;
    for (int32_t number = 0; number <= limit.colors; ++number)
        stats.colors += COLORBRUSH(number) != nullptr;
    stats.sprites = defined_sprite_count();
    const WindowCounts windows = window_counts();
    stats.form_rows = windows.forms;
    stats.component_rows = windows.components;
    stats.control_rows = windows.others;
    stats.forms_limit = limit.forms;
    stats.extra_rows = limit.window_rows() - limit.forms;
    stats.images_limit = limit.images;
    stats.fonts_limit = font_table_top() - kFontSlotsBeyondLimit;
    stats.highest_cursor = kLastCursorSlot;
    stats.colors_limit = limit.colors;
    stats.highest_image_list = kLastImageList;
    const int32_t sprites = highest_sprite_slot();
    stats.highest_sprite = sprites < kLeastSpriteSlots ? 0 : sprites;
}

} // namespace

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_GETFREEFONT(void) { return usable() ? free_font() : -1; }
VN_EXPORT(int32_t) VN_GETFREECOLOR(void) { return usable() ? free_color() : -1; }
VN_EXPORT(int32_t) VN_GETFREESCURSOR(void) { return usable() ? free_cursor_slot(false) : -1; }
VN_EXPORT(int32_t) VN_GETFREEDCURSOR(void) { return usable() ? free_cursor_slot(true) : -1; }
VN_EXPORT(int32_t) VN_GETFREEIMGLIST(void) { return usable() ? free_image_list() : -1; }

VN_EXPORT(void) VN_GETGUISTATS(VNGUISTATS *stats)
{
    guarded([&] {
        if (stats && usable())
            gui_stats(*stats);
    });
}
