// Pictures: making and naming them, their sizes, the picture DC, 32-bit pixel copies and stretched
// drawing through them, and the scopes that hold a bitmap or a stretch mode on a DC.
#include "graphics/pictures.h"

#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

// The picture DC of DRAWSTATE: one at a time.
struct PictureDc {
    // Null means that no picture DC is open. The three fields are set together and cleared
    // together.
    HDC dc = nullptr;
    // Not owned: ending the picture DC deletes the DC and leaves the bitmap alive. The handle is
    // kept so that other code can tell whether its bitmap is the one selected here.
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr; // what the DC held before the picture
};

// Has no lock; the start and end exports reach it after testing for the GUI thread.
PictureDc g_picture;

// Windows reads a negative biHeight as top row first, so a positive height here gives a top-down
// header and a negative one a bottom-up header. The height must not be the smallest int32_t, which
// has no positive counterpart. The image size may stay 0 for BI_RGB.
BITMAPINFO top_down_header(int32_t width, int32_t height, WORD bits) noexcept
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Does nothing when no picture DC is open, so it can be called at any time. The former object goes
// back in before DeleteDC, which frees the bitmap for other DCs and for deletion.
void end_picture_draw() noexcept
{
    if (!g_picture.dc)
        return;
    SelectObject(g_picture.dc, g_picture.previous);
    DeleteDC(g_picture.dc);
    g_picture = {};
}

// A second start while a picture DC is open gives 0 and leaves the open one as it is.
HDC start_picture_draw(std::string_view name)
{
    const HBITMAP bitmap = image_handle(name);
    if (g_picture.dc || !bitmap)
        return nullptr;
    const HDC dc = SCREENMEMDC();
    if (!dc)
        return nullptr;
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    if (!previous) {
        DeleteDC(dc); // another DC holds the bitmap
        return nullptr;
    }
    g_picture = {dc, bitmap, previous};
    return dc;
}

// A new picture for a bitmap just made: named, or deleted when no slot is free.
std::string keep_new_picture(GdiObject<HBITMAP> bitmap)
{
    // The guard still owns the bitmap while the slot is sought, so it is also deleted if
    // name_image throws. Ownership is given up only once there is a name.
    std::string name = name_image(bitmap.get(), kBitmapImage);
    if (!name.empty())
        bitmap.release();
    return name;
}

std::string create_picture(int32_t width, int32_t height)
{
    // Counts four bytes a pixel whatever the screen's depth: 10000 × 10000 is 400,000,000 bytes
    // and passes, 30000 × 30000 is 3,600,000,000 and gives an empty name. Sides of zero or less
    // fail here too.
    if (!picture_bytes(width, height, 4))
        return {};
    // The bitmap must be made compatible with a screen DC: a new memory DC holds a monochrome
    // bitmap, and one made from it would be monochrome as well.
    const WindowDc screen;
    return keep_new_picture(GdiObject<HBITMAP>(CreateCompatibleBitmap(screen.get(), width, height)));
}

std::string name_icon(HICON icon)
{
    // GetIconInfo also serves as the test that the handle is an icon. When no name is given, the
    // icon itself is left alone and stays with the caller.
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    // GetIconInfo hands out copies of the icon's bitmaps.
    GdiObject<HBITMAP> mask(info.hbmMask), color(info.hbmColor);
    return name_image(icon, kIconImage);
}

void put_size(int32_t *width_out, int32_t *height_out, int32_t width, int32_t height) noexcept
{
    put(width_out, width);
    put(height_out, height);
}

void put_info(HBITMAP bitmap, int32_t *width_out, int32_t *height_out, int32_t *bits_out, int32_t *row_out) noexcept
{
    int32_t width = 0, height = 0, bits = 0, row = 0;
    // The outputs are written on failure too, as zeros, so a caller does not read stale values.
    if (!on_gui_thread() || !BITMAPINFOOF(bitmap, width, height, bits, row))
        width = height = bits = row = 0;
    put(width_out, width);
    put(height_out, height);
    put(bits_out, bits);
    put(row_out, row);
}

} // namespace

uint64_t picture_bytes(int64_t width, int64_t height, int64_t bytes_per_pixel) noexcept
{
    if (width <= 0 || height <= 0)
        return 0;
    // Cannot wrap before the comparison for 32-bit sides at four bytes a pixel: the largest
    // product is still below 2 to the power of 64.
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * bytes_per_pixel;
    return bytes <= kLargestPictureBytes ? bytes : 0;
}

std::string create_dib_picture(int32_t bits, int32_t width, int32_t height, void **pixels)
{
    *pixels = nullptr;
    const WindowDc screen;
    void *address = nullptr;
    GdiObject<HBITMAP> bitmap(CREATETOPDOWNDIB(screen.get(), bits, width, height, &address));
    std::string name = keep_new_picture(std::move(bitmap));
    // The address points into the section's own memory and is valid as long as the bitmap lives.
    // Without a name the bitmap has already been deleted, so no address is given out.
    if (!name.empty())
        *pixels = address;
    return name;
}

// Only resets the record; closing an open DC is the work of pictures_end.
void pictures_start() noexcept { g_picture = {}; }

void pictures_end() noexcept { end_picture_draw(); }

// DIB sections report OBJ_BITMAP as well, so they pass like device-dependent bitmaps.
bool is_bitmap(HGDIOBJ object) noexcept { return object && GetObjectType(object) == OBJ_BITMAP; }

// The outputs are untouched on failure, so callers start them at zero or reset them.
bool BITMAPINFOOF(HBITMAP bitmap, int32_t &width, int32_t &height, int32_t &bits, int32_t &bytes_per_row) noexcept
{
    BITMAP info{};
    if (!is_bitmap(bitmap) || !GetObjectA(bitmap, sizeof info, &info))
        return false;
    width = info.bmWidth;
    height = info.bmHeight;
    bits = info.bmPlanes * info.bmBitsPixel;
    bytes_per_row = info.bmWidthBytes;
    return true;
}

bool bitmap_size(HBITMAP bitmap, int32_t &width, int32_t &height) noexcept
{
    int32_t bits = 0, row = 0;
    return BITMAPINFOOF(bitmap, width, height, bits, row);
}

HDC SCREENMEMDC() noexcept
{
    const WindowDc screen;
    return CreateCompatibleDC(screen.get());
}

HBITMAP CREATETOPDOWNDIB(HDC dc, int32_t bits, int32_t width, int32_t height, void **pixels) noexcept
{
    void *address = nullptr;
    HBITMAP bitmap = nullptr;
    const WORD depth = bits == 16 || bits == 24 ? static_cast<WORD>(bits) : 32;
    // Widened before the sign is turned, since the smallest int32_t would overflow. It becomes
    // 2147483648 rows, which the size test below refuses, so top_down_header is not asked to
    // negate it.
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    // DIB rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // * 4 = 16 bytes. A width of zero or less gives no positive row size and fails the test.
    const int64_t row_bytes = (static_cast<int64_t>(width) * depth + 31) / 32 * 4;
    if (picture_bytes(row_bytes, rows, 1)) {
        const BITMAPINFO info = top_down_header(width, height, depth);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &address, nullptr, 0);
    }
    if (pixels)
        *pixels = bitmap ? address : nullptr;
    return bitmap;
}

bool read_pixels(HBITMAP bitmap, PixelBuffer &buffer) noexcept
{
    int32_t width = 0, height = 0;
    if (!bitmap_size(bitmap, width, height) || !picture_bytes(width, height, sizeof(Pixel)))
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The nothrow form turns a lack of memory into a plain false; an exception would end the
    // program, as this function is noexcept.
    buffer.pixels.reset(new (std::nothrow) Pixel[count]);
    if (!buffer.pixels)
        return false;
    buffer.width = width;
    buffer.height = height;
    const HDC memory = SCREENMEMDC();
    BITMAPINFO info = top_down_header(width, height, 32);
    // GetDIBits converts from the bitmap's own depth to 32 bits. Rows of four-byte pixels need no
    // padding, so they fit the buffer exactly.
    const int rows =
        memory ? GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), buffer.pixels.get(), &info, DIB_RGB_COLORS)
               : 0;
    if (memory)
        DeleteDC(memory);
    // GetDIBits returns the number of rows copied. A missing DC or a short count empties the
    // buffer again, so no caller sees a half-filled one.
    if (rows != height) {
        buffer = {};
        return false;
    }
    return true;
}

void DIBDRAWPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t stretch_mode,
                    DWORD raster_operation, int32_t effect, int32_t parameter) noexcept
{
    // Not every device can stretch a DIB, so the DC is asked before the pixels are copied.
    if (!in_gdi_range(x, y, width, height) || !is_bitmap(bitmap) || !(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB))
        return;
    PixelBuffer buffer;
    if (!read_pixels(bitmap, buffer))
        return;
    // The effect changes the private copy, so the bitmap itself keeps its colours. kNoKey means
    // that no colour is left out.
    if (effect != 0)
        APPLYPIXELEFFECT(buffer.span(), effect, parameter, kNoKey);
    // Must be in place before StretchDIBits; it is undone when the function returns.
    const StretchModeScope mode(dc, stretch_mode);
    const BITMAPINFO info = top_down_header(buffer.width, buffer.height, 32);
    StretchDIBits(dc, x, y, width, height, 0, 0, buffer.width, buffer.height, buffer.pixels.get(), &info,
                  DIB_RGB_COLORS, raster_operation ? raster_operation : SRCCOPY);
}

void release_picture_dc(HBITMAP bitmap) noexcept
{
    if (bitmap && g_picture.bitmap == bitmap)
        end_picture_draw();
}

BitmapSelection::BitmapSelection(HDC memory, HBITMAP bitmap) noexcept
{
    // GDI lets a bitmap be selected into one DC at a time, so a bitmap in the picture DC is used
    // from there. previous_ stays null on this path, which keeps the destructor from taking it
    // out.
    if (bitmap && g_picture.dc && g_picture.bitmap == bitmap) {
        dc_ = g_picture.dc;
        return;
    }
    if (!memory || !is_bitmap(bitmap))
        return;
    previous_ = SelectObject(memory, bitmap);
    if (previous_) {
        dc_ = memory;
        memory_ = memory;
    }
}

BitmapSelection::~BitmapSelection()
{
    if (previous_)
        SelectObject(memory_, previous_);
}

StretchModeScope::StretchModeScope(HDC dc, int32_t mode) noexcept : dc_(dc)
{
    // previous_ and halftone_ keep their defaults, so the destructor changes nothing.
    if (mode == 0)
        return;
    halftone_ = mode == HALFTONE;
    // Read before the mode is set, so that the destructor can restore the caller's origin.
    if (halftone_)
        GetBrushOrgEx(dc, &origin_);
    previous_ = SetStretchBltMode(dc, mode);
}

StretchModeScope::~StretchModeScope()
{
    // SetStretchBltMode returns 0 when it fails, and then there is no earlier mode to restore.
    if (previous_ != 0)
        SetStretchBltMode(dc_, previous_);
    if (halftone_)
        SetBrushOrgEx(dc_, origin_.x, origin_.y, nullptr);
}

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_CREATEPICTURE(int32_t width, int32_t height)
{
    return guarded<VNTEXT>(nullptr, [&] { return make_text(on_gui_thread() ? create_picture(width, height) : ""); });
}

VN_EXPORT(VNTEXT)
VN_CREATEDIBPICTURE(int32_t bits, int32_t width, int32_t height, VNTEXT letters, int32_t *pixels)
{
    TextArg text(letters);
    // Set before anything can fail, so a caller that gets no picture finds 0.
    put<int32_t>(pixels, 0);
    return guarded<VNTEXT>(nullptr, [&] {
        if (!on_gui_thread())
            return make_text("");
        // The marker turns the sign of the height, so a negative height with {BU} gives a top-down
        // section. The smallest int32_t cannot be negated and becomes 0 rows, which makes no
        // picture.
        const bool bottom_up = upper(text.view()).find("{BU}") != std::string::npos;
        // A bottom-up section has a positive height in its header; CREATETOPDOWNDIB negates it.
        const int32_t rows = bottom_up ? (height == std::numeric_limits<int32_t>::min() ? 0 : -height) : height;
        void *address = nullptr;
        std::string name = create_dib_picture(bits, width, rows, &address);
        put(pixels, static_cast<int32_t>(reinterpret_cast<INT_PTR>(address)));
        return make_text(name);
    });
}

VN_EXPORT(VNTEXT) VN_NAMEPICTURE(HBITMAP bitmap)
{
    return guarded<VNTEXT>(nullptr, [&] {
        return make_text(on_gui_thread() && is_bitmap(bitmap) ? name_image(bitmap, kBitmapImage) : "");
    });
}

VN_EXPORT(VNTEXT) VN_NAMEICON(HICON icon)
{
    return guarded<VNTEXT>(nullptr, [&] { return make_text(on_gui_thread() ? name_icon(icon) : ""); });
}

VN_EXPORT(void) VN_GETBITMAPSIZE(HBITMAP bitmap, int32_t *width, int32_t *height)
{
    int32_t w = 0, h = 0;
    if (!on_gui_thread() || !bitmap_size(bitmap, w, h))
        w = h = 0;
    put_size(width, height, w, h);
}

VN_EXPORT(void) VN_GETPICTURESIZE(VNTEXT picture, int32_t *width, int32_t *height)
{
    TextArg name(picture);
    int32_t w = 0, h = 0;
    // The thread test comes first, so the table is not searched from another thread.
    if (!on_gui_thread() || !bitmap_size(image_handle(name.view()), w, h))
        w = h = 0;
    put_size(width, height, w, h);
}

VN_EXPORT(void)
VN_GETBITMAPINFO(HBITMAP bitmap, int32_t *width, int32_t *height, int32_t *bits, int32_t *bytes_per_row)
{
    put_info(bitmap, width, height, bits, bytes_per_row);
}

VN_EXPORT(void)
VN_GETPICTUREINFO(VNTEXT picture, int32_t *width, int32_t *height, int32_t *bits, int32_t *bytes_per_row)
{
    TextArg name(picture);
    // On another thread the name is not looked up, and put_info writes zeros.
    put_info(on_gui_thread() ? image_handle(name.view()) : nullptr, width, height, bits, bytes_per_row);
}

VN_EXPORT(HDC) VN_STARTPICTUREDRAW(VNTEXT picture)
{
    TextArg name(picture);
    return guarded<HDC>(nullptr, [&] { return on_gui_thread() ? start_picture_draw(name.view()) : nullptr; });
}

VN_EXPORT(void) VN_ENDPICTUREDRAW(void)
{
    if (on_gui_thread())
        end_picture_draw();
}
