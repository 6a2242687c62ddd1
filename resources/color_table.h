// COLORTABLE: brushes and RGB values by colour number, and the current colours.
//
// Numbers: -58 the null brush, -57..-2 tones (or pattern brushes), -1 the default (never stored),
// 0..31 the fixed palette, 32..limit application colours, limit + 1 .. limit + 25 the renderers'
// reserved numbers. Palette colours and tones are made on first use; a number is defined only while
// it is empty.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// colors_limit is the LIMITSRECORD value (0..65535); every number is checked against the table's
// bounds, so a limit below 6 simply leaves the palette numbers above the top undefined.
void color_table_start(int32_t colors_limit);
void color_table_end() noexcept; // frees every brush the table made (FREECOLORRANGE (-57, top)) and the pattern library

int32_t color_table_top() noexcept; // colours limit + 25

int32_t VALIDCOLORINDEX(int32_t number) noexcept;                  // foreground numbers: 0..top and defined, else -1
int32_t VALIDBGCOLORINDEX(int32_t number) noexcept;                // background numbers: -58..top and defined, else -1
HBRUSH COLORBRUSH(int32_t number) noexcept;                        // -1 gives the button-face brush; no colour is made
COLORREF color_value(int32_t number, bool text_fallback) noexcept; // VN_COLORVAL
COLORREF color_rgb(int32_t number) noexcept; // the stored RGB of any defined number, tones included; 0 otherwise
void ENSURECOLORBRUSHES(int32_t foreground, int32_t background);
void ENSURETONEBRUSH(int32_t number);
void DEFINECOLOR(int32_t number, COLORREF rgb);
void FREECOLORRANGE(int32_t first, int32_t last) noexcept;
void REDRAWIFVISIBLE(HWND window) noexcept;

int32_t current_foreground() noexcept;
int32_t current_background() noexcept;
// VN_COLOR: validates both numbers (making palette colours and tones on first use).
void set_current_colors(int32_t foreground, int32_t background);

// RGB drawing mode of VN_COLORRGB.
bool rgb_mode() noexcept;
COLORREF rgb_foreground() noexcept;
COLORREF rgb_background() noexcept;
void set_rgb_colors(COLORREF foreground, COLORREF background) noexcept; // VN_COLORRGB

// While set, definitions accept limit + 1 .. limit + 25 (the renderers' reserved numbers). Gives the
// previous setting, so that a nested renderer can put it back.
bool set_reserved_range(bool on) noexcept;

// Common-dialog colours; VN_COLOR leaves them while a common dialog runs.
void set_common_dialog_running(bool running) noexcept;
int32_t dialog_foreground() noexcept;
int32_t dialog_background() noexcept;

// The pattern library of VN_LOADPATTERNLIB (mapped for its resources only), 0 when none is loaded.
HMODULE pattern_library() noexcept;

} // namespace vn
