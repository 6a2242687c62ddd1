// WM_NOTIFY of a form, turned into events. What each control class reports is data (the table
// below, and that of the list and tree views in view_notifications.cpp); the routines only carry
// out a row. A code that no row takes goes on to the generic step, and custom drawing comes last.
//
// Every event goes through slot 2 under the form's name, cancel 0 on entry. A handler may destroy
// the control that raised its event, so the control is checked again before it is used after an
// event.
#include "core/notifications.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>

#include "controls/toolbar.h"
#include "controls/tooltips.h"
#include "core/command_events.h"
#include "core/custom_draw.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/notice.h"
#include "core/view_notifications.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kTooltipLength = 1024;

// Notification codes of the MCI control; the header is followed by one int32.
constexpr UINT kMciNotify = 50, kMciNotify2 = 51;

struct NotificationState {
    bool notify_events = false;
    int32_t old_tab = 0;       // 1-based, kept from TCN_SELCHANGING to TCN_SELCHANGE; 0 = none
    bool notify_event = false; // event 10 runs
    bool link_event = false;   // event 70 runs
    std::array<char, kTooltipLength + 1> tooltip{};
};
NotificationState g_state;

Outcome mci_notify(Notice &notice)
{
    int32_t number = 0;
    std::memcpy(&number, notice.header + 1, sizeof number);
    raise(notice, notice.header->code == kMciNotify ? VNE_MCI_NOTIFY : VNE_MCI_NOTIFY2, number);
    notice.result = 0;
    return Outcome::handled;
}

struct LinkKind {
    UINT message;
    int32_t kind;
};
constexpr LinkKind kLinkKinds[] = {{WM_SETCURSOR, VNE_SET_CURSOR}, {WM_MOUSEMOVE, VNE_MOUSE_MOVE},
                                   {WM_LBUTTONDOWN, VNE_CLICK},    {WM_LBUTTONUP, VNE_LBUTTON_UP},
                                   {WM_RBUTTONUP, VNE_RBUTTON_UP}, {WM_LBUTTONDBLCLK, VNE_DBLCLICK}};

Outcome rich_link(Notice &notice)
{
    const auto &link = as<ENLINK>(notice);
    VNRICHLINK record{VNE_COMMAND,
                      static_cast<int32_t>(link.msg),
                      as_value(notice.control),
                      static_cast<int32_t>(link.msg),
                      static_cast<int32_t>(link.wParam),
                      static_cast<int32_t>(link.lParam),
                      link.chrg.cpMin,
                      link.chrg.cpMax};
    if (const auto known = std::ranges::find(kLinkKinds, link.msg, &LinkKind::message); known != std::end(kLinkKinds)) {
        record.kind = known->kind;
        record.value = link.msg == WM_SETCURSOR ? 1 : static_cast<int32_t>(link.lParam);
    }
    FlagScope running(g_state.link_event);
    return answer_cancel(notice, raise(notice, VNE_RICH_LINK, as_value(&record)));
}

// The Windows version as major x 100 + minor.
int32_t windows_version() noexcept
{
    const DWORD version = GetVersion();
    return LOBYTE(LOWORD(version)) * 100 + HIBYTE(LOWORD(version));
}

Outcome tooltip_text(Notice &notice)
{
    auto &request = as<NMTTDISPINFOA>(notice);
    const int32_t id = as_value(request.hdr.idFrom);
    int32_t cid = id, value = 0;
    if (request.uFlags & TTF_IDISHWND) {
        cid = GetDlgCtrlID(reinterpret_cast<HWND>(request.hdr.idFrom));
    } else {
        TOOLINFOA tool{};
        tool.cbSize = windows_version() >= 501 ? TTTOOLINFOA_V3_SIZE : TTTOOLINFOA_V2_SIZE;
        SendMessageA(notice.control, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        const std::string owner = WINDOWCLASSNAME(tool.hwnd);
        if (owner == "SYSTABCONTROL32") {
            cid = GetDlgCtrlID(tool.hwnd);
            value = id + 1;
        } else if (owner == "TOOLBARWINDOW32" && numbers_its_buttons(tool.hwnd)) {
            cid = GetDlgCtrlID(tool.hwnd);
            value = id;
        }
    }
    raise(notice.form_name, cid, VNE_TOOLTIP_TEXT, value);
    const std::string text = take_tooltip_text();
    if (!text.empty()) {
        const size_t length = std::min(text.size(), kTooltipLength);
        std::memcpy(g_state.tooltip.data(), text.data(), length);
        g_state.tooltip[length] = '\0';
        request.lpszText = g_state.tooltip.data();
    }
    notice.result = 0;
    return Outcome::handled;
}

Outcome change_event(Notice &notice)
{
    raise(notice, VNE_CHANGE, 0);
    notice.result = 0;
    return Outcome::handled;
}

// Tab controls

int32_t current_tab(HWND tab) { return static_cast<int32_t>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)) + 1; }

Outcome tab_changing(Notice &notice)
{
    g_state.old_tab = current_tab(notice.control);
    return Outcome::unhandled;
}

Outcome tab_changed(Notice &notice)
{
    const int32_t now = current_tab(notice.control), old = g_state.old_tab;
    g_state.old_tab = 0;
    notice.result = 0;
    if (raise(notice, VNE_SEL_CHANGING, now).cancel) {
        if (IsWindow(notice.control))
            SendMessageA(notice.control, TCM_SETCURSEL, static_cast<WPARAM>(old - 1), 0);
        return Outcome::handled;
    }
    raise(notice, VNE_SEL_CHANGED, old);
    raise(notice, VNE_CHANGE, now);
    return Outcome::handled;
}

// Toolbars: the handler's value answers a drop-down button; a cancel left set keeps the default.
Outcome toolbar_drop_down(Notice &notice)
{
    const Raised raised = raise(notice.form_name, as<NMTOOLBARA>(notice).iItem, VNE_SEL_CHANGING, 2, 1);
    if (raised.cancel)
        notice.result = TBDDRET_DEFAULT;
    else
        notice.result = raised.value == TBDDRET_NODEFAULT || raised.value == TBDDRET_TREATPRESSED ? raised.value
                                                                                                  : TBDDRET_NODEFAULT;
    return Outcome::handled;
}

// Pagers: the size of the child (kept in the pager's user data) and a scroll by one button.
Outcome pager_calc_size(Notice &notice)
{
    auto &size = as<NMPGCALCSIZE>(notice);
    const auto child = reinterpret_cast<HWND>(GetWindowLongPtrA(notice.control, GWLP_USERDATA));
    RECT outline{};
    if (child && GetWindowRect(child, &outline)) {
        if (size.dwFlag & PGF_CALCHEIGHT)
            size.iHeight = outline.bottom - outline.top;
        if (size.dwFlag & PGF_CALCWIDTH)
            size.iWidth = outline.right - outline.left;
    }
    return Outcome::unhandled;
}

Outcome pager_scroll(Notice &notice)
{
    as<NMPGSCROLL>(notice).iScroll = static_cast<int>(SendMessageA(notice.control, PGM_GETBUTTONSIZE, 0, 0));
    return Outcome::unhandled;
}

// Codes a class does not list go on to the generic step; so do the rows that answer unhandled.
constexpr NotifyRow kNotifyRows[] = {
    {"VORNA40_MCI_32", kMciNotify, mci_notify},
    {"VORNA40_MCI_32", kMciNotify2, mci_notify},
    {"RICHEDIT", EN_LINK, rich_link},
    {"RICHEDIT20A", EN_LINK, rich_link},
    {"TOOLTIPS_CLASS32", TTN_NEEDTEXTA, tooltip_text},
    {"SYSTABCONTROL32", TCN_SELCHANGING, tab_changing},
    {"SYSTABCONTROL32", TCN_SELCHANGE, tab_changed},
    {"TOOLBARWINDOW32", TBN_DROPDOWN, toolbar_drop_down},
    {"SYSDATETIMEPICK32", DTN_DATETIMECHANGE, change_event},
    {"SYSMONTHCAL32", MCN_SELCHANGE, change_event},
    {"SYSPAGER", PGN_CALCSIZE, pager_calc_size},
    {"SYSPAGER", PGN_SCROLL, pager_scroll},
};

// Generic step: the common codes have events of their own; any other is event 10, while allowed.
struct GenericEvent {
    UINT code;
    int32_t event;
};
constexpr GenericEvent kGenericEvents[] = {
    {NM_CLICK, VNE_CLICK}, {NM_DBLCLK, VNE_DBLCLICK}, {NM_SETFOCUS, VNE_ACTIVATE}, {NM_KILLFOCUS, VNE_DEACTIVATE}};

Outcome generic_step(Notice &notice)
{
    const auto known = std::ranges::find(kGenericEvents, notice.header->code, &GenericEvent::code);
    Raised raised;
    if (known != std::end(kGenericEvents)) {
        raised = raise(notice, known->event, 0);
    } else if (g_state.notify_events) {
        FlagScope running(g_state.notify_event);
        raised = raise(notice, VNE_NOTIFY, as_value(notice.header));
    } else {
        return Outcome::unhandled;
    }
    if (!raised.cancel)
        return Outcome::unhandled;
    notice.result = raised.value;
    return Outcome::handled;
}

} // namespace

void notifications_start() noexcept { g_state = {}; }
void notifications_end() noexcept { g_state = {}; }

bool notify_event_running() noexcept { return g_state.notify_event; }
bool link_event_running() noexcept { return g_state.link_event; }

bool ONNOTIFY(HWND form, LPARAM lparam, LRESULT &result)
{
    const auto header = reinterpret_cast<NMHDR *>(lparam);
    if (!header || !header->hwndFrom)
        return false;
    const std::string class_name = WINDOWCLASSNAME(header->hwndFrom);
    const std::string form_name = FORMNAMEBYHANDLE(form);
    Notice notice{form, form_name, header, header->hwndFrom, as_value(header->idFrom), result};
    const UINT code = header->code;
    if (carry_out(kNotifyRows, class_name, notice) == Outcome::handled ||
        view_notification(notice, class_name) == Outcome::handled || generic_step(notice) == Outcome::handled)
        return true;
    return code == NM_CUSTOMDRAW && IsWindow(notice.control) && ONCUSTOMDRAW(notice, class_name) == Outcome::handled;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_ALLOWNOTIFYEVENTS(int32_t flag) { g_state.notify_events = flag != 0; }
