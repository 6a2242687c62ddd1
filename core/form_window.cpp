// Form windows: the form classes, creation from an in-memory dialog template or as MDI windows,
// the finishing step inside WM_CREATE, placement, and the exports that show and select forms.
#include "core/form_window.h"

#include <array>
#include <string>
#include <vector>

#include "controls/autosize.h"
#include "controls/creation.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_proc.h"
#include "core/form_table.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_table.h"
#include "core/work_area.h"
#include "graphics/regions.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "resources/menu_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int kFormWindowExtra = DLGWINDOWEXTRA + 8; // then the form slot and the form type
constexpr const char *kMdiClientClass = "VORNA_MDICLIENT";
constexpr std::string_view kAbortForm = "{ABORTDLG}";
constexpr int kProvisionalSize = 100;
constexpr size_t kTemplateRoom = 200;

enum ShowMode { kShowDefault = 0, kShowMinimized = 1, kShowMaximized = 2, kShowRestored = 3, kShowNormal = -1 };

struct FormWindows {
    int show_command = SW_SHOWNORMAL;
    bool first_show = true;
    HWND command_line_parent = nullptr;
    HWND band_parent = nullptr;
    DLGPROC next_dialog_procedure = nullptr;
    int32_t published_slot = 0;
    bool size_events = true;
    bool move_events = true;
    int32_t container_choice = 0;
    bool classes_registered = false;
};

FormWindows g_windows;
WNDPROC g_mdi_client_base = nullptr;

std::string form_class_name(int32_t type) { return "VORNA_TYPE" + std::to_string(type) + "_32"; }

INT_PTR CALLBACK NULLDIALOGPROC(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT CALLBACK MDICLIENTWNDPROC(HWND client, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (!g_mdi_client_base)
        return DefWindowProcA(client, message, wparam, lparam);
    try {
        if (message == WM_ERASEBKGND) {
            RECT area{};
            GetClientRect(client, &area);
            VNERASEBG record{static_cast<int32_t>(wparam), area.right, area.bottom};
            int32_t value = as_value(&record), cancel = 0;
            raise_event(FORMNAMEBYHANDLE(GetParent(client)), GetDlgCtrlID(client), VNE_ERASE_BACKGROUND, value, cancel);
            if (cancel)
                return 1;
        } else if (message == WM_HSCROLL || message == WM_VSCROLL) {
            InvalidateRect(client, nullptr, TRUE);
        }
    } catch (...) {
    }
    return CallWindowProcA(g_mdi_client_base, client, message, wparam, lparam);
}

// The DLGTEMPLATEEX of a form: no font, no items, the form class, an empty title.
std::vector<DWORD> dialog_template(const FormRecord &form)
{
    std::vector<DWORD> buffer((sizeof(DLGTEMPLATE) + 8 + kTemplateRoom) / sizeof(DWORD) + 1, 0);
    auto *words = reinterpret_cast<WORD *>(buffer.data());
    const LONG units = GetDialogBaseUnits();
    const double unit_x = LOWORD(units) ? LOWORD(units) : 8, unit_y = HIWORD(units) ? HIWORD(units) : 16;
    size_t at = 0;
    auto put16 = [&](uint32_t value) { words[at++] = static_cast<WORD>(value); };
    auto put32 = [&](uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    put16(1);      // dlgVer
    put16(0xFFFF); // signature
    put32(0);      // helpID
    put32(form.ex_style);
    put32(form.style);
    put16(0); // cDlgItems
    put16(0); // x
    put16(0); // y
    put16(static_cast<uint32_t>(round_even(4.0 * form.pixel_width / unit_x)));
    put16(static_cast<uint32_t>(round_even(8.0 * form.pixel_height / unit_y)));
    put16(0); // no menu
    const std::string class_name = form_class_name(form.type);
    at += static_cast<size_t>(
        MultiByteToWideChar(CP_OEMCP, 0, class_name.c_str(), -1, reinterpret_cast<wchar_t *>(words + at), 64));
    put16(0); // empty title
    return buffer;
}

void CREATEMDIFORMWINDOW(HWND parent, int32_t slot)
{
    const FormRecord *form = form_record(slot);
    g_windows.published_slot = slot;
    CreateWindowExA(form->ex_style, form_class_name(form->type).c_str(), "", form->style, 0, 0, kProvisionalSize,
                    kProvisionalSize, parent, nullptr, app_instance(), nullptr);
    g_windows.published_slot = 0;
}

void CREATEDIALOGFORMWINDOW(HWND parent, int32_t slot)
{
    const std::vector<DWORD> layout = dialog_template(*form_record(slot));
    DLGPROC procedure = take_next_dialog_procedure();
    if (!procedure)
        procedure = NULLDIALOGPROC;
    g_windows.published_slot = slot;
    CreateDialogIndirectParamA(app_instance(), reinterpret_cast<LPCDLGTEMPLATEA>(layout.data()), parent, procedure,
                               static_cast<LPARAM>(slot));
    g_windows.published_slot = 0;
}

POINT centre_on_work_area(HWND window, int width, int height)
{
    const RECT area = GETWORKAREA(window, 0);
    // In double: a size of a bad float saturates to INT_MIN, and the difference would overflow.
    return {round_even((static_cast<double>(area.right) - area.left - width) / 2.0 + area.left),
            round_even((static_cast<double>(area.bottom) - area.top - height) / 2.0 + area.top)};
}

HWND placement_parent(HWND window, const FormRecord &form)
{
    return ISCHILDWINDOW(window) ? GetParent(window) : FORMHANDLEBYNAME(form.parent);
}

} // namespace

void form_window_start(int show_command, HWND command_line_parent) noexcept
{
    const bool registered = g_windows.classes_registered;
    g_windows = {};
    g_windows.show_command = show_command;
    g_windows.command_line_parent = command_line_parent;
    // The classes outlive a run; a second run in the same process reuses them.
    g_windows.classes_registered = registered;
}

void form_window_end() noexcept
{
    const bool registered = g_windows.classes_registered;
    g_windows = {};
    g_windows.classes_registered = registered;
}

ATOM REGISTERWINDOWCLASS(const char *name, UINT style, WNDPROC procedure, int class_extra, int window_extra,
                         HCURSOR cursor, HBRUSH background)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    info.style = style;
    info.lpfnWndProc = procedure;
    info.cbClsExtra = class_extra;
    info.cbWndExtra = window_extra;
    info.hInstance = app_instance();
    info.hCursor = cursor;
    info.hbrBackground = background;
    info.lpszClassName = name;
    return RegisterClassExA(&info);
}

void UNREGISTERWINDOWCLASS(const char *name) noexcept { UnregisterClassA(name, app_instance()); }

WNDPROC REGISTERSUPERCLASS(const char *base, const char *name, UINT added_style, WNDPROC procedure,
                           int added_class_extra, int added_window_extra, HCURSOR cursor, HBRUSH background)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    if (!GetClassInfoExA(app_instance(), base, &info) && !GetClassInfoExA(nullptr, base, &info))
        return nullptr;
    const WNDPROC base_procedure = info.lpfnWndProc;
    REGISTERWINDOWCLASS(name, (info.style | added_style) & ~static_cast<UINT>(CS_GLOBALCLASS), procedure,
                        info.cbClsExtra + added_class_extra, info.cbWndExtra + added_window_extra,
                        cursor ? cursor : info.hCursor, background ? background : info.hbrBackground);
    return base_procedure;
}

void REGISTERFORMCLASSES()
{
    if (g_windows.classes_registered)
        return;
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    for (int32_t type = kPlainForm; type <= kMdiChild; ++type) {
        const UINT style = type == kNoCloseForm ? CS_DBLCLKS | CS_NOCLOSE : CS_DBLCLKS;
        REGISTERWINDOWCLASS(form_class_name(type).c_str(), style, FORMWNDPROC, 0, kFormWindowExtra, arrow, nullptr);
    }
    g_windows.classes_registered = true;
}

void REGISTERMDICLIENTCLASS()
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(app_instance(), kMdiClientClass, &existing)) {
        // Registered by an earlier run of this process: only the base procedure is needed again.
        WNDCLASSEXA base{};
        base.cbSize = sizeof base;
        if (GetClassInfoExA(nullptr, "MDICLIENT", &base))
            g_mdi_client_base = base.lpfnWndProc;
        return;
    }
    g_mdi_client_base = REGISTERSUPERCLASS("MDICLIENT", kMdiClientClass, 0, MDICLIENTWNDPROC, 0, 0, nullptr, nullptr);
}

void CREATEFORMWINDOW(std::string_view name)
{
    const int32_t slot = FORMSLOTBYNAME(name);
    FormRecord *form = form_record(slot);
    if (!form || form->window)
        return;
    HWND parent = form->parent.empty() ? nullptr : FORMHANDLEBYNAME(form->parent);
    if (g_windows.command_line_parent) {
        parent = g_windows.command_line_parent; // used by exactly one form
        g_windows.command_line_parent = nullptr;
    }
    if (form->type == kMdiChild && parent) {
        const FormRecord *frame = form_of_window(parent);
        if (frame && frame->containers[0])
            parent = frame->containers[0];
    }
    if (form->type == kMdiFrame || form->type == kMdiChild) {
        CREATEMDIFORMWINDOW(parent, slot);
        return;
    }
    if (g_windows.band_parent) {
        parent = g_windows.band_parent;
        g_windows.band_parent = nullptr;
    }
    CREATEDIALOGFORMWINDOW(parent, slot);
}

void SHOWFORMWINDOW(std::string_view name, int mode)
{
    if (!FORMSLOTBYNAME(name))
        return;
    int command = SW_SHOW;
    switch (mode) {
    case kShowMinimized: command = SW_MINIMIZE; break;
    case kShowMaximized: command = SW_SHOWMAXIMIZED; break;
    case kShowRestored: command = SW_RESTORE; break;
    default:
        if (g_windows.first_show) {
            command = g_windows.show_command;
            g_windows.first_show = false;
        } else {
            command = mode == kShowNormal ? SW_SHOWNORMAL : SW_SHOW;
        }
    }
    CREATEFORMWINDOW(name);
    const FormRecord *form = form_record(FORMSLOTBYNAME(name));
    if (!form || !form->window)
        return;
    const HWND window = form->window;
    ShowWindow(window, command);
    UpdateWindow(window);
}

void HIDEFORMWINDOW(std::string_view name)
{
    const HWND window = FORMHANDLEBYNAME(name);
    if (window && IsWindowVisible(window)) {
        ShowWindow(window, SW_HIDE);
        UpdateWindow(window);
    }
}

void CLOSEFORMWINDOW(std::string_view name)
{
    if (const HWND window = FORMHANDLEBYNAME(name))
        SendMessageA(window, WM_CLOSE, 0, 0);
}

void set_form(std::string_view name, bool focus)
{
    const HWND window = FORMHANDLEBYNAME(name);
    if (!window)
        return;
    set_current_form_name(name);
    SETACTIVEFORM(window);
    if (!focus)
        return;
    const FormRecord *form = form_of_window(window);
    if (form && form->type == kMdiChild)
        PostMessageA(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    else
        SetFocus(window);
}

void FINISHNEWFORM(std::string_view name_view, HWND window, bool add_to_parent)
{
    const std::string name(name_view);
    const int32_t slot = FORMSLOTBYNAME(name);
    FormRecord *form = form_record(slot);
    if (!form)
        return;
    if (form->menu) {
        if (form->region_picture) {
            REGISTERMENU(form->menu, nullptr, nullptr, 0); // dropped: the clean-up destroys it
            form->menu = nullptr;
        } else {
            if (form->type != kMdiChild)
                SetMenu(window, form->menu);
            REGISTERMENU(form->menu, nullptr, window, 0);
            save_form_menu(slot, 0, form->menu);
        }
    }
    const int32_t autosize = take_pending_autosize_flags();
    PLACEFORM(name, kClientSizeThenCentre, false);
    PLACEFORM(name, form->placement, false);
    if (add_to_parent && autosize)
        ADDAUTOSIZEENTRY(FORMSLOTBYHANDLE(GetParent(window)), window, autosize);
    if (form->region_picture) {
        // The form keeps (and later deletes) the traced copy, never the named picture it came from.
        HBITMAP kept = nullptr;
        const HRGN region = REGIONFROMPICTURE(window, 0, 0, form->region_picture, form->key_color, &kept);
        form->region_picture = kept;
        form->region = region;
        if (region)
            SetWindowRgn(window, region, FALSE);
    }
    set_form(name, false);
    if (name == kAbortForm) {
        set_current_colors(-1, -1);
        set_current_layer(0);
        set_current_font(-1);
        set_current_font(4);
        make_abort_cancel_button();
    }
    if (const DesignDispatcher design = callback_table().design) {
        TextVar text(name);
        design(text.ref());
    }
    // The design routine may have closed the form.
    if (IsWindow(window))
        SENDWINDOWEVENT(window, VNE_CREATED, nullptr, as_value(window));
}

void PLACEFORM(std::string_view name, int32_t mode, bool redraw)
{
    const HWND window = FORMHANDLEBYNAME(name);
    const FormRecord *form = form_of_window(window);
    if (!window || !form)
        return;
    RECT outer{};
    GetWindowRect(window, &outer);
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    int x = 0, y = 0;
    bool quiet_size = false, quiet_move = false;
    auto client_size = [&] {
        const SIZE border = form->type == kComponentForm ? SIZE{0, 0} : window_border(window);
        width = saturate(static_cast<double>(x_pixels(form->width)) + border.cx);
        height = saturate(static_cast<double>(y_pixels(form->height)) + border.cy);
    };
    switch (mode) {
    case kCentreOnParent: {
        quiet_size = true;
        const HWND parent = placement_parent(window, *form);
        if (!parent)
            break;
        RECT area{};
        if (ISCHILDWINDOW(window)) {
            GetClientRect(parent, &area);
        } else {
            GetWindowRect(parent, &area);
        }
        // In double, as in centre_on_work_area: a saturated size would overflow the difference.
        const bool child = ISCHILDWINDOW(window);
        x = saturate(round_even((static_cast<double>(area.right) - area.left - width) / 2.0) +
                     static_cast<double>(child ? 0 : area.left));
        y = saturate(round_even((static_cast<double>(area.bottom) - area.top - height) / 2.0) +
                     static_cast<double>(child ? 0 : area.top));
        break;
    }
    case kCentreOnWorkArea: {
        quiet_size = true;
        const POINT at = centre_on_work_area(window, width, height);
        x = at.x;
        y = at.y;
        break;
    }
    case kClientSizeThenCentre: {
        quiet_size = quiet_move = true;
        client_size();
        const POINT at = centre_on_work_area(window, width, height);
        x = at.x;
        y = at.y;
        break;
    }
    case kRelativeToParent: {
        quiet_size = true;
        const HWND parent = placement_parent(window, *form);
        if (ISCHILDWINDOW(window)) {
            x = x_pixels(form->x);
            y = y_pixels(form->y);
        } else if (parent) {
            RECT frame{}, client{};
            GetWindowRect(parent, &frame);
            GetClientRect(parent, &client);
            const int d = round_even((frame.right - frame.left - client.right) / 2.0);
            x = frame.left + d + x_pixels(form->x);
            y = frame.top + ((frame.bottom - frame.top) - client.bottom) - d + y_pixels(form->y);
        }
        break;
    }
    case kGivenPosition:
        quiet_size = true;
        x = x_pixels(form->x);
        y = y_pixels(form->y);
        break;
    case kClientSizeOnly:
        quiet_move = true;
        client_size();
        break;
    default: break;
    }
    // MoveWindow sends its WM_SIZE and WM_MOVE before it returns; only those stay quiet.
    g_windows.size_events = !quiet_size;
    g_windows.move_events = !quiet_move;
    MoveWindow(window, x, y, width, height, redraw);
    g_windows.size_events = true;
    g_windows.move_events = true;
}

int32_t take_published_slot() noexcept
{
    const int32_t slot = g_windows.published_slot;
    g_windows.published_slot = 0;
    return slot;
}

bool take_size_event_switch() noexcept { return std::exchange(g_windows.size_events, true); }
bool take_move_event_switch() noexcept { return std::exchange(g_windows.move_events, true); }
int32_t container_choice() noexcept { return g_windows.container_choice; }
void set_container_choice(int32_t n) noexcept { g_windows.container_choice = (n >= 0 && n <= 4) ? n : 0; }
void set_band_parent(HWND parent) noexcept { g_windows.band_parent = parent; }
void set_next_dialog_procedure(DLGPROC procedure) noexcept { g_windows.next_dialog_procedure = procedure; }
DLGPROC take_next_dialog_procedure() noexcept { return std::exchange(g_windows.next_dialog_procedure, nullptr); }

} // namespace vn

using namespace vn;

namespace {

// The exports that act on a form with a window and make it current first.
void show_named_form(VNTEXT form, int mode)
{
    TextArg name(form);
    guarded([&] {
        if (!FORMHANDLEBYNAME(name.view()))
            return;
        set_current_form_name(name.view());
        SHOWFORMWINDOW(name.view(), mode);
    });
}

} // namespace

VN_EXPORT(void) VN_SHOWFORM(VNTEXT form) { show_named_form(form, kShowDefault); }
VN_EXPORT(void) VN_MINIMIZEFORM(VNTEXT form) { show_named_form(form, kShowMinimized); }
VN_EXPORT(void) VN_RESTOREFORM(VNTEXT form) { show_named_form(form, kShowRestored); }
VN_EXPORT(void) VN_MAXIMIZEFORM(VNTEXT form) { show_named_form(form, kShowMaximized); }

VN_EXPORT(void) VN_HIDEFORM(VNTEXT form)
{
    TextArg name(form);
    guarded([&] {
        if (!FORMHANDLEBYNAME(name.view()))
            return;
        set_current_form_name({});
        HIDEFORMWINDOW(name.view());
    });
}

VN_EXPORT(void) VN_UNLOADFORM(VNTEXT form)
{
    TextArg name(form);
    guarded([&] {
        if (!FORMHANDLEBYNAME(name.view()))
            return;
        set_current_form_name({});
        CLOSEFORMWINDOW(name.view());
    });
}

VN_EXPORT(void) VN_SHOWPAGE(VNTEXT form)
{
    TextArg name(form);
    guarded([&] {
        const FormRecord *page = form_record(FORMSLOTBYNAME(name.view()));
        if (!page || page->embedding != kPage)
            return;
        const std::string parent = page->parent, own = page->name;
        for (int32_t slot = 1; slot <= highest_form_slot(); ++slot) {
            const FormRecord *other = form_record(slot);
            if (other->embedding == kPage && other->name != own && !other->name.empty() && other->parent == parent)
                HIDEFORMWINDOW(std::string(other->name));
        }
        set_current_form_name(name.view());
        SHOWFORMWINDOW(name.view(), kShowDefault);
    });
}

VN_EXPORT(void) VN_SHOWPOPUPS(VNTEXT form)
{
    TextArg name(form);
    guarded([&] { ShowOwnedPopups(FORMHANDLEBYNAME(name.view()), TRUE); });
}

VN_EXPORT(void) VN_HIDEPOPUPS(VNTEXT form)
{
    TextArg name(form);
    guarded([&] { ShowOwnedPopups(FORMHANDLEBYNAME(name.view()), FALSE); });
}

VN_EXPORT(void) VN_SETFORM(VNTEXT form, int32_t focus)
{
    TextArg name(form);
    guarded([&] { set_form(name.view(), focus != 0); });
}

VN_EXPORT(void) VN_SETFORMSYSMENU(VNTEXT form, VNTEXT letters, int32_t enable)
{
    TextArg name(form), items(letters);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window)
            return;
        const HMENU menu = GetSystemMenu(window, FALSE);
        struct Item {
            char letter;
            UINT command;
        };
        static constexpr Item kItems[] = {
            {'X', SC_CLOSE}, {'^', SC_MAXIMIZE}, {'_', SC_MINIMIZE}, {'Z', SC_SIZE}, {'R', SC_RESTORE}};
        for (char letter : upper(items.view()))
            for (const Item &item : kItems)
                if (item.letter == letter)
                    EnableMenuItem(menu, item.command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    });
}

VN_EXPORT(void) VN_CENTERFORM(VNTEXT reference, VNTEXT form, int32_t redraw)
{
    TextArg reference_name(reference), name(form);
    guarded([&] {
        const HWND window = CONTROLHANDLE(name.view(), 0, true);
        if (!window || !IsWindow(window))
            return;
        RECT own{};
        GetWindowRect(window, &own);
        const int width = own.right - own.left, height = own.bottom - own.top;
        RECT area{};
        const HWND reference_window =
            trim(reference_name.view()).empty() ? nullptr : FORMHANDLEBYNAME(reference_name.view());
        if (ISCHILDWINDOW(window)) {
            GetClientRect(GetParent(window), &area);
        } else if (reference_window) {
            GetWindowRect(reference_window, &area);
        } else {
            area = GETWORKAREA(window, 0);
        }
        const int x = area.left + round_even((area.right - area.left - width) / 2.0);
        const int y = area.top + round_even((area.bottom - area.top - height) / 2.0);
        MoveWindow(window, x, y, width, height, redraw != 0);
    });
}

VN_EXPORT(void) VN_SELECTFORMHANDLEEX(int32_t n) { set_container_choice(n); }

VN_EXPORT(void) VN_SETFORMHANDLEEX(VNTEXT form, HWND window, int32_t n)
{
    TextArg name(form);
    guarded([&] {
        FormRecord *record = form_record(FORMSLOTBYNAME(name.view()));
        if (!record) {
            set_container_choice(0);
            return;
        }
        const bool kept = window && IsWindow(window) && record->window && IsChild(record->window, window);
        const int32_t index = (n >= 1 && n <= 4) ? n : 0;
        record->containers[static_cast<size_t>(index)] = kept ? window : nullptr;
        set_container_choice(kept && n >= 0 && n <= 4 ? n : 0);
    });
}

VN_EXPORT(void) VN_SETFORMHANDLE(VNTEXT form, HWND window)
{
    TextArg name(form);
    guarded([&] {
        FormRecord *record = form_record(FORMSLOTBYNAME(name.view()));
        if (!record)
            return;
        if (!window)
            record->containers[0] = nullptr;
        else if (record->window && IsWindow(window) && IsChild(record->window, window))
            record->containers[0] = window;
    });
}
