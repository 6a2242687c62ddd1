// Commands, notifications, timers and scroll messages of a form, turned into events. What each
// control class reports is data (the tables below); the routines only carry out a row.
//
// Every event goes through slot 2 under the form's name, cancel 0 on entry, except the custom-draw
// events, which a custom control's own routine takes when it has one. A handler may destroy the control that
// raised its event, so the control is checked again before it is used after an event.
#include "core/notifications.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "controls/item_drag.h"
#include "controls/tooltips.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kTooltipLength = 1024;
constexpr int32_t kMostColumns = 1000;
constexpr size_t kRecordSize = 32;

// Private messages of the library's own list controls.
constexpr UINT kFileListOpen = 1128;     // file list: open the item at lParam
constexpr UINT kPropertyListEdit = 1126; // property list: show the editor of the item at lParam

// Command codes of the drawing controls (canvas, turtle picture, shape).
constexpr int32_t kDrawClick = 0, kDrawDoubleClick = 1, kDrawFocus = 7, kDrawBlur = 8, kDrawError = 9999;
// Notification codes of the MCI control; the header is followed by one int32.
constexpr UINT kMciNotify = 50, kMciNotify2 = 51;

struct NotificationState {
    bool command_events = true;
    bool notify_events = false;
    int32_t old_tab = 0;       // 1-based, kept from TCN_SELCHANGING to TCN_SELCHANGE; 0 = none
    bool notify_event = false; // event 10 runs
    bool link_event = false;   // event 70 runs
    bool right_drag = false;   // event 106 of a right-button drag runs
    std::array<char, kTooltipLength + 1> tooltip{};
};
NotificationState g_state;

// The custom-draw records whose event 316 is being handled, innermost first. Only these may be
// written through the exports: an address kept from an earlier event points into a dead frame.
class LiveRecord {
public:
    explicit LiveRecord(VNCUSTOMDRAW &record) noexcept : record_(&record), outer_(innermost_) { innermost_ = this; }
    ~LiveRecord() { innermost_ = outer_; }
    LiveRecord(const LiveRecord &) = delete;
    LiveRecord &operator=(const LiveRecord &) = delete;

    static bool holds(const VNCUSTOMDRAW *record) noexcept
    {
        for (const LiveRecord *live = innermost_; live; live = live->outer_)
            if (live->record_ == record)
                return true;
        return false;
    }

private:
    static inline const LiveRecord *innermost_ = nullptr;
    const VNCUSTOMDRAW *record_;
    const LiveRecord *outer_;
};

int32_t as_value(const void *pointer) noexcept { return static_cast<int32_t>(reinterpret_cast<INT_PTR>(pointer)); }
int32_t as_value(UINT_PTR number) noexcept { return static_cast<int32_t>(number); }

// Sets a flag for the length of one event; nested events restore the outer value.
class FlagScope {
public:
    explicit FlagScope(bool &flag, bool value = true) noexcept : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag_;
    bool saved_;
};

struct Raised {
    int32_t value = 0;
    int32_t cancel = 0;
};

Raised raise(std::string_view form, int32_t cid, int32_t code, int32_t value, int32_t cancel = 0)
{
    raise_event(form, cid, code, value, cancel);
    return {value, cancel};
}

// ---------------------------------------------------------------------------------------------
// Commands

// Where the value of a translated command comes from.
enum class Value : uint8_t {
    zero,
    combo_selection, // CB_GETCURSEL
    list_index,      // LISTBOXCURRENTINDEX
    edit_changed,    // -2: the edit field of a combo box was changed
    edit_updated,    // -1: it is about to show a change
    toolbar_button,  // the command ID, CID the toolbar's, when the toolbar numbers its buttons from 1
};

// What follows the event unless its handler set the cancel flag.
enum class Then : uint8_t { nothing, open_file_item, show_item_editor };

struct CommandRow {
    int32_t code;
    int32_t event;
    Value value = Value::zero;
    Then then = Then::nothing;
};

constexpr CommandRow kButtonCommands[] = {
    {BN_CLICKED, VNE_CLICK}, {BN_DBLCLK, VNE_DBLCLICK}, {BN_SETFOCUS, VNE_ACTIVATE}, {BN_KILLFOCUS, VNE_DEACTIVATE}};
constexpr CommandRow kEditCommands[] = {
    {EN_SETFOCUS, VNE_ACTIVATE}, {EN_KILLFOCUS, VNE_DEACTIVATE}, {EN_CHANGE, VNE_CHANGE}};
constexpr CommandRow kStaticCommands[] = {
    {STN_CLICKED, VNE_CLICK}, {STN_DBLCLK, VNE_DBLCLICK}, {STN_DISABLE, VNE_STATIC_DISABLED}};
constexpr CommandRow kComboCommands[] = {{CBN_DBLCLK, VNE_DBLCLICK, Value::combo_selection},
                                         {CBN_SETFOCUS, VNE_ACTIVATE},
                                         {CBN_KILLFOCUS, VNE_DEACTIVATE},
                                         {CBN_SELCHANGE, VNE_CHANGE, Value::combo_selection},
                                         {CBN_EDITCHANGE, VNE_CHANGE, Value::edit_changed},
                                         {CBN_EDITUPDATE, VNE_CHANGE, Value::edit_updated}};
constexpr CommandRow kListCommands[] = {{LBN_DBLCLK, VNE_DBLCLICK, Value::list_index},
                                        {LBN_SETFOCUS, VNE_ACTIVATE},
                                        {LBN_KILLFOCUS, VNE_DEACTIVATE},
                                        {LBN_SELCHANGE, VNE_CHANGE, Value::list_index}};
constexpr CommandRow kFileListCommands[] = {{LBN_DBLCLK, VNE_DBLCLICK, Value::list_index, Then::open_file_item},
                                            {LBN_SETFOCUS, VNE_ACTIVATE},
                                            {LBN_KILLFOCUS, VNE_DEACTIVATE},
                                            {LBN_SELCHANGE, VNE_CHANGE, Value::list_index}};
constexpr CommandRow kPropertyListCommands[] = {{LBN_DBLCLK, VNE_DBLCLICK, Value::list_index},
                                                {LBN_SETFOCUS, VNE_ACTIVATE},
                                                {LBN_KILLFOCUS, VNE_DEACTIVATE},
                                                {LBN_SELCHANGE, VNE_CHANGE, Value::list_index, Then::show_item_editor}};
constexpr CommandRow kToolbarCommands[] = {{BN_CLICKED, VNE_CLICK, Value::toolbar_button}};
constexpr CommandRow kDrawingCommands[] = {{kDrawError, VNE_ERROR},
                                           {kDrawClick, VNE_CLICK},
                                           {kDrawDoubleClick, VNE_DBLCLICK},
                                           {kDrawFocus, VNE_ACTIVATE},
                                           {kDrawBlur, VNE_DEACTIVATE}};

struct CommandClass {
    std::string_view name; // upper case
    std::span<const CommandRow> rows;
};

// Classes not listed translate nothing; the masked-edit class counts as "EDIT".
constexpr CommandClass kCommandClasses[] = {
    {"BUTTON", kButtonCommands},           {"EDIT", kEditCommands},
    {"RICHEDIT", kEditCommands},           {"RICHEDIT20A", kEditCommands},
    {"STATIC", kStaticCommands},           {"COMBOBOX", kComboCommands},
    {"COMBOBOXEX32", kComboCommands},      {"LISTBOX", kListCommands},
    {"VORNA_FLIST32", kFileListCommands},  {"VORNA_PLIST32", kPropertyListCommands},
    {"TOOLBARWINDOW32", kToolbarCommands}, {"VORNA40_TURTLE_32", kDrawingCommands},
    {"VORNA_CANVAS_32", kDrawingCommands}, {"VORNA40_SHAPE_32", kDrawingCommands},
};

const CommandRow *command_row(std::string_view class_name, int32_t code)
{
    if (class_name == masked_edit_class())
        class_name = "EDIT";
    for (const CommandClass &entry : kCommandClasses) {
        if (entry.name != class_name)
            continue;
        for (const CommandRow &row : entry.rows)
            if (row.code == code)
                return &row;
        return nullptr;
    }
    return nullptr;
}

// A toolbar whose buttons are numbered from 1 reports them under its own ID.
bool numbers_its_buttons(HWND toolbar) { return SendMessageA(toolbar, TB_COMMANDTOINDEX, 1, 0) >= 0; }

int32_t command_value(Value source, HWND control, int32_t id, int32_t &cid)
{
    switch (source) {
    case Value::zero: return 0;
    case Value::combo_selection: return static_cast<int32_t>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    case Value::list_index: return LISTBOXCURRENTINDEX(control);
    case Value::edit_changed: return -2;
    case Value::edit_updated: return -1;
    case Value::toolbar_button:
        if (!numbers_its_buttons(control))
            return 0;
        cid = GetDlgCtrlID(control);
        return id;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Notifications

struct Notice {
    HWND form;
    std::string_view form_name;
    NMHDR *header;
    HWND control; // the header's window
    int32_t cid;  // the header's control ID
    LRESULT &result;
};

enum class Outcome : uint8_t { unhandled, handled };

Raised raise(const Notice &notice, int32_t code, int32_t value, int32_t cancel = 0)
{
    return raise(notice.form_name, notice.cid, code, value, cancel);
}

template <class Record> Record &as(const Notice &notice) { return *reinterpret_cast<Record *>(notice.header); }

// A cancelled event refuses what the control asks: result 1.
Outcome answer_cancel(const Notice &notice, const Raised &raised)
{
    notice.result = raised.cancel ? 1 : 0;
    return Outcome::handled;
}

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

// Registers the dragged item, lets event 106 start a drag, and forgets what it did not take.
Outcome begin_drag(Notice &notice, int32_t item, POINT at, int32_t kind)
{
    const bool right = notice.header->code == LVN_BEGINRDRAG || notice.header->code == TVN_BEGINRDRAGA;
    notice.result = 0;
    SETDRAGSOURCE(notice.form, notice.cid, notice.control, item, at.x, at.y, kind);
    {
        FlagScope running(g_state.right_drag, right);
        raise(notice, VNE_DRAG_QUERY, item);
    }
    clear_drag_source();
    return Outcome::handled;
}

// List views

Outcome list_begin_label_edit(Notice &notice)
{
    return answer_cancel(notice, raise(notice, VNE_BEGIN_LABEL_EDIT, as<NMLVDISPINFOA>(notice).item.iItem));
}

// The edited label is stored here, and only its text: the list view may hand over its state and
// data as well. An edit given up has no text and leaves the label.
Outcome list_end_label_edit(Notice &notice)
{
    const auto &edit = as<NMLVDISPINFOA>(notice);
    if ((edit.item.mask & LVIF_TEXT) && edit.item.pszText) {
        LVITEMA text{};
        text.mask = LVIF_TEXT;
        text.iItem = edit.item.iItem;
        text.iSubItem = edit.item.iSubItem;
        text.pszText = edit.item.pszText;
        SendMessageA(notice.control, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&text));
    }
    notice.result = 0;
    return Outcome::handled;
}

Outcome list_column_click(Notice &notice)
{
    raise(notice, VNE_CHANGE, as<NMLISTVIEW>(notice).iSubItem);
    notice.result = 0;
    return Outcome::handled;
}

Outcome list_item_changing(Notice &notice)
{
    const auto &change = as<NMLISTVIEW>(notice);
    if (!(change.uChanged & LVIF_STATE) || !((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
        return Outcome::unhandled;
    const bool selecting = change.uNewState & LVIS_SELECTED;
    const Raised raised = raise(notice, selecting ? VNE_SEL_CHANGING : VNE_SEL_CHANGED, change.iItem);
    notice.result = selecting && raised.cancel ? 1 : 0;
    return Outcome::handled;
}

VNLVCLICK click_record(HWND list, POINT at, int32_t item)
{
    VNLVCLICK record{at.x, at.y, 0, 0, 0, item};
    int32_t left = 0;
    for (int32_t column = 0; column < kMostColumns; ++column) {
        const auto width = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        if (left + width > at.x) {
            RECT bounds{LVIR_BOUNDS, 0, 0, 0};
            const bool has_item =
                item >= 0 && SendMessageA(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&bounds));
            record.column_x = at.x - left;
            record.item_y = has_item ? at.y - bounds.top : 0;
            record.column = column;
            return record;
        }
        left += width;
    }
    return {0, 0, 0, 0, 0, item}; // right of the last column
}

Outcome list_click(Notice &notice)
{
    const bool twice = notice.header->code == NM_DBLCLK;
    const POINT at = as<NMITEMACTIVATE>(notice).ptAction;
    LVHITTESTINFO hit{};
    hit.pt = at;
    const auto item =
        static_cast<int32_t>(SendMessageA(notice.control, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    notice.result = 0;
    raise(notice, twice ? VNE_DBLCLICK : VNE_CLICK, item);
    if (!IsWindow(notice.control))
        return Outcome::handled;
    VNLVCLICK record = click_record(notice.control, at, item);
    raise(notice, twice ? VNE_LV_DBLCLICK : VNE_LV_CLICK, as_value(&record));
    return Outcome::handled;
}

Outcome list_begin_drag(Notice &notice)
{
    const int32_t item = as<NMLISTVIEW>(notice).iItem;
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(notice.control, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
    UpdateWindow(notice.control);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(notice.control, &cursor);
    return begin_drag(notice, item, cursor, 2);
}

// Tree views

Outcome tree_begin_label_edit(Notice &notice)
{
    return answer_cancel(notice, raise(notice, VNE_BEGIN_LABEL_EDIT, as_value(as<NMTVDISPINFOA>(notice).item.hItem)));
}

Outcome tree_end_label_edit(Notice &notice)
{
    const auto &edit = as<NMTVDISPINFOA>(notice);
    if ((edit.item.mask & TVIF_TEXT) && edit.item.pszText) {
        TVITEMA text{};
        text.mask = TVIF_TEXT;
        text.hItem = edit.item.hItem;
        text.pszText = edit.item.pszText;
        SendMessageA(notice.control, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&text));
    }
    notice.result = 0;
    return Outcome::handled;
}

Outcome tree_expanding(Notice &notice)
{
    const auto &change = as<NMTREEVIEWA>(notice);
    notice.result = 0;
    int32_t event = 0;
    if (change.action == TVE_COLLAPSE || change.action == (TVE_COLLAPSE | TVE_COLLAPSERESET))
        event = VNE_TV_COLLAPSING;
    else if (change.action == TVE_EXPAND)
        event = VNE_TV_EXPANDING;
    else
        return Outcome::handled;
    return answer_cancel(notice, raise(notice, event, as_value(change.itemNew.hItem)));
}

Outcome tree_selection_changing(Notice &notice)
{
    const auto &change = as<NMTREEVIEWA>(notice);
    // The old item is read before the event: the handler may change the tree.
    const int32_t old_item = as_value(change.itemOld.hItem);
    const Raised raised = raise(notice, VNE_SEL_CHANGING, as_value(change.itemNew.hItem));
    if (!raised.cancel)
        raise(notice, VNE_SEL_CHANGED, old_item);
    return answer_cancel(notice, raised);
}

Outcome tree_begin_drag(Notice &notice)
{
    const auto &drag = as<NMTREEVIEWA>(notice);
    return begin_drag(notice, as_value(drag.itemNew.hItem), drag.ptDrag, 1);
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

using NotifyAction = Outcome (*)(Notice &);

struct NotifyRow {
    std::string_view class_name; // upper case
    UINT code;
    NotifyAction action;
};

// Codes a class does not list go on to the generic step; so do the rows that answer unhandled.
constexpr NotifyRow kNotifyRows[] = {
    {"VORNA40_MCI_32", kMciNotify, mci_notify},
    {"VORNA40_MCI_32", kMciNotify2, mci_notify},
    {"RICHEDIT", EN_LINK, rich_link},
    {"RICHEDIT20A", EN_LINK, rich_link},
    {"TOOLTIPS_CLASS32", TTN_NEEDTEXTA, tooltip_text},
    {"SYSLISTVIEW32", LVN_BEGINLABELEDITA, list_begin_label_edit},
    {"SYSLISTVIEW32", LVN_COLUMNCLICK, list_column_click},
    {"SYSLISTVIEW32", LVN_ENDLABELEDITA, list_end_label_edit},
    {"SYSLISTVIEW32", LVN_ITEMCHANGING, list_item_changing},
    {"SYSLISTVIEW32", NM_CLICK, list_click},
    {"SYSLISTVIEW32", NM_DBLCLK, list_click},
    {"SYSLISTVIEW32", LVN_BEGINDRAG, list_begin_drag},
    {"SYSLISTVIEW32", LVN_BEGINRDRAG, list_begin_drag},
    {"SYSTREEVIEW32", TVN_BEGINLABELEDITA, tree_begin_label_edit},
    {"SYSTREEVIEW32", TVN_ENDLABELEDITA, tree_end_label_edit},
    {"SYSTREEVIEW32", TVN_ITEMEXPANDINGA, tree_expanding},
    {"SYSTREEVIEW32", TVN_SELCHANGINGA, tree_selection_changing},
    {"SYSTREEVIEW32", TVN_BEGINDRAGA, tree_begin_drag},
    {"SYSTREEVIEW32", TVN_BEGINRDRAGA, tree_begin_drag},
    {"SYSTABCONTROL32", TCN_SELCHANGING, tab_changing},
    {"SYSTABCONTROL32", TCN_SELCHANGE, tab_changed},
    {"TOOLBARWINDOW32", TBN_DROPDOWN, toolbar_drop_down},
    {"SYSDATETIMEPICK32", DTN_DATETIMECHANGE, change_event},
    {"SYSMONTHCAL32", MCN_SELCHANGE, change_event},
    {"SYSPAGER", PGN_CALCSIZE, pager_calc_size},
    {"SYSPAGER", PGN_SCROLL, pager_scroll},
};

const NotifyRow *notify_row(std::string_view class_name, UINT code)
{
    for (const NotifyRow &row : kNotifyRows)
        if (row.code == code && row.class_name == class_name)
            return &row;
    return nullptr;
}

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

// Custom draw

enum class DrawKind : uint8_t { list_view, tree_view, toolbar };

struct DrawClass {
    std::string_view class_name;
    DrawKind kind;
};
constexpr DrawClass kDrawClasses[] = {{"SYSLISTVIEW32", DrawKind::list_view},
                                      {"SYSTREEVIEW32", DrawKind::tree_view},
                                      {"TOOLBARWINDOW32", DrawKind::toolbar}};

// Item states under which a tree view or toolbar draws its own highlight, unless told otherwise.
constexpr UINT kHighlightStates = CDIS_SELECTED | CDIS_FOCUS | CDIS_HOT | CDIS_INDETERMINATE;

struct ToolbarFlag {
    int32_t extra_bit;
    LRESULT flag;
};
constexpr ToolbarFlag kToolbarFlags[] = {{2, TBCDRF_NOEDGES}, {4, TBCDRF_NOETCHEDEFFECT}, {8, TBCDRF_NOOFFSET}};

// Events 315 and 316 go to a custom control's own event routine, when it has one, in place of the
// application's.
int32_t raise_draw_event(const Notice &notice, int32_t code, int32_t value)
{
    TextVar name(notice.form_name);
    int32_t cid = notice.cid, cancel = 0;
    SENDCONTROLEVENT(notice.control, name.ref(), &cid, &code, &value, &cancel, false);
    return cancel;
}

VNCUSTOMDRAW draw_record(const Notice &notice, DrawKind kind)
{
    const auto &draw = as<NMCUSTOMDRAW>(notice);
    VNCUSTOMDRAW record{as_value(draw.dwItemSpec), 0, -1, -1, -1, -1, 0, static_cast<int32_t>(draw.uItemState)};
    switch (kind) {
    case DrawKind::list_view:
        record.sub_item = as<NMLVCUSTOMDRAW>(notice).iSubItem;
        if (GetWindowLongA(notice.control, GWL_STYLE) & LVS_SHOWSELALWAYS) {
            const bool selected =
                SendMessageA(notice.control, LVM_GETITEMSTATE, draw.dwItemSpec, LVIS_SELECTED) & LVIS_SELECTED;
            record.state = (record.state & ~CDIS_SELECTED) | (selected ? CDIS_SELECTED : 0);
        }
        break;
    case DrawKind::tree_view: record.sub_item = as<NMTVCUSTOMDRAW>(notice).iLevel; break;
    case DrawKind::toolbar: record.sub_item = record.item - GetDlgCtrlID(notice.control) - 1; break;
    }
    return record;
}

Outcome ONCUSTOMDRAW(Notice &notice, DrawKind kind)
{
    auto &draw = as<NMCUSTOMDRAW>(notice);
    const DWORD stage = draw.dwDrawStage;
    if (stage == CDDS_PREPAINT) {
        if (!raise_draw_event(notice, VNE_CUSTOMDRAW_PREPAINT, 0))
            return Outcome::unhandled;
        notice.result = CDRF_NOTIFYITEMDRAW;
        return Outcome::handled;
    }
    if (kind == DrawKind::list_view && stage == CDDS_ITEMPREPAINT) {
        notice.result = CDRF_NOTIFYSUBITEMDRAW;
        return Outcome::handled;
    }
    if (stage != CDDS_ITEMPREPAINT && stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
        return Outcome::unhandled;

    VNCUSTOMDRAW record = draw_record(notice, kind);
    {
        const LiveRecord live(record);
        if (raise_draw_event(notice, VNE_CUSTOMDRAW_ITEM, as_value(&record)) || !IsWindow(notice.control))
            return Outcome::unhandled;
    }

    const bool has_text = record.text_color != -1, has_back = record.back_color != -1;
    const COLORREF text = has_text ? color_value(record.text_color, true) : 0;
    const COLORREF back = has_back ? color_value(record.back_color, false) : 0;
    if (kind != DrawKind::toolbar && record.font != -1)
        if (const HFONT font = font_handle(record.font))
            SelectObject(draw.hdc, font);
    const bool colour_all =
        kind == DrawKind::list_view || record.extra_flags != 0 || !(static_cast<UINT>(record.state) & kHighlightStates);
    auto colour_item = [&](auto &item) {
        if (has_text)
            item.clrText = text;
        if (has_back)
            item.clrTextBk = back;
    };
    LRESULT flags = 0;
    if (colour_all && kind == DrawKind::list_view) {
        colour_item(as<NMLVCUSTOMDRAW>(notice));
    } else if (colour_all && kind == DrawKind::tree_view) {
        colour_item(as<NMTVCUSTOMDRAW>(notice));
    } else if (colour_all) {
        auto &button = as<NMTBCUSTOMDRAW>(notice);
        if (has_text)
            button.clrText = text;
        if (has_back)
            button.clrBtnFace = back;
        if (record.extra_color != -1) {
            button.clrHighlightHotTrack = color_value(record.extra_color, false);
            button.clrTextHighlight = text;
            flags = TBCDRF_HILITEHOTTRACK;
            for (const ToolbarFlag &entry : kToolbarFlags)
                if (record.extra_flags & entry.extra_bit)
                    flags |= entry.flag;
        }
    }
    notice.result = flags | CDRF_NEWFONT;
    return Outcome::handled;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

// Controls that keep a position of their own report it on every scroll message.
struct PositionQuery {
    std::string_view class_name;
    UINT message;
};
constexpr PositionQuery kPositionQueries[] = {{"MSCTLS_UPDOWN32", UDM_GETPOS32}, {"MSCTLS_TRACKBAR32", TBM_GETPOS}};

// The position a scroll request asks for, before it is clamped to the range.
int64_t requested_position(const SCROLLINFO &bar, WORD request)
{
    const int64_t span = int64_t{bar.nMax} - bar.nMin + 1;
    // A bar without a page of its own moves by a twentieth of its range.
    const int64_t page = bar.nPage > 1 ? int64_t{bar.nPage} : std::max<int64_t>(round_even(span / 20.0), 1);
    switch (request) {
    case SB_LINEUP: return int64_t{bar.nPos} - 1;
    case SB_LINEDOWN: return int64_t{bar.nPos} + 1;
    case SB_PAGEUP: return bar.nPos - page;
    case SB_PAGEDOWN: return bar.nPos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return bar.nTrackPos;
    default: return bar.nPos;
    }
}

} // namespace

void notifications_start() noexcept { g_state = {}; }
void notifications_end() noexcept { g_state = {}; }

bool notify_event_running() noexcept { return g_state.notify_event; }
bool link_event_running() noexcept { return g_state.link_event; }
bool right_drag_running() noexcept { return g_state.right_drag; }

int32_t LISTBOXCURRENTINDEX(HWND list)
{
    const bool multiple = GetWindowLongA(list, GWL_STYLE) & LBS_MULTIPLESEL;
    return static_cast<int32_t>(SendMessageA(list, multiple ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
}

void SENDCHANGEEVENT(std::string_view form, int32_t id, int32_t value) { raise(form, id, VNE_CHANGE, value); }

void COMMANDTOEVENT(std::string_view form, HWND, int32_t code, int32_t id, HWND control)
{
    if (!control) {
        raise(form, id, VNE_CLICK, code == 1 ? 1 : -1); // 1 from an accelerator, -1 from a menu item
        return;
    }
    const std::string class_name = WINDOWCLASSNAME(control);
    if (class_name.empty()) {
        raise(form, id, VNE_CLICK, code); // the window is gone
        return;
    }
    const CommandRow *row = command_row(class_name, code);
    if (!row) {
        if (g_state.command_events)
            raise(form, id, VNE_COMMAND, code);
        return;
    }
    int32_t cid = id;
    const int32_t value = command_value(row->value, control, id, cid);
    if (raise(form, cid, row->event, value).cancel || row->then == Then::nothing || !IsWindow(control))
        return;
    if (row->then == Then::open_file_item) {
        SendMessageA(control, kFileListOpen, 0, value);
        raise(form, cid, VNE_FILE_OPENED, 0);
    } else {
        SendMessageA(control, kPropertyListEdit, 0, value);
    }
}

bool ONNOTIFY(HWND form, LPARAM lparam, LRESULT &result)
{
    const auto header = reinterpret_cast<NMHDR *>(lparam);
    if (!header || !header->hwndFrom)
        return false;
    const std::string class_name = WINDOWCLASSNAME(header->hwndFrom);
    const std::string form_name = FORMNAMEBYHANDLE(form);
    Notice notice{form, form_name, header, header->hwndFrom, as_value(header->idFrom), result};
    const UINT code = header->code;
    if (const NotifyRow *row = notify_row(class_name, code))
        if (row->action(notice) == Outcome::handled)
            return true;
    if (generic_step(notice) == Outcome::handled)
        return true;
    if (code != NM_CUSTOMDRAW || !IsWindow(notice.control))
        return false;
    const auto drawn = std::ranges::find(kDrawClasses, class_name, &DrawClass::class_name);
    return drawn != std::end(kDrawClasses) && ONCUSTOMDRAW(notice, drawn->kind) == Outcome::handled;
}

void ONTIMER(HWND form, WPARAM id) { raise(FORMNAMEBYHANDLE(form), as_value(id), VNE_TIMER, 0); }

bool ONSCROLL(HWND form, UINT message, WPARAM wparam, HWND control)
{
    HWND window = form;
    int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
    int32_t cid = message == WM_VSCROLL ? -1 : -2;
    if (control) {
        const std::string class_name = WINDOWCLASSNAME(control);
        const auto query = std::ranges::find(kPositionQueries, class_name, &PositionQuery::class_name);
        if (query != std::end(kPositionQueries)) {
            const auto position = static_cast<int32_t>(SendMessageA(control, query->message, 0, 0));
            SENDCHANGEEVENT(FORMNAMEBYHANDLE(form), GetDlgCtrlID(control), position);
            return true;
        }
        if (class_name != "SCROLLBAR")
            return false;
        window = control;
        bar = SB_CTL;
        cid = GetDlgCtrlID(control);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(window, bar, &info))
        return false;
    const int64_t target = std::clamp(requested_position(info, LOWORD(wparam)), int64_t{info.nMin},
                                      std::max(int64_t{info.nMin}, int64_t{info.nMax}));
    if (target == info.nPos)
        return false;
    // The bar may stop short of the range's end by its page: report where it really went.
    const int previous = info.nPos;
    info.fMask = SIF_POS;
    info.nPos = static_cast<int>(target);
    const int now = SetScrollInfo(window, bar, &info, TRUE);
    if (now == previous)
        return false;
    SENDCHANGEEVENT(FORMNAMEBYHANDLE(form), cid, now);
    return true;
}

} // namespace vn

using namespace vn;

namespace {

bool readable(const VNCUSTOMDRAW *record) noexcept { return record && !IsBadReadPtr(record, kRecordSize); }
bool writable(const VNCUSTOMDRAW *record) noexcept
{
    return record && !IsBadWritePtr(const_cast<VNCUSTOMDRAW *>(record), kRecordSize);
}

// Palette colours and tones that a record names are made now, leaving the current colours.
void make_colours(int32_t text, int32_t back)
{
    if (!on_gui_thread())
        return;
    ENSURECOLORBRUSHES(text, back);
    ENSURETONEBRUSH(back);
}

} // namespace

VN_EXPORT(void) VN_ALLOWCOMMANDEVENTS(int32_t flag) { g_state.command_events = flag != 0; }

VN_EXPORT(void) VN_ALLOWNOTIFYEVENTS(int32_t flag) { g_state.notify_events = flag != 0; }

VN_EXPORT(int32_t) VN_GETCDRAWITEM(const VNCUSTOMDRAW *record, int32_t *sub_item)
{
    const bool ok = readable(record);
    if (sub_item)
        *sub_item = ok ? record->sub_item : -1;
    return ok ? record->item : -1;
}

VN_EXPORT(void) VN_SETCDRAWITEM(VNCUSTOMDRAW *record, int32_t font, int32_t text_color, int32_t back_color)
{
    guarded([&] {
        if (!LiveRecord::holds(record))
            return;
        make_colours(text_color, back_color);
        record->font = font;
        record->text_color = text_color;
        record->back_color = back_color;
    });
}

VN_EXPORT(void) VN_SETCDRAWITEMEX(VNCUSTOMDRAW *record, int32_t extra_color, int32_t extra_flags)
{
    guarded([&] {
        if (!LiveRecord::holds(record))
            return;
        make_colours(-1, extra_color);
        record->extra_color = extra_color;
        record->extra_flags = extra_flags;
    });
}

VN_EXPORT(void)
VN_GETCDRAWITEMSTATE(const VNCUSTOMDRAW *record, int32_t *selected, int32_t *grayed, int32_t *disabled,
                     int32_t *checked, int32_t *focus, int32_t *is_default, int32_t *hot, int32_t *marked,
                     int32_t *indeterminate)
{
    // The state is asked of a record the library handed out for writing: anything else is no record of ours.
    if (!writable(record))
        return;
    int32_t *const outputs[] = {selected, grayed, disabled, checked, focus, is_default, hot, marked, indeterminate};
    for (size_t bit = 0; bit < std::size(outputs); ++bit)
        if (outputs[bit])
            *outputs[bit] = (record->state >> bit) & 1;
}
