// Direct pixel access to a DIB canvas: the buffer opened for it, with its bounds, and the exports
// that give row addresses and put or get single pixels inside those bounds.
#include "graphics/canvas_pixels.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/edge.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "vorna.h"

namespace vn {
namespace {

struct PixelAccess {
    BYTE *pixels = nullptr; // null: no access
    int32_t width = 0, height = 0, padding = 0, bits = 0, bytes_per_pixel = 0, bytes_per_row = 0;
    HWND canvas = nullptr; // whose buffer: rebuilding or freeing it ends the access
};

PixelAccess g_access;

void *start_pixel_access(std::string_view form, int32_t id, bool second)
{
    const HWND canvas = CONTROLOFCLASS(form, id, kCanvasClass);
    if (!canvas)
        return nullptr;
    auto *pixels = reinterpret_cast<BYTE *>(SendMessageA(canvas, kCanvasPixels, 0, second ? 1 : 0));
    // The bounds come from the buffer's own DIB, so that no answer can point accesses elsewhere.
    DIBSECTION section{};
    const HBITMAP bitmap = read_canvas_buffer(canvas, second ? 2 : 1).bitmap;
    if (!pixels || !bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section ||
        section.dsBm.bmBits != pixels)
        return nullptr;
    PixelAccess access;
    access.pixels = pixels;
    access.width = section.dsBm.bmWidth;
    access.height = std::abs(section.dsBm.bmHeight);
    access.bits = section.dsBm.bmBitsPixel;
    access.bytes_per_pixel = access.bits / 8;
    const int32_t remainder = access.width * access.bytes_per_pixel % 4;
    access.padding = remainder ? 4 - remainder : 0;
    access.bytes_per_row = access.bytes_per_pixel * access.width + access.padding;
    access.canvas = canvas;
    g_access = access;
    GdiFlush();
    return pixels;
}

// The place of pixel (x, y) when `size` bytes there lie inside the accessed buffer, else null.
BYTE *pixel_at(int32_t x, int32_t y, size_t size) noexcept
{
    const PixelAccess &a = g_access;
    if (!a.pixels || x < 0 || y < 0 || x >= a.width || y >= a.height || !drawing_allowed())
        return nullptr;
    const size_t offset = size_t(y) * size_t(a.bytes_per_row) + size_t(x) * size_t(a.bytes_per_pixel);
    if (offset + size > size_t(a.height) * size_t(a.bytes_per_row))
        return nullptr;
    return a.pixels + offset;
}

void put_pixel(int32_t x, int32_t y, uint32_t value, size_t size) noexcept
{
    if (BYTE *at = pixel_at(x, y, size))
        std::memcpy(at, &value, size); // the low bytes, little-endian
}

uint32_t get_pixel(int32_t x, int32_t y, size_t size) noexcept
{
    uint32_t value = 0;
    if (const BYTE *at = pixel_at(x, y, size))
        std::memcpy(&value, at, size);
    return value;
}

} // namespace

void end_pixel_access_of(HWND canvas) noexcept
{
    if (g_access.canvas == canvas)
        g_access = {};
}

void end_pixel_access() noexcept { g_access = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(void *) VN_STARTDRAWBYPTR(VNTEXT form, int32_t id, int32_t second)
{
    TextArg name(form);
    return guarded<void *>(
        nullptr, [&] { return drawing_allowed() ? start_pixel_access(name.view(), id, second != 0) : nullptr; });
}

VN_EXPORT(void) VN_ENDDRAWBYPTR(void)
{
    if (drawing_allowed())
        g_access = {};
}

VN_EXPORT(int32_t) VN_DIBOFFSETY(int32_t y)
{
    return drawing_allowed() ? saturate(double(y) * g_access.bytes_per_row) : 0;
}

VN_EXPORT(void *) VN_DIBPTRY(int32_t y)
{
    // Only rows of the buffer: an address outside it would be no row at all.
    const PixelAccess &a = g_access;
    if (!drawing_allowed() || !a.pixels || y < 0 || y >= a.height)
        return nullptr;
    return a.pixels + size_t(y) * size_t(a.bytes_per_row);
}

VN_EXPORT(void) VN_DIBPUT16(int32_t x, int32_t y, int32_t value) { put_pixel(x, y, static_cast<uint32_t>(value), 2); }
VN_EXPORT(void) VN_DIBPUT24(int32_t x, int32_t y, int32_t value) { put_pixel(x, y, static_cast<uint32_t>(value), 3); }
VN_EXPORT(void) VN_DIBPUT32(int32_t x, int32_t y, int32_t value) { put_pixel(x, y, static_cast<uint32_t>(value), 4); }

VN_EXPORT(int32_t) VN_DIBGET16(int32_t x, int32_t y) { return static_cast<int16_t>(get_pixel(x, y, 2)); }
VN_EXPORT(int32_t) VN_DIBGET24(int32_t x, int32_t y) { return static_cast<int32_t>(get_pixel(x, y, 3)); }
VN_EXPORT(int32_t) VN_DIBGET32(int32_t x, int32_t y) { return static_cast<int32_t>(get_pixel(x, y, 4)); }

VN_EXPORT(COLORREF) VN_DIBCOL(COLORREF color)
{
    return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}
