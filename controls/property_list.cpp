// The property list: its class procedure, the placing and hiding of the four editors it keeps as
// children, the commit of an edited value and the exports on property items and the current
// property.
//
// Every event that the list raises (82 for a button, 970..975 for an editor) may destroy the list
// or change its items. After each one the list is looked at again: a list that is gone, or whose
// item no longer holds the text it held before the event, is not written to.
#include "controls/property_list.h"
#include "controls/custom_classes.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "controls/control_lists.h"
#include "controls/control_text.h"
#include "controls/creation.h"
#include "controls/own_list_class.h"
#include "controls/property_items.h"
#include "controls/property_list_editors.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_data.h"
#include "resources/color_table.h"
#include "resources/dialog_calls.h"
#include "vorna.h"

namespace vn {
namespace {

LRESULT CALLBACK PLISTCLASSWNDPROC(HWND list, UINT message, WPARAM wparam, LPARAM lparam);

OwnListClass g_class{"VORNA_PLIST32", PLISTCLASSWNDPROC, kPropertyListSlot};

// Messages of the list.
enum : UINT {
    kSetRedrawLock = 1124,
    kRedrawLock = 1125,
    kShowEditor = 1126, // lParam: item index, -1 hides every editor
};
// The editors' messages 1134..1139 become the events 970..975.
constexpr UINT kEditorEventOffset = 164;

// Editor kinds; the private state names its editors 1..4 in this order.
enum EditorKind : int32_t { kNoKind = 0, kEdit = 1, kDigits = 2, kChoices = 3, kButton = 4, kNoEditor = 255 };

// The seven private values (WINDOWDATABLOCK) of a property list.
struct ListState {
    int32_t kind = kNoKind; // editor kind of the item being edited
    int32_t item = -1;      // index of the item whose editor was last shown
    std::array<HWND, kPropertyEditors> editors{};
    int32_t redraw_lock = 0;

    HWND editor(int32_t of_kind) const noexcept
    {
        return of_kind >= kEdit && of_kind <= kButton ? editors[static_cast<size_t>(of_kind - 1)] : nullptr;
    }
};

HWND as_window(int32_t value) noexcept { return reinterpret_cast<HWND>(static_cast<INT_PTR>(value)); }

std::optional<ListState> read_state(HWND list) noexcept
{
    DataValues values{};
    if (!GETWINDOWDATABLOCK(list, values, DataBlock::kPrivate))
        return std::nullopt;
    ListState state;
    state.kind = values[0];
    state.item = values[1];
    for (int i = 0; i < kPropertyEditors; ++i)
        state.editors[static_cast<size_t>(i)] = as_window(values[static_cast<size_t>(2 + i)]);
    state.redraw_lock = values[6];
    return state;
}

void write_state(HWND list, const ListState &state) noexcept
{
    DataValues values{state.kind, state.item};
    for (int i = 0; i < kPropertyEditors; ++i)
        values[static_cast<size_t>(2 + i)] = as_value(state.editors[static_cast<size_t>(i)]);
    values[6] = state.redraw_lock;
    SETWINDOWDATABLOCK(list, values, DataBlock::kPrivate);
}

// The property of the button being pressed, set only for the types ?, E and B during event 82.
struct CurrentProperty {
    std::string value, name;
    int32_t index = 0;
};
CurrentProperty g_current;
int32_t g_pressing = 0; // depth of event 82; VN_SETCURRENTPROP acts only inside it

struct TypeRow {
    char type;
    EditorKind kind;
    int32_t button_value; // event 82's value for a button type
};
constexpr TypeRow kTypes[] = {
    {'T', kEdit, 0},   {'N', kDigits, 0}, {'D', kChoices, 0}, {'C', kButton, 0},
    {'F', kButton, 0}, {'?', kButton, 1}, {'E', kButton, 2},  {'B', kButton, 3},
};

const TypeRow *type_row(std::string_view type) noexcept
{
    for (const TypeRow &row : kTypes)
        if (type.size() == 1 && type[0] == row.type)
            return &row;
    return nullptr;
}

EditorKind editor_kind(std::string_view type) noexcept
{
    const auto *row = type_row(type);
    return row ? row->kind : kNoEditor;
}

// Shown by a call (its own style bit), whether or not the form is on the screen.
bool shown(HWND window) noexcept { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Raises an editor event or event 82 on the form that owns the list; the cancel flag.
int32_t raise(HWND list, int32_t code, int32_t value) { return SENDWINDOWEVENT(GetParent(list), code, list, value); }

// The list whose item the library itself is replacing: its delete and insert move no editor.
HWND g_replacing = nullptr;

// Replaces one item in place; the redraw lock spares the background erase that would flicker.
void replace_item(HWND list, int32_t index, std::string_view text)
{
    struct Replacing {
        HWND outer;
        explicit Replacing(HWND list) noexcept : outer(std::exchange(g_replacing, list)) {}
        ~Replacing() { g_replacing = outer; }
    } replacing(list);
    SendMessageA(list, kSetRedrawLock, 0, 1);
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    const std::string stored(text);
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(stored.c_str()));
    // The lock spares only the erase of this replacement: the item is painted now, and a lock left
    // over (a hidden list paints nothing) would swallow the erase of some later, unrelated change.
    if (IsWindow(list)) {
        UpdateWindow(list);
        SendMessageA(list, kSetRedrawLock, 0, 0);
    }
}

// Hides every visible editor (each hiding raises event 975) and clears the selection. Stops when
// a handler destroyed the list.
void hide_editors(HWND list)
{
    const auto state = read_state(list);
    if (!state)
        return;
    for (const HWND editor : state->editors) {
        if (editor && shown(editor))
            ShowWindow(editor, SW_HIDE);
        if (!IsWindow(list))
            return;
    }
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// The choices of a D item: the list with ";" read as the item delimiter.
void fill_choices(HWND combo, std::string_view list, std::string_view value)
{
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    const char delimiter = item_delimiter();
    std::string pieces(list);
    for (char &c : pieces)
        if (c == ';')
            c = delimiter;
    for (const std::string_view piece : split(pieces, delimiter)) {
        const std::string choice(piece);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
    }
    const std::string wanted(value);
    const auto found =
        SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
    SendMessageA(combo, CB_SETCURSEL, found == CB_ERR ? 0 : static_cast<WPARAM>(found), 0);
}

// Message 1126 with an index: the item's editor over its value column.
void show_editor(HWND list, int32_t index)
{
    auto state = read_state(list);
    const std::string text = list_item_text(list, index);
    if (!state || text.empty())
        return;
    const PropertyItem item = split_property(text);
    state->kind = editor_kind(item.type);
    state->item = index;
    write_state(list, *state);

    RECT row{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    const int32_t w = row.right - row.left, h = row.bottom - row.top;
    const int32_t c = round_even(w / 2.0);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
    for (int32_t kind = kEdit; kind <= kButton; ++kind) {
        const HWND editor = state->editor(kind);
        if (!editor)
            continue;
        ShowWindow(editor, SW_HIDE);
        if (!IsWindow(list))
            return;
        if (kind != state->kind)
            continue;
        int32_t x = row.left + c + 1, width = w - c - 1, height = h;
        switch (kind) {
        case kEdit:
        case kDigits: SetWindowTextA(editor, item.value.c_str()); break;
        case kChoices:
            height = 5 * h;
            fill_choices(editor, item.list, item.value);
            break;
        default: {
            const int32_t f = round_even(width / 6.0);
            x += width - f + 1;
            width = f - 1;
        }
        }
        SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        MoveWindow(editor, x, row.top, width, height, FALSE);
        ShowWindow(editor, SW_SHOW);
        if (!IsWindow(list))
            return;
    }
}

// Whether the item still holds the text it held before an event: the list was neither destroyed
// nor emptied nor refilled by the handler.
bool unchanged(HWND list, int32_t index, std::string_view before)
{
    if (!IsWindow(list))
        return false;
    const auto state = read_state(list);
    return state && state->item == index && list_item_text(list, index) == before;
}

// The application changes the items: the edited item keeps its index, and once it is gone its
// editor is hidden, so that nothing typed afterwards lands on another item.
LRESULT item_change(HWND list, UINT message, WPARAM wparam, LPARAM lparam)
{
    const LRESULT result = call_base(g_class, list, message, wparam, lparam);
    auto state = read_state(list);
    if (!state || state->item < 0 || g_replacing == list || result < 0)
        return result;
    const auto at = static_cast<int32_t>(message == LB_ADDSTRING ? result : static_cast<LRESULT>(wparam));
    bool gone = false;
    switch (message) {
    case LB_RESETCONTENT: gone = true; break;
    case LB_DELETESTRING:
        gone = at == state->item;
        if (at < state->item)
            --state->item;
        break;
    default: // LB_ADDSTRING, LB_INSERTSTRING (-1 adds at the end)
        if (at >= 0 && at <= state->item)
            ++state->item;
        break;
    }
    if (gone) {
        state->item = -1;
        state->kind = kNoEditor;
    }
    write_state(list, *state);
    if (gone)
        hide_editors(list);
    return result;
}

// The dialog's owner form: the name of the form that holds the list.
std::string owner_form_name(HWND list) { return FORMNAMEBYHANDLE(OWNERFORMOF(list)); }

// The button of a C, F, ?, E or B item: the new value, or none.
std::optional<std::string> press_button(HWND list, int32_t index, const PropertyItem &item, std::string_view before)
{
    const auto *row = type_row(item.type);
    if (!row)
        return std::nullopt;
    g_current = {};
    if (row->button_value != 0)
        g_current = {item.value, item.name, index};
    int32_t cancel = 0;
    {
        struct Pressing {
            Pressing() noexcept { ++g_pressing; }
            ~Pressing() { --g_pressing; }
        } pressing;
        cancel = raise(list, VNE_PLIST_BUTTON, row->button_value);
    }
    if (cancel == 0 && row->button_value == 0)
        set_current_colors(-1, -1);
    CurrentProperty handed = std::exchange(g_current, {});
    if (!unchanged(list, index, before))
        return std::nullopt;
    if (row->button_value != 0)
        return std::move(handed.value);
    if (item.type == "C") {
        int32_t color = round_even(read_number(item.value));
        if (!choose_color_dialog(owner_form_name(list), color, ""))
            return std::nullopt;
        char hex[16];
        std::snprintf(hex, sizeof hex, "&H%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
        return std::string(hex);
    }
    std::string filter = item.list;
    for (char &ch : filter)
        if (ch == ';')
            ch = '|';
    std::string chosen = open_file_dialog(owner_form_name(list), item.name, "", filter, "R");
    return chosen.empty() ? std::string("(None)") : chosen;
}

// PLISTCOMMIT: a WM_COMMAND from an editor. The edits rewrite the item at every change.
void PLISTCOMMIT(HWND list, WPARAM wparam, LPARAM lparam)
{
    const auto state = read_state(list);
    const auto sender = reinterpret_cast<HWND>(lparam);
    if (!state || state->item < 0 || !sender || sender != state->editor(state->kind) || !shown(sender))
        return;
    const int32_t index = state->item;
    const std::string before = list_item_text(list, index);
    if (before.empty())
        return;
    const PropertyItem item = split_property(before);
    const UINT code = HIWORD(wparam);
    std::optional<std::string> value;
    if ((state->kind == kEdit || state->kind == kDigits) && code == EN_CHANGE)
        value = WINDOWTEXT(sender, kWholeText);
    else if (state->kind == kChoices && code == CBN_SELCHANGE)
        value = WINDOWTEXT(sender, kWholeText);
    else if (state->kind == kButton && code == BN_CLICKED)
        value = press_button(list, index, item, before);
    if (!value || !unchanged(list, index, before))
        return;
    std::string rebuilt = item.name + "{" + item.type + "}" + *value;
    if (!item.list.empty())
        rebuilt += "[" + item.list + "]";
    replace_item(list, index, rebuilt);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void create_editors(HWND list)
{
    ListState state;
    write_state(list, state);
    state.editors = make_property_editors(list);
    write_state(list, state);
}

LRESULT on_erase(HWND list, WPARAM wparam, LPARAM lparam)
{
    if (auto state = read_state(list); state && state->redraw_lock) {
        state->redraw_lock = 0;
        write_state(list, *state);
        return 1;
    }
    if (items_fill_client(list))
        return 1;
    return call_base(g_class, list, WM_ERASEBKGND, wparam, lparam);
}

LRESULT handle(HWND list, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_NCCREATE:
        // Items drawn around an open editor must not paint over it.
        SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) | WS_CLIPCHILDREN);
        break;
    case WM_CREATE: {
        RemovePropA(list, "VORNACUSPRIDATA");
        const LRESULT result = call_base(g_class, list, message, wparam, lparam);
        if (result != -1)
            create_editors(list);
        return result;
    }
    case WM_DESTROY: FREEWINDOWDATABLOCK(list, DataBlock::kPrivate); break;
    case WM_KILLFOCUS:
        if (!IsChild(list, reinterpret_cast<HWND>(wparam)))
            SendMessageA(list, kShowEditor, 0, -1);
        if (!IsWindow(list))
            return 0;
        break;
    case WM_ERASEBKGND: return on_erase(list, wparam, lparam);
    case WM_KEYUP:
        if ((wparam == VK_RETURN || wparam == VK_SPACE) && SendMessageA(list, LB_GETCURSEL, 0, 0) >= 0)
            if (const auto state = read_state(list))
                if (const HWND editor = state->editor(state->kind); editor && shown(editor))
                    SetFocus(editor);
        break;
    case WM_COMMAND: PLISTCOMMIT(list, wparam, lparam); return 0;
    case LB_RESETCONTENT:
    case LB_DELETESTRING:
    case LB_ADDSTRING:
    case LB_INSERTSTRING: return item_change(list, message, wparam, lparam);
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: // the list scrolls itself, away from the editor's row
        if (SendMessageA(list, LB_GETCURSEL, 0, 0) >= 0)
            hide_editors(list);
        if (!IsWindow(list))
            return 0;
        break;
    case kSetRedrawLock:
        if (auto state = read_state(list)) {
            state->redraw_lock = static_cast<int32_t>(lparam);
            write_state(list, *state);
        }
        return 1;
    case kRedrawLock: {
        const auto state = read_state(list);
        return state ? state->redraw_lock : 0;
    }
    case kShowEditor:
        if (lparam == -1)
            hide_editors(list);
        else
            show_editor(list, static_cast<int32_t>(lparam));
        return 1;
    case kEditorFocus:
    case kEditorBlur:
    case kEditorEnter:
    case kEditorEscape:
    case kEditorShown:
    case kEditorHidden:
        // A list being destroyed has freed its state and raises nothing more.
        if (!read_state(list))
            return 1;
        raise(list, static_cast<int32_t>(message - kEditorEventOffset), static_cast<int32_t>(lparam));
        if ((message == kEditorBlur || message == kEditorEscape) && IsWindow(list) && read_state(list))
            hide_editors(list);
        return 1;
    default: break;
    }
    return call_base(g_class, list, message, wparam, lparam);
}

LRESULT CALLBACK PLISTCLASSWNDPROC(HWND list, UINT message, WPARAM wparam, LPARAM lparam)
{
    return own_list_message(g_class, handle, list, message, wparam, lparam);
}

// The index that VN_SETPLPROP names: "#" + index, or the first item that begins with name + "{"
// (any case); -1 when none.
int32_t named_index(HWND list, std::string_view item)
{
    const auto count = static_cast<int32_t>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    if (item.starts_with('#')) {
        const int32_t index = round_even(read_number(item.substr(1)));
        return index <= count - 1 ? index : -1;
    }
    const std::string wanted = upper(item) + "{";
    for (int32_t index = 0; index < count; ++index)
        if (upper(list_item_text(list, index)).starts_with(wanted))
            return index;
    return -1;
}

void set_property_value(std::string_view form, int32_t id, std::string_view item, std::string_view value)
{
    const HWND list = CONTROLHANDLE(form, id, true);
    if (!list || WINDOWCLASSNAME(list) != "VORNA_PLIST32")
        return;
    const int32_t index = named_index(list, item);
    if (index < 0)
        return;
    const PropertyItem parts = split_property(list_item_text(list, index));
    replace_item(list, index, build_property(parts.name, value, parts.list, parts.type));
}

} // namespace

void property_list_start()
{
    g_current = {};
    g_pressing = 0;
    register_own_list(g_class);
}

void property_list_end() noexcept
{
    release_own_list(g_class);
    g_current = {};
}

bool is_property_type(std::string_view type) noexcept { return type_row(type) != nullptr; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETPLPROP(VNTEXT form, int32_t id, VNTEXT item, VNTEXT value)
{
    TextArg name(form), which(item), text(value);
    guarded([&] {
        if (on_gui_thread())
            set_property_value(name.view(), id, which.view(), text.view());
    });
}

VN_EXPORT(void) VN_SETCURRENTPROP(VNTEXT value)
{
    TextArg text(value);
    guarded([&] {
        if (on_gui_thread() && g_pressing > 0)
            g_current.value = text.view();
    });
}

VN_EXPORT(VNTEXT) VN_GETCURRENTPROP(void)
{
    return guarded(VNTEXT{}, [] { return make_text(on_gui_thread() ? g_current.value : std::string{}); });
}

VN_EXPORT(VNTEXT) VN_GETCURRENTPROPNAME(void)
{
    return guarded(VNTEXT{}, [] { return make_text(on_gui_thread() ? g_current.name : std::string{}); });
}

VN_EXPORT(int32_t) VN_GETCURRENTPROPINDEX(void)
{
    return guarded(0, [] { return on_gui_thread() ? g_current.index : 0; });
}
