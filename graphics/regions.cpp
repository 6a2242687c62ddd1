// Window regions: VN_SETREGION's shapes, the default region picture, and regions traced from the
// pixels of a picture.
#include "graphics/regions.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/canvas.h"
#include "graphics/drawing.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kRoundedCorner = 6; // type -2 without a corner size
constexpr size_t kRectanglesPerPiece = 2000;

// The default region picture by name, so that a freed picture is never used.
std::string g_default_picture;

bool usable() noexcept { return on_gui_thread(); }

// A region of rectangles, made in pieces and joined.
class RegionBuilder {
public:
    void add(LONG left, LONG top, LONG right, LONG bottom)
    {
        rectangles_.push_back({left, top, right, bottom});
        if (rectangles_.size() == kRectanglesPerPiece)
            flush();
    }
    // The region; an empty one when no rectangle was added. Null when a region could not be made.
    HRGN finish()
    {
        flush();
        if (failed_)
            return nullptr;
        return region_ ? region_.release() : CreateRectRgn(0, 0, 0, 0);
    }

private:
    void flush()
    {
        if (rectangles_.empty() || failed_)
            return;
        std::vector<char> data(sizeof(RGNDATAHEADER) + rectangles_.size() * sizeof(RECT));
        auto *header = reinterpret_cast<RGNDATAHEADER *>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = static_cast<DWORD>(rectangles_.size());
        header->rcBound = {rectangles_.front().left, rectangles_.front().top, rectangles_.front().right,
                           rectangles_.back().bottom};
        for (const RECT &r : rectangles_) {
            header->rcBound.left = std::min(header->rcBound.left, r.left);
            header->rcBound.right = std::max(header->rcBound.right, r.right);
        }
        std::copy(rectangles_.begin(), rectangles_.end(), reinterpret_cast<RECT *>(header + 1));
        rectangles_.clear();
        GdiObject<HRGN> piece(
            ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA *>(data.data())));
        if (!piece) {
            failed_ = true;
        } else if (!region_) {
            region_ = std::move(piece);
        } else if (CombineRgn(region_.get(), region_.get(), piece.get(), RGN_OR) == ERROR) {
            failed_ = true;
        }
    }

    std::vector<RECT> rectangles_;
    GdiObject<HRGN> region_;
    bool failed_ = false;
};

// The picture at width × height as 32-bit pixels: copied when it has that size, else stretched with
// COLORONCOLOR (HALFTONE when that is DRAWSTATE's mode).
bool traced_pixels(HBITMAP picture, int32_t width, int32_t height, PixelBuffer &buffer)
{
    int32_t own_width = 0, own_height = 0;
    if (!bitmap_size(picture, own_width, own_height))
        return false;
    if (own_width == width && own_height == height)
        return read_pixels(picture, buffer);
    const WindowDc screen;
    void *address = nullptr;
    const GdiObject<HBITMAP> scaled(CREATETOPDOWNDIB(screen.get(), 32, width, height, &address));
    const MemoryDc memory(screen.get());
    if (!scaled || !memory.get())
        return false;
    {
        const Selection into(memory.get(), scaled.get());
        const int32_t mode = stretch_mode() == HALFTONE ? HALFTONE : COLORONCOLOR;
        DIBDRAWPICTURE(memory.get(), 0, 0, width, height, picture, mode, SRCCOPY, 0, 0);
    }
    return read_pixels(scaled.get(), buffer);
}

HBITMAP copy_of(const PixelBuffer &buffer)
{
    const WindowDc screen;
    GdiObject<HBITMAP> copy(CreateCompatibleBitmap(screen.get(), buffer.width, buffer.height));
    if (!copy)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), buffer.width, -buffer.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    if (!SetDIBits(screen.get(), copy.get(), 0, static_cast<UINT>(buffer.height), buffer.pixels.get(), &info,
                   DIB_RGB_COLORS))
        return nullptr;
    return copy.release();
}

// Region type 0: the default region picture, else the picture the window's class shows.
HBITMAP region_picture(HWND window)
{
    if (!g_default_picture.empty())
        if (const HBITMAP picture = image_handle(g_default_picture))
            return picture;
    const std::string name = WINDOWCLASSNAME(window);
    if (name == "VORNA40_TURTLE_32")
        return reinterpret_cast<HBITMAP>(SendMessageA(window, VNM_TURTLE_BITMAP, 0, 0));
    if (name == kCanvasClass)
        return open_canvas() ? nullptr : reinterpret_cast<HBITMAP>(SendMessageA(window, kCanvasBitmap, 1, 0));
    if (name == "STATIC" && (GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
        return reinterpret_cast<HBITMAP>(SendMessageA(window, STM_GETIMAGE, IMAGE_BITMAP, 0));
    return nullptr;
}

// The sizes VN_SETREGION works with: the window's outer size + 1, and its border offsets.
struct WindowShape {
    HWND window;
    int32_t width, height; // outer size + 1
    int32_t border_x, border_y;
    int32_t value;
};

HRGN ellipse(const WindowShape &shape) { return CreateEllipticRgn(0, 0, shape.width, shape.height); }

HRGN rounded(const WindowShape &shape, int32_t corner)
{
    return CreateRoundRectRgn(0, 0, shape.width, shape.height, corner, corner);
}

HRGN rounded_derived(const WindowShape &shape)
{
    const int32_t corner =
        corner_size() > 0 ? corner_size() : round_even((shape.height / 8.0 + shape.width / 8.0) / 2.0);
    return rounded(shape, corner);
}

HRGN rounded_small(const WindowShape &shape)
{
    return rounded(shape, corner_size() > 0 ? corner_size() : kRoundedCorner);
}

// Type 3: the application's region; the system owns it once the window has it.
HRGN given_region(const WindowShape &shape)
{
    const auto region = reinterpret_cast<HRGN>(static_cast<INT_PTR>(shape.value));
    return GetObjectType(region) == OBJ_REGION ? region : nullptr;
}

HRGN polygon(const WindowShape &shape)
{
    return RENDERPOLYGON(nullptr, 0, 0, shape.width, shape.height, false, kPolygonRegion);
}

HRGN traced(const WindowShape &shape)
{
    const HBITMAP picture = region_picture(shape.window);
    if (!picture)
        return nullptr;
    const HRGN region = REGIONFROMPICTURE(shape.window, 0, 0, picture, static_cast<COLORREF>(shape.value), nullptr);
    if (region && (shape.border_x || shape.border_y))
        OffsetRgn(region, shape.border_x, shape.border_y);
    return region;
}

struct RegionType {
    int32_t type;
    HRGN (*make)(const WindowShape &shape);
};
constexpr RegionType kRegionTypes[] = {
    {1, ellipse}, {2, rounded_derived}, {-2, rounded_small}, {3, given_region}, {4, polygon}, {0, traced},
};

} // namespace

void set_region(std::string_view form, int32_t id, int32_t type, int32_t value)
{
    const HWND window = CONTROLHANDLE(form, id, true);
    const auto known = std::find_if(std::begin(kRegionTypes), std::end(kRegionTypes),
                                    [&](const RegionType &entry) { return entry.type == type; });
    if (!window || known == std::end(kRegionTypes))
        return;
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int32_t outer_width = outer.right - outer.left, outer_height = outer.bottom - outer.top;
    const WindowShape shape{
        window, outer_width + 1, outer_height + 1, (outer_width - client.right) / 2, (outer_height - client.bottom) / 2,
        value};
    const HRGN region = known->make(shape);
    if (!region)
        return;
    if (!SetWindowRgn(window, region, FALSE)) {
        if (type != 3)
            DeleteObject(region); // still ours: the window did not take it
        return;
    }
    InvalidateRect(window, nullptr, TRUE);
    if (id != 0) {
        const HWND parent = GetParent(window);
        RECT area = client;
        MapWindowPoints(window, parent, reinterpret_cast<POINT *>(&area), 2);
        InvalidateRect(parent, &area, TRUE);
    }
}

void regions_end() noexcept { g_default_picture.clear(); }

HRGN REGIONFROMPICTURE(HWND window, int32_t width, int32_t height, HBITMAP picture, COLORREF key, HBITMAP *copy)
{
    if (copy)
        *copy = nullptr;
    if (!IsWindow(window) || !is_bitmap(picture))
        return nullptr;
    if (width <= 0 || height <= 0) {
        RECT client{};
        GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
    }
    PixelBuffer pixels;
    if (!traced_pixels(picture, width, height, pixels))
        return nullptr;
    const Pixel key_pixel = key == kKeyFromCorner ? pixels.pixels[0] & kColorBits : pixel_color(key);
    // The runs of pixels that differ from the key, row by row: what is left of the rectangle once every
    // run of key pixels is taken out of it.
    RegionBuilder region;
    for (int32_t y = 0; y < height; ++y) {
        const Pixel *row = pixels.pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width;) {
            if ((row[x] & kColorBits) == key_pixel) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < width && (row[x] & kColorBits) != key_pixel)
                ++x;
            region.add(start, y, x, y + 1);
        }
    }
    GdiObject<HRGN> result(region.finish());
    if (!result)
        return nullptr;
    if (copy) {
        *copy = copy_of(pixels);
        if (!*copy)
            return nullptr;
    }
    return result.release();
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETDEFAULTRGNPICT(VNTEXT picture)
{
    TextArg name(picture);
    guarded([&] {
        if (usable())
            g_default_picture = image_handle(name.view()) ? name.str() : std::string();
    });
}

VN_EXPORT(void) VN_SETREGION(VNTEXT form, int32_t id, int32_t type, int32_t value)
{
    TextArg name(form);
    guarded([&] {
        if (usable())
            set_region(name.view(), id, type, value);
    });
}
