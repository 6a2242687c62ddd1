// COMDLGSTATE and COMDLGHOOKPROC: the shared hook of the common dialogs, their pseudo-form names,
// their colours and their owner-drawn buttons.
#include "resources/common_dialogs.h"

#include <commdlg.h>

#include <string>

#include "controls/control_lists.h"
#include "controls/creation.h"
#include "core/command_events.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/owner_draw.h"
#include "graphics/regions.h"
#include "resources/color_table.h"
#include "resources/dialog_parts.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kFirstToneNumber = -57;

struct State {
    DialogKind kind = DialogKind::none;
    bool running = false;
    std::string owner;     // upper case; cleared once the dialog registered
    bool explorer = false; // an open or save dialog in explorer style
    bool first_show = false;
    bool explorer_pending = false; // registration waits for CDN_INITDONE
    VNCOMDLGHOOK hook = nullptr;
    int32_t shape = 0;
    WNDPROC explorer_procedure = nullptr; // the explorer dialog's own procedure
};
State g_state;

// The pseudo-form of a kind; open and save in explorer style have their "X" window besides.
struct KindNames {
    DialogKind kind;
    CommonDialog dialog, explorer;
};
constexpr KindNames kKindNames[] = {
    {DialogKind::open, kOpenDialog, kOpenDialogEx},        {DialogKind::save, kSaveDialog, kSaveDialogEx},
    {DialogKind::color, kColorDialog, kCommonDialogCount}, {DialogKind::font, kFontDialog, kCommonDialogCount},
    {DialogKind::print, kPrintDialog, kCommonDialogCount}, {DialogKind::page_setup, kPageDialog, kCommonDialogCount},
    {DialogKind::find, kFindDialog, kCommonDialogCount},   {DialogKind::browse, kBrowseDialog, kCommonDialogCount},
};

const KindNames *names_of(DialogKind kind) noexcept
{
    for (const KindNames &entry : kKindNames)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

bool resets_colours(DialogKind kind) noexcept
{
    return kind != DialogKind::none && kind != DialogKind::find && kind != DialogKind::browse;
}

void raise_dialog_event(std::string_view name, int32_t code, int32_t value)
{
    if (name.empty())
        return;
    int32_t cancel = 0;
    raise_event(name, 0, code, value, cancel);
}

void REGISTERPSEUDOFORM(HWND dialog, HWND window, std::string_view name)
{
    if (name.empty())
        return;
    set_current_form_name(name);
    const HWND owner = CONTROLHANDLE(g_state.owner, 0, false);
    g_state.owner.clear();
    if (!window || !owner || (GetWindow(window, GW_OWNER) != owner && GetParent(window) != owner))
        window = dialog;
    SETACTIVEFORM(window);
    if (owner)
        SENDWINDOWEVENT(owner, VNE_DIALOG_OPENED, nullptr, as_value(window));
}

void remove_clip_styles(HWND dialog)
{
    SetWindowLongA(dialog, GWL_STYLE, GetWindowLongA(dialog, GWL_STYLE) & ~(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
}

void OWNERDRAWDLGBUTTONS(HWND dialog)
{
    const std::string name = FORMNAMEBYHANDLE(dialog);
    const int32_t shape = g_state.shape;
    g_state.shape = 0;
    const bool clip = take_clipping();
    for (const HWND button : collect_controls(name, "BUTTON")) {
        DWORD style =
            (static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)) & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
        if (clip)
            style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        SetWindowLongA(button, GWL_STYLE, static_cast<LONG>(style));
        if (shape == 1 || shape == 2 || shape == -2)
            set_region(name, GetDlgCtrlID(button), shape, 0);
        InvalidateRect(button, nullptr, TRUE);
    }
}

// The dialog is on screen and registered: the application hears of it.
void announce(HWND dialog)
{
    raise_dialog_event(FORMNAMEBYHANDLE(dialog), VNE_CREATED, 0);
    if (!IsWindow(dialog))
        return;
    remove_clip_styles(dialog);
    if (g_state.shape)
        OWNERDRAWDLGBUTTONS(dialog);
}

HBRUSH COMDLGCOLORS(HDC dc)
{
    const int32_t background = dialog_background();
    if (background < kFirstToneNumber || background == -1 || VALIDBGCOLORINDEX(background) == -1)
        return nullptr;
    const int32_t foreground = dialog_foreground();
    SetTextColor(dc, foreground >= 0 && VALIDCOLORINDEX(foreground) != -1 ? color_rgb(foreground)
                                                                          : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    return COLORBRUSH(background);
}

void on_init_dialog(HWND dialog)
{
    g_state.first_show = true;
    const KindNames *names = names_of(g_state.kind);
    if (!names)
        return;
    const bool file = g_state.kind == DialogKind::open || g_state.kind == DialogKind::save;
    if (file && g_state.explorer) {
        set_common_dialog_window(names->dialog, dialog);
        set_common_dialog_window(names->explorer, GetParent(dialog));
        g_state.explorer_pending = true;
        return;
    }
    set_common_dialog_window(names->dialog, dialog);
    REGISTERPSEUDOFORM(dialog, dialog, common_dialog_name(names->dialog));
}

INT_PTR CALLBACK EXPLORERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    const UINT_PTR answer = COMDLGHOOKPROC(dialog, message, wparam, lparam);
    const WNDPROC old = g_state.explorer_procedure;
    if (message == WM_DESTROY && old) {
        SetWindowLongA(dialog, DWL_DLGPROC, static_cast<LONG>(reinterpret_cast<INT_PTR>(old)));
        g_state.explorer_procedure = nullptr;
    }
    if (answer || !old)
        return static_cast<INT_PTR>(answer);
    return CallWindowProcA(old, dialog, message, wparam, lparam);
}

void on_explorer_ready(HWND child)
{
    const KindNames *names = names_of(g_state.kind);
    if (!names || names->explorer == kCommonDialogCount)
        return;
    const HWND parent = GetParent(child);
    set_common_dialog_window(names->explorer, parent);
    g_state.explorer_pending = false;
    g_state.first_show = false;
    REGISTERPSEUDOFORM(child, parent, common_dialog_name(names->explorer));
    if (!IsWindow(parent))
        return;
    g_state.explorer_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongA(parent, DWL_DLGPROC, static_cast<LONG>(reinterpret_cast<INT_PTR>(&EXPLORERDLGPROC))));
    announce(parent);
}

UINT_PTR hook(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (g_state.hook)
        if (const LRESULT answer = g_state.hook(dialog, message, wparam, lparam))
            return static_cast<UINT_PTR>(answer);
    switch (message) {
    case WM_INITDIALOG: on_init_dialog(dialog); return 1;
    case WM_SHOWWINDOW:
        if (g_state.first_show) {
            g_state.first_show = false;
            if (wparam && !g_state.explorer_pending)
                announce(dialog);
        }
        return 0;
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lparam);
        if (header && header->code == static_cast<UINT>(CDN_INITDONE) && g_state.explorer_pending &&
            (g_state.kind == DialogKind::open || g_state.kind == DialogKind::save))
            on_explorer_ready(dialog);
        return 0;
    }
    case WM_ACTIVATE: SETACTIVEFORM(LOWORD(wparam) != WA_INACTIVE ? dialog : nullptr); return 0;
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
        if (item && item->CtlType == ODT_BUTTON)
            return static_cast<UINT_PTR>(ONDRAWITEM(dialog, wparam, lparam));
        return 0;
    }
    case WM_COMMAND: {
        const std::string name = FORMNAMEBYHANDLE(dialog);
        if (!name.empty())
            COMMANDTOEVENT(name, dialog, HIWORD(wparam), LOWORD(wparam), reinterpret_cast<HWND>(lparam));
        return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<UINT_PTR>(COMDLGCOLORS(reinterpret_cast<HDC>(wparam)));
    default: return 0;
    }
}

} // namespace

void dialog_parts_reset() noexcept
{
    file_dialogs_reset();
    color_font_dialogs_reset();
    find_dialog_reset();
}

void common_dialogs_start() noexcept
{
    g_state = State{};
    dialog_parts_reset();
}

void common_dialogs_end() noexcept
{
    g_state = State{};
    dialog_parts_reset();
}

UINT_PTR CALLBACK COMDLGHOOKPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    try {
        return hook(dialog, message, wparam, lparam);
    } catch (...) {
        return 0;
    }
}

CommonDialogRun::CommonDialogRun(DialogKind kind, std::string_view owner_form)
    : kind_(kind), previous_kind_(g_state.kind), previous_running_(g_state.running)
{
    g_state.owner = upper_trim(owner_form);
    g_state.kind = kind;
    g_state.running = true;
    g_state.first_show = false;
    g_state.explorer_pending = false;
    set_common_dialog_running(true);
}

void CommonDialogRun::set_explorer(bool explorer) noexcept { g_state.explorer = explorer; }

void CommonDialogRun::forget_kind() noexcept
{
    if (const KindNames *names = names_of(kind_))
        set_common_dialog_window(names->dialog, nullptr);
    g_state.kind = previous_kind_;
}

CommonDialogRun::~CommonDialogRun()
{
    if (const KindNames *names = names_of(kind_)) {
        set_common_dialog_window(names->dialog, nullptr);
        if (names->explorer != kCommonDialogCount)
            set_common_dialog_window(names->explorer, nullptr);
    }
    // A dialog started from an event of another (the find dialog is modeless) leaves that one running.
    g_state.kind = previous_kind_;
    g_state.running = previous_running_;
    g_state.explorer = false;
    g_state.first_show = false;
    g_state.explorer_pending = false;
    g_state.owner.clear();
    g_state.shape = 0;
    set_common_dialog_running(previous_running_);
    if (resets_colours(kind_)) {
        try {
            set_current_colors(-1, -1);
        } catch (...) {
        }
        g_state.hook = nullptr;
    }
}

void clear_common_dialog_hook() noexcept { g_state.hook = nullptr; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_HOOKCOMDIALOGPROC(const VNCOMDLGHOOK *hook)
{
    if (!hook || IsBadReadPtr(hook, sizeof(VNCOMDLGHOOK)))
        return;
    g_state.hook = *hook;
}

VN_EXPORT(void) VN_CHANGEDLGBUTTONS(int32_t shape)
{
    g_state.shape = shape == 1 || shape == 2 || shape == 3 || shape == -2 ? shape : 0;
}
