// The images of an item drag: the control's own image of the dragged item, and the state frames
// (scroll up, scroll down, no entry) drawn in a palette colour or by the application's handlers of
// event 612, which read the frame they draw with VN_STARTDRAGDRAW.
#include "controls/item_drag_images.h"

#include <cstring>
#include <string_view>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/gdi.h"
#include "core/strings.h"
#include "graphics/drawing.h"
#include "graphics/text_macros.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kMaskColor = 5; // palette colour of the state picture's transparent parts

// DRAGIMAGERECORD: handed to event 612 for each state frame.
struct DragImageRecord {
    int32_t dc, left, top, right, bottom, state;
};

// The frame an event 612 is drawing: VN_STARTDRAGDRAW reads records only while one is.
const DragImageRecord *g_drawing = nullptr;

struct DrawingRecord {
    explicit DrawingRecord(const DragImageRecord &record) noexcept { g_drawing = &record; }
    ~DrawingRecord() { g_drawing = nullptr; }
    DrawingRecord(const DrawingRecord &) = delete;
    DrawingRecord &operator=(const DrawingRecord &) = delete;
};

// ClearType is switched off while a control draws its drag image.
struct FontSmoothingOff {
    bool was_on = false;
    FontSmoothingOff()
    {
        BOOL on = FALSE;
        UINT type = 0;
        if (SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &on, 0) && on &&
            SystemParametersInfoA(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0) && type > 1) {
            was_on = true;
            SystemParametersInfoA(SPI_SETFONTSMOOTHINGTYPE, 0, reinterpret_cast<void *>(FE_FONTSMOOTHINGSTANDARD), 0);
        }
    }
    ~FontSmoothingOff()
    {
        if (was_on)
            SystemParametersInfoA(SPI_SETFONTSMOOTHINGTYPE, 0, reinterpret_cast<void *>(FE_FONTSMOOTHINGCLEARTYPE), 0);
    }
};

void draw_state_frames(HDC dc, int cx, int cy, int32_t color, std::string_view form, int32_t id)
{
    if (color == kApplicationDrawn) {
        for (int32_t frame = 1; frame <= 3; ++frame) {
            const DragImageRecord record{as_value(dc), cx * frame, 0, cx * frame + cx - 1, cy - 1, frame};
            const DrawingRecord drawing(record);
            int32_t value = as_value(&record), cancel = 0;
            raise_event(form, id, VNE_DRAG_IMAGE_STATE, value, cancel);
        }
        return;
    }
    constexpr std::string_view kArrows[] = {"{{BIG_SAME_ARROWUP}}", "{{BIG_SAME_ARROWDN}}"};
    for (int32_t frame = 1; frame <= 2; ++frame)
        draw_shape_macro(dc, draw_macro_code(kArrows[frame - 1]), cx * frame, 0, cx * frame + cx - 1, cy - 1, color,
                         color + 8);
    set_current_colors(color, kMaskColor);
    const int32_t x0 = round_even((cx - cy) / 2.0) + cx * 3;
    const int32_t o = round_even(3.0 * cy / 20 + 1);
    draw_primitive(dc, 3, x0, 0, x0 + cy - 1, cy - 1, 3, 0);
    draw_primitive(dc, 0, x0 + o, cy - o, x0 + cy - o, o, 2, 0);
}

} // namespace

HIMAGELIST control_drag_image(HWND control, bool tree, int32_t item, int32_t press_x, int32_t &hot_x)
{
    const FontSmoothingOff smoothing;
    if (tree) {
        if (!SendMessageA(control, TVM_GETIMAGELIST, TVSIL_NORMAL, 0) &&
            !SendMessageA(control, TVM_GETIMAGELIST, TVSIL_STATE, 0))
            return nullptr;
        return reinterpret_cast<HIMAGELIST>(SendMessageA(control, TVM_CREATEDRAGIMAGE, 0, static_cast<LPARAM>(item)));
    }
    POINT origin{};
    SendMessageA(control, LVM_GETITEMPOSITION, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&origin));
    hot_x += press_x;
    return reinterpret_cast<HIMAGELIST>(
        SendMessageA(control, LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&origin)));
}

bool add_state_images(HIMAGELIST list, int32_t arrow_color, std::string_view form, int32_t id)
{
    int cx = 0, cy = 0;
    if (!list || !ImageList_GetIconSize(list, &cx, &cy) || cx <= 0 || cy <= 0)
        return false;
    const int32_t foreground = current_foreground(), background = current_background(), font = current_font();
    ENSURECOLORBRUSHES(kMaskColor, kMaskColor);
    {
        const WindowDc screen;
        GdiObject<HBITMAP> picture(CreateCompatibleBitmap(screen.get(), 4 * cx, cy));
        const MemoryDc dc(screen.get());
        if (picture && dc.get()) {
            {
                const Selection with_picture(dc.get(), picture.get());
                const RECT all{0, 0, 4 * cx, cy};
                FillRect(dc.get(), &all, COLORBRUSH(kMaskColor));
                draw_state_frames(dc.get(), cx, cy, arrow_color, form, id);
            }
            ImageList_AddMasked(list, picture.get(), color_rgb(kMaskColor));
            ImageList_Copy(list, 1, list, 0, ILCF_MOVE);
        }
    }
    set_current_colors(foreground, background);
    set_current_font(font);
    return true;
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t)
VN_STARTDRAGDRAW(const int32_t *record, int32_t *dc, int32_t *left, int32_t *top, int32_t *right, int32_t *bottom,
                 int32_t *state)
{
    return guarded(0, [&] {
        if (!g_drawing || !record || IsBadReadPtr(record, sizeof(DragImageRecord)))
            return 0;
        DragImageRecord copy{};
        std::memcpy(&copy, record, sizeof copy);
        put(dc, copy.dc);
        put(left, copy.left);
        put(top, copy.top);
        put(right, copy.right);
        put(bottom, copy.bottom);
        put(state, copy.state);
        return 1;
    });
}

VN_EXPORT(void) VN_ENDDRAGDRAW(void) {}
