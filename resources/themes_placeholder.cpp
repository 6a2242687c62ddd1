// Placeholder until visual themes land: themed drawing is never on, so the plain drawing applies.
#include "resources/themes.h"

namespace vn {
void APPLYNOTHEME(HWND) {}

void THEMEDDRAWEDGE(HDC dc, RECT &rect, UINT edge, UINT flags) { DrawEdge(dc, &rect, edge, flags); }

void THEMEDFRAMECONTROL(HDC dc, RECT &rect, int type, int state, int, int, const char *)
{
    if (type != -1)
        DrawFrameControl(dc, &rect, static_cast<UINT>(type), static_cast<UINT>(state));
    else if (state == -1)
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    else
        RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 8, 8);
}
} // namespace vn
