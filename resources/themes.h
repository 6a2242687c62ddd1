// Visual themes.
#pragma once

#include <windows.h>

namespace vn {

// A window just made: without visual style when VN_USENOTHEME asked for it (the request is then used up).
void APPLYNOTHEME(HWND window);

// An edge around a rectangle: the theme's edge while themed drawing is on, else DrawEdge.
void THEMEDDRAWEDGE(HDC dc, RECT &rect, UINT edge, UINT flags);
// A frame-control glyph: the theme's part and state of a class list while themed drawing is on and
// the part is not 0; else DrawFrameControl, or for type -1 a Rectangle (state -1) or an 8 x 8
// RoundRect (other states) with the DC's pen and brush.
void THEMEDFRAMECONTROL(HDC dc, RECT &rect, int type, int state, int part, int theme_state, const char *classes);

} // namespace vn
