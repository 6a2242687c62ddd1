// Pictures as the other parts of the library use them: bitmap tests and sizes, new DIB pictures,
// 32-bit pixel copies, stretched drawing with an effect, the picture DC, and DCs that hold a bitmap
// for a while.
#pragma once

#include <windows.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "graphics/pixel_effects.h"

namespace vn {

void pictures_start() noexcept;
void pictures_end() noexcept; // ends the picture DC when one is open

bool is_bitmap(HGDIOBJ object) noexcept;
// Width, height, bits per pixel (planes × bits per plane) and bytes per row; false when no bitmap.
bool BITMAPINFOOF(HBITMAP bitmap, int32_t &width, int32_t &height, int32_t &bits, int32_t &bytes_per_row) noexcept;
bool bitmap_size(HBITMAP bitmap, int32_t &width, int32_t &height) noexcept;

// A new memory DC compatible with the screen (the caller deletes it).
HDC SCREENMEMDC() noexcept;
// A DIB section of 16, 24 or 32 bits (any other value: 32), top-down for a positive height and
// bottom-up for a negative one. Null (and *pixels 0, when given) when it cannot be made or its size
// overflows.
HBITMAP CREATETOPDOWNDIB(HDC dc, int32_t bits, int32_t width, int32_t height, void **pixels) noexcept;
// A new named picture of such a DIB section; its pixel address goes to *pixels (0 when none was made).
// Empty when it cannot be made or no slot of the image table is free.
std::string create_dib_picture(int32_t bits, int32_t width, int32_t height, void **pixels);

// The largest byte count of one pixel buffer, DIB section or bitmap file: what a 32-bit size field holds.
constexpr uint64_t kLargestPictureBytes = std::numeric_limits<int32_t>::max();
// Bytes of width × height pixels of the given size; 0 when either side is not positive or the count
// is larger than kLargestPictureBytes.
uint64_t picture_bytes(int64_t width, int64_t height, int64_t bytes_per_pixel) noexcept;

// A bitmap's pixels as a 32-bit top-down buffer, rows without padding.
struct PixelBuffer {
    std::unique_ptr<Pixel[]> pixels;
    int32_t width = 0, height = 0;
    std::span<Pixel> span() const noexcept
    {
        return {pixels.get(), static_cast<size_t>(width) * static_cast<size_t>(height)};
    }
};
// False when it is no bitmap, its byte count overflows or memory runs out.
bool read_pixels(HBITMAP bitmap, PixelBuffer &buffer) noexcept;

// Draws the whole bitmap stretched into x, y, w, h through a 32-bit copy that the effect (0 = none)
// works on; a stretch mode of 0 leaves the DC's own.
void DIBDRAWPICTURE(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t stretch_mode,
                    DWORD raster_operation, int32_t effect, int32_t parameter) noexcept;

// DRAWSTATE's stretch mode on a DC for this scope (0 leaves the DC's own); for HALFTONE the brush
// origin, which the mode moves, is put back too.
class StretchModeScope {
public:
    StretchModeScope(HDC dc, int32_t mode) noexcept;
    ~StretchModeScope();
    StretchModeScope(const StretchModeScope &) = delete;
    StretchModeScope &operator=(const StretchModeScope &) = delete;

private:
    HDC dc_;
    int previous_ = 0;
    bool halftone_ = false;
    POINT origin_{};
};

// Ends the picture DC when this bitmap is selected into it, so that the bitmap can be deleted.
void release_picture_dc(HBITMAP bitmap) noexcept;

// A DC that holds a bitmap for this scope: the picture DC when the bitmap is in it already, else the
// given memory DC with the bitmap selected into it and out again at the end. False when the bitmap
// could not be selected (it is no bitmap, or another DC holds it).
class BitmapSelection {
public:
    BitmapSelection(HDC memory, HBITMAP bitmap) noexcept;
    ~BitmapSelection();
    BitmapSelection(const BitmapSelection &) = delete;
    BitmapSelection &operator=(const BitmapSelection &) = delete;
    HDC dc() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HDC dc_ = nullptr;
    HDC memory_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

} // namespace vn
