// FORMWNDPROC: the frame of the form procedure, and a form's life: creation, closing,
// destruction, activation, tracking limits, position changes and the private messages.
#include "core/form_proc.h"

#include <commctrl.h>

#include "controls/control_lists.h"
#include "controls/designer.h"
#include "controls/item_drag.h"
#include "controls/sibling_modules.h"
#include "controls/tooltips.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_input.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/properties.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/thread_events.h"
#include "core/work_area.h"
#include "graphics/owner_draw.h"
#include "resources/color_table.h"
#include "resources/common_dialogs.h"
#include "resources/font_table.h"
#include "resources/menu_table.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int kDialogProcedureLong = 4; // where dialogs keep their procedure; MDI forms use it too
constexpr int kComponentAttributes = 75;
constexpr int kFirstUserLong = 27;
constexpr const char *kComponentClass = "VORNA_TYPE3_32";

DialogHook g_hook = nullptr;
DialogHookEx g_hook_ex = nullptr;
int g_next_component_id = 0;

bool is_component_window(HWND window) { return ISCHILDWINDOW(window) && WINDOWCLASSNAME(window) == kComponentClass; }

int32_t form_type_of(HWND window)
{
    if (const FormRecord *form = form_of_window(window))
        return form->type;
    const int32_t type = GETFORMLONG(window, 2);
    return type ? type : kPlainForm;
}

bool is_default_button(HWND child)
{
    // The style first: it costs less than the class name.
    return (GetWindowLongA(child, GWL_STYLE) & 15) == BS_DEFPUSHBUTTON && WINDOWCLASSNAME(child) == "BUTTON";
}

BOOL CALLBACK stop_at_default_button(HWND child, LPARAM found)
{
    if (!is_default_button(child))
        return TRUE;
    *reinterpret_cast<HWND *>(found) = child;
    return FALSE;
}

HWND first_default_button(HWND form)
{
    HWND found = nullptr;
    EnumChildWindows(form, stop_at_default_button, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK make_plain_button(HWND child, LPARAM)
{
    if (is_default_button(child))
        SendMessageA(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    return TRUE;
}

void reset_default_buttons(HWND form) { EnumChildWindows(form, make_plain_button, 0); }

LRESULT on_create(HWND window, LPARAM lparam)
{
    bool add_to_parent;
    if (g_next_component_id) {
        SetWindowLongA(window, GWL_ID, g_next_component_id);
        children_changed();
        add_to_parent = true;
    } else {
        add_to_parent = ISCHILDWINDOW(window) && !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_MDICHILD);
    }
    g_next_component_id = 0;
    const int32_t slot = take_published_slot();
    FormRecord *form = form_record(slot);
    if (!form)
        return FORMDEFAULTPROC(window, WM_CREATE, 0, lparam);
    if (const std::string_view caption = trim(form->caption); !caption.empty())
        SetWindowTextA(window, std::string(caption).c_str());
    SETFORMLONG(window, 1, slot);
    SETFORMLONG(window, 2, form->type);
    const FormRoutines routines = take_pending_form_routines();
    set_property(window, Property::FormItem1, reinterpret_cast<HANDLE>(routines.design));
    set_property(window, Property::FormItem2, reinterpret_cast<HANDLE>(routines.event));
    form->routines = routines;
    // The record holds its window first, so that the attribute messages below find it.
    form->window = window;
    if (is_component_window(window)) {
        SendMessageA(window, kComponentSet, 1, current_foreground());
        SendMessageA(window, kComponentSet, 2, current_background());
        SendMessageA(window, kComponentSet, 3, current_font());
    }
    const bool modal = form->modal;
    if (modal)
        if (const HWND parent = GetParent(window))
            EnableWindow(parent, FALSE);
    if (form->embedding == kPopupIntoParent) {
        HWND parent = FORMHANDLEBYNAME(form->parent);
        if (!parent)
            parent = GetParent(window);
        SetParent(window, parent);
        SetWindowLongA(window, GWL_STYLE, (GetWindowLongA(window, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
        SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    }
    const int32_t type = form->type;
    const bool mdi = type == kMdiFrame || type == kMdiChild;
    if (mdi)
        if (DLGPROC procedure = take_next_dialog_procedure())
            SetWindowLongA(window, kDialogProcedureLong, as_value(reinterpret_cast<void *>(procedure)));

    // FINISHFORMCREATE
    const HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_ALWAYSTIP | tooltip_style_bits(),
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                         TOPLEVELWINDOW(window), nullptr, app_instance(), nullptr);
    form->tooltip = tooltip;
    APPLYTOOLTIPSETTINGS(tooltip, TooltipOwner::kForm);
    FINISHNEWFORM(std::string(form->name), window, add_to_parent);
    // The design routine or event 87 may have closed the form.
    if (!IsWindow(window) || form_of_window(window) != form)
        return -1;
    PostMessageA(window, kFormReady, 0, 0);
    if (modal) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    if (mdi) {
        const LRESULT result = FORMDEFAULTPROC(window, WM_CREATE, 0, lparam);
        if (type == kMdiChild) {
            const HWND client = GetParent(window);
            if (IsWindowVisible(client))
                PostMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
        }
        if (const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongA(window, kDialogProcedureLong))) {
            const LRESULT answer = procedure(window, WM_INITDIALOG,
                                             reinterpret_cast<WPARAM>(GetNextDlgTabItem(window, nullptr, FALSE)), 0);
            if (answer && type == kMdiFrame)
                SETINITIALFOCUS(window);
        }
        return result;
    }
    SETINITIALFOCUS(window);
    return FORMDEFAULTPROC(window, WM_CREATE, 0, lparam);
}

void on_close_accepted(HWND window, FormRecord &form)
{
    form.close_query_pending = false;
    const int32_t type = form.type, embedding = form.embedding;
    if (form.modal) {
        if (const HWND parent = GetParent(window); parent && IsWindow(parent))
            EnableWindow(parent, TRUE);
        end_modal_level(window);
    }
    if (embedding == kPage || embedding == kPopupIntoParent)
        SetFocus(nullptr);
    if (type == kMdiFrame) {
        SWITCHMDIMENU(window, 0);
        DestroyWindow(window);
    } else if (type == kMdiChild) {
        SWITCHMDIMENU(window, 0);
        const HWND client = GetParent(window);
        if (const HWND frame = GetParent(client); frame && IsWindow(frame))
            SETACTIVEFORM(frame);
        SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    } else {
        DestroyWindow(window);
    }
}

LRESULT on_close(HWND window)
{
    if (!QUERYFORMCLOSE(window))
        return 0;
    if (FormRecord *form = form_of_window(window))
        on_close_accepted(window, *form);
    else
        DestroyWindow(window);
    return 0;
}

void on_destroy(HWND window)
{
    // The debug window is forgotten first, so that the events below cannot write into it.
    forget_debug_form(window);
    designer_window_gone(window);
    FormRecord *form = form_of_window(window);
    if (!form)
        return;
    if (form->modal) {
        // Destroyed without an accepted close (by its parent, say): its loop must still end.
        end_modal_level(window);
        if (const HWND parent = GetParent(window); parent && IsWindow(parent))
            EnableWindow(parent, TRUE);
    }
    if (form->close_query_pending) {
        form->close_query_pending = false;
        QUERYFORMCLOSE(window);
    }
    FREEWINDOWMENUS(window);
    SENDFORMEVENT(window, VNE_DESTROYED, 0);
    remove_property(window, Property::FormItem1);
    remove_property(window, Property::FormItem2);
    if (FormRecord *record = form_of_window(window)) {
        record->routines = {};
        // Its owner is the top-level window, which outlives a page or child form.
        if (IsWindow(record->tooltip))
            DestroyWindow(record->tooltip);
        record->tooltip = nullptr;
    }
    if (active_form() == window)
        CLEARACTIVEFORM();
    RELEASEFORMSLOT(window);
    if (COUNTOPENFORMS() == 0)
        PostQuitMessage(0);
}

void on_activate(HWND window, WPARAM wparam)
{
    const bool active = LOWORD(wparam) != WA_INACTIVE;
    SETACTIVEFORM(active ? window : nullptr);
    SENDFORMEVENT(window, active ? VNE_ACTIVATE : VNE_DEACTIVATE, 0);
    const FormRecord *form = form_of_window(window);
    if (form && form->type == kMdiFrame && form->containers[0])
        if (const auto child = reinterpret_cast<HWND>(SendMessageA(form->containers[0], WM_MDIGETACTIVE, 0, 0)))
            SendMessageA(child, kMdiActivation, active ? 1 : 0, 0);
}

LRESULT ONNEXTDLGCTL(HWND window, WPARAM wparam, LPARAM lparam)
{
    const HWND target =
        LOWORD(lparam) ? reinterpret_cast<HWND>(wparam) : GetNextDlgTabItem(window, GetFocus(), wparam != 0);
    int32_t value = as_value(target), cancel = 0;
    raise_event(FORMNAMEBYHANDLE(window), 0, VNE_FOCUS_QUERY, value, cancel);
    if (cancel)
        return 0;
    return DefDlgProcA(window, WM_NEXTDLGCTL, wparam, lparam);
}

bool ONGETMINMAXINFO(HWND window, LPARAM lparam)
{
    const FormRecord *form = form_of_window(window);
    if (!form || form->min_track_width <= 0 || form->min_track_height <= 0 || form->max_track_width <= 0 ||
        form->max_track_height <= 0)
        return false;
    const int32_t type = form->type;
    const int min_w = form->min_track_width, min_h = form->min_track_height;
    int max_w = form->max_track_width, max_h = form->max_track_height;
    if (type == kMdiFrame)
        DefFrameProcA(window, form->containers[0], WM_GETMINMAXINFO, 0, lparam);
    else if (type == kMdiChild)
        DefMDIChildProcA(window, WM_GETMINMAXINFO, 0, lparam);
    else
        DefWindowProcA(window, WM_GETMINMAXINFO, 0, lparam);
    auto &info = *reinterpret_cast<MINMAXINFO *>(lparam);
    const bool child = ISCHILDWINDOW(window);
    RECT reference{};
    if (child)
        GetClientRect(GetParent(window), &reference);
    else
        reference = GETWORKAREA(window, 0);
    POINT fixed{};
    const bool fixed_position = fixed_maximize_position(fixed);
    if (!fixed_position) {
        max_w = std::min<int>(max_w, reference.right - reference.left + 2 * GetSystemMetrics(SM_CXFRAME));
        max_h = std::min<int>(max_h, reference.bottom - reference.top + 2 * GetSystemMetrics(SM_CYFRAME));
    }
    if (type != kMdiChild) {
        info.ptMaxSize = {max_w, max_h};
        if (fixed_position)
            info.ptMaxPosition = fixed;
        else if (child)
            info.ptMaxPosition = {reference.left + round_even((reference.right - reference.left - max_w) / 2.0),
                                  reference.top + round_even((reference.bottom - reference.top - max_h) / 2.0)};
        info.ptMaxTrackSize = {max_w, max_h};
    }
    info.ptMinTrackSize = {min_w, min_h};
    return true;
}

void ONWINDOWPOSCHANGING(HWND window, LPARAM lparam)
{
    auto &position = *reinterpret_cast<WINDOWPOS *>(lparam);
    if (!(position.flags & SWP_NOZORDER) &&
        SENDFORMEVENT(window, VNE_ZORDER_CHANGING, as_value(position.hwndInsertAfter)))
        position.flags |= SWP_NOZORDER;
    if (!(position.flags & SWP_NOSIZE) &&
        SENDFORMEVENT(window, VNE_SIZE_CHANGING, pack_position(position.cx, position.cy)))
        position.flags |= SWP_NOSIZE;
    if (!(position.flags & SWP_NOMOVE) &&
        SENDFORMEVENT(window, VNE_POS_CHANGING, pack_position(position.x, position.y)))
        position.flags |= SWP_NOMOVE;
}

int32_t *component_attribute(HWND window, WPARAM n)
{
    FormRecord *form = form_of_window(window);
    if (!form || !is_component_window(window) || n < 1 || n > kComponentAttributes)
        return nullptr;
    return &form->longs[static_cast<size_t>(n) + kFirstUserLong - 1];
}

void set_long(HWND window, int32_t n, int32_t value)
{
    if (FormRecord *form = form_of_window(window))
        form->longs[static_cast<size_t>(n)] = value;
}

LRESULT on_private_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case kMdiActivation:
        if (wparam == 1) {
            SETINITIALFOCUS(window);
            SENDFORMEVENT(window, VNE_ACTIVATE, 0);
        } else {
            reset_default_buttons(window);
            SENDFORMEVENT(window, VNE_DEACTIVATE, 0);
        }
        return 1;
    case kTrayCallback: {
        static constexpr struct {
            UINT mouse;
            int32_t code;
        } kTray[] = {{WM_LBUTTONDOWN, VNE_TRAY_LEFT_DOWN},
                     {WM_LBUTTONUP, VNE_TRAY_LEFT_UP},
                     {WM_RBUTTONDOWN, VNE_TRAY_RIGHT_DOWN},
                     {WM_RBUTTONUP, VNE_TRAY_RIGHT_UP},
                     {WM_LBUTTONDBLCLK, VNE_TRAY_LEFT_DBLCLK}};
        POINT cursor{};
        GetCursorPos(&cursor);
        for (const auto &entry : kTray)
            if (entry.mouse == LOWORD(lparam))
                SENDFORMEVENT(window, entry.code, cursor.y * 65536 + cursor.x);
        return 1;
    }
    case kFormReady: SENDWINDOWEVENT(window, VNE_READY, nullptr, as_value(window)); return 0;
    case kComponentSet:
        if (int32_t *slot = component_attribute(window, wparam))
            *slot = static_cast<int32_t>(lparam);
        return 1;
    case kComponentGet: {
        const int32_t *slot = component_attribute(window, wparam);
        return slot ? *slot : 0;
    }
    case kComponentText: SENDFORMEVENT(window, VNE_COMPONENT_PROPERTY, static_cast<int32_t>(wparam)); return 1;
    case kComponentNotify: {
        const auto value = static_cast<int32_t>(lparam);
        switch (LOWORD(wparam)) {
        case 1:
            set_long(window, 27, HIWORD(wparam));
            set_long(window, 28, value);
            SENDFORMEVENT(window, VNE_COMPONENT_COLORS, value);
            break;
        case 2:
            set_long(window, 29, value);
            SENDFORMEVENT(window, VNE_COMPONENT_FONT, value);
            break;
        case 3:
            set_long(window, 30, value);
            SENDFORMEVENT(window, VNE_COMPONENT_SELECTION, value);
            break;
        case 4: SENDFORMEVENT(window, VNE_COMPONENT_NOTIFY, 0); break;
        case 5:
            set_long(window, 31, value);
            SENDFORMEVENT(window, VNE_COMPONENT_BITMAP, value);
            break;
        case 6:
            set_long(window, 32, value);
            SENDFORMEVENT(window, VNE_COMPONENT_ICON, value);
            break;
        default: break;
        }
        return 1;
    }
    case kComponentCommandSet: SENDFORMEVENT(window, VNE_COMPONENT_COMMAND_SET, 0); return 1;
    case kComponentCommandGet: SENDFORMEVENT(window, VNE_COMPONENT_COMMAND_GET, 0); return 1;
    case kComponentChanged:
        if (component_attribute(window, wparam))
            SENDFORMEVENT(window, VNE_COMPONENT_ATTRIBUTE, static_cast<int32_t>(wparam));
        return 1;
    case kThreadSent: return ONTHREADEVENT(window, wparam, lparam, false);
    case kThreadPosted: return ONTHREADEVENT(window, wparam, lparam, true);
    case kPostedEvent: ONPOSTEDEVENT(window, wparam, lparam); return 0;
    default: return 0;
    }
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_PARENTNOTIFY || message == WM_DESTROY)
        children_changed(); // before the hooks, which may answer the message themselves
    if (g_hook)
        if (const LRESULT answer = g_hook(window, message, wparam, lparam))
            return answer;
    if (g_hook_ex) {
        LRESULT result = 0;
        if (g_hook_ex(window, message, wparam, lparam, &result))
            return result;
    }
    switch (message) {
    case WM_CREATE: return on_create(window, lparam);
    case WM_DESTROY: on_destroy(window); return FORMDEFAULTPROC(window, message, wparam, lparam);
    case WM_NCDESTROY: DROPPOSTEDTEXTS(window); break;
    case WM_CLOSE:
        if (close_find_dialog_of(window))
            return 0; // the dialog closes first; its loop asks the form again
        return on_close(window);
    case WM_SYSCOMMAND:
        if ((wparam & 0xFFF0) == SC_CLOSE) {
            SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (form_type_of(window) != kMdiChild)
            on_activate(window, wparam);
        break;
    case WM_SHOWWINDOW:
        if (form_type_of(window) != kMdiChild)
            SETACTIVEFORM(wparam ? window : nullptr);
        break;
    case WM_NCACTIVATE:
        if (const FormRecord *form = form_of_window(window);
            form && form->embedding == kPopupIntoParent && !wparam && active_form() && IsChild(active_form(), window)) {
            DefDlgProcA(window, WM_NCACTIVATE, 1, lparam);
            return 1;
        }
        break;
    case WM_MDIACTIVATE:
        if (lparam) {
            set_active_mdi_child(reinterpret_cast<HWND>(lparam));
            if (reinterpret_cast<HWND>(lparam) == window) {
                SWITCHMDIMENU(window, 1);
                PostMessageA(window, kMdiActivation, 1, 0);
            } else if (reinterpret_cast<HWND>(wparam) == window) {
                SWITCHMDIMENU(window, 0);
                PostMessageA(window, kMdiActivation, 0, 0);
            }
        } else {
            set_active_mdi_child(nullptr);
        }
        break;
    case WM_NEXTDLGCTL: return ONNEXTDLGCTL(window, wparam, lparam);
    case DM_GETDEFID:
    case DM_SETDEFID: return DefDlgProcA(window, message, wparam, lparam);
    case WM_GETMINMAXINFO:
        if (ONGETMINMAXINFO(window, lparam))
            return 0;
        break;
    case WM_WINDOWPOSCHANGING: ONWINDOWPOSCHANGING(window, lparam); break;
    case WM_NOTIFYFORMAT: return NFR_ANSI;
    case WM_MEASUREITEM: return ONMEASUREITEM(window, wparam, lparam);
    case WM_DRAWITEM: return ONDRAWITEM(window, wparam, lparam);
    case WM_COMPAREITEM: return ONCOMPAREITEM(window, wparam, lparam);
    default:
        if ((message >= kMdiActivation && message <= kComponentChanged) || message == kThreadSent ||
            message == kThreadPosted || message == kPostedEvent)
            return on_private_message(window, message, wparam, lparam);
        if (const UINT drag_list = drag_list_message(); drag_list && message == drag_list)
            return on_drag_list_message(window, wparam, lparam);
        if (LRESULT result = 0; form_input_message(window, message, wparam, lparam, result))
            return result;
        if (message == find_replace_message() && message != 0)
            return FINDREPLACENOTIFY(window, wparam, lparam);
        break;
    }
    return FORMDEFAULTPROC(window, message, wparam, lparam);
}

} // namespace

LRESULT CALLBACK FORMWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    try {
        return handle(window, message, wparam, lparam);
    } catch (...) {
        return FORMDEFAULTPROC(window, message, wparam, lparam);
    }
}

LRESULT FORMDEFAULTPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    int32_t type = GETFORMLONG(window, 2);
    HWND client = nullptr;
    if (const FormRecord *form = form_of_window(window)) {
        type = form->type;
        client = form->containers[0];
    }
    if (type != kMdiFrame && type != kMdiChild)
        return DefDlgProcA(window, message, wparam, lparam);
    if (const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongA(window, kDialogProcedureLong)))
        if (const INT_PTR answer =
                CallWindowProcA(reinterpret_cast<WNDPROC>(procedure), window, message, wparam, lparam))
            return answer;
    if (type == kMdiFrame)
        return DefFrameProcA(window, client, message, wparam, lparam);
    return DefMDIChildProcA(window, message, wparam, lparam);
}

bool QUERYFORMCLOSE(HWND window)
{
    if (SENDFORMEVENT(window, VNE_CLOSE_QUERY, 0))
        return false;
    const FormRecord *form = form_of_window(window);
    if (form && form->modal)
        if (const HWND parent = GetParent(window))
            EnableWindow(parent, TRUE);
    return true;
}

void SETINITIALFOCUS(HWND form)
{
    const HWND button = first_default_button(form);
    if (SENDFORMEVENT(form, VNE_INITIAL_FOCUS_QUERY, 0))
        return;
    if (button) {
        int32_t value = as_value(button), cancel = 0;
        raise_event(FORMNAMEBYHANDLE(OWNERFORMOF(button)), 0, VNE_FOCUS_QUERY, value, cancel);
        if (!cancel)
            SetFocus(button);
        return;
    }
    PostMessageA(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetNextDlgTabItem(form, nullptr, FALSE)), 1);
}

void form_proc_reset() noexcept
{
    g_hook = nullptr;
    g_hook_ex = nullptr;
    g_next_component_id = 0;
}

void set_next_component_id(int id) noexcept { g_next_component_id = id; }

void set_dialog_hooks(DialogHook hook, DialogHookEx hook_ex) noexcept
{
    g_hook = hook;
    g_hook_ex = hook_ex;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_SETFORMMINMAX(VNTEXT form, float min_width, float min_height, float max_width, float max_height)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        FormRecord *record = form_of_window(window);
        if (!record)
            return;
        if (min_width <= 0 || min_height <= 0 || max_width <= 0 || max_height <= 0) {
            record->min_track_width = record->min_track_height = 0;
            record->max_track_width = record->max_track_height = 0;
            return;
        }
        if (IsIconic(window))
            return;
        const SIZE border = window_border(window);
        record->min_track_width = saturate(static_cast<double>(x_pixels(min_width)) + border.cx);
        record->min_track_height = saturate(static_cast<double>(y_pixels(min_height)) + border.cy);
        record->max_track_width = saturate(static_cast<double>(x_pixels(max_width)) + border.cx);
        record->max_track_height = saturate(static_cast<double>(y_pixels(max_height)) + border.cy);
    });
}
