// A form's input, painting, help, menus and system changes, and the pre-processing of
// WM_COMMAND and the control-colour messages.
#include "core/form_input.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <array>

#include "controls/autosize.h"
#include "controls/creation.h"
#include "controls/designer.h"
#include "core/command_events.h"
#include "core/control_colors.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/gdi.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/notifications.h"
#include "core/scroll_events.h"
#include "core/strings.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr UINT kDropNameLength = 255;
constexpr UINT kNotifyCodeDropDown = CBN_DROPDOWN;

struct HelpRecord {
    std::array<int32_t, 6> fields{}; // iCtrlId, MousePos.x, MousePos.y, dwContextId, hItemHandle, iContextType
    bool inside = false;
};

struct InputState {
    std::string dropped;
    HelpRecord help;
    HWND dropped_combo = nullptr;
    HWND reposted_button = nullptr;
};

InputState g_input;

void RAISEREPARENTEDFORM(HWND form)
{
    const FormRecord *record = form_of_window(form);
    if (!record || record->embedding != kPopupIntoParent)
        return;
    SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE);
    REDRAWDIRTYRECT(form);
}

void on_size(HWND form, WPARAM type, LPARAM size)
{
    if (!take_size_event_switch())
        return;
    FormRecord *record = form_of_window(form);
    if (!record)
        return;
    bool snapped = false;
    if (record->resizable && record->size_snapping)
        snapped = SNAPSIZETOGRID(form, size, type);
    if (!snapped) {
        if (const HWND parent = GetParent(form); parent && WINDOWCLASSNAME(parent) == "SYSPAGER")
            SendMessageA(parent, PGM_RECALCSIZE, 0, 0);
        fit_debug_text(form);
        if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) {
            if (record->toolbar)
                SendMessageA(record->toolbar, TB_AUTOSIZE, 0, 0);
            if (record->status_bar) {
                SendMessageA(record->status_bar, WM_SIZE, type, size);
                InvalidateRect(record->status_bar, nullptr, TRUE);
            }
        }
        AUTOSIZECONTROLS(FORMSLOTBYHANDLE(form), form);
    }
    if (!(GetWindowLongA(form, GWL_STYLE) & WS_VISIBLE))
        return;
    if (!snapped)
        SENDFORMEVENT(form, VNE_SIZED, 0);
    if (type == SIZE_MAXIMIZED)
        SENDFORMEVENT(form, VNE_MAXIMIZED, 0);
    else if (type == SIZE_MINIMIZED)
        SENDFORMEVENT(form, VNE_MINIMIZED, 0);
    else if (type == SIZE_RESTORED)
        SENDFORMEVENT(form, VNE_RESTORED, 0);
}

// Caption and system-menu buttons; true when the handler swallowed the message.
bool on_caption_button(HWND form, UINT message, WPARAM hit, LPARAM position)
{
    const auto number = static_cast<int32_t>(message);
    int32_t code = -1, value = 0;
    if (hit == HTCAPTION) {
        if (message == WM_NCLBUTTONDOWN)
            code = VNE_CAPTION_LEFT_DOWN, value = static_cast<int32_t>(position);
        else if (message == WM_NCRBUTTONDOWN || message == WM_NCRBUTTONUP)
            code = VNE_CAPTION_RIGHT, value = number;
        else if (message == WM_NCLBUTTONDBLCLK)
            code = VNE_CAPTION_DBLCLICK, value = static_cast<int32_t>(position);
    } else if (hit == HTSYSMENU) {
        if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP || message == WM_NCRBUTTONDOWN ||
            message == WM_NCRBUTTONUP)
            code = VNE_CAPTION_RIGHT, value = number;
    }
    if (code >= 0 && SENDFORMEVENT(form, code, value))
        return true;
    if (message == WM_NCLBUTTONDOWN)
        RAISEREPARENTEDFORM(form);
    return false;
}

// true when the application set the cursor; the designer cursor otherwise.
bool on_set_cursor(HWND form, WPARAM over, LPARAM lparam, LRESULT &result)
{
    const int32_t hit = static_cast<int16_t>(LOWORD(lparam));
    if (set_cursor_events()) {
        const auto window = reinterpret_cast<HWND>(over);
        const int32_t cancel = window == form ? SENDFORMEVENT(form, VNE_SET_CURSOR, hit)
                                              : SENDWINDOWEVENT(form, VNE_SET_CURSOR, window, hit);
        if (cancel) {
            result = 1;
            return true;
        }
    }
    if (hit != HTCLIENT)
        return false;
    if (const HCURSOR cursor = designer_cursor(form)) {
        SetCursor(cursor);
        result = 0;
        return true;
    }
    return false;
}

int32_t SENDFORMERASEEVENT(HWND form, HDC dc)
{
    RECT client{};
    GetClientRect(form, &client);
    VNERASEBG record{as_value(dc), client.right, client.bottom};
    return SENDFORMEVENT(form, VNE_ERASE_BACKGROUND, as_value(&record));
}

void fill_with_form_brush(HWND form, HDC dc, const RECT &area)
{
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(form, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(form)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    Selection selected(dc, brush);
    PatBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, PATCOPY);
}

void draw_grid(HDC dc, const RECT &area, int32_t display)
{
    const DesignerGrid grid = designer_grid();
    const int gw = std::max(grid.width, 1), gh = std::max(grid.height, 1);
    const int spacing = grid.style / 4 == 1 ? 48 : grid.style / 4 == 2 ? 24 : 96;
    const int n = spacing / gw, m = spacing / gh;
    const int kind = grid.style & 3;
    const bool major = kind >= 2;
    auto lighter = [](BYTE channel) { return static_cast<BYTE>(std::min(channel + 128, 255)); };
    const COLORREF light =
        RGB(lighter(GetRValue(grid.color)), lighter(GetGValue(grid.color)), lighter(GetBValue(grid.color)));
    auto next = [](int counter, int limit) { return counter >= limit ? 1 : counter + 1; };
    if (display == 1) {
        int row = 0;
        for (int y = 0; y <= area.bottom - 1; y += gh, row = next(row, m)) {
            int column = 0;
            for (int x = 0; x <= area.right - 1; x += gw, column = next(column, n))
                SetPixel(dc, x, y, major && column < n && row < m ? light : grid.color);
        }
        return;
    }
    const MixMode mix(dc, kind == 1 || kind == 3 ? R2_COPYPEN : R2_NOTXORPEN);
    GdiObject<HPEN> solid(CreatePen(PS_SOLID, 1, grid.color)), faint(CreatePen(PS_SOLID, 1, light));
    Selection selected(dc, solid.get());
    int column = 0;
    for (int x = 0; x <= area.right; x += gw, column = next(column, n)) {
        SelectObject(dc, major && column < n ? faint.get() : solid.get());
        MoveToEx(dc, x, 0, nullptr);
        LineTo(dc, x, area.bottom);
    }
    int row = 0;
    for (int y = 0; y <= area.bottom; y += gh, row = next(row, m)) {
        SelectObject(dc, major && row < m ? faint.get() : solid.get());
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, area.right, y);
    }
    SelectObject(dc, solid.get());
}

bool PAINTFORMBACKGROUND(HWND form, HDC dc, bool from_erase)
{
    const FormRecord *record = form_of_window(form);
    if (!record)
        return false;
    RECT area{};
    if (from_erase)
        GetClipBox(dc, &area);
    else
        GetClientRect(form, &area);
    const int32_t display = record->grid_display;
    const bool grid = display != 0 && designer_grid().width >= 2;
    const bool picture = record->region_picture != nullptr;
    const bool pattern = record->background < -1 || grid;
    if (!picture && !pattern) {
        if (!SENDFORMERASEEVENT(form, dc))
            fill_with_form_brush(form, dc, area);
        return true;
    }
    MemoryDc memory(dc);
    GdiObject<HBITMAP> canvas(CreateCompatibleBitmap(dc, std::max<int>(area.right, 1), std::max<int>(area.bottom, 1)));
    Selection on_canvas(memory.get(), canvas.get());
    if (picture) {
        MemoryDc source(dc);
        Selection on_source(source.get(), record->region_picture);
        BitBlt(memory.get(), 0, 0, area.right, area.bottom, source.get(), 0, 0, SRCCOPY);
    } else if (!SENDFORMERASEEVENT(form, memory.get())) {
        fill_with_form_brush(form, memory.get(), {0, 0, area.right, area.bottom});
    }
    if (grid)
        draw_grid(memory.get(), area, display);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory.get(), area.left, area.top,
           SRCCOPY);
    return true;
}

void ONDROPFILES(HWND form, HDROP drop)
{
    std::string list;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[kDropNameLength + 1] = {};
        const UINT length = DragQueryFileA(drop, i, name, sizeof name);
        list.append(name, std::min(length, kDropNameLength));
        list += item_delimiter();
    }
    DragFinish(drop);
    g_input.dropped = std::move(list);
    SENDFORMEVENT(form, VNE_FILES_DROPPED, 0);
}

// The command ID of the item at a position, 0 when there is none.
int32_t item_id_at(HMENU menu, UINT position)
{
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID;
    return GetMenuItemInfoA(menu, position, TRUE, &item) ? static_cast<int32_t>(item.wID) : 0;
}

void ONMENUEVENT(HWND form, UINT message, WPARAM wparam, LPARAM lparam)
{
    int32_t cid = 0, code = 0, value = 0, cancel = 0;
    if (message == WM_INITMENUPOPUP) {
        const auto menu = reinterpret_cast<HMENU>(wparam);
        code = VNE_POPUP_OPENING;
        cid = item_id_at(menu, 0);
        value = as_value(menu);
    } else {
        const UINT item = LOWORD(wparam), flags = HIWORD(wparam);
        const auto menu = reinterpret_cast<HMENU>(lparam);
        if (flags == 0xFFFF && !menu) {
            code = VNE_MENU_CLOSED;
            cid = static_cast<int32_t>(item);
        } else {
            code = (flags & MF_SYSMENU) ? VNE_SYSMENU_SELECT : VNE_SEL_CHANGING;
            // A popup item has a command ID too, which GetMenuItemID does not give (it answers -1).
            cid = (flags & MF_POPUP) ? item_id_at(menu, item) : static_cast<int32_t>(item);
            value = as_value(menu);
        }
    }
    raise_event(FORMNAMEBYHANDLE(form), cid, code, value, cancel);
}

// System-change messages and the value of their event -11 (0: none).
int32_t system_change_value(UINT message, WPARAM wparam)
{
    switch (message) {
    case WM_COMPACTING: return 1;
    case WM_DISPLAYCHANGE: return 2;
    case WM_FONTCHANGE: return 3;
    case WM_SYSCOLORCHANGE: return 4;
    case WM_THEMECHANGED: return 5;
    case WM_TIMECHANGE: return 6;
    case WM_SETTINGCHANGE:
        switch (wparam) {
        case 0:
        case 1: return 0;
        case SPI_SETWORKAREA: return 8;
        case SPI_SETFONTSMOOTHING: return 9;
        case SPI_SETDRAGFULLWINDOWS: return 10;
        default: return 7;
        }
    default: return 0;
    }
}

// false when an Alt-click of an owner-drawn button was re-posted and this command is skipped.
bool FILTERALTBUTTONCOMMAND(HWND form, WPARAM wparam, LPARAM lparam)
{
    const auto control = reinterpret_cast<HWND>(lparam);
    if (HIWORD(wparam) != BN_CLICKED || !control || WINDOWCLASSNAME(control) != "BUTTON" ||
        (GetWindowLongA(control, GWL_STYLE) & 15) != BS_OWNERDRAW)
        return true;
    if (g_input.reposted_button == control) {
        g_input.reposted_button = nullptr;
        return true;
    }
    if (GetKeyState(VK_MENU) & 0x8000) {
        g_input.reposted_button = control;
        PostMessageA(form, WM_COMMAND, wparam, lparam);
        return false;
    }
    return true;
}

// The control whose colours a WM_CTLCOLOR* message asks for.
HWND colour_owner(HWND control)
{
    if (!control)
        return control;
    const std::string name = WINDOWCLASSNAME(control);
    const HWND parent = GetParent(control);
    if (name == "COMBOLBOX")
        return parent && WINDOWCLASSNAME(parent) == "COMBOBOX" ? parent : g_input.dropped_combo;
    if (name == "EDIT" && parent && WINDOWCLASSNAME(parent) == "COMBOBOX")
        return parent;
    return control;
}

} // namespace

void form_input_start() noexcept { g_input = {}; }
void form_input_end() noexcept { g_input = {}; }

const std::string &dropped_files() noexcept { return g_input.dropped; }
void clear_dropped_files() noexcept { g_input.dropped.clear(); }

int32_t ONHELPEVENT(HWND form, HWND control, HELPINFO *info)
{
    if (!info)
        return 0;
    g_input.help.fields = {info->iCtrlId,
                           info->MousePos.x,
                           info->MousePos.y,
                           static_cast<int32_t>(info->dwContextId),
                           as_value(info->hItemHandle),
                           info->iContextType};
    int32_t code = -1, value = 0;
    if (info->iContextType == HELPINFO_MENUITEM) {
        code = VNE_HELP_MENU;
        value = info->iCtrlId;
    } else if (info->iContextType == HELPINFO_WINDOW) {
        code = info->dwContextId ? VNE_HELP_CONTEXT : VNE_HELP_WINDOW;
        value = info->dwContextId ? static_cast<int32_t>(info->dwContextId) : info->iCtrlId;
    }
    if (code < 0)
        return 0;
    std::string name;
    int32_t cid = 0;
    if (control) {
        name = FORMNAMEBYHANDLE(GetParent(control));
        code = VNE_HELP_CONTROL;
        cid = GetDlgCtrlID(control);
        if (info->iCtrlId != cid)
            info->iCtrlId = cid;
        value = static_cast<int32_t>(info->dwContextId);
    } else {
        name = FORMNAMEBYHANDLE(form);
    }
    g_input.help.inside = true;
    int32_t cancel = 0;
    raise_event(name, cid, code, value, cancel);
    g_input.help.inside = false;
    if (code == VNE_HELP_CONTROL)
        info->dwContextId = static_cast<DWORD>(value);
    return cancel;
}

bool form_input_message(HWND form, UINT message, WPARAM wparam, LPARAM lparam, LRESULT &result)
{
    // A press raises a re-parented form first, whether or not a band capture takes the press.
    if (message == WM_LBUTTONDOWN)
        RAISEREPARENTEDFORM(form);
    if (rubber_band_on() && rubber_band_message(form, message, wparam, lparam, result))
        return true;
    auto default_after = [&] { return false; };
    switch (message) {
    case WM_SIZE: {
        on_size(form, wparam, lparam);
        const FormRecord *record = form_of_window(form);
        if (record && record->type == kMdiFrame) {
            result = 0;
            return true;
        }
        return default_after();
    }
    case WM_MOVE:
        if (take_move_event_switch())
            SENDFORMEVENT(form, VNE_MOVED, static_cast<int32_t>(lparam));
        return default_after();
    case WM_SIZING: SENDFORMEVENT(form, VNE_SIZING, 0); return default_after();
    case WM_LBUTTONDOWN:
        set_left_button_event(true);
        SENDFORMEVENT(form, VNE_LBUTTON_DOWN, static_cast<int32_t>(lparam));
        set_left_button_event(false);
        return default_after();
    case WM_LBUTTONUP: SENDFORMEVENT(form, VNE_LBUTTON_UP, static_cast<int32_t>(lparam)); return default_after();
    case WM_LBUTTONDBLCLK: SENDFORMEVENT(form, VNE_LBUTTON_DBLCLK, static_cast<int32_t>(lparam)); return false;
    case WM_RBUTTONUP: SENDFORMEVENT(form, VNE_RBUTTON_UP, static_cast<int32_t>(lparam)); return false;
    case WM_MBUTTONUP: SENDFORMEVENT(form, VNE_MBUTTON_UP, static_cast<int32_t>(lparam)); return false;
    case WM_CAPTURECHANGED: SENDFORMEVENT(form, VNE_CAPTURE_CHANGED, static_cast<int32_t>(lparam)); return false;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        if (on_caption_button(form, message, wparam, lparam)) {
            result = 0;
            return true;
        }
        return false;
    case WM_SETCURSOR: return on_set_cursor(form, wparam, lparam, result);
    case WM_ERASEBKGND:
        if (PAINTFORMBACKGROUND(form, reinterpret_cast<HDC>(wparam), true)) {
            result = 1;
            return true;
        }
        return false;
    case WM_PRINTCLIENT:
        if ((lparam & PRF_ERASEBKGND) && (!(lparam & PRF_CHECKVISIBLE) || IsWindowVisible(form)) &&
            PAINTFORMBACKGROUND(form, reinterpret_cast<HDC>(wparam), false)) {
            result = 0;
            return true;
        }
        return false;
    case WM_DROPFILES:
        ONDROPFILES(form, reinterpret_cast<HDROP>(wparam));
        result = 0;
        return true;
    case WM_HELP:
        ONHELPEVENT(form, nullptr, reinterpret_cast<HELPINFO *>(lparam));
        result = 1;
        return true;
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
        ONMENUEVENT(form, message, wparam, lparam);
        result = 0;
        return true;
    case WM_COMMAND: {
        if (!FILTERALTBUTTONCOMMAND(form, wparam, lparam)) {
            result = 0;
            return true;
        }
        const auto control = reinterpret_cast<HWND>(lparam);
        if (HIWORD(wparam) == kNotifyCodeDropDown && control && WINDOWCLASSNAME(control) == "COMBOBOX")
            g_input.dropped_combo = control;
        COMMANDTOEVENT(FORMNAMEBYHANDLE(form), form, HIWORD(wparam), LOWORD(wparam), control);
        return false;
    }
    case WM_NOTIFY: return ONNOTIFY(form, lparam, result);
    case WM_TIMER:
        ONTIMER(form, wparam);
        result = 0;
        return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (ONSCROLL(form, message, wparam, reinterpret_cast<HWND>(lparam))) {
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        const bool dialog = message == WM_CTLCOLORDLG;
        const HWND control = dialog ? form : colour_owner(reinterpret_cast<HWND>(lparam));
        if (const HBRUSH brush = ONCTLCOLOR(form, reinterpret_cast<HDC>(wparam), control, dialog)) {
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        return false;
    }
    default:
        if (const int32_t value = system_change_value(message, wparam))
            SENDFORMEVENT(form, VNE_SYSTEM_CHANGE, value);
        return false;
    }
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_GETHELPINFO(int32_t *control_id, int32_t *x, int32_t *y, int32_t *context_id)
{
    const bool inside = g_input.help.inside;
    const auto &fields = g_input.help.fields;
    if (control_id)
        *control_id = inside ? fields[0] : 0;
    if (x)
        *x = inside ? fields[1] : 0;
    if (y)
        *y = inside ? fields[2] : 0;
    if (context_id)
        *context_id = inside ? fields[3] : 0;
}
