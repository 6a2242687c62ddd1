// Owners for GDI objects, selections, device contexts and DC settings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

namespace vn {

// A pen, brush, font, bitmap or region that this scope made and deletes.
template <class Handle> class GdiObject {
public:
    GdiObject() noexcept = default;
    explicit GdiObject(Handle handle) noexcept : handle_(handle) {}
    ~GdiObject() { reset(); }
    GdiObject(GdiObject &&other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject &operator=(GdiObject &&other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject &) = delete;
    GdiObject &operator=(const GdiObject &) = delete;

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }
    // Gives the object away (to a table or to the system).
    Handle release() noexcept { return std::exchange(handle_, nullptr); }
    void reset(Handle handle = nullptr) noexcept
    {
        if (handle_)
            DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

// An object selected into a DC for this scope; the previous one is selected back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~Selection()
    {
        if (previous_)
            SelectObject(dc_, previous_);
    }
    Selection(const Selection &) = delete;
    Selection &operator=(const Selection &) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// One setting of a DC (a mode or a colour) for this scope. The previous value is put back at the end,
// unless the DC refused the new one.
template <class Value, Value(WINAPI *Set)(HDC, Value), Value kRefused> class DcSetting {
public:
    DcSetting(HDC dc, Value value) noexcept : dc_(dc), previous_(Set(dc, value)) {}
    ~DcSetting()
    {
        if (previous_ != kRefused)
            Set(dc_, previous_);
    }
    DcSetting(const DcSetting &) = delete;
    DcSetting &operator=(const DcSetting &) = delete;
    // True when the DC took the value.
    explicit operator bool() const noexcept { return previous_ != kRefused; }

private:
    HDC dc_;
    Value previous_;
};
using BackgroundMode = DcSetting<int, SetBkMode, 0>;
using BackgroundColor = DcSetting<COLORREF, SetBkColor, CLR_INVALID>;
using TextColor = DcSetting<COLORREF, SetTextColor, CLR_INVALID>;
using MixMode = DcSetting<int, SetROP2, 0>;
using PolygonFillMode = DcSetting<int, SetPolyFillMode, 0>;

// The DC of a window (or of the screen for no window), released at the end of the scope.
class WindowDc {
public:
    explicit WindowDc(HWND window = nullptr) noexcept : window_(window), dc_(GetDC(window)) {}
    ~WindowDc()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc &) = delete;
    WindowDc &operator=(const WindowDc &) = delete;
    HDC get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory DC compatible with another DC, deleted at the end of the scope.
class MemoryDc {
public:
    explicit MemoryDc(HDC like) noexcept : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDc()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc &) = delete;
    MemoryDc &operator=(const MemoryDc &) = delete;
    HDC get() const noexcept { return dc_; }

private:
    HDC dc_;
};

// GDI coordinates hold 28 bits. A stretch to a place or an extent beyond them (INT_MIN cannot even
// be mirrored) can fault inside the GDI instead of failing, so such a drawing is left out.
inline bool in_gdi_range(int64_t x, int64_t y, int64_t width, int64_t height) noexcept
{
    constexpr int64_t kRange = int64_t{1} << 27;
    auto inside = [](int64_t v) { return v > -kRange && v < kRange; };
    return inside(x) && inside(y) && inside(width) && inside(height) && inside(x + width) && inside(y + height);
}

// A coordinate worked out in 64 bits, held to the 32 bits that a GDI call takes.
inline int32_t gdi_coordinate(int64_t value) noexcept
{
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

} // namespace vn
