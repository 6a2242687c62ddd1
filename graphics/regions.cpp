// Placeholder until regions land: no region is made.
#include "graphics/regions.h"

namespace vn {
HRGN REGIONFROMPICTURE(HWND, int, int, HBITMAP, COLORREF, HBITMAP &kept)
{
    kept = nullptr;
    return nullptr;
}
} // namespace vn
