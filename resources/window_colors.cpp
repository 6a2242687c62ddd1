// VN_SETCOLOR: gives one form or one of its controls a foreground and a background colour number.
// Controls that keep their colours inside are told them by their own setters; the rest keep the
// numbers in their WINDOWTABLE row, which their form reads when it paints them.
#include <windows.h>

#include <cstdint>
#include <string_view>

#include "controls/date_time.h"
#include "core/control_colors.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/window_table.h"
#include "resources/color_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kDefaultColor = -1;

using Recolor = void (*)(HWND control, int32_t foreground, int32_t background);

void recolor_rich_edit(HWND control, int32_t foreground, int32_t background)
{
    SETRICHEDITCOLORS(control, foreground, background);
    REDRAWIFVISIBLE(control);
}
void recolor_list_view(HWND control, int32_t foreground, int32_t background)
{
    SETLISTVIEWCOLORS(control, foreground, background);
    REDRAWIFVISIBLE(control);
}
void recolor_tree_view(HWND control, int32_t foreground, int32_t background)
{
    SETTREEVIEWCOLORS(control, foreground, background);
    REDRAWIFVISIBLE(control);
}
void recolor_progress(HWND control, int32_t foreground, int32_t background)
{
    SETPROGRESSCOLORS(control, foreground, background);
    REDRAWIFVISIBLE(control);
}
void recolor_month_calendar(HWND control, int32_t foreground, int32_t background)
{
    SETCALENDARCOLORS(control, foreground, background, 0);
    REDRAWIFVISIBLE(control);
}
void recolor_date_picker(HWND control, int32_t foreground, int32_t background)
{
    SETCALENDARCOLORS(control, foreground, background, 1);
    REDRAWIFVISIBLE(control);
}
void recolor_pager(HWND control, int32_t, int32_t background)
{
    SETPAGERCOLOR(control, background);
    REDRAWIFVISIBLE(control);
}

// A component's form window takes the two numbers as they are, through its host message.
void recolor_component(HWND control, int32_t foreground, int32_t background)
{
    const uint32_t code = (static_cast<uint32_t>(foreground) << 16) + 1;
    SendMessageA(control, kComponentNotify, code, static_cast<LPARAM>(background));
}

// Any other control asks its form for the colours of its row.
void recolor_row(HWND control, int32_t foreground, int32_t background)
{
    WindowRow *row = window_row(window_row_by_handle(control));
    if (!row)
        return;
    row->foreground = VALIDCOLORINDEX(foreground);
    row->background = VALIDBGCOLORINDEX(background);
    REDRAWIFVISIBLE(control);
}

struct ClassRecolor {
    std::string_view class_name;
    Recolor recolor;
};
constexpr ClassRecolor kClassRecolors[] = {
    {"RICHEDIT", recolor_rich_edit},
    {"RICHEDIT20A", recolor_rich_edit},
    {"SYSLISTVIEW32", recolor_list_view},
    {"SYSTREEVIEW32", recolor_tree_view},
    {"MSCTLS_PROGRESS32", recolor_progress},
    {"SYSMONTHCAL32", recolor_month_calendar},
    {"SYSDATETIMEPICK32", recolor_date_picker},
    {"SYSPAGER", recolor_pager},
    {"VORNA_TYPE3_32", recolor_component},
};

Recolor recolor_of(std::string_view class_name) noexcept
{
    for (const ClassRecolor &known : kClassRecolors)
        if (known.class_name == class_name)
            return known.recolor;
    return recolor_row;
}

void set_color(std::string_view form, int32_t id, int32_t foreground, int32_t background)
{
    ENSURECOLORBRUSHES(foreground, background);
    const HWND window = FORMHANDLEBYNAME(form);
    if (background < kDefaultColor)
        ENSURETONEBRUSH(background);
    if (!window)
        return;
    if (id != 0) {
        if (const HWND control = FINDCONTROL(window, id))
            recolor_of(WINDOWCLASSNAME(control))(control, foreground, background);
        return;
    }
    WindowRow *row = window_row(form_window_row(FORMSLOTBYHANDLE(window)));
    if (!row)
        return;
    row->foreground = VALIDCOLORINDEX(foreground);
    row->background = VALIDBGCOLORINDEX(background);
    // The background painting reads the record; its erase and pattern modes go by this number.
    if (FormRecord *record = form_of_window(window))
        record->background = row->background;
    REDRAWIFVISIBLE(window);
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETCOLOR(VNTEXT form, int32_t id, int32_t foreground, int32_t background)
{
    TextArg name(form);
    guarded([&] {
        // Only inside a run, on its thread, where the colour table lives.
        if (on_gui_thread() && color_table_top() >= 0)
            set_color(name.view(), id, foreground, background);
    });
}
