// Form and control state: the long slots of a form and the values kept with controls, form timers,
// window operations on forms, the queries about forms and windows, the handles a FORMRECORD keeps,
// the application's hooks and two system-wide visual settings.
#include "core/form_state.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <utility>

#include "controls/control_lists.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_input.h"
#include "core/form_proc.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/strings.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kUserValues = 75;
constexpr int32_t kFirstUserLong = 27; // user value 1
constexpr int32_t kSavedMenus = 26;    // menus 0..25 in longs 1..26
constexpr UINT kShortestTimer = 5;     // milliseconds

// A setting of SystemParametersInfoA that VN_SETWDRAGMODE or VN_SETWFONTSMOOTHMODE switches.
struct SystemSetting {
    UINT get, set;
    bool saved = false;
    BOOL value = FALSE;
};

enum SettingMode : int32_t { kOff = 0, kOn = 1, kSaveThenOn = 2, kRestore = 3, kSaveOnly = 4 };

struct State {
    // Copies of the two form hooks, which are always installed together.
    DialogHook dialog_hook = nullptr;
    DialogHookEx dialog_hook_ex = nullptr;
    SystemSetting full_drag{SPI_GETDRAGFULLWINDOWS, SPI_SETDRAGFULLWINDOWS};
    SystemSetting font_smoothing{SPI_GETFONTSMOOTHING, SPI_SETFONTSMOOTHING};
} g_state;

// The routine held by the application's variable; false when the address cannot be read.
template <class Routine> bool routine_at(const Routine *variable, Routine &routine) noexcept
{
    if (!variable || IsBadReadPtr(variable, sizeof(Routine)))
        return false;
    routine = *variable;
    return true;
}

void switch_setting(SystemSetting &setting, int32_t mode) noexcept
{
    auto save = [&] {
        BOOL value = FALSE;
        if (SystemParametersInfoA(setting.get, 0, &value, 0)) {
            setting.value = value;
            setting.saved = true;
        }
    };
    auto apply = [&](BOOL value) { SystemParametersInfoA(setting.set, static_cast<UINT>(value), nullptr, 0); };
    switch (mode) {
    case kOff: apply(FALSE); break;
    case kOn: apply(TRUE); break;
    case kSaveThenOn:
        save();
        apply(TRUE);
        break;
    case kRestore:
        // Restoring what was never saved would switch the user's setting off.
        if (setting.saved)
            apply(setting.value);
        break;
    case kSaveOnly: save(); break;
    default: break;
    }
}

std::string owner_form_name(HWND window) { return window ? FORMNAMEBYHANDLE(OWNERFORMOF(window)) : std::string(); }

// ---- VN_ISFORM and VN_ISCONTROL ----

using StateTest = bool (*)(HWND window);

constexpr struct StateKeyword {
    std::string_view name;
    StateTest test;
} kStateKeywords[] = {
    {"MIN", [](HWND window) { return IsIconic(window) != 0; }},
    {"MINIMIZED", [](HWND window) { return IsIconic(window) != 0; }},
    {"MAX", [](HWND window) { return IsZoomed(window) != 0; }},
    {"MAXIMIZED", [](HWND window) { return IsZoomed(window) != 0; }},
    {"E", [](HWND window) { return IsWindowEnabled(window) != 0; }},
    {"ENABLED", [](HWND window) { return IsWindowEnabled(window) != 0; }},
    {"V", [](HWND window) { return IsWindowVisible(window) != 0; }},
    {"VISIBLE", [](HWND window) { return IsWindowVisible(window) != 0; }},
    {"VS", [](HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }},
    {"VSTYLE", [](HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }},
    {"VISIBLESTYLE", [](HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }},
    {"PG", [](HWND window) { return ISCHILDWINDOW(window); }},
    {"PAGE", [](HWND window) { return ISCHILDWINDOW(window); }},
    {"CHILD", [](HWND window) { return ISCHILDWINDOW(window); }},
};

int32_t window_state(HWND window, std::string_view keyword)
{
    if (!window || !IsWindow(window))
        return 0;
    const std::string wanted = upper(keyword);
    for (const StateKeyword &entry : kStateKeywords)
        if (entry.name == wanted)
            return entry.test(window) ? 1 : 0;
    return 0;
}

// ---- VN_ISMSG ----

constexpr struct MessageKind {
    char letter;
    UINT first, last;
    int32_t result;
} kMessageKinds[] = {
    {'K', WM_KEYFIRST, 264, 1},
    {'B', WM_LBUTTONDOWN, 521, 2},
    {'M', WM_MOUSEMOVE, WM_MOUSEMOVE, 3},
};

FormRecord *record_by_name(std::string_view form) { return form_record(FORMSLOTBYNAME(form)); }

// The value behind a form long as the handle it holds.
template <class Handle> Handle as_handle(int32_t value) noexcept
{
    return reinterpret_cast<Handle>(static_cast<INT_PTR>(value));
}

// Long slot n (1..101) of a form slot; null for a free or unknown slot or n outside 1..101.
int32_t *form_long(int32_t slot, int32_t n) noexcept
{
    FormRecord *form = form_record(slot);
    if (!form || form->name.empty() || n < 1 || n > kFormLongSlots)
        return nullptr;
    return &form->longs[static_cast<size_t>(n)];
}

// The client size of the record's definition, the position kept. (The size-only placement of form
// creation also puts the window at 0, 0, which a resize of a standing form must not do.)
void size_to_record(const FormRecord &record)
{
    const HWND window = record.window;
    if (!window || !IsWindow(window))
        return;
    const SIZE border = record.type == kComponentForm ? SIZE{0, 0} : window_border(window);
    // A size of a huge or infinite float is INT32_MAX pixels already: the border must not overflow it.
    SetWindowPos(window, nullptr, 0, 0, saturate(static_cast<double>(x_pixels(record.width)) + border.cx),
                 saturate(static_cast<double>(y_pixels(record.height)) + border.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void form_state_start() noexcept
{
    g_state = {};
    set_dialog_hooks(nullptr, nullptr);
    set_message_loop_hook(nullptr);
}

void form_state_end() noexcept { form_state_start(); }

bool FORMLONGSLOT(std::string_view form, HWND window, int32_t n, int32_t &value, bool set)
{
    int32_t *slot = form_long(window ? FORMSLOTBYHANDLE(window) : FORMSLOTBYNAME(form), n);
    if (!slot)
        return false;
    if (set)
        *slot = value;
    else
        value = *slot;
    return true;
}

void save_menu_long(int32_t slot, int32_t n, HMENU menu) noexcept
{
    if (n < 0 || n >= kSavedMenus)
        return;
    if (int32_t *target = form_long(slot, n + 1))
        *target = as_value(menu);
}

} // namespace vn

using namespace vn;

// ---- Values kept with forms and controls ----

VN_EXPORT(void) VN_SETUSERDATA(VNTEXT form, int32_t n, int32_t value)
{
    TextArg name(form);
    guarded([&] {
        if (n >= 1 && n <= kUserValues)
            FORMLONGSLOT(name.view(), nullptr, n + kFirstUserLong - 1, value, true);
    });
}

VN_EXPORT(int32_t) VN_GETUSERDATA(VNTEXT form, int32_t n)
{
    TextArg name(form);
    return guarded(0, [&] {
        int32_t value = 0;
        if (n >= 1 && n <= kUserValues)
            FORMLONGSLOT(name.view(), nullptr, n + kFirstUserLong - 1, value, false);
        return value;
    });
}

VN_EXPORT(void) VN_SAVEMENU(VNTEXT form, int32_t n, HMENU menu)
{
    TextArg name(form);
    guarded([&] { save_menu_long(FORMSLOTBYNAME(name.view()), n, menu); });
}

VN_EXPORT(HMENU) VN_GETMENU(VNTEXT form, int32_t n)
{
    TextArg name(form);
    return guarded<HMENU>(nullptr, [&] {
        int32_t value = 0;
        if (n >= 0 && n < kSavedMenus)
            FORMLONGSLOT(name.view(), nullptr, n + 1, value, false);
        return as_handle<HMENU>(value);
    });
}

VN_EXPORT(void) VN_SETCTRLUSERDATA(VNTEXT form, int32_t id, int32_t value)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = CONTROLHANDLE(name.view(), id, true); window && IsWindow(window))
            SetWindowLongA(window, GWL_USERDATA, value);
    });
}

VN_EXPORT(int32_t) VN_GETCTRLUSERDATA(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded(0, [&]() -> int32_t {
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        return window && IsWindow(window) ? GetWindowLongA(window, GWL_USERDATA) : 0;
    });
}

namespace {

// The answer of a control (ID not 0) to one of the value messages; 0 without a control.
int32_t control_value_message(std::string_view form, int32_t id, UINT message, int32_t n, int32_t value)
{
    if (id == 0)
        return 0;
    const HWND control = CONTROLHANDLE(form, id, true);
    if (!control || !IsWindow(control))
        return 0;
    return static_cast<int32_t>(SendMessageA(control, message, static_cast<WPARAM>(n), static_cast<LPARAM>(value)));
}

} // namespace

VN_EXPORT(void) VN_SETCTRLPDATA(VNTEXT form, int32_t id, int32_t n, int32_t value)
{
    TextArg name(form);
    guarded([&] { control_value_message(name.view(), id, kSetUserValue, n, value); });
}

VN_EXPORT(int32_t) VN_GETCTRLPDATA(VNTEXT form, int32_t id, int32_t n)
{
    TextArg name(form);
    return guarded(0, [&] { return control_value_message(name.view(), id, kGetUserValue, n, 0); });
}

VN_EXPORT(void) VN_SETCUSTCTRLPDATA(VNTEXT form, int32_t id, int32_t n, int32_t value)
{
    TextArg name(form);
    guarded([&] { control_value_message(name.view(), id, kSetPrivateValue, n, value); });
}

VN_EXPORT(int32_t) VN_GETCUSTCTRLPDATA(VNTEXT form, int32_t id, int32_t n)
{
    TextArg name(form);
    return guarded(0, [&] { return control_value_message(name.view(), id, kGetPrivateValue, n, 0); });
}

VN_EXPORT(int32_t) VN_COPYSL(int32_t value) { return value; }
VN_EXPORT(float) VN_COPYLS(float value) { return value; }

// ---- Form timers ----

VN_EXPORT(void) VN_STARTTIMER(VNTEXT form, int32_t id, float seconds)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || id == 0)
            return;
        const int32_t milliseconds = floor_int(1000.0 * static_cast<double>(seconds));
        const UINT elapse = std::max(kShortestTimer, static_cast<UINT>(std::max(milliseconds, 0)));
        SetTimer(window, static_cast<UINT_PTR>(static_cast<uint32_t>(id)), elapse, nullptr);
    });
}

VN_EXPORT(void) VN_STOPTIMER(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = FORMHANDLEBYNAME(name.view()); window && id != 0)
            KillTimer(window, static_cast<UINT_PTR>(static_cast<uint32_t>(id)));
    });
}

// ---- Form window operations ----

VN_EXPORT(void) VN_EXPANDFORM(VNTEXT form, float dw, float dh)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || !IsWindow(window))
            return;
        RECT area{};
        GetWindowRect(window, &area);
        const CharCell &cell = char_cell();
        const int32_t width = round_even(static_cast<double>(area.right - area.left) + dw * cell.width);
        const int32_t height = round_even(static_cast<double>(area.bottom - area.top) + dh * cell.height);
        SetWindowPos(window, nullptr, 0, 0, std::max(width, 0), std::max(height, 0),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    });
}

VN_EXPORT(void) VN_RESIZEFORM(VNTEXT form, float x, float y, float width, float height, int32_t mode)
{
    TextArg text(form);
    guarded([&] {
        FormRecord *record = record_by_name(text.view());
        if (!record)
            return;
        if (row_column_order())
            std::swap(x, y);
        const CharCell &cell = char_cell();
        record->pixel_width = width * cell.width;
        record->pixel_height = height * cell.height;
        record->pixel_x = x * cell.width;
        record->pixel_y = y * cell.height;
        record->width = width;
        record->height = height;
        record->x = x;
        record->y = y;
        const std::string name = record->name;
        size_to_record(*record);
        // The events of the sizing may have closed the form.
        const FormRecord *again = record_by_name(name);
        if (!again || mode == 0)
            return;
        PLACEFORM(name, mode < 0 ? kGivenPosition : again->placement, true);
    });
}

VN_EXPORT(void) VN_DRAGFORM(VNTEXT form)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || !IsWindow(window))
            return;
        // The move starts from where the pointer is now, as a press on the caption would.
        POINT cursor{};
        GetCursorPos(&cursor);
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
    });
}

VN_EXPORT(void) VN_SETFORMICON(VNTEXT form, VNTEXT icon)
{
    TextArg name(form), icon_name(icon);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || !IsWindow(window))
            return;
        const HICON handle = icon_name.view().empty() ? nullptr : icon_handle(icon_name.view());
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(handle));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(handle));
    });
}

VN_EXPORT(void) VN_ASSIGNID(HWND window, int32_t id)
{
    if (id > 0 && window && IsWindow(window)) {
        SetWindowLongA(window, GWL_ID, id);
        children_changed();
    }
}

VN_EXPORT(void) VN_SETWDRAGMODE(int32_t mode) { switch_setting(g_state.full_drag, mode); }
VN_EXPORT(void) VN_SETWFONTSMOOTHMODE(int32_t mode) { switch_setting(g_state.font_smoothing, mode); }

// ---- Queries ----

VN_EXPORT(VNTEXT) VN_GETFORMNAME(HWND window)
{
    return guarded<BSTR>(nullptr, [&] { return make_text(window ? FORMNAMEBYHANDLE(window) : std::string()); });
}

VN_EXPORT(VNTEXT) VN_GETPARENTFORM(HWND window)
{
    return guarded<BSTR>(nullptr, [&] {
        return make_text(window && IsWindow(window) ? owner_form_name(GetParent(window)) : std::string());
    });
}

VN_EXPORT(VNTEXT) VN_GETFORMPARENT(VNTEXT form)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        return make_text(window && IsWindow(window) ? owner_form_name(GetParent(window)) : std::string());
    });
}

VN_EXPORT(VNTEXT) VN_GETFORMTOPLEVEL(VNTEXT form)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        HWND owner = window && IsWindow(window) ? OWNERFORMOF(window) : nullptr;
        while (owner && ISCHILDWINDOW(owner))
            owner = OWNERFORMOF(GetParent(owner));
        return make_text(owner ? FORMNAMEBYHANDLE(owner) : std::string());
    });
}

VN_EXPORT(int32_t) VN_ISFORM(VNTEXT form, VNTEXT keyword)
{
    TextArg name(form), word(keyword);
    return guarded(0, [&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || !IsWindow(window))
            return 0;
        if (upper(word.view()) == "MDI") {
            const FormRecord *record = form_of_window(window);
            const int32_t type = record ? record->type : 0;
            return type == kMdiFrame ? 1 : type == kMdiChild ? 2 : 0;
        }
        return window_state(window, word.view());
    });
}

VN_EXPORT(int32_t) VN_ISCONTROL(VNTEXT form, int32_t id, VNTEXT keyword)
{
    TextArg name(form), word(keyword);
    return guarded(0, [&] { return window_state(CONTROLHANDLE(name.view(), id, true), word.view()); });
}

VN_EXPORT(int32_t) VN_ISMSG(int32_t message, VNTEXT kinds)
{
    TextArg text(kinds);
    return guarded(0, [&] {
        const std::string letters = upper(text.view());
        const auto number = static_cast<UINT>(message);
        for (const MessageKind &kind : kMessageKinds)
            if (has_letter(letters, kind.letter) && number >= kind.first && number <= kind.last)
                return kind.result;
        return 0;
    });
}

VN_EXPORT(HWND) VN_STATUSBARHANDLE(VNTEXT form)
{
    TextArg name(form);
    return guarded<HWND>(nullptr, [&]() -> HWND {
        const FormRecord *record = record_by_name(name.view());
        return record ? record->status_bar : nullptr;
    });
}

VN_EXPORT(HACCEL) VN_ACCELHANDLE(VNTEXT form)
{
    TextArg name(form);
    return guarded<HACCEL>(nullptr, [&]() -> HACCEL {
        const FormRecord *record = record_by_name(name.view());
        return record ? record->accelerators : nullptr;
    });
}

VN_EXPORT(HWND) VN_TOOLTIPHANDLE(VNTEXT form, int32_t flag)
{
    TextArg name(form);
    return guarded<HWND>(nullptr, [&]() -> HWND {
        const FormRecord *record = record_by_name(name.view());
        if (!record)
            return nullptr;
        if (flag == 0)
            return record->tooltip;
        const HWND toolbar = record->toolbar;
        return toolbar && IsWindow(toolbar) ? reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0))
                                            : nullptr;
    });
}

// ---- Hooks and switches ----

VN_EXPORT(void) VN_HOOKMSGLOOPPROC(const VNMSGLOOPHOOK *hook)
{
    if (VNMSGLOOPHOOK routine = nullptr; routine_at(hook, routine))
        set_message_loop_hook(routine);
}

VN_EXPORT(void) VN_HOOKDIALOGPROC(const VNDIALOGHOOK *hook)
{
    if (VNDIALOGHOOK routine = nullptr; routine_at(hook, routine)) {
        g_state.dialog_hook = routine;
        set_dialog_hooks(g_state.dialog_hook, g_state.dialog_hook_ex);
    }
}

VN_EXPORT(void) VN_HOOKDIALOGPROCEX(const VNDIALOGHOOKEX *hook)
{
    if (VNDIALOGHOOKEX routine = nullptr; routine_at(hook, routine)) {
        g_state.dialog_hook_ex = routine;
        set_dialog_hooks(g_state.dialog_hook, g_state.dialog_hook_ex);
    }
}

VN_EXPORT(void) VN_USEDIALOGPROC(const DLGPROC *procedure)
{
    if (DLGPROC routine = nullptr; routine_at(procedure, routine))
        set_next_dialog_procedure(routine);
}

VN_EXPORT(WNDPROC) VN_DPROC(void) { return FORMWNDPROC; }

VN_EXPORT(void) VN_ALLOWMOUSEMOVEEVENTS(int32_t flag)
{
    if (flag == 0 || flag == 1)
        set_mouse_move_events(flag == 1);
}

VN_EXPORT(void) VN_SETDROPFILES(VNTEXT form, int32_t flag)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = FORMHANDLEBYNAME(name.view()); window && IsWindow(window))
            DragAcceptFiles(window, flag != 0);
    });
}

VN_EXPORT(VNTEXT) VN_GETDROPLIST(void)
{
    return guarded<BSTR>(nullptr, [] {
        BSTR list = make_text(dropped_files());
        clear_dropped_files();
        return list;
    });
}
