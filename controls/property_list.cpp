// The property list: its class procedure, the four editors it keeps as children, the commit of an
// edited value and the exports on property items and the current property.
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
#include "controls/creation.h"
#include "controls/property_list_class.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/properties.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_data.h"
#include "resources/color_table.h"
#include "resources/dialog_calls.h"
#include "vorna.h"

namespace vn {
namespace {

LRESULT CALLBACK PLISTCLASSWNDPROC(HWND list, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK PLEDITORPROC(HWND editor, UINT message, WPARAM wparam, LPARAM lparam);

OwnListClass g_class{"VORNA_PLIST32", PLISTCLASSWNDPROC, kPropertyListSlot};

// Messages of the list.
enum : UINT {
    kSetRedrawLock = 1124,
    kRedrawLock = 1125,
    kShowEditor = 1126,  // lParam: item index, -1 hides every editor
    kEditorFocus = 1134, // .. 1139, from the editors; each becomes event message - 164
    kEditorBlur = 1135,
    kEditorEnter = 1136,
    kEditorEscape = 1137,
    kEditorShown = 1138,
    kEditorHidden = 1139,
};
constexpr UINT kEditorEventOffset = 164;

// Editor kinds; the private state names its editors 1..4 in this order.
enum EditorKind : int32_t { kNoKind = 0, kEdit = 1, kDigits = 2, kChoices = 3, kButton = 4, kNoEditor = 255 };
constexpr int kEditors = 4;
constexpr int kEditorIdBase = 101;

// The seven private values (WINDOWDATABLOCK) of a property list.
struct ListState {
    int32_t kind = kNoKind; // editor kind of the item being edited
    int32_t item = -1;      // index of the item whose editor was last shown
    std::array<HWND, kEditors> editors{};
    int32_t redraw_lock = 0;

    HWND editor(int32_t of_kind) const noexcept
    {
        return of_kind >= kEdit && of_kind <= kButton ? editors[static_cast<size_t>(of_kind - 1)] : nullptr;
    }
};

HWND as_window(int32_t value) noexcept { return reinterpret_cast<HWND>(static_cast<INT_PTR>(value)); }
int32_t as_value(HWND window) noexcept { return static_cast<int32_t>(reinterpret_cast<INT_PTR>(window)); }

std::optional<ListState> read_state(HWND list) noexcept
{
    DataValues values{};
    if (!GETWINDOWDATABLOCK(list, values, DataBlock::kPrivate))
        return std::nullopt;
    ListState state;
    state.kind = values[0];
    state.item = values[1];
    for (int i = 0; i < kEditors; ++i)
        state.editors[static_cast<size_t>(i)] = as_window(values[static_cast<size_t>(2 + i)]);
    state.redraw_lock = values[6];
    return state;
}

void write_state(HWND list, const ListState &state) noexcept
{
    DataValues values{state.kind, state.item};
    for (int i = 0; i < kEditors; ++i)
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

bool has_list(std::string_view type) noexcept { return type == "F" || type == "D"; }

std::string window_text(HWND window)
{
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Shown by a call (its own style bit), whether or not the form is on the screen.
bool shown(HWND window) noexcept { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

int32_t current_index(HWND list) noexcept
{
    const UINT ask =
        (GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? LB_GETCARETINDEX : LB_GETCURSEL;
    return static_cast<int32_t>(SendMessageA(list, ask, 0, 0));
}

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
        value = window_text(sender);
    else if (state->kind == kChoices && code == CBN_SELCHANGE)
        value = window_text(sender);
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

// An editor reports to its list: wParam the editor, lParam the item.
void report(HWND editor, UINT message, int32_t item)
{
    SendMessageA(GetParent(editor), message, reinterpret_cast<WPARAM>(editor), item);
}

int32_t stored_item(HWND editor) noexcept
{
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(get_property(editor, Property::Proplist1)));
}
void store_item(HWND editor, int32_t item) noexcept
{
    set_property(editor, Property::Proplist1, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(item)));
}

LRESULT CALLBACK PLEDITORPROC(HWND editor, UINT message, WPARAM wparam, LPARAM lparam)
{
    const auto previous = reinterpret_cast<WNDPROC>(get_property(editor, Property::ControlItem4));
    if (!previous)
        return DefWindowProcA(editor, message, wparam, lparam);
    return guarded(LRESULT{0}, [&]() -> LRESULT {
        const HWND list = GetParent(editor);
        switch (message) {
        case WM_SETFOCUS:
            store_item(editor, current_index(list));
            report(editor, kEditorFocus, stored_item(editor));
            break;
        case WM_KILLFOCUS:
            report(editor, kEditorBlur, stored_item(editor));
            store_item(editor, -1);
            break;
        case WM_SHOWWINDOW:
            if (lparam != 0)
                break;
            if (wparam) {
                store_item(editor, current_index(list));
                report(editor, kEditorShown, stored_item(editor));
            } else {
                report(editor, kEditorHidden, stored_item(editor));
                store_item(editor, -1);
            }
            break;
        case WM_KEYUP:
            if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
                report(editor, wparam == VK_RETURN ? kEditorEnter : kEditorEscape, stored_item(editor));
                if (IsWindow(list))
                    SetFocus(list);
            }
            break;
        case WM_DESTROY:
            remove_property(editor, Property::ControlItem4);
            remove_property(editor, Property::Proplist1);
            SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            break;
        default: break;
        }
        // A handler of the event may have destroyed the list and this editor with it.
        if (!IsWindow(editor))
            return 0;
        return CallWindowProcA(previous, editor, message, wparam, lparam);
    });
}

HWND make_editor(HWND list, const char *kind, DWORD style, DWORD ex_style, const char *caption, int id)
{
    const HWND editor =
        CreateWindowExA(ex_style, kind, caption, WS_CHILD | style, 0, 0, 64, 20, list,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!editor)
        return nullptr;
    const auto previous = GetWindowLongPtrA(editor, GWLP_WNDPROC);
    set_property(editor, Property::ControlItem4, reinterpret_cast<HANDLE>(previous));
    store_item(editor, -1);
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PLEDITORPROC));
    return editor;
}

void create_editors(HWND list)
{
    ListState state;
    write_state(list, state);
    state.editors = {
        make_editor(list, "EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "", kEditorIdBase),
        make_editor(list, "EDIT", ES_AUTOHSCROLL | ES_NUMBER, WS_EX_CLIENTEDGE, "", kEditorIdBase + 1),
        make_editor(list, "COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, "",
                    kEditorIdBase + 2),
        make_editor(list, "BUTTON", BS_PUSHBUTTON, 0, "...", kEditorIdBase + 3),
    };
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
    LRESULT result = 0;
    bool handled = false;
    guarded([&] {
        result = handle(list, message, wparam, lparam);
        handled = true;
    });
    return handled ? result : call_base(g_class, list, message, wparam, lparam);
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

PropertyItem split_property(std::string_view item)
{
    PropertyItem parts;
    const size_t a = item.find('{');
    if (a == std::string_view::npos) {
        parts.name = item;
        return parts;
    }
    parts.name = item.substr(0, a);
    const size_t b = item.find('}', a + 1);
    if (b == std::string_view::npos)
        return parts;
    parts.type = upper(item.substr(a + 1, b - a - 1));
    const std::string_view rest = item.substr(b + 1);
    const size_t d = has_list(parts.type) ? item.find('[', b + 1) : std::string_view::npos;
    if (d == std::string_view::npos) {
        parts.value = rest;
        return parts;
    }
    parts.value = item.substr(b + 1, d - b - 1);
    // Up to the item's last character, whatever it is, with every "]" left out.
    const std::string_view inner =
        d + 1 < item.size() ? item.substr(d + 1, item.size() - 1 - (d + 1)) : std::string_view{};
    for (const char c : inner)
        if (c != ']')
            parts.list += c;
    return parts;
}

bool is_property_type(std::string_view type) noexcept { return type_row(type) != nullptr; }

std::string build_property(std::string_view name, std::string_view value, std::string_view list, std::string_view type)
{
    const std::string letter = upper(type);
    std::string item(trim(name));
    if (!type_row(letter))
        return item;
    item += "{" + letter + "}";
    item += value;
    if (has_list(letter))
        item += "[" + std::string(list) + "]";
    return item;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_GETPLINFO(VNTEXT item, VNTEXT *name, VNTEXT *value, VNTEXT *list, VNTEXT *type)
{
    TextArg text(item);
    guarded([&] {
        for (VNTEXT *out : {name, value, list, type})
            replace_text(out, "");
        const PropertyItem parts = split_property(text.view());
        replace_text(name, parts.name);
        replace_text(value, parts.value);
        replace_text(list, parts.list);
        replace_text(type, parts.type);
    });
}

VN_EXPORT(VNTEXT) VN_DEFPLINFO(VNTEXT name, VNTEXT value, VNTEXT list, VNTEXT type, int32_t append)
{
    TextArg n(name), v(value), l(list), t(type);
    return guarded(VNTEXT{}, [&] {
        std::string item = build_property(n.view(), v.view(), l.view(), t.view());
        if (append)
            item += item_delimiter();
        return make_text(item);
    });
}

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
