// Pixels a test reads back: a 32-bit DIB section in a memory DC to draw on, copies of a bitmap's
// pixels, and 32-bit pictures of the library's made from pixels of the test's.
#pragma once

#include <vorna.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

// A pixel as 32-bit DIBs (and the library's 32-bit pictures) store it: blue in the low byte, red in
// the third, then the fourth byte. The reverse of a COLORREF.
constexpr uint32_t px(int r, int g, int b, int fourth = 0)
{
    return static_cast<uint32_t>(fourth) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// Pixels copied out at one moment, top row first, each as stored (see px).
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> bits;

    // The colour at (x, y); CLR_INVALID outside.
    COLORREF at(int x, int y) const;
    int count(COLORREF colour) const;
    int count_in_row(int y, COLORREF colour) const;
    bool operator==(const Pixels &) const = default;
};

// Every pixel of a bitmap, read as 32-bit top-down rows; none for what is no bitmap.
Pixels pixels_of(HBITMAP bitmap);
// One pixel of a bitmap, read through a memory DC; CLR_INVALID if the bitmap cannot be selected.
COLORREF bitmap_pixel(HBITMAP bitmap, int x, int y);

// A 32-bit top-down DIB section selected into a memory DC, filled with one colour, whose pixels the
// test reads straight from memory.
class Surface {
public:
    Surface(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~Surface();
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void clear(COLORREF colour = RGB(255, 255, 255));
    // The colour at (x, y); CLR_INVALID outside.
    COLORREF at(int x, int y) const;
    // The pixel at (x, y) as stored (see px) without its fourth byte; CLR_INVALID outside.
    uint32_t stored(int x, int y) const;
    // Pixels of this colour, whatever their fourth byte.
    int count(COLORREF colour) const;
    // The smallest rectangle (right and bottom exclusive) holding every pixel of another colour than
    // the background; {width, height, 0, 0} for none.
    RECT ink(COLORREF background = RGB(255, 255, 255)) const;
    // The first and last x of a row that are not the background; -1, -1 for a row of background.
    std::pair<int, int> row_ink(int y, COLORREF background = RGB(255, 255, 255)) const;
    // The same size and every byte the same, fourth bytes included.
    bool same_as(const Surface &other) const;
    Pixels pixels() const;
    // The DC's current position.
    POINT position() const;

    // RENDERTURTLE over an area (the whole surface by default); its error flag.
    int32_t turtle(std::string_view commands, int x1, int y1, int x2, int y2);
    int32_t turtle(std::string_view commands) { return turtle(commands, 0, 0, width_ - 1, height_ - 1); }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t *bits_ = nullptr;
};

// A new 32-bit picture of the library's (VN_CREATEDIBPICTURE) holding these pixels in memory order,
// row by row; its name.
std::string picture(int width, int height, const std::vector<uint32_t> &pixels);
std::string picture(int width, int height, const std::function<uint32_t(int x, int y)> &pixel);

} // namespace vt
