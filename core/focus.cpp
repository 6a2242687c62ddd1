// Focus and enabling: where the focus is, moving it through a form's dialog navigation, and
// enabling forms, controls and toolbar buttons.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/control_lists.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/subclass.h"
#include "core/window_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kFormClassPrefix = "VORNA_TYPE";
constexpr std::string_view kDialogClass = "#32770";
constexpr std::string_view kToolbarClass = "TOOLBARWINDOW32";

// What ENABLEOPERATION does; the toolbar operations send their message with the flag as 0/1.
enum class Operation { Form, Control, ToolbarEnable, ToolbarCheck, ToolbarHide };

constexpr struct ToolbarOperation {
    Operation operation;
    UINT message;
} kToolbarOperations[] = {
    {Operation::ToolbarEnable, TB_ENABLEBUTTON},
    {Operation::ToolbarCheck, TB_CHECKBUTTON},
    {Operation::ToolbarHide, TB_HIDEBUTTON},
};

// The application's choice for a hidden control is kept in its row, so that showing its layer
// with the enabling option does not undo it.
void remember_choice(HWND control, bool enabled)
{
    if (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)
        return;
    if (WindowRow *row = window_row(CONTROLROWOF(control)); row && row->used)
        row->disabled = !enabled;
}

void ENABLEOPERATION(std::string_view form, int32_t id, int32_t button, bool flag, Operation operation)
{
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window || !IsWindow(window))
        return;
    if (operation == Operation::Form) {
        EnableWindow(window, flag);
        return;
    }
    // ID 0 would find whatever child carries no ID; these operations need a control.
    const HWND control = id != 0 ? FINDCONTROL(window, id) : nullptr;
    if (!control)
        return;
    if (operation == Operation::Control) {
        remember_choice(control, flag);
        EnableWindow(control, flag);
        return;
    }
    if (button <= 0 || WINDOWCLASSNAME(control) != kToolbarClass)
        return;
    for (const ToolbarOperation &entry : kToolbarOperations)
        if (entry.operation == operation)
            SendMessageA(control, entry.message, static_cast<WPARAM>(button), MAKELPARAM(flag ? 1 : 0, 0));
}

void enable(VNTEXT form, int32_t id, int32_t button, bool flag, Operation operation)
{
    TextArg name(form);
    guarded([&] { ENABLEOPERATION(name.view(), id, button, flag, operation); });
}

// Posts the form's dialog navigation to the next (previous) tab stop, as VN_POSTMESSAGE would.
void post_tab_move(VNTEXT form, bool previous)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = CONTROLHANDLE(name.view(), 0, true); window && IsWindow(window))
            PostMessageA(window, WM_NEXTDLGCTL, previous ? 1 : 0, 0);
    });
}

} // namespace
} // namespace vn

using namespace vn;

// ---- Focus ----

VN_EXPORT(int32_t) VN_GETFOCUSID(void)
{
    return guarded(0, []() -> int32_t {
        const HWND focus = GetFocus();
        if (!focus)
            return 0;
        const std::string class_name = WINDOWCLASSNAME(focus);
        if (class_name.starts_with(kFormClassPrefix) || class_name.starts_with(kDialogClass))
            return 0;
        return GetWindowLongA(focus, GWL_ID);
    });
}

VN_EXPORT(HWND) VN_GETFOCUSHANDLE(void) { return GetFocus(); }

VN_EXPORT(VNTEXT) VN_GETFOCUSFORM(void)
{
    return guarded<BSTR>(nullptr, [] {
        const HWND focus = GetFocus();
        return make_text(focus ? FORMNAMEBYHANDLE(OWNERFORMOF(focus)) : std::string());
    });
}

VN_EXPORT(void) VN_SETFOCUS(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        const HWND window = FORMHANDLEBYNAME(name.view());
        if (!window || !IsWindow(window))
            return;
        if (id == 0) {
            SetFocus(window);
            return;
        }
        // Through the dialog manager, so that the default button follows the focus.
        if (const HWND control = FINDCONTROL(window, id))
            PostMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), 1);
    });
}

VN_EXPORT(void) VN_SETNEXTTAB(VNTEXT form) { post_tab_move(form, false); }
VN_EXPORT(void) VN_SETPREVTAB(VNTEXT form) { post_tab_move(form, true); }

// ---- Enabling ----

VN_EXPORT(void) VN_ENABLE(VNTEXT form) { enable(form, 0, 0, true, Operation::Form); }
VN_EXPORT(void) VN_DISABLE(VNTEXT form) { enable(form, 0, 0, false, Operation::Form); }
VN_EXPORT(void) VN_ENABLEC(VNTEXT form, int32_t id) { enable(form, id, 0, true, Operation::Control); }
VN_EXPORT(void) VN_DISABLEC(VNTEXT form, int32_t id) { enable(form, id, 0, false, Operation::Control); }

VN_EXPORT(void) VN_ENABLETB(VNTEXT form, int32_t id, int32_t command)
{
    enable(form, id, command, true, Operation::ToolbarEnable);
}

VN_EXPORT(void) VN_DISABLETB(VNTEXT form, int32_t id, int32_t command)
{
    enable(form, id, command, false, Operation::ToolbarEnable);
}

VN_EXPORT(void) VN_SETCHECKTB(VNTEXT form, int32_t id, int32_t command, int32_t flag)
{
    enable(form, id, command, flag != 0, Operation::ToolbarCheck);
}

VN_EXPORT(void) VN_SHOWTB(VNTEXT form, int32_t id, int32_t command)
{
    enable(form, id, command, false, Operation::ToolbarHide);
}

VN_EXPORT(void) VN_HIDETB(VNTEXT form, int32_t id, int32_t command)
{
    enable(form, id, command, true, Operation::ToolbarHide);
}
