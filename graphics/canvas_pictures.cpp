// Pictures of canvases and windows: a canvas buffer as a named picture or drawn stretched onto a
// DC, sprites drawn into a buffer for good, and captures of windows as they show themselves.
#include "graphics/canvas_pictures.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "graphics/print_job.h"
#include "graphics/sprites.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

// VN_DCDRAWCANVAS: buffer 1 of a canvas that is not open, drawn stretched.
void draw_canvas(HDC dc, std::string_view form, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                 bool with_sprites)
{
    const HWND canvas = CONTROLOFCLASS(form, id, kCanvasClass);
    if (!canvas || canvas == open_canvas())
        return;
    // As VN_DCDRAWPICTURE draws: no effect, the stretch mode and raster operation of DRAWSTATE.
    auto draw = [&](HBITMAP picture) {
        DIBDRAWPICTURE(dc, x, y, w, h, picture, stretch_mode(), copy_raster_operation(), 0, 0);
    };
    if (!with_sprites) {
        draw(read_canvas_buffer(canvas, 1).bitmap);
        return;
    }
    const GdiObject<HBITMAP> shown(CAPTUREWINDOW(canvas, false, false));
    if (shown)
        draw(shown.get());
}

// A bitmap the caller made becomes a named picture, or is deleted when the table refuses it.
std::string name_or_delete(HBITMAP bitmap)
{
    GdiObject<HBITMAP> owned(bitmap);
    if (!owned)
        return {};
    std::string name = name_image(owned.get(), kBitmapImage);
    if (!name.empty())
        owned.release();
    return name;
}

std::string canvas_picture(std::string_view form, int32_t id, int32_t which, int32_t w, int32_t h)
{
    const HWND canvas = CONTROLOFCLASS(form, id, kCanvasClass);
    if (open_canvas() || !canvas)
        return {};
    const LONG style = GetWindowLongA(canvas, GWL_STYLE);
    const WPARAM n = which == 2 && (style & kCanvasSecondBuffer) ? 2 : 1;
    const auto source = reinterpret_cast<HBITMAP>(SendMessageA(canvas, kCanvasBitmap, n, 0));
    if (!source)
        return {};
    const UINT flags = (style & kCanvasDibBuffers) ? LR_CREATEDIBSECTION : LR_DEFAULTCOLOR;
    return name_or_delete(static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, std::max(w, 0), std::max(h, 0), flags)));
}

void draw_sprites_for_good(std::string_view form, int32_t id, int32_t which, int32_t hide)
{
    const HWND canvas = CONTROLOFCLASS(form, id, kCanvasClass);
    if (open_canvas() || !canvas || !CANVASHASSPRITES(canvas, 0))
        return;
    const int n = which == 2 && canvas_buffer_count(canvas) == 2 ? 2 : 1;
    const CanvasBuffer target = read_canvas_buffer(canvas, n);
    BITMAP info{};
    if (!target.dc || !GetObjectA(target.bitmap, sizeof info, &info))
        return;
    if (const HBITMAP composed =
            RENDERSPRITES(canvas, target.bitmap, target.dc, 0, 0, info.bmWidth, info.bmHeight, nullptr, nullptr)) {
        const MemoryDc source(target.dc);
        const Selection from(source.get(), composed);
        const Selection to(target.dc, target.bitmap);
        BitBlt(target.dc, 0, 0, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
    }
    if (hide)
        CANVASHASSPRITES(canvas, 1);
    if (n == 1 && IsWindowVisible(canvas)) {
        InvalidateRect(canvas, nullptr, TRUE);
        UpdateWindow(canvas);
    }
}

// The four canvas drawing exports: onto a DC or the page, with or without the canvas's sprites.
void draw_canvas_on(HDC dc, VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                    bool with_sprites) noexcept
{
    TextArg name(form);
    draw_on(dc, [&](HDC target) { draw_canvas(target, name.view(), id, x, y, width, height, with_sprites); });
}

} // namespace

HBITMAP CAPTUREWINDOW(HWND window, bool whole, bool check_visible)
{
    if (!window || !IsWindow(window))
        return nullptr;
    RECT area{};
    if (whole) {
        GetWindowRect(window, &area);
        OffsetRect(&area, -area.left, -area.top);
    } else {
        GetClientRect(window, &area);
    }
    const WindowDc screen;
    void *pixels = nullptr;
    GdiObject<HBITMAP> bitmap(CREATETOPDOWNDIB(screen.get(), 32, area.right, area.bottom, &pixels));
    const MemoryDc memory(screen.get());
    if (!bitmap || !memory.get())
        return nullptr;
    {
        const Selection into(memory.get(), bitmap.get());
        LPARAM flags = PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;
        if (whole)
            flags |= PRF_NONCLIENT;
        if (check_visible)
            flags |= PRF_CHECKVISIBLE;
        SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(memory.get()), flags);
    }
    return bitmap.release();
}

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_GETCANVASPICT(VNTEXT form, int32_t id, int32_t which, int32_t width, int32_t height)
{
    TextArg name(form);
    return guarded<VNTEXT>(nullptr, [&] {
        return make_text(drawing_allowed() ? canvas_picture(name.view(), id, which, width, height) : std::string());
    });
}

VN_EXPORT(void)
VN_DCDRAWCANVAS(HDC dc, VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height)
{
    draw_canvas_on(dc, form, id, x, y, width, height, false);
}

VN_EXPORT(void) VN_LDRAWCANVAS(VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height)
{
    draw_canvas_on(PAGEDRAWDC(), form, id, x, y, width, height, false);
}

VN_EXPORT(void)
VN_DCDRAWCANVASSP(HDC dc, VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height)
{
    draw_canvas_on(dc, form, id, x, y, width, height, true);
}

VN_EXPORT(void) VN_LDRAWCANVASSP(VNTEXT form, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height)
{
    draw_canvas_on(PAGEDRAWDC(), form, id, x, y, width, height, true);
}

VN_EXPORT(void) VN_DRAWSPRITES(VNTEXT form, int32_t id, int32_t which, int32_t hide)
{
    TextArg name(form);
    guarded([&] {
        if (drawing_allowed())
            draw_sprites_for_good(name.view(), id, which, hide);
    });
}

VN_EXPORT(VNTEXT) VN_COPYWINDOW(HWND window, int32_t whole)
{
    return guarded<VNTEXT>(nullptr, [&] {
        return make_text(drawing_allowed() ? name_or_delete(CAPTUREWINDOW(window, whole == 1, false)) : std::string());
    });
}

VN_EXPORT(VNTEXT) VN_COPYFORM(VNTEXT form, int32_t whole)
{
    TextArg name(form);
    return guarded<VNTEXT>(nullptr, [&] {
        if (!drawing_allowed())
            return make_text("");
        return make_text(name_or_delete(CAPTUREWINDOW(CONTROLHANDLE(name.view(), 0, true), whole == 1, false)));
    });
}

VN_EXPORT(VNTEXT) VN_COPYCONTROL(VNTEXT form, int32_t id, int32_t whole)
{
    TextArg name(form);
    return guarded<VNTEXT>(nullptr, [&] {
        if (!drawing_allowed())
            return make_text("");
        return make_text(name_or_delete(CAPTUREWINDOW(CONTROLHANDLE(name.view(), id, true), whole == 1, false)));
    });
}
