// Operations on the item lists of list-type controls: emptying, filling from the application's
// text array, deleting, searching and selecting items of list boxes, combo boxes, the property and
// file lists, list views, tree views and tab controls; and the click position of canvas and turtle
// controls.
//
// Each export looks at the class of the control it is given and sends what fits that class; a
// class it does not list gets nothing and the export's failure result.
#include "controls/list_operations.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "controls/list_view.h"
#include "controls/tree_view.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/subclass.h"
#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "vorna.h"

namespace vn {
namespace {

// Messages of the library's own controls (each class reads the same numbers its own way).
constexpr UINT kPropertyListHideEditors = 1126; // (0, -1): every item editor hidden
// The turtle picture answers the click position as the canvas does (graphics/canvas.h).
constexpr UINT kTurtleClickX = 1124; // (range, scaled): x of the last click
constexpr UINT kTurtleClickY = 1125; // the same for y
constexpr UINT kTurtleClear = 1127;
// Sub-codes of kComponentNotify to a component form.
constexpr WPARAM kComponentSelect = 3;
constexpr WPARAM kComponentClear = 4;

enum class Kind : uint8_t {
    other,
    list_box,
    property_list,
    file_list,
    combo_box,
    list_view,
    tree_view,
    tab_control,
    date_time,
    canvas,
    turtle,
    component,
};

constexpr struct {
    std::string_view class_name;
    Kind kind;
} kKinds[] = {
    {"LISTBOX", Kind::list_box},
    {"VORNA_PLIST32", Kind::property_list},
    {"VORNA_FLIST32", Kind::file_list},
    {"COMBOBOX", Kind::combo_box},
    {"SYSLISTVIEW32", Kind::list_view},
    {"SYSTREEVIEW32", Kind::tree_view},
    {"SYSTABCONTROL32", Kind::tab_control},
    {"SYSDATETIMEPICK32", Kind::date_time},
    {"VORNA_CANVAS_32", Kind::canvas},
    {"VORNA40_TURTLE_32", Kind::turtle},
    {"VORNA_TYPE3_32", Kind::component},
};

struct Control {
    ListControl list;
    Kind kind = Kind::other;
};

Control control_of(std::string_view form, int32_t id)
{
    ListControl list = find_list_control(form, id);
    for (const auto &entry : kKinds)
        if (entry.class_name == list.class_name())
            return {std::move(list), entry.kind};
    return {std::move(list), Kind::other};
}

// The control remembered by find_list_control, with the form and ID it was found by.
struct Remembered {
    HWND form = nullptr;
    int32_t id = 0;
    ListControl control;
} g_remembered;

bool is_list_box(Kind kind) noexcept
{
    return kind == Kind::list_box || kind == Kind::property_list || kind == Kind::file_list;
}

// The item messages of the two families of string lists.
struct StringList {
    UINT count, text_length, text, add, select, remove;
    DWORD owner_drawn, has_strings;
};
constexpr StringList kListBox{LB_GETCOUNT,
                              LB_GETTEXTLEN,
                              LB_GETTEXT,
                              LB_ADDSTRING,
                              LB_SETCURSEL,
                              LB_DELETESTRING,
                              LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE,
                              LBS_HASSTRINGS};
constexpr StringList kComboBox{CB_GETCOUNT,
                               CB_GETLBTEXTLEN,
                               CB_GETLBTEXT,
                               CB_ADDSTRING,
                               CB_SETCURSEL,
                               CB_DELETESTRING,
                               CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE,
                               CBS_HASSTRINGS};

const StringList *string_list(Kind kind) noexcept
{
    if (is_list_box(kind))
        return &kListBox;
    return kind == Kind::combo_box ? &kComboBox : nullptr;
}

// An owner-drawn list that keeps item data in place of texts.
bool holds_data_only(const ListControl &control, const StringList &list) noexcept
{
    const auto style = static_cast<DWORD>(GetWindowLongA(control.window(), GWL_STYLE));
    return (style & list.owner_drawn) && !(style & list.has_strings);
}

// ---- Emptying ----

using Clear = void (*)(const ListControl &control);

constexpr struct {
    Kind kind;
    Clear clear;
} kClears[] = {
    {Kind::list_box, [](const ListControl &c) { c.send(LB_RESETCONTENT); }},
    {Kind::file_list, [](const ListControl &c) { c.send(LB_RESETCONTENT); }},
    {Kind::property_list,
     [](const ListControl &c) {
         c.send(LB_RESETCONTENT);
         c.send(kPropertyListHideEditors, 0, -1);
     }},
    {Kind::combo_box, [](const ListControl &c) { c.send(CB_RESETCONTENT); }},
    {Kind::list_view, [](const ListControl &c) { c.send(LVM_DELETEALLITEMS); }},
    {Kind::tree_view, CLEARTREEVIEW},
    {Kind::tab_control, [](const ListControl &c) { c.send(TCM_DELETEALLITEMS); }},
    // An open drawing repaints the canvas itself when it ends.
    {Kind::canvas, [](const ListControl &c) { c.send(kCanvasClear, open_canvas() ? 0 : 1, 0); }},
    {Kind::turtle, [](const ListControl &c) { c.send(kTurtleClear); }},
    {Kind::date_time, [](const ListControl &c) { c.send(DTM_SETSYSTEMTIME, GDT_NONE, 0); }},
    {Kind::component, [](const ListControl &c) { c.send(kComponentNotify, kComponentClear, 0); }},
};

void clear(std::string_view form, int32_t id)
{
    const Control control = control_of(form, id);
    for (const auto &entry : kClears)
        if (entry.kind == control.kind) {
            entry.clear(control.list);
            return;
        }
}

// ---- Filling from the application's array ----

void add_list(std::string_view form, int32_t id, const VNTEXTARRAY *array, int32_t first, int32_t last)
{
    // The bounds of an array that is not dimensioned (0, -1) name no element at all.
    if (!array || !(array->flags & VN_ARRAY_DIMENSIONED) || !array->elements || array->upper < array->lower)
        return;
    const Control control = control_of(form, id);
    const StringList *list = string_list(control.kind);
    if (!list)
        return;
    const int32_t lower = array->lower, upper = array->upper;
    first = std::min(std::max(first, lower), upper);
    last = std::min(std::max(last, lower), upper);
    if (last < first)
        std::swap(first, last);

    const ListControl &target = control.list;
    const bool data_only = holds_data_only(target, *list);
    const bool visible = (GetWindowLongA(target.window(), GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible)
        target.send(WM_SETREDRAW, FALSE);
    std::string item;
    for (int64_t i = first; i <= last; ++i) {
        const std::string_view element = text_view(array->elements[i - lower]);
        if (data_only) {
            target.send(list->add, 0, round_even(read_number(element)));
        } else {
            item.assign(element); // with its terminating zero
            target.send(list->add, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    }
    if (visible)
        target.send(WM_SETREDRAW, TRUE);
    InvalidateRect(target.window(), nullptr, FALSE);
}

// ---- Deleting ----

void delete_item(std::string_view form, int32_t id, int32_t index)
{
    const Control control = control_of(form, id);
    const ListControl &target = control.list;
    if (control.kind == Kind::tree_view) {
        target.send(TVM_DELETEITEM, 0, static_cast<LPARAM>(index));
        return;
    }
    UINT count = 0, remove = 0;
    if (const StringList *list = string_list(control.kind)) {
        count = list->count;
        remove = list->remove;
    } else if (control.kind == Kind::list_view) {
        count = LVM_GETITEMCOUNT;
        remove = LVM_DELETEITEM;
    } else if (control.kind == Kind::tab_control) {
        count = TCM_GETITEMCOUNT;
        remove = TCM_DELETEITEM;
    } else {
        return;
    }
    if (index >= 0 && index < target.send_int(count))
        target.send(remove, static_cast<WPARAM>(index));
}

// ---- Searching ----

bool valid_mode(FindMode mode) noexcept
{
    const auto n = static_cast<int32_t>(mode);
    return (n >= -1 && n <= 5) || mode == FindMode::selected;
}

bool nocase(FindMode mode) noexcept
{
    return mode == FindMode::begins_nocase || mode == FindMode::contains_nocase || mode == FindMode::equal_nocase;
}

// The test of one item's text against the text, which is upper case already for the nocase modes.
bool passes(std::string_view item, std::string_view text, FindMode mode)
{
    std::string upper_item;
    if (nocase(mode)) {
        upper_item = upper(item);
        item = upper_item;
    }
    switch (mode) {
    case FindMode::equal:
    case FindMode::equal_nocase: return item == text;
    case FindMode::begins:
    case FindMode::begins_nocase: return item.starts_with(text);
    case FindMode::contains:
    case FindMode::contains_nocase: return item.find(text) != std::string_view::npos;
    default: return false;
    }
}

// The first index from start to count - 1 whose text passes; -1 when none.
template <class ItemText>
int32_t search(int32_t count, int32_t start, std::string_view text, FindMode mode, ItemText &&item_text)
{
    const std::string wanted = nocase(mode) ? upper(text) : std::string(text);
    for (int32_t i = std::max(start, 0); i < count; ++i)
        if (passes(item_text(i), wanted, mode))
            return i;
    return -1;
}

int32_t find_in_string_list(const ListControl &control, const StringList &list, Kind kind, std::string_view text,
                            int32_t start, FindMode mode)
{
    const int32_t count = control.send_int(list.count);
    if (mode == FindMode::last_index)
        return std::max(count, 0) - 1;
    if (mode == FindMode::selected) {
        if (kind == Kind::combo_box)
            return -1;
        for (int32_t i = std::max(start, 0); i < count; ++i)
            if (control.send_int(LB_GETSEL, static_cast<WPARAM>(i)) > 0)
                return i;
        return -1;
    }
    std::string buffer;
    return search(count, start, text, mode, [&](int32_t i) -> std::string_view {
        const int32_t length = control.send_int(list.text_length, static_cast<WPARAM>(i));
        if (length <= 0)
            return {};
        buffer.assign(static_cast<size_t>(length) + 1, '\0');
        const int32_t got =
            control.send_int(list.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        return std::string_view(buffer.data(), static_cast<size_t>(std::clamp(got, 0, length)));
    });
}

int32_t find_in_list_view(const ListControl &control, std::string_view text, int32_t start, FindMode mode)
{
    const int32_t count = control.send_int(LVM_GETITEMCOUNT);
    if (mode == FindMode::last_index)
        return std::max(count, 0) - 1;
    if (mode == FindMode::selected) {
        const int32_t after = start - 1;
        if (after < -1 || after >= count - 1)
            return -1;
        return control.send_int(LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED);
    }
    std::string row;
    return search(count, start, text, mode, [&](int32_t i) -> std::string_view {
        row = LISTVIEWROWTEXT(control, i);
        return row;
    });
}

// ---- Selecting ----

void select_item(std::string_view form, int32_t id, int32_t index)
{
    const Control control = control_of(form, id);
    const ListControl &target = control.list;
    if (control.kind == Kind::component) {
        target.send(kComponentNotify, kComponentSelect, index);
        return;
    }
    const StringList *list = string_list(control.kind);
    if (list && index >= -1 && index < target.send_int(list->count))
        target.send(list->select, static_cast<WPARAM>(index));
}

void set_select(std::string_view form, int32_t id, int32_t index, bool on)
{
    const Control control = control_of(form, id);
    switch (control.kind) {
    case Kind::list_box:
    case Kind::file_list:
        if (index >= -1 && index < control.list.send_int(LB_GETCOUNT))
            control.list.send(LB_SETSEL, on ? TRUE : FALSE, index);
        break;
    case Kind::list_view:
        if (index >= -1)
            LVSETITEMSTATE(control.list, index, on, ItemState::selection);
        break;
    case Kind::tree_view:
        if (index != 0)
            TVSETITEMSTATE(control.list, index, on, ItemState::selection);
        break;
    default: break;
    }
}

int32_t get_select(std::string_view form, int32_t id, int32_t index)
{
    const Control control = control_of(form, id);
    switch (control.kind) {
    case Kind::list_box:
    case Kind::file_list:
        if (index >= 0 && index < control.list.send_int(LB_GETCOUNT))
            return control.list.send_int(LB_GETSEL, static_cast<WPARAM>(index));
        return -1;
    case Kind::list_view: return index >= 0 ? LVGETITEMSTATE(control.list, index, ItemState::selection) : -1;
    case Kind::tree_view: return index != 0 ? TVGETITEMSTATE(control.list, index, ItemState::selection) : -1;
    default: return -1;
    }
}

// ---- Click positions ----

void click_position(std::string_view form, int32_t id, Kind kind, int32_t *x, int32_t *y, int32_t x_range,
                    int32_t y_range)
{
    put(x, 0);
    put(y, 0);
    const Control control = control_of(form, id);
    if (control.kind != kind)
        return;
    const UINT ask_x = kind == Kind::canvas ? kCanvasPressX : kTurtleClickX;
    const UINT ask_y = kind == Kind::canvas ? kCanvasPressY : kTurtleClickY;
    const int32_t at_x = control.list.send_int(ask_x, static_cast<WPARAM>(x_range), x_range != 0);
    const int32_t at_y = control.list.send_int(ask_y, static_cast<WPARAM>(y_range), y_range != 0);
    put(x, at_x);
    put(y, at_y);
}

// A find export: owns its texts.
int32_t find(BSTR form, int32_t id, BSTR text, int32_t start, FindMode mode) noexcept
{
    TextArg name(form), wanted(text);
    return guarded(-1, [&] { return FINDLISTITEM(name.view(), id, wanted.view(), start, mode); });
}

} // namespace

void list_operations_start() noexcept { g_remembered = {}; }
void list_operations_end() noexcept { g_remembered = {}; }

ListControl::ListControl(HWND window)
    : window_(window), class_name_(WINDOWCLASSNAME(window)), direct_(pass_on_procedure(window))
{
}

LRESULT ListControl::send(UINT message, WPARAM wparam, LPARAM lparam) const
{
    // A handler of an earlier message may have destroyed the control or put another procedure on it.
    if (direct_ && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window_, GWLP_WNDPROC)) == ZSUBCLASSPROC)
        return CallWindowProcA(direct_, window_, message, wparam, lparam);
    return SendMessageA(window_, message, wparam, lparam);
}

ListControl find_list_control(std::string_view form, int32_t id)
{
    // Only a control named by form and ID is remembered, and only by the thread of the forms; the
    // form itself and the current control of VN_STARTCC are found at once.
    const HWND owner = form.empty() || id == 0 || !on_gui_thread() ? nullptr : FORMHANDLEBYNAME(form);
    if (owner && owner == g_remembered.form && id == g_remembered.id) {
        const HWND window = g_remembered.control.window();
        if (IsWindow(window) && GetDlgCtrlID(window) == id && IsChild(owner, window))
            return g_remembered.control;
    }
    const HWND window = CONTROLHANDLE(form, id, true);
    if (!window)
        return {};
    ListControl found(window);
    if (owner)
        g_remembered = {owner, id, found};
    return found;
}

int32_t FINDLISTITEM(std::string_view form, int32_t id, std::string_view text, int32_t start, FindMode mode)
{
    if (!valid_mode(mode))
        return -1;
    const Control control = control_of(form, id);
    if (const StringList *list = string_list(control.kind))
        return find_in_string_list(control.list, *list, control.kind, text, start, mode);
    if (control.kind == Kind::list_view)
        return find_in_list_view(control.list, text, start, mode);
    if (control.kind == Kind::tab_control && mode == FindMode::last_index)
        return std::max(control.list.send_int(TCM_GETITEMCOUNT), 0) - 1;
    return -1;
}

std::string list_item_text(HWND list, int32_t index)
{
    const auto length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (index < 0 || length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const auto got = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_CLEAR(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] { clear(name.view(), id); });
}

VN_EXPORT(void) VN_ADDLIST(VNTEXT form, int32_t id, const VNTEXTARRAY *array, int32_t first, int32_t last)
{
    TextArg name(form);
    guarded([&] { add_list(name.view(), id, array, first, last); });
}

VN_EXPORT(void) VN_DELETEITEM(VNTEXT form, int32_t id, int32_t index)
{
    TextArg name(form);
    guarded([&] { delete_item(name.view(), id, index); });
}

VN_EXPORT(int32_t) VN_FINDNEXT(VNTEXT form, int32_t id, VNTEXT text, int32_t start)
{
    return find(form, id, text, start, FindMode::equal);
}

VN_EXPORT(int32_t) VN_FINDNEXTNC(VNTEXT form, int32_t id, VNTEXT text, int32_t start)
{
    return find(form, id, text, start, FindMode::equal_nocase);
}

VN_EXPORT(int32_t) VN_FINDNEXTLEFT(VNTEXT form, int32_t id, VNTEXT text, int32_t start)
{
    return find(form, id, text, start, FindMode::begins);
}

VN_EXPORT(int32_t) VN_FINDNEXTLEFTNC(VNTEXT form, int32_t id, VNTEXT text, int32_t start)
{
    return find(form, id, text, start, FindMode::begins_nocase);
}

VN_EXPORT(int32_t) VN_FINDNEXTANY(VNTEXT form, int32_t id, VNTEXT text, int32_t start)
{
    return find(form, id, text, start, FindMode::contains);
}

VN_EXPORT(int32_t) VN_FINDNEXTANYNC(VNTEXT form, int32_t id, VNTEXT text, int32_t start)
{
    return find(form, id, text, start, FindMode::contains_nocase);
}

VN_EXPORT(int32_t) VN_FINDNEXTSEL(VNTEXT form, int32_t id, int32_t start)
{
    return find(form, id, nullptr, start, FindMode::selected);
}

VN_EXPORT(int32_t) VN_FINDLAST(VNTEXT form, int32_t id) { return find(form, id, nullptr, 0, FindMode::last_index); }

VN_EXPORT(void) VN_SELECTITEM(VNTEXT form, int32_t id, int32_t index)
{
    TextArg name(form);
    guarded([&] { select_item(name.view(), id, index); });
}

VN_EXPORT(void) VN_SETSELECT(VNTEXT form, int32_t id, int32_t index, int32_t flag)
{
    TextArg name(form);
    guarded([&] { set_select(name.view(), id, index, flag != 0); });
}

VN_EXPORT(int32_t) VN_GETSELECT(VNTEXT form, int32_t id, int32_t index)
{
    TextArg name(form);
    return guarded(-1, [&] { return get_select(name.view(), id, index); });
}

VN_EXPORT(void) VN_GETCANVASXY(VNTEXT form, int32_t id, int32_t *x, int32_t *y, int32_t x_range, int32_t y_range)
{
    TextArg name(form);
    guarded([&] { click_position(name.view(), id, Kind::canvas, x, y, x_range, y_range); });
}

VN_EXPORT(void) VN_GETTURTLEXY(VNTEXT form, int32_t id, int32_t *x, int32_t *y, int32_t x_range, int32_t y_range)
{
    TextArg name(form);
    guarded([&] { click_position(name.view(), id, Kind::turtle, x, y, x_range, y_range); });
}
