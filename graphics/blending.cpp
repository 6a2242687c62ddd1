// Alpha and transparent drawing: the entry points of gdi32 (or of msimg32 when gdi32 lacks them) and
// the blend exports.
#include "graphics/blending.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/monitors.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

using AlphaBlendFn = BOOL(WINAPI *)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using TransparentBltFn = BOOL(WINAPI *)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

enum LookUp { kNotLookedUp = 0, kReady = 1, kUnavailable = 2 };

struct BlendEntries {
    LookUp state = kNotLookedUp;
    AlphaBlendFn alpha_blend = nullptr;
    TransparentBltFn transparent_blt = nullptr;
    HMODULE msimg32 = nullptr; // loaded by the library only when gdi32 lacks the entry points
};

BlendEntries g;

bool usable() noexcept { return on_gui_thread(); }

// A picture of the image table, looked up on the GUI thread only: the table has no lock.
HBITMAP named(std::string_view picture) noexcept { return usable() ? image_handle(picture) : nullptr; }

void look_up() noexcept
{
    g.state = kReady;
    if (const FARPROC alpha = GETSYSTEMPROC("gdi32.dll", "GdiAlphaBlend")) {
        g.alpha_blend = entry_point<AlphaBlendFn>(alpha);
        g.transparent_blt = entry_point<TransparentBltFn>(GETSYSTEMPROC("gdi32.dll", "GdiTransparentBlt"));
        return;
    }
    g.msimg32 = LoadLibraryA("msimg32.dll");
    if (!g.msimg32) {
        g.state = kUnavailable;
        return;
    }
    g.alpha_blend = entry_point<AlphaBlendFn>(GetProcAddress(g.msimg32, "AlphaBlend"));
    g.transparent_blt = entry_point<TransparentBltFn>(GetProcAddress(g.msimg32, "TransparentBlt"));
}

void free_entries() noexcept
{
    if (g.msimg32)
        FreeLibrary(g.msimg32);
    g = {};
}

// The source block within the bitmap.
void limit_block(BlendBlock &block, int32_t width, int32_t height) noexcept
{
    if (block.source_width < 1)
        block.source_width = width;
    if (block.source_height < 1)
        block.source_height = height;
    block.source_x = std::clamp(block.source_x, 0, width - 1);
    block.source_y = std::clamp(block.source_y, 0, height - 1);
    if (block.source_width > width - block.source_x)
        block.source_width = width - block.source_x;
    if (block.source_height > height - block.source_y)
        block.source_height = height - block.source_y;
}

// A block of the bitmap into x, y, width, height of the DC, in DRAWSTATE's stretch mode.
void draw_block(HDC dc, BlendMode mode, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap,
                BlendBlock source, uint32_t value, bool per_pixel)
{
    if (!dc || !usable())
        return;
    source.x = x;
    source.y = y;
    source.width = width;
    source.height = height;
    BLENDBLIT(dc, mode, bitmap, source, value, stretch_mode(), per_pixel);
}

void blend(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, const BlendBlock &source,
           int32_t percent)
{
    draw_block(dc, kAlphaBlend, x, y, width, height, bitmap, source, blend_strength(percent), percent < 0);
}

void transparent(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, const BlendBlock &source,
                 COLORREF color)
{
    draw_block(dc, kTransparentCopy, x, y, width, height, bitmap, source, color, false);
}

constexpr BlendBlock kWholeBitmap{0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

uint32_t blend_strength(int32_t percent) noexcept
{
    const double strength = std::floor(2.551 * std::fabs(static_cast<double>(percent)));
    return static_cast<uint32_t>(std::clamp(strength, 0.0, 255.0));
}

void BLENDBLIT(HDC dc, BlendMode mode, HBITMAP bitmap, const BlendBlock &given, uint32_t value, int32_t stretch_mode,
               bool per_pixel) noexcept
{
    if (mode == kFreeBlending) {
        free_entries();
        return;
    }
    if (g.state == kNotLookedUp)
        look_up();
    int32_t width = 0, height = 0, bits = 0, row = 0;
    if (g.state != kReady || !BITMAPINFOOF(bitmap, width, height, bits, row) || width <= 0 || height <= 0)
        return;
    if ((mode == kAlphaBlend && !g.alpha_blend) || (mode == kTransparentCopy && !g.transparent_blt))
        return;
    const WindowDc screen;
    const MemoryDc memory(screen.get());
    const BitmapSelection source(memory.get(), bitmap);
    if (!source)
        return;
    BlendBlock block = given;
    limit_block(block, width, height);
    if (!in_gdi_range(block.x, block.y, block.width, block.height))
        return;
    const StretchModeScope stretch(dc, stretch_mode);
    if (mode == kAlphaBlend) {
        const BLENDFUNCTION function{AC_SRC_OVER, 0, static_cast<BYTE>(std::min<uint32_t>(value, 255)),
                                     static_cast<BYTE>(per_pixel && bits == 32 ? AC_SRC_ALPHA : 0)};
        g.alpha_blend(dc, block.x, block.y, block.width, block.height, source.dc(), block.source_x, block.source_y,
                      block.source_width, block.source_height, function);
    } else {
        g.transparent_blt(dc, block.x, block.y, block.width, block.height, source.dc(), block.source_x, block.source_y,
                          block.source_width, block.source_height, value);
    }
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_DCBLENDPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t percent)
{
    guarded([&] { blend(dc, x, y, width, height, bitmap, kWholeBitmap, percent); });
}

VN_EXPORT(void)
VN_DCBLENDBLOCK(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh, int32_t percent)
{
    guarded([&] { blend(dc, x, y, width, height, bitmap, {0, 0, 0, 0, sx, sy, sw, sh}, percent); });
}

VN_EXPORT(void) VN_CBLENDPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, int32_t percent)
{
    TextArg name(picture);
    guarded([&] { blend(canvas_dc(), x, y, width, height, named(name.view()), kWholeBitmap, percent); });
}

VN_EXPORT(void)
VN_CBLENDBLOCK(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, int32_t sx, int32_t sy, int32_t sw,
               int32_t sh, int32_t percent)
{
    TextArg name(picture);
    guarded([&] {
        blend(canvas_dc(), x, y, width, height, named(name.view()), {0, 0, 0, 0, sx, sy, sw, sh}, percent);
    });
}

VN_EXPORT(void)
VN_DCDRAWTPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, COLORREF color)
{
    guarded([&] { transparent(dc, x, y, width, height, bitmap, kWholeBitmap, color); });
}

VN_EXPORT(void)
VN_DCDRAWTBLOCK(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh, COLORREF color)
{
    guarded([&] { transparent(dc, x, y, width, height, bitmap, {0, 0, 0, 0, sx, sy, sw, sh}, color); });
}

VN_EXPORT(void) VN_CDRAWTPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, COLORREF color)
{
    TextArg name(picture);
    guarded([&] { transparent(canvas_dc(), x, y, width, height, named(name.view()), kWholeBitmap, color); });
}

VN_EXPORT(void)
VN_CDRAWTBLOCK(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, int32_t sx, int32_t sy, int32_t sw,
               int32_t sh, COLORREF color)
{
    TextArg name(picture);
    guarded([&] {
        transparent(canvas_dc(), x, y, width, height, named(name.view()), {0, 0, 0, 0, sx, sy, sw, sh}, color);
    });
}
