// Visual themes: the theme library's entry points for the length of a run, the one-shot request for
// a control without visual style, and the themed drawing of edges and frame controls.
#pragma once

#include <windows.h>

#include <string>

namespace vn {

// Start-up: the entry points are taken from a theme library already mapped into the process, or,
// when none is, from one loaded only if the application answers event -9 with the cancel flag.
void LOADTHEMELIBRARY();
void FREETHEMELIBRARY() noexcept; // the library freed when this run loaded it; every entry forgotten

bool THEMEISAPPTHEMED() noexcept;
bool THEMEISACTIVE() noexcept;

// Keeps visual styles from a window, when the application is themed and the theme is active.
void THEMEOFFWINDOW(HWND window) noexcept;
// A window just made: without visual style when VN_USENOTHEME asked for it (the request is then used up).
void APPLYNOTHEME(HWND window);

// The visual-style class of a window's control kind ("WINDOW" and 0 for kinds without one).
std::string THEMECLASSOF(HWND window, int &kind_code);

// VN_STARTTHEME and VN_ENDTHEME for the library's renderers: themed drawing in the style of a window.
void start_themed_drawing(HWND window) noexcept;
void end_themed_drawing() noexcept;

// An edge around a rectangle: the theme's edge while themed drawing is on, else DrawEdge.
void THEMEDDRAWEDGE(HDC dc, RECT &rect, UINT edge, UINT flags);
// A frame-control glyph: the theme's part and state of a class list while themed drawing is on and
// the part is not 0; else DrawFrameControl, or for type -1 a Rectangle (state -1) or an 8 x 8
// RoundRect (other states) with the DC's pen and brush.
void THEMEDFRAMECONTROL(HDC dc, RECT &rect, int type, int state, int part, int theme_state, const char *classes);

} // namespace vn
