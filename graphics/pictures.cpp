// Pictures: making and naming them, sizes, the picture DC, stretched drawing with pixel effects,
// tiles, icons and image-list images, 32-bit copies with alpha from colour keys, block copies between
// bitmaps, pictures and canvas buffers, and the bitmap file.
#include "graphics/pictures.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/print_job.h"
#include "resources/color_table.h"
#include "resources/image_lists.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

// The largest byte count of one pixel buffer, DIB section or bitmap file: what a 32-bit size field holds.
constexpr uint64_t kLargestBytes = std::numeric_limits<int32_t>::max();

constexpr std::string_view kCanvasClass = "VORNA_CANVAS_32";
constexpr int32_t kSecondBuffer = 2;

// The picture DC of DRAWSTATE: one at a time.
struct PictureDc {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr; // what the DC held before the picture
};

PictureDc g_picture;

bool usable() noexcept { return on_gui_thread(); }

// Bytes of w × h pixels of the given size, 0 when either side is not positive or the count is too large.
uint64_t buffer_bytes(int64_t width, int64_t height, int64_t bytes_per_pixel) noexcept
{
    if (width <= 0 || height <= 0)
        return 0;
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * bytes_per_pixel;
    return bytes <= kLargestBytes ? bytes : 0;
}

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
    std::string name = name_image(bitmap.get(), kBitmapImage);
    if (!name.empty())
        bitmap.release();
    return name;
}

std::string create_picture(int32_t width, int32_t height)
{
    if (!buffer_bytes(width, height, 4))
        return {};
    const WindowDc screen;
    return keep_new_picture(GdiObject<HBITMAP>(CreateCompatibleBitmap(screen.get(), width, height)));
}

// A new named DIB picture; its pixel address goes to *pixels (0 when none was made).
std::string create_dib_picture(int32_t bits, int32_t width, int32_t height, void **pixels)
{
    *pixels = nullptr;
    const WindowDc screen;
    void *address = nullptr;
    GdiObject<HBITMAP> bitmap(CREATETOPDOWNDIB(screen.get(), bits, width, height, &address));
    std::string name = keep_new_picture(std::move(bitmap));
    if (!name.empty())
        *pixels = address;
    return name;
}

std::string name_icon(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    // GetIconInfo hands out copies of the icon's bitmaps.
    GdiObject<HBITMAP> mask(info.hbmMask), color(info.hbmColor);
    return name_image(icon, kIconImage);
}

void draw_picture(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t effect,
                  int32_t parameter) noexcept
{
    if (dc && usable())
        DIBDRAWPICTURE(dc, x, y, width, height, bitmap, stretch_mode(), copy_raster_operation(), effect, parameter);
}

} // namespace

// Tiles from (x1, y1) through (x2, y2), both inclusive; tiles wholly outside the DC's clipping box
// are skipped, so that a huge rectangle costs no more than the visible part.
void tile_picture(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HBITMAP bitmap)
{
    int32_t width = 0, height = 0;
    if (!dc || !bitmap_size(bitmap, width, height))
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    RECT clip{};
    if (GetClipBox(dc, &clip) == ERROR)
        return;
    const MemoryDc memory(dc);
    const BitmapSelection source(memory.get(), bitmap);
    if (!source)
        return;
    const DWORD operation = copy_raster_operation();
    // The first tile that reaches into the clipping box, in steps from the rectangle's corner.
    auto first = [](int64_t from, int64_t step, int64_t visible) {
        return visible > from ? from + (visible - from) / step * step : from;
    };
    const int64_t last_x = std::min<int64_t>(x2, clip.right - 1), last_y = std::min<int64_t>(y2, clip.bottom - 1);
    for (int64_t y = first(y1, height, clip.top); y <= last_y; y += height)
        for (int64_t x = first(x1, width, clip.left); x <= last_x; x += width)
            BitBlt(dc, static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::min<int64_t>(width, x2 - x + 1)),
                   static_cast<int>(std::min<int64_t>(height, y2 - y + 1)), source.dc(), 0, 0, operation);
}

namespace {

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

void draw_list_image(HDC dc, int32_t x, int32_t y, int32_t list, int32_t image, int32_t style)
{
    const HIMAGELIST handle = list >= 1 ? image_list(list) : nullptr;
    if (!dc || !handle || image < 0 || image >= ImageList_GetImageCount(handle))
        return;
    UINT flags = ILD_TRANSPARENT;
    COLORREF foreground = CLR_DEFAULT;
    for (const ImageStyle &known : kImageStyles) {
        if (known.style != style)
            continue;
        flags = known.flags;
        foreground = CLR_NONE;
        if (known.foreground) {
            const int32_t number = VALIDCOLORINDEX(current_foreground());
            foreground = number >= 0 ? color_value(number, false) : GetSysColor(COLOR_HIGHLIGHT);
        }
    }
    ImageList_DrawEx(handle, image, dc, x, y, 0, 0, CLR_NONE, foreground, flags);
}

struct IconLetter {
    char letter;
    UINT flags;
};
constexpr IconLetter kIconLetters[] = {{'I', DI_IMAGE}, {'M', DI_MASK}};

void draw_icon(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HICON icon, std::string_view letters)
{
    if (!dc || !icon || !in_gdi_range(x, y, width, height))
        return;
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

// VN_COPYPICTTODIB: a 32-bit top-down copy with an optional effect and alpha from up to four keys.
std::string copy_to_dib(std::string_view picture, int32_t *pixels_out, int32_t effect, int32_t parameter,
                        std::array<int32_t, 4> keys)
{
    put<int32_t>(pixels_out, 0);
    const HBITMAP source = image_handle(picture);
    PixelBuffer buffer;
    if (!source || !read_pixels(source, buffer))
        return {};
    void *address = nullptr;
    std::string name = create_dib_picture(32, buffer.width, buffer.height, &address);
    if (name.empty())
        return {};
    if (effect != 0) {
        APPLYPIXELEFFECT(buffer.span(), effect, parameter, keys[0]);
        keys[1] = keys[2] = keys[3] = kNoKey;
    }
    if (keys[0] != kNoKey) {
        constexpr std::array<uint8_t, 4> kAlphas = {0, 64, 128, 192};
        std::vector<KeyAlpha> pairs;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kNoKey)
                pairs.push_back({static_cast<COLORREF>(keys[i]), kAlphas[i]});
        ALPHAFROMKEYS(buffer.span(), pairs);
    }
    GdiFlush();
    std::memcpy(address, buffer.pixels.get(), buffer.span().size_bytes());
    put(pixels_out, static_cast<int32_t>(reinterpret_cast<INT_PTR>(address)));
    return name;
}

// VN_BCOPYBLOCK: both bitmaps in DCs for the copy (one DC when they are the same bitmap).
void copy_bitmap_block(HBITMAP source, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP target, int32_t x2,
                       int32_t y2)
{
    if (!is_bitmap(source) || !is_bitmap(target))
        return;
    const WindowDc screen;
    const MemoryDc from_memory(screen.get()), to_memory(screen.get());
    const BitmapSelection from(from_memory.get(), source);
    if (!from)
        return;
    if (source == target) {
        copy_block(from.dc(), x, y, width, height, from.dc(), x2, y2);
        return;
    }
    const BitmapSelection to(to_memory.get(), target);
    if (to)
        copy_block(from.dc(), x, y, width, height, to.dc(), x2, y2);
}

// A canvas buffer's bitmap, while no canvas is open (an open canvas holds its bitmaps in its DCs).
HBITMAP canvas_buffer(std::string_view form, int32_t id, int32_t buffer)
{
    const HWND canvas = CONTROLHANDLE(form, id, true);
    if (!canvas || WINDOWCLASSNAME(canvas) != kCanvasClass)
        return nullptr;
    return reinterpret_cast<HBITMAP>(
        SendMessageA(canvas, kCanvasBufferBitmap, buffer == kSecondBuffer ? kSecondBuffer : 1, 0));
}

enum CopyDirection { kCanvasToPicture = 0, kPictureToCanvas = 1 };

void CANVASPICTURECOPY(std::string_view form, int32_t id, int32_t buffer, std::string_view picture, int32_t x,
                       int32_t y, int32_t width, int32_t height, int32_t x2, int32_t y2, CopyDirection direction)
{
    if (open_canvas())
        return;
    const HBITMAP canvas = canvas_buffer(form, id, buffer);
    const HBITMAP named = image_handle(picture);
    if (!canvas || !named)
        return;
    if (direction == kCanvasToPicture)
        copy_bitmap_block(canvas, x, y, width, height, named, x2, y2);
    else
        copy_bitmap_block(named, x, y, width, height, canvas, x2, y2);
}

// The bitmap file: a 54-byte header and the rows bottom row first, four bytes a pixel, no padding.
std::vector<char> bitmap_file(const Pixel *pixels, int32_t width, int32_t height, uint32_t pixel_bytes)
{
    constexpr uint32_t kHeaderBytes = 54, kInfoBytes = 40;
    std::vector<char> file(kHeaderBytes + static_cast<size_t>(pixel_bytes));
    char *at = file.data();
    auto put16 = [&](uint16_t value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    };
    auto put32 = [&](uint32_t value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    };
    put16(0x4D42); // "BM"
    put32(kHeaderBytes + pixel_bytes);
    put16(0);
    put16(0);
    put32(kHeaderBytes);
    put32(kInfoBytes);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(32);
    put32(BI_RGB);
    put32(pixel_bytes);
    for (int i = 0; i < 4; ++i)
        put32(0);
    const size_t row_bytes = static_cast<size_t>(width) * sizeof(Pixel);
    for (int32_t row = height - 1; row >= 0; --row, at += row_bytes)
        std::memcpy(at, pixels + static_cast<size_t>(row) * static_cast<size_t>(width), row_bytes);
    return file;
}

bool write_all(HANDLE file, const std::vector<char> &bytes) noexcept
{
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return FlushFileBuffers(file) != 0;
}

// Writes a new file beside the target and puts it in the target's place only once it is complete,
// so that a failed write loses nothing and leaves nothing behind. A read-only target stays as it is.
bool replace_file(std::string_view target, const std::vector<char> &bytes)
{
    const std::string given(target);
    char full[MAX_PATH];
    char *file_part = nullptr;
    const DWORD length = GetFullPathNameA(given.c_str(), sizeof full, full, &file_part);
    if (length == 0 || length >= sizeof full || !file_part)
        return false;
    const DWORD attributes = GetFileAttributesA(full);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    const std::string folder(full, file_part);
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(folder.c_str(), "vnp", 0, temporary))
        return false;
    const HANDLE file =
        CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool written = file != INVALID_HANDLE_VALUE && write_all(file, bytes);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (written)
        written = MoveFileExA(temporary, full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!written)
        DeleteFileA(temporary);
    return written;
}

// The picture is drawn into a 32-bit copy (DRAWSTATE's stretch mode and raster operation apply), whose
// pixels are the file's. The copy is no table entry, so a full table does not stop a save.
void save_picture(std::string_view picture, std::string_view file)
{
    const HBITMAP bitmap = image_handle(picture);
    int32_t width = 0, height = 0;
    if (!bitmap_size(bitmap, width, height))
        return;
    const uint64_t pixel_bytes = buffer_bytes(width, height, sizeof(Pixel));
    if (!pixel_bytes || pixel_bytes > kLargestBytes - 54)
        return;
    const WindowDc screen;
    void *address = nullptr;
    const GdiObject<HBITMAP> copy(CREATETOPDOWNDIB(screen.get(), 32, width, height, &address));
    const MemoryDc memory(screen.get());
    if (!copy || !memory.get())
        return;
    {
        const Selection into(memory.get(), copy.get());
        DIBDRAWPICTURE(memory.get(), 0, 0, width, height, bitmap, stretch_mode(), copy_raster_operation(), 0, 0);
        GdiFlush();
    }
    replace_file(file,
                 bitmap_file(static_cast<const Pixel *>(address), width, height, static_cast<uint32_t>(pixel_bytes)));
}

void put_size(int32_t *width_out, int32_t *height_out, int32_t width, int32_t height) noexcept
{
    put(width_out, width);
    put(height_out, height);
}

void put_info(HBITMAP bitmap, int32_t *width_out, int32_t *height_out, int32_t *bits_out, int32_t *row_out) noexcept
{
    int32_t width = 0, height = 0, bits = 0, row = 0;
    if (!usable() || !BITMAPINFOOF(bitmap, width, height, bits, row))
        width = height = bits = row = 0;
    put(width_out, width);
    put(height_out, height);
    put(bits_out, bits);
    put(row_out, row);
}

} // namespace

void draw_image(HDC dc, int32_t x, int32_t y, int32_t list, int32_t image, int32_t style)
{
    draw_list_image(dc, x, y, list, image, style);
}

void pictures_start() noexcept { g_picture = {}; }

void pictures_end() noexcept { end_picture_draw(); }

bool is_bitmap(HGDIOBJ object) noexcept { return object && GetObjectType(object) == OBJ_BITMAP; }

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
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    const int64_t row_bytes = (static_cast<int64_t>(width) * depth + 31) / 32 * 4;
    if (buffer_bytes(row_bytes, rows, 1)) {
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
    if (!bitmap_size(bitmap, width, height) || !buffer_bytes(width, height, sizeof(Pixel)))
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    buffer.pixels.reset(new (std::nothrow) Pixel[count]);
    if (!buffer.pixels)
        return false;
    buffer.width = width;
    buffer.height = height;
    const HDC memory = SCREENMEMDC();
    BITMAPINFO info = top_down_header(width, height, 32);
    const int rows =
        memory ? GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), buffer.pixels.get(), &info, DIB_RGB_COLORS)
               : 0;
    if (memory)
        DeleteDC(memory);
    if (rows != height) {
        buffer = {};
        return false;
    }
    return true;
}

void DIBDRAWPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t stretch_mode,
                    DWORD raster_operation, int32_t effect, int32_t parameter) noexcept
{
    if (!in_gdi_range(x, y, width, height) || !is_bitmap(bitmap) || !(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB))
        return;
    PixelBuffer buffer;
    if (!read_pixels(bitmap, buffer))
        return;
    if (effect != 0)
        APPLYPIXELEFFECT(buffer.span(), effect, parameter, kNoKey);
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
    if (mode == 0)
        return;
    halftone_ = mode == HALFTONE;
    if (halftone_)
        GetBrushOrgEx(dc, &origin_);
    previous_ = SetStretchBltMode(dc, mode);
}

StretchModeScope::~StretchModeScope()
{
    if (previous_ != 0)
        SetStretchBltMode(dc_, previous_);
    if (halftone_)
        SetBrushOrgEx(dc_, origin_.x, origin_.y, nullptr);
}

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_CREATEPICTURE(int32_t width, int32_t height)
{
    return guarded<VNTEXT>(nullptr, [&] { return make_text(usable() ? create_picture(width, height) : ""); });
}

VN_EXPORT(VNTEXT)
VN_CREATEDIBPICTURE(int32_t bits, int32_t width, int32_t height, VNTEXT letters, int32_t *pixels)
{
    TextArg text(letters);
    put<int32_t>(pixels, 0);
    return guarded<VNTEXT>(nullptr, [&] {
        if (!usable())
            return make_text("");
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
    return guarded<VNTEXT>(
        nullptr, [&] { return make_text(usable() && is_bitmap(bitmap) ? name_image(bitmap, kBitmapImage) : ""); });
}

VN_EXPORT(VNTEXT) VN_NAMEICON(HICON icon)
{
    return guarded<VNTEXT>(nullptr, [&] { return make_text(usable() ? name_icon(icon) : ""); });
}

VN_EXPORT(void) VN_GETBITMAPSIZE(HBITMAP bitmap, int32_t *width, int32_t *height)
{
    int32_t w = 0, h = 0;
    if (!usable() || !bitmap_size(bitmap, w, h))
        w = h = 0;
    put_size(width, height, w, h);
}

VN_EXPORT(void) VN_GETPICTURESIZE(VNTEXT picture, int32_t *width, int32_t *height)
{
    TextArg name(picture);
    int32_t w = 0, h = 0;
    if (!usable() || !bitmap_size(image_handle(name.view()), w, h))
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
    put_info(usable() ? image_handle(name.view()) : nullptr, width, height, bits, bytes_per_row);
}

VN_EXPORT(HDC) VN_STARTPICTUREDRAW(VNTEXT picture)
{
    TextArg name(picture);
    return guarded<HDC>(nullptr, [&] { return usable() ? start_picture_draw(name.view()) : nullptr; });
}

VN_EXPORT(void) VN_ENDPICTUREDRAW(void)
{
    if (usable())
        end_picture_draw();
}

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
    TextArg name(picture), ignored(unused);
    draw_picture(canvas_dc(), x, y, width, height, usable() ? image_handle(name.view()) : nullptr, 0, 0);
}

VN_EXPORT(void) VN_LDRAWPICTURE(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused)
{
    TextArg name(picture), ignored(unused);
    draw_picture(PAGEDRAWDC(), x, y, width, height, usable() ? image_handle(name.view()) : nullptr, 0, 0);
}

VN_EXPORT(void)
VN_CDRAWPICTUREEX(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused, int32_t effect,
                  int32_t parameter)
{
    TextArg name(picture), ignored(unused);
    draw_picture(canvas_dc(), x, y, width, height, usable() ? image_handle(name.view()) : nullptr, effect, parameter);
}

VN_EXPORT(void)
VN_LDRAWPICTUREEX(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT unused, int32_t effect,
                  int32_t parameter)
{
    TextArg name(picture), ignored(unused);
    draw_picture(PAGEDRAWDC(), x, y, width, height, usable() ? image_handle(name.view()) : nullptr, effect, parameter);
}

VN_EXPORT(void) VN_DCTILEPICTURE(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HBITMAP bitmap)
{
    guarded([&] {
        if (usable())
            tile_picture(dc, x1, y1, x2, y2, bitmap);
    });
}

VN_EXPORT(void) VN_CTILEPICTURE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, VNTEXT picture)
{
    TextArg name(picture);
    guarded([&] {
        if (usable())
            tile_picture(canvas_dc(), x1, y1, x2, y2, image_handle(name.view()));
    });
}

VN_EXPORT(void) VN_DCDRAWIMAGE(HDC dc, int32_t x, int32_t y, int32_t list, int32_t image, int32_t style)
{
    guarded([&] {
        if (usable())
            draw_list_image(dc, x, y, list, image, style);
    });
}

VN_EXPORT(void) VN_CDRAWIMAGE(int32_t x, int32_t y, int32_t list, int32_t image, int32_t style)
{
    guarded([&] {
        if (usable())
            draw_list_image(canvas_dc(), x, y, list, image, style);
    });
}

VN_EXPORT(void) VN_DCDRAWICON(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HICON icon, VNTEXT letters)
{
    TextArg text(letters);
    guarded([&] {
        if (usable())
            draw_icon(dc, x, y, width, height, icon, text.view());
    });
}

VN_EXPORT(void) VN_CDRAWICON(int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT picture, VNTEXT letters)
{
    TextArg name(picture), text(letters);
    guarded([&] {
        if (usable())
            draw_icon(canvas_dc(), x, y, width, height, icon_handle(name.view()), text.view());
    });
}

VN_EXPORT(VNTEXT)
VN_COPYPICTTODIB(VNTEXT picture, int32_t *pixels, int32_t effect, int32_t parameter, int32_t key1, int32_t key2,
                 int32_t key3, int32_t key4)
{
    TextArg name(picture);
    put<int32_t>(pixels, 0);
    return guarded<VNTEXT>(nullptr, [&] {
        return make_text(usable() ? copy_to_dib(name.view(), pixels, effect, parameter, {key1, key2, key3, key4}) : "");
    });
}

VN_EXPORT(void)
VN_BCOPYBLOCK(HBITMAP source, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP target, int32_t x2,
              int32_t y2)
{
    guarded([&] {
        if (usable())
            copy_bitmap_block(source, x, y, width, height, target, x2, y2);
    });
}

VN_EXPORT(void)
VN_PCOPYBLOCK(VNTEXT source, int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT target, int32_t x2, int32_t y2)
{
    TextArg from(source), to(target);
    guarded([&] {
        if (usable())
            copy_bitmap_block(image_handle(from.view()), x, y, width, height, image_handle(to.view()), x2, y2);
    });
}

VN_EXPORT(void)
VN_CCOPYBLOCKC(VNTEXT form, int32_t id, int32_t buffer, int32_t x, int32_t y, int32_t width, int32_t height,
               VNTEXT form2, int32_t id2, int32_t buffer2, int32_t x2, int32_t y2)
{
    TextArg from(form), to(form2);
    guarded([&] {
        if (!usable() || open_canvas())
            return;
        const HBITMAP source = canvas_buffer(from.view(), id, buffer);
        const HBITMAP target = canvas_buffer(to.view(), id2, buffer2);
        if (source && target)
            copy_bitmap_block(source, x, y, width, height, target, x2, y2);
    });
}

VN_EXPORT(void)
VN_CCOPYBLOCKP(VNTEXT form, int32_t id, int32_t buffer, int32_t x, int32_t y, int32_t width, int32_t height,
               VNTEXT picture, int32_t x2, int32_t y2)
{
    TextArg from(form), to(picture);
    guarded([&] {
        if (usable())
            CANVASPICTURECOPY(from.view(), id, buffer, to.view(), x, y, width, height, x2, y2, kCanvasToPicture);
    });
}

VN_EXPORT(void)
VN_PCOPYBLOCKC(VNTEXT picture, int32_t x, int32_t y, int32_t width, int32_t height, VNTEXT form, int32_t id,
               int32_t buffer, int32_t x2, int32_t y2)
{
    TextArg from(picture), to(form);
    guarded([&] {
        if (usable())
            CANVASPICTURECOPY(to.view(), id, buffer, from.view(), x, y, width, height, x2, y2, kPictureToCanvas);
    });
}

VN_EXPORT(void) VN_SAVEPICTURE(VNTEXT picture, VNTEXT file)
{
    TextArg name(picture), path(file);
    guarded([&] {
        if (usable())
            save_picture(name.view(), path.view());
    });
}
