// Placeholder until pictures land: DIB sections are made, since the canvas buffers need them, but no
// picture is drawn.
#include "graphics/pictures.h"

namespace vn {

HBITMAP CREATETOPDOWNDIB(HDC dc, int32_t bits, int32_t width, int32_t height, void **pixels) noexcept
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height == INT32_MIN ? height : -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits == 16 || bits == 24 ? bits : 32);
    info.bmiHeader.biCompression = BI_RGB;
    void *address = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &address, nullptr, 0);
    if (pixels)
        *pixels = bitmap ? address : nullptr;
    return bitmap;
}

void DIBDRAWPICTURE(HDC, int32_t, int32_t, int32_t, int32_t, HBITMAP, int32_t, DWORD, int32_t, int32_t) noexcept {}

} // namespace vn
