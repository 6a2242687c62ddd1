// Commands of menus, accelerators and controls, and the ticks of form timers, turned into events.
// What each control class reports is data (the tables below); the routine only carries out a row.
// A handler may destroy the control that raised its event, so the control is checked again
// before it is used after an event.
#include "core/command_events.h"

#include <commctrl.h>

#include <span>
#include <string>

#include "controls/toolbar.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/notice.h"
#include "vorna.h"

namespace vn {
namespace {

// Private messages of the library's own list controls.
constexpr UINT kFileListOpen = 1128;     // file list: open the item at lParam
constexpr UINT kPropertyListEdit = 1126; // property list: show the editor of the item at lParam

// Command codes of the drawing controls (canvas, turtle picture, shape).
constexpr int32_t kDrawClick = 0, kDrawDoubleClick = 1, kDrawFocus = 7, kDrawBlur = 8, kDrawError = 9999;

bool g_command_events = true; // codes without a row of their own arrive as event 9

// The caret of a multiple-selection list box, else its selection.
int32_t LISTBOXCURRENTINDEX(HWND list)
{
    const bool multiple = GetWindowLongA(list, GWL_STYLE) & LBS_MULTIPLESEL;
    return static_cast<int32_t>(SendMessageA(list, multiple ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
}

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

} // namespace

void command_events_start() noexcept { g_command_events = true; }
void command_events_end() noexcept { g_command_events = true; }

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
        if (g_command_events)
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

void ONTIMER(HWND form, WPARAM id) { raise(FORMNAMEBYHANDLE(form), as_value(id), VNE_TIMER, 0); }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_ALLOWCOMMANDEVENTS(int32_t flag) { g_command_events = flag != 0; }
