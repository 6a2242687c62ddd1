// Placeholder until the colour table lands: every colour is the default.
#include "resources/color_table.h"

namespace vn {
void color_table_start(int32_t) {}
void color_table_end() noexcept {}
int32_t color_table_top() noexcept { return 0; }
int32_t VALIDCOLORINDEX(int32_t) noexcept { return -1; }
int32_t VALIDBGCOLORINDEX(int32_t) noexcept { return -1; }
HBRUSH COLORBRUSH(int32_t) noexcept { return GetSysColorBrush(COLOR_BTNFACE); }
COLORREF color_value(int32_t, bool text) noexcept { return GetSysColor(text ? COLOR_BTNTEXT : COLOR_BTNFACE); }
void ENSURECOLORBRUSHES(int32_t, int32_t) {}
void ENSURETONEBRUSH(int32_t) {}
void DEFINECOLOR(int32_t, COLORREF) {}
void FREECOLORRANGE(int32_t, int32_t) noexcept {}
void REDRAWIFVISIBLE(HWND) noexcept {}
int32_t current_foreground() noexcept { return -1; }
int32_t current_background() noexcept { return -1; }
void set_current_colors(int32_t, int32_t) {}
bool rgb_mode() noexcept { return false; }
COLORREF rgb_foreground() noexcept { return 0; }
COLORREF rgb_background() noexcept { return 0; }
void set_reserved_range(bool) noexcept {}
void set_common_dialog_running(bool) noexcept {}
int32_t dialog_foreground() noexcept { return -1; }
int32_t dialog_background() noexcept { return -1; }
} // namespace vn
