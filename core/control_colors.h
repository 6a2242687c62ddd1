// The colours a form or control asks its form for (WM_CTLCOLOR*).
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

struct RowColors {
    COLORREF text = 0;
    COLORREF back = RGB(255, 255, 255);
    bool transparent_back = false; // a tone or the null brush: no back colour
    HBRUSH brush = nullptr;
};

// The colours in the WINDOWTABLE row of a control, or of the form itself with the dialog flag;
// false when the row keeps no colours.
bool CONTROLCOLORSOF(HWND form, int32_t control_id, HWND control, bool dialog, RowColors &colors);

// The brush to answer for WM_CTLCOLOR*, 0 for the default processing.
HBRUSH ONCTLCOLOR(HWND form, HDC dc, HWND control, bool dialog);

// Controls that keep their colours inside: each number that is no defined colour (-1, a tone, an
// empty number) gives the control's default.
void SETRICHEDITCOLORS(HWND window, int32_t foreground, int32_t background); // background only
void SETLISTVIEWCOLORS(HWND window, int32_t foreground, int32_t background);
void SETTREEVIEWCOLORS(HWND window, int32_t foreground, int32_t background);
void SETPROGRESSCOLORS(HWND window, int32_t foreground, int32_t background);
void SETPAGERCOLOR(HWND window, int32_t background);

} // namespace vn
