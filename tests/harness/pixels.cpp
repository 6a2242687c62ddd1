#include "harness/pixels.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstring>

#include "harness/harness.h"

namespace vt {

namespace {

uint32_t stored_of(COLORREF colour) { return px(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }
COLORREF colour_of(uint32_t stored) { return RGB(stored >> 16 & 0xFF, stored >> 8 & 0xFF, stored & 0xFF); }

BITMAPINFO top_down_32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

} // namespace

COLORREF Pixels::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    return colour_of(bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
}

int Pixels::count(COLORREF colour) const
{
    int n = 0;
    for (int y = 0; y < height; ++y)
        n += count_in_row(y, colour);
    return n;
}

int Pixels::count_in_row(int y, COLORREF colour) const
{
    int n = 0;
    for (int x = 0; x < width; ++x)
        n += at(x, y) == colour;
    return n;
}

Pixels pixels_of(HBITMAP bitmap)
{
    Pixels pixels;
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info))
        return pixels;
    pixels.width = info.bmWidth;
    pixels.height = info.bmHeight;
    pixels.bits.resize(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    BITMAPINFO format = top_down_32(info.bmWidth, info.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.bits.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

COLORREF bitmap_pixel(HBITMAP bitmap, int x, int y)
{
    HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF colour = old ? GetPixel(memory, x, y) : CLR_INVALID;
    if (old)
        SelectObject(memory, old);
    DeleteDC(memory);
    return colour;
}

Surface::Surface(int width, int height, COLORREF background) : width_(width), height_(height)
{
    const BITMAPINFO info = top_down_32(width, height);
    void *bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t *>(bits);
    old_ = SelectObject(dc_, bitmap_);
    clear(background);
}

Surface::~Surface()
{
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Surface::clear(COLORREF colour)
{
    GdiFlush();
    std::fill(bits_, bits_ + width_ * height_, stored_of(colour));
}

COLORREF Surface::at(int x, int y) const
{
    const uint32_t p = stored(x, y);
    return p == CLR_INVALID ? CLR_INVALID : colour_of(p);
}

uint32_t Surface::stored(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    GdiFlush();
    return bits_[y * width_ + x] & 0xFFFFFF;
}

int Surface::count(COLORREF colour) const
{
    GdiFlush();
    const uint32_t wanted = stored_of(colour);
    return static_cast<int>(
        std::count_if(bits_, bits_ + width_ * height_, [=](uint32_t p) { return (p & 0xFFFFFF) == wanted; }));
}

RECT Surface::ink(COLORREF background) const
{
    RECT box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y) != background)
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
    return box;
}

std::pair<int, int> Surface::row_ink(int y, COLORREF background) const
{
    int first = -1, last = -1;
    for (int x = 0; x < width_; ++x)
        if (at(x, y) != background) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

bool Surface::same_as(const Surface &other) const
{
    GdiFlush();
    return width_ == other.width_ && height_ == other.height_ &&
           std::memcmp(bits_, other.bits_, sizeof(uint32_t) * width_ * height_) == 0;
}

Pixels Surface::pixels() const
{
    GdiFlush();
    return {width_, height_, std::vector<uint32_t>(bits_, bits_ + width_ * height_)};
}

POINT Surface::position() const
{
    POINT p{};
    GetCurrentPositionEx(dc_, &p);
    return p;
}

int32_t Surface::turtle(std::string_view commands, int x1, int y1, int x2, int y2)
{
    int32_t error = 7;
    RENDERTURTLE(T(commands), dc_, x1, y1, x2, y2, &error);
    return error;
}

std::string picture(int width, int height, const std::vector<uint32_t> &pixels)
{
    int32_t address = 0;
    const std::string name = S(VN_CREATEDIBPICTURE(32, width, height, T(""), &address));
    REQUIRE(address);
    std::memcpy(reinterpret_cast<void *>(static_cast<INT_PTR>(address)), pixels.data(), pixels.size() * 4);
    return name;
}

std::string picture(int width, int height, const std::function<uint32_t(int x, int y)> &pixel)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = pixel(x, y);
    return picture(width, height, pixels);
}

} // namespace vt
