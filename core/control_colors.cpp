#include "core/control_colors.h"

#include "core/form_table.h"
#include "core/lookup.h"
#include "core/window_table.h"
#include "resources/color_table.h"

namespace vn {
namespace {

constexpr int32_t kNullBrush = -58;

const WindowRow *colour_row(HWND form, int32_t control_id, HWND control, bool dialog)
{
    const int32_t slot = FORMSLOTBYHANDLE(form);
    if (dialog)
        return window_row(form_window_row(slot));
    if (control_id == 0)
        return nullptr;
    if (control && IsWindowVisible(control))
        if (const WindowRow *row = window_row(window_row_by_handle(control)))
            return row;
    for (int32_t row = 1; row <= highest_window_row(); ++row) {
        const WindowRow *entry = window_row(row);
        if (entry->used && entry->form_slot == slot && entry->control_id == control_id)
            return entry;
    }
    return nullptr;
}

bool is_transparent_kind(HWND control)
{
    if (!(GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_TRANSPARENT))
        return false;
    const std::string name = WINDOWCLASSNAME(control);
    if (name == "STATIC")
        return true;
    const LONG kind = GetWindowLongA(control, GWL_STYLE) & 15;
    return name == "BUTTON" && (kind == BS_OWNERDRAW || kind == BS_AUTORADIOBUTTON || kind == BS_AUTOCHECKBOX);
}

} // namespace

bool CONTROLCOLORSOF(HWND form, int32_t control_id, HWND control, bool dialog, RowColors &colors)
{
    // A form's own row has control ID 0; with the dialog flag it is still looked up.
    const WindowRow *row = colour_row(form, control_id, control, dialog);
    if (!row || (row->foreground == -1 && row->background == -1))
        return false;
    colors = {};
    colors.text = row->foreground == -1 ? RGB(0, 0, 0) : color_value(row->foreground, true);
    if (row->background == -1) {
        colors.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    } else if (row->background >= kNullBrush && row->background <= -2) {
        colors.transparent_back = true;
        colors.brush = COLORBRUSH(row->background);
    } else {
        colors.back = color_value(row->background, false);
        colors.brush = COLORBRUSH(row->background);
    }
    return true;
}

HBRUSH ONCTLCOLOR(HWND form, HDC dc, HWND control, bool dialog)
{
    const bool transparent = !dialog && control && is_transparent_kind(control);
    RowColors colors;
    HBRUSH result = nullptr;
    if (CONTROLCOLORSOF(form, dialog ? 0 : GetDlgCtrlID(control), control, dialog, colors)) {
        SetTextColor(dc, colors.text);
        if (colors.transparent_back) {
            SetBkColor(dc, 0);
            SetBkMode(dc, TRANSPARENT);
        } else {
            SetBkColor(dc, colors.back);
            SetBkMode(dc, OPAQUE);
        }
        result = colors.brush;
    } else if (transparent) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    } else {
        return nullptr;
    }
    if (transparent) {
        SetBkColor(dc, 0);
        SetBkMode(dc, TRANSPARENT);
        result = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return result;
}

} // namespace vn
