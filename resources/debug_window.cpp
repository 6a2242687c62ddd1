// The debug window: a small form of the application's naming with one multi-line text field, to which
// VN_DPRINT appends trace lines.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "controls/control_text.h"
#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/window_geometry.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "resources/service_texts.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kTextId = 100;
constexpr size_t kMostKept = 32000; // past this the window starts again empty
constexpr float kCellWidth = 8, kCellHeight = 16;
constexpr float kWidth = 32, kHeight = 4;
constexpr int32_t kBlack = 0, kWhite = 15, kTraceFont = 4;
constexpr std::string_view kCaption = "VORNA Debug :";

struct DebugWindow {
    std::string name; // empty while there is none
    bool made = false;
    HWND window = nullptr;
};
DebugWindow g_debug;

// CHARCELL as it was, put back at the end of the scope whatever happens.
class CellScope {
public:
    CellScope() noexcept : saved_(char_cell()) {}
    ~CellScope() { set_char_cell(saved_.width, saved_.height); }
    CellScope(const CellScope &) = delete;
    CellScope &operator=(const CellScope &) = delete;

private:
    CharCell saved_;
};

void make_debug_form(std::string_view name)
{
    const CellScope cell;
    if (name.empty() || !g_debug.name.empty())
        return;
    g_debug = {std::string(name), true, nullptr};
    // The constructors act on the application's form again afterwards, not on the debug window.
    const std::string current = current_form_name();
    struct CurrentForm {
        const std::string &name;
        ~CurrentForm()
        {
            if (FORMSLOTBYNAME(name) != 0)
                set_current_form_name(name);
        }
    } restore{current};
    set_char_cell(kCellWidth, kCellHeight);
    set_current_colors(-1, -1);
    const float columns = x_units(GetSystemMetrics(SM_CXSCREEN)), rows = y_units(GetSystemMetrics(SM_CYSCREEN));
    make_form({g_debug.name, "", std::string(kCaption), "T_^Z", columns - 34, rows - 6, kWidth, kHeight});
    g_debug.window = FORMHANDLEBYNAME(g_debug.name);
    if (!g_debug.window) {
        // No form was made (a refused name, say): no WM_DESTROY will ever clear the name.
        g_debug = {};
        return;
    }
    set_current_colors(kBlack, kWhite);
    set_current_font(kTraceFont);
    make_own_control(OwnControl::kText, kTextId, 0, 0, kWidth, kHeight, "", "MSTVE");
    set_current_font(-1);
    set_current_colors(-1, -1);
}

void print_line(std::string_view text)
{
    if (!g_debug.made || FORMSLOTBYNAME(g_debug.name) == 0)
        return;
    std::string line = line_breaks(text);
    std::ranges::replace(line, '\'', '"');
    std::string all = GETCONTROLTEXT(g_debug.name, kTextId, kWholeText);
    if (all.size() > kMostKept)
        all.clear();
    all += line;
    all += "\r\n";
    SETCONTROLTEXT(g_debug.name, kTextId, all);
    scroll_to(g_debug.name, kTextId, 1, 0);
}

} // namespace

void debug_window_start() noexcept { g_debug = {}; }

void forget_debug_form(HWND form) noexcept
{
    if (form && form == g_debug.window)
        g_debug = {};
}

void fit_debug_text(HWND form)
{
    if (!form || form != g_debug.window)
        return;
    RECT client{};
    GetClientRect(form, &client);
    if (const HWND text = FINDCONTROL(form, kTextId))
        MoveWindow(text, 0, 0, client.right, client.bottom, TRUE);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DEBUGFORM(VNTEXT form)
{
    TextArg name(form);
    guarded([&] {
        if (on_gui_thread())
            make_debug_form(name.view());
    });
}

VN_EXPORT(void) VN_DPRINT(VNTEXT text)
{
    TextArg line(text);
    guarded([&] {
        if (on_gui_thread())
            print_line(line.view());
    });
}
