/*
 * Finds the colours recorded for a form or control and applies them in two ways. For WM_CTLCOLOR*,
 * ONCTLCOLOR asks CONTROLCOLORSOF for the row's colours, sets them on the device context and
 * returns the brush that paints the background. Controls that keep colours of their own get them
 * by message from the SET... functions, where a number that is no defined colour becomes a
 * default. No state is held here: rows come from the window table and brushes from COLORBRUSH or
 * the stock objects.
 */
#include "core/control_colors.h"

#include <commctrl.h>
#include <richedit.h>

#include "core/form_table.h"
#include "core/lookup.h"
#include "core/subclass.h"
#include "core/window_table.h"
#include "resources/color_table.h"

namespace vn {
namespace {

// Backgrounds from -2 down to this number have no RGB value: -30 takes the transparent branch in
// CONTROLCOLORSOF, while -59 is looked up as a colour.
constexpr int32_t kNullBrush = -58;

const WindowRow *colour_row(HWND form, int32_t control_id, HWND control, bool dialog)
{
    const int32_t slot = FORMSLOTBYHANDLE(form);
    if (dialog)
        return window_row(form_window_row(slot));
    if (control_id == 0)
        return nullptr;
    // Only a visible control is looked up by its handle. A hidden one, or one whose handle has no
    // row, is found by form slot and ID below.
    if (control && IsWindowVisible(control))
        if (const WindowRow *row = window_row(CONTROLROWOF(control)))
            return row;
    // Rows count from 1 and the limit is inclusive. If two used rows of a form share an ID, the
    // lower row wins.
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
    // The low four bits of a button's style are a type number, not flags, so they are compared
    // whole: BS_AUTORADIOBUTTON is 9 and BS_AUTOCHECKBOX is 3.
    const LONG kind = GetWindowLongA(control, GWL_STYLE) & 15;
    return name == "BUTTON" && (kind == BS_OWNERDRAW || kind == BS_AUTORADIOBUTTON || kind == BS_AUTOCHECKBOX);
}

// A colour number's RGB value, or the fallback when the number is no defined colour.
COLORREF rgb_or(int32_t number, COLORREF fallback) noexcept
{
    const int32_t valid = VALIDCOLORINDEX(number);
    return valid == -1 ? fallback : color_value(valid, false);
}

void send(HWND window, UINT message, WPARAM wparam, COLORREF colour) noexcept
{
    SendMessageA(window, message, wparam, static_cast<LPARAM>(colour));
}

} // namespace

bool CONTROLCOLORSOF(HWND form, int32_t control_id, HWND control, bool dialog, RowColors &colors)
{
    // A form's own row has control ID 0; with the dialog flag it is still looked up.
    const WindowRow *row = colour_row(form, control_id, control, dialog);
    if (!row || (row->foreground == -1 && row->background == -1))
        return false;
    // The reset also clears what the caller's record held before. With background -1 the back
    // colour stays the default white, which matches the white brush chosen below.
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
    // This comes after the row's colours on purpose: a transparent control keeps the row's text
    // colour but loses its back colour and brush. The null brush paints nothing, so what lies
    // behind the control stays visible.
    if (transparent) {
        SetBkColor(dc, 0);
        SetBkMode(dc, TRANSPARENT);
        result = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return result;
}

void SETRICHEDITCOLORS(HWND window, int32_t, int32_t background)
{
    // wParam 1 asks for the system's window colour.
    const int32_t valid = VALIDCOLORINDEX(background);
    if (valid == -1)
        SendMessageA(window, EM_SETBKGNDCOLOR, 1, 0);
    else
        send(window, EM_SETBKGNDCOLOR, 0, color_value(valid, false));
}

void SETLISTVIEWCOLORS(HWND window, int32_t foreground, int32_t background)
{
    const COLORREF text = rgb_or(foreground, GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF back = rgb_or(background, GetSysColor(COLOR_WINDOW));
    send(window, LVM_SETTEXTCOLOR, 0, text);
    send(window, LVM_SETBKCOLOR, 0, back);
    // A list view keeps the colour behind item text apart from its own background; without this
    // message the texts would stand on boxes of the earlier colour.
    send(window, LVM_SETTEXTBKCOLOR, 0, back);
}

void SETTREEVIEWCOLORS(HWND window, int32_t foreground, int32_t background)
{
    const COLORREF text = rgb_or(foreground, GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF back = rgb_or(background, GetSysColor(COLOR_WINDOW));
    send(window, TVM_SETTEXTCOLOR, 0, text);
    send(window, TVM_SETLINECOLOR, 0, text);
    send(window, TVM_SETINSERTMARKCOLOR, 0, text);
    send(window, TVM_SETBKCOLOR, 0, back);
}

void SETPROGRESSCOLORS(HWND window, int32_t foreground, int32_t background)
{
    // CLR_DEFAULT is passed on as the colour itself and puts the bar back to its default, so no
    // system colour has to be read here.
    send(window, CCM_SETBKCOLOR, 0, rgb_or(background, CLR_DEFAULT));
    send(window, PBM_SETBARCOLOR, 0, rgb_or(foreground, CLR_DEFAULT));
}

void SETPAGERCOLOR(HWND window, int32_t background)
{
    send(window, PGM_SETBKCOLOR, 0, rgb_or(background, GetSysColor(COLOR_WINDOW)));
}

} // namespace vn
