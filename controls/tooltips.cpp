// Tooltips: the settings of VN_DEFTOOLTIPPROP that every tooltip window of the library takes, the
// controls a form's own tooltip window shows tips for (VN_ADDTOOLTIP), and the text the
// application gives when a tip is asked for (VN_SETTOOLTIP, answered after event 8).
#include "controls/tooltips.h"

#include <commctrl.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kDefaultColor = -1;

// TOOLTIPSETTINGS.
struct TooltipSettings {
    DWORD style = 0;
    int32_t text_color = kDefaultColor, back_color = kDefaultColor;
    int32_t max_width = 0; // pixels; 0 = none
};

TooltipSettings g_settings;
std::string g_text; // the answer to the tooltip being asked

struct StyleLetter {
    std::string_view letters;
    DWORD bits;
};
constexpr StyleLetter kStyleLetters[] = {
    {"B", TTS_BALLOON}, {"&", TTS_NOPREFIX}, {"{DF}", TTS_NOFADE}, {"{DS}", TTS_NOANIMATE}};

// The RGB value of a colour number that a tooltip can take: 0..top, with a brush.
bool tip_color(int32_t number, COLORREF &rgb) noexcept
{
    if (number < 0 || number > color_table_top() || !COLORBRUSH(number))
        return false;
    rgb = color_value(number, false);
    return true;
}

// The Windows version as major x 100 + minor: the tool record grew after version 5.0.
int32_t windows_version() noexcept
{
    const DWORD version = GetVersion();
    return LOBYTE(LOWORD(version)) * 100 + HIBYTE(LOWORD(version));
}

void define_settings(int32_t text_color, int32_t back_color, std::string_view letters)
{
    const std::string upper_letters = upper(letters);
    g_settings.style = 0;
    g_settings.max_width = 0;
    for (const StyleLetter &entry : kStyleLetters)
        if (upper_letters.find(entry.letters) != std::string::npos)
            g_settings.style |= entry.bits;
    if (const size_t open = upper_letters.find('['); open != std::string::npos) {
        if (const size_t close = upper_letters.find(']', open); close != std::string::npos) {
            const double units = std::abs(read_number(std::string_view(upper_letters).substr(open + 1)));
            g_settings.max_width = x_pixels(static_cast<float>(units));
        }
    }
    ENSURECOLORBRUSHES(text_color, back_color);
    const int32_t limit = limits().colors;
    if (text_color >= kDefaultColor && text_color <= limit)
        g_settings.text_color = text_color;
    if (back_color >= kDefaultColor && back_color <= limit)
        g_settings.back_color = back_color;
}

void add_tool(std::string_view form, int32_t id)
{
    if (id == 0)
        return;
    const HWND window = FORMHANDLEBYNAME(form);
    const FormRecord *record = form_of_window(window);
    const HWND control = window ? FINDCONTROL(window, id) : nullptr;
    if (!record || !control || !IsWindow(record->tooltip))
        return;
    TOOLINFOA tool{};
    tool.cbSize = windows_version() <= 500 ? TTTOOLINFOA_V2_SIZE : TTTOOLINFOA_V3_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.hinst = app_instance();
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(record->tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// Each item delimiter becomes a line break.
std::string tip_lines(std::string_view text)
{
    const char delimiter = item_delimiter();
    std::string lines;
    lines.reserve(text.size());
    for (const char c : text) {
        if (c == delimiter)
            lines += "\r\n";
        else
            lines += c;
    }
    return lines;
}

} // namespace

void tooltips_start() noexcept
{
    g_settings = {};
    g_text.clear();
}

void tooltips_end() noexcept { tooltips_start(); }

DWORD tooltip_style_bits() noexcept { return g_settings.style; }

void APPLYTOOLTIPSETTINGS(HWND tooltip, TooltipOwner owner)
{
    if (!tooltip)
        return;
    if (owner == TooltipOwner::kControl) {
        auto style = static_cast<DWORD>(GetWindowLongA(tooltip, GWL_STYLE));
        if (g_settings.style & TTS_BALLOON)
            style &= ~WS_BORDER;
        SetWindowLongA(tooltip, GWL_STYLE, static_cast<LONG>(style | g_settings.style));
        SendMessageA(tooltip, TTM_UPDATE, 0, 0);
    }
    COLORREF rgb = 0;
    if (g_settings.text_color != kDefaultColor && tip_color(g_settings.text_color, rgb))
        SendMessageA(tooltip, TTM_SETTIPTEXTCOLOR, rgb, 0);
    if (g_settings.back_color != kDefaultColor && tip_color(g_settings.back_color, rgb))
        SendMessageA(tooltip, TTM_SETTIPBKCOLOR, rgb, 0);
    if (g_settings.max_width > 0)
        SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, g_settings.max_width);
}

std::string take_tooltip_text() { return std::exchange(g_text, {}); }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEFTOOLTIPPROP(int32_t text_color, int32_t back_color, VNTEXT letters)
{
    TextArg l(letters);
    guarded([&] {
        if (on_gui_thread())
            define_settings(text_color, back_color, l.view());
    });
}

VN_EXPORT(void) VN_ADDTOOLTIP(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (on_gui_thread())
            add_tool(name.view(), id);
    });
}

VN_EXPORT(void) VN_SETTOOLTIP(VNTEXT text)
{
    TextArg t(text);
    guarded([&] {
        if (on_gui_thread())
            g_text = tip_lines(t.view());
    });
}
