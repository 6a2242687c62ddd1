// Control lists and kind names: the application's list of a form's controls, the kind words of the
// window classes, the owner form of a window, and moving a control between forms.
#include "controls/control_lists.h"

#include <exception>
#include <span>
#include <utility>

#include "controls/autosize.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "core/subclass.h"
#include "core/window_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kFormClassPrefix = "VORNA_TYPE";
constexpr std::string_view kDialogClass = "#32770";
constexpr std::string_view kComponentFormClass = "VORNA_TYPE3_32";
constexpr std::string_view kMdiChildClass = "VORNA_TYPE5_32";
constexpr std::string_view kMdiFilter = "MDIFORM";
constexpr std::string_view kStatusBarClass = "MSCTLS_STATUSBAR32";
constexpr std::string_view kToolbarClass = "TOOLBARWINDOW32";

// A class whose kind depends on its style: the style's type field picks the word.
struct StyleWord {
    DWORD type;
    std::string_view word;
};
constexpr StyleWord kButtonWords[] = {
    {BS_CHECKBOX, "CHECKBOX"},     {BS_AUTOCHECKBOX, "CHECKBOX"}, {BS_RADIOBUTTON, "RADIO"},
    {BS_AUTORADIOBUTTON, "RADIO"}, {BS_GROUPBOX, "FRAME"},
};
constexpr StyleWord kStaticWords[] = {{SS_ICON, "ICON"}, {SS_BITMAP, "PICTURE"}};

// Kind words by upper-case class name. For a styled class, `word` is that of every other type.
// A class not listed is its own kind word.
struct KindWord {
    std::string_view class_name;
    std::string_view word;
    DWORD type_mask = 0;
    std::span<const StyleWord> by_type{};
};
constexpr KindWord kKindWords[] = {
    {"BUTTON", "BUTTON", BS_TYPEMASK, kButtonWords},
    {"STATIC", "LABEL", SS_TYPEMASK, kStaticWords},
    {"EDIT", "TEXT"},
    {"RICHEDIT", "RICHTEXT1"},
    {"RICHEDIT20A", "RICHTEXT2"},
    {"VORNA_PLIST32", "PLISTBOX"},
    {"VORNA_FLIST32", "FLISTBOX"},
    {"VORNA40_TURTLE_32", "TURTLE"},
    {"VORNA_CANVAS_32", "CANVAS"},
    {"VORNA40_MCI_32", "MCI"},
    {"VORNA40_SHAPE_32", "SHAPE"},
    {"VORNA50_DRAGHANDLES_32", "DRAGHANDLE"},
    {"MSCTLS_PROGRESS32", "PROGRESSBAR"},
    {"MSCTLS_TRACKBAR32", "TRACKBAR"},
    {"MSCTLS_STATUSBAR32", "STATUSBAR"},
    {"MSCTLS_UPDOWN32", "UPDOWN"},
    {"REBARWINDOW32", "REBAR"},
    {"SYSTABCONTROL32", "TABCONTROL"},
    {"SYSLISTVIEW32", "LISTVIEW"},
    {"SYSTREEVIEW32", "TREEVIEW"},
    {"SYSPAGER", "PAGER"},
    {"SYSDATETIMEPICK32", "DATETIME"},
    {"SYSMONTHCAL32", "CALENDAR"},
    {"SYSANIMATE32", "ANIMATE"},
    {"SYSHEADER32", "HEADER"},
    {"TOOLBARWINDOW32", "TOOLBAR"},
    {"TOOLTIPS_CLASS32", "TOOLTIP"},
    {"#32770", "DIALOG"},
};

// Form classes by the type digit after the prefix; any other form is a "FORM".
struct FormWord {
    char type;
    std::string_view word;
};
constexpr FormWord kFormWords[] = {{'4', "MDIPARENTFORM"}, {'5', "MDICHILDFORM"}};

// The application's control list (VN_STARTCLIST .. VN_ENDCLIST); empty when there is none.
struct ControlList {
    bool started = false; // between start-up and clean-up
    std::vector<HWND> entries;
} g_list;

// A component form is named "[" + component + "|" + number + "]".
std::string component_name(HWND form)
{
    const std::string name = FORMNAMEBYHANDLE(form);
    const size_t bar = name.find('|');
    if (bar == std::string::npos)
        return "COMPONENT";
    return bar == 0 ? std::string() : name.substr(1, bar - 1);
}

std::string form_kind_word(std::string_view class_name)
{
    if (class_name.size() > kFormClassPrefix.size())
        for (const FormWord &form : kFormWords)
            if (class_name[kFormClassPrefix.size()] == form.type)
                return std::string(form.word);
    return "FORM";
}

// What CLISTENUMPROC takes: windows whose parent or owner form is the parent, of the filter's class.
struct Enumeration {
    HWND parent = nullptr;
    std::string_view filter;
    std::vector<HWND> found;
    std::exception_ptr failure; // nothing may be thrown through the system's enumeration
};

BOOL CALLBACK CLISTENUMPROC(HWND window, LPARAM lparam)
{
    auto &walk = *reinterpret_cast<Enumeration *>(lparam);
    try {
        const bool belongs = GetAncestor(window, GA_PARENT) == walk.parent || OWNERFORMOF(window) == walk.parent;
        if (belongs && (walk.filter.empty() || WINDOWCLASSNAME(window) == walk.filter))
            walk.found.push_back(window);
        return TRUE;
    } catch (...) {
        walk.failure = std::current_exception();
        return FALSE;
    }
}

HWND entry(int32_t n) noexcept
{
    if (n < 1 || static_cast<size_t>(n) > g_list.entries.size())
        return nullptr;
    return g_list.entries[static_cast<size_t>(n) - 1];
}

bool has_window(HWND window) noexcept { return window && IsWindow(window); }

// Moves a control of one form into another; its ID stays and its row follows it.
void change_parent(std::string_view form, int32_t id, std::string_view new_form)
{
    // ID 0 is the form itself, whose own row would then claim to be the other form's.
    if (id == 0)
        return;
    const int32_t from_slot = FORMSLOTBYNAME(form), to_slot = FORMSLOTBYNAME(new_form);
    if (!from_slot || !to_slot || from_slot == to_slot)
        return;
    const HWND control = CONTROLHANDLE(form, id, true);
    if (!control)
        return;
    WindowRow *row = window_row(CONTROLROWOF(control));
    FormRecord *from = form_record(from_slot);
    FormRecord *to = form_record(to_slot);
    if (!row || !from || !to || !has_window(to->window))
        return;
    if (to->window == control || IsChild(control, to->window))
        return;
    // A form has one status bar and one toolbar; toolbar strips are plain controls.
    const std::string class_name = WINDOWCLASSNAME(control);
    if (class_name == kStatusBarClass) {
        if (has_window(to->status_bar))
            return;
        if (from->status_bar == control)
            from->status_bar = nullptr;
        to->status_bar = control;
    } else if (class_name == kToolbarClass && from->toolbar == control) {
        if (has_window(to->toolbar))
            return;
        from->toolbar = nullptr;
        to->toolbar = control;
    }
    row->form_slot = to_slot;
    row->form_name = to->name;
    // The old form's list would go on moving it in the old form's coordinates.
    forget_autosize_window(from_slot, control);
    SetParent(control, to->window);
    children_changed();
}

} // namespace

HWND OWNERFORMOF(HWND window)
{
    const bool dialogs = common_dialog_open();
    for (; window; window = GetParent(window)) {
        const std::string class_name = WINDOWCLASSNAME(window);
        if (class_name.starts_with(kFormClassPrefix) || (dialogs && class_name.starts_with(kDialogClass)))
            return window;
    }
    return nullptr;
}

std::string CONTROLKINDNAME(HWND window, bool kind_word)
{
    if (!window)
        return {};
    std::string class_name = WINDOWCLASSNAME(window);
    if (!kind_word || class_name.empty())
        return class_name;
    if (class_name == masked_edit_class())
        return "MASKEDIT";
    if (class_name == kComponentFormClass)
        return component_name(window);
    if (class_name.starts_with(kFormClassPrefix))
        return form_kind_word(class_name);
    for (const KindWord &kind : kKindWords) {
        if (kind.class_name != class_name)
            continue;
        const DWORD type = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & kind.type_mask;
        for (const StyleWord &styled : kind.by_type)
            if (styled.type == type)
                return std::string(styled.word);
        return std::string(kind.word);
    }
    return class_name;
}

std::vector<HWND> collect_controls(std::string_view form, std::string_view filter_text)
{
    std::string filter = upper(filter_text);
    if (form.empty())
        return {};
    HWND parent = nullptr;
    if (form.front() == '#') {
        parent = reinterpret_cast<HWND>(static_cast<INT_PTR>(round_even(read_number(form.substr(1)))));
        if (!has_window(parent))
            return {};
        if (filter == kMdiFilter)
            filter = kMdiChildClass;
    } else if (filter == kMdiFilter) {
        const FormRecord *record = form_record(FORMSLOTBYNAME(form));
        if (!record)
            return {};
        parent = record->containers[0];
        filter = kMdiChildClass;
    } else {
        parent = FORMHANDLEBYNAME(form);
    }
    // EnumChildWindows of no window would walk every top-level window of the desktop.
    if (!has_window(parent))
        return {};
    Enumeration walk{parent, filter, {}, {}};
    EnumChildWindows(parent, CLISTENUMPROC, reinterpret_cast<LPARAM>(&walk));
    if (walk.failure)
        std::rethrow_exception(walk.failure);
    return std::move(walk.found);
}

void control_lists_start() noexcept
{
    g_list.entries.clear();
    g_list.started = true;
}

void control_lists_end() noexcept
{
    g_list.entries.clear();
    g_list.entries.shrink_to_fit();
    g_list.started = false;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_STARTCLIST(VNTEXT form, VNTEXT filter)
{
    TextArg name(form);
    TextArg classes(filter);
    guarded([&] {
        g_list.entries.clear();
        if (g_list.started)
            g_list.entries = collect_controls(name.view(), classes.view());
    });
}

VN_EXPORT(int32_t) VN_GETCLISTCOUNT(void) { return static_cast<int32_t>(g_list.entries.size()); }

VN_EXPORT(HWND) VN_GETCLISTHANDLE(int32_t n) { return entry(n); }

VN_EXPORT(int32_t) VN_GETCLISTID(int32_t n)
{
    return guarded(0, [&] {
        const HWND window = entry(n);
        if (!window)
            return 0;
        const std::string class_name = WINDOWCLASSNAME(window);
        if (class_name.starts_with(kFormClassPrefix) || class_name == kDialogClass)
            return 0;
        return GetDlgCtrlID(window);
    });
}

VN_EXPORT(VNTEXT) VN_GETCLISTCLASS(int32_t n, int32_t translate)
{
    return guarded<BSTR>(nullptr, [&] { return make_text(CONTROLKINDNAME(entry(n), translate == 1)); });
}

VN_EXPORT(VNTEXT) VN_GETCLASS(VNTEXT form, int32_t id, int32_t translate)
{
    TextArg name(form);
    return guarded<BSTR>(
        nullptr, [&] { return make_text(CONTROLKINDNAME(CONTROLHANDLE(name.view(), id, true), translate == 1)); });
}

VN_EXPORT(void) VN_ENDCLIST(void)
{
    g_list.entries.clear();
    g_list.entries.shrink_to_fit();
}

VN_EXPORT(void) VN_CHANGEPARENT(VNTEXT form, int32_t id, VNTEXT new_form)
{
    TextArg name(form);
    TextArg target(new_form);
    guarded([&] { change_parent(name.view(), id, target.view()); });
}
