// The control creation road (MAKECONTROL, CREATECONTROLWINDOW, FINISHNEWCONTROL), the settings of
// the next control, and the exports that set them, VN_CONTROLEX and VN_UNLOADCONTROL.
#include "controls/creation.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <utility>

#include "controls/autosize.h"
#include "controls/control_kinds.h"
#include "controls/control_text.h"
#include "controls/date_time.h"
#include "controls/designer.h"
#include "controls/list_view.h"
#include "controls/sibling_modules.h"
#include "controls/tooltips.h"
#include "core/control_colors.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/form_window.h"
#include "core/geometry.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/subclass.h"
#include "core/window_table.h"
#include "resources/color_table.h"
#include "resources/font_table.h"
#include "resources/themes.h"
#include "vorna.h"

namespace vn {
namespace {

// Turns a control kind or a plain window class into a live child window, with its table row,
// subclassing, font, colours and start values. Settings for the next control collect in g_next;
// MAKECONTROL turns them into styles and hands over to CREATECONTROLWINDOW, which VN_CONTROLEX
// calls directly. The result is left in g_last, which FINISHNEWCONTROL takes to raise the created
// event and add the auto-size entry, so it must run after each creation. Windows raise events
// while they are being made, so forms, rows and windows are checked again, or copied beforehand,
// around those calls.
constexpr char kDefaultDelimiter = '|';
constexpr size_t kMaskLength = 255;
constexpr int32_t kEditLimit = 65530;
constexpr size_t kClassNameLength = 79;
// WM_USER + 100 and WM_USER + 101, which mean something else to other window classes, so they go
// out only after the class name has been compared.
constexpr UINT kMaskedEditSetMask = 1124;
constexpr UINT kMaskedEditSetMode = 1125;

// NEXTCONTROLSETTINGS that this module owns (the current form, colours, font, layer, container
// choice, cell and loading mode are kept by their own modules).
struct NextControl {
    // Stays in force for every later control until it is set again, as do the delimiter and the
    // text mode; the styles, clipping and class overrides below serve one control.
    int32_t subclass_mode = 0;
    char delimiter = kDefaultDelimiter;
    int32_t text_mode = 0;
    std::string masked_edit_file = "vorna4me.dll";
    std::string masked_edit_class = "VORNA40_MASKEDIT32";
    DWORD append_style = 0;
    bool clip = true;
    std::string custom_class;
    // Outlives custom_class for a moment: the name is used up before the window is made, the flag
    // is cleared only after SUBCLASSWINDOW has run.
    int32_t custom_flag = 0;
    std::string superclass;
    std::string edit_mask;
    // 0 means that no limit was asked for; kEditLimit then caps the start text.
    int32_t max_edit_length = 0;
    bool exact_size = false; // MAKECONTROL's mark for the combo box CREATECONTROLWINDOW is making
};

// LASTCREATED: what FINISHNEWCONTROL raises event 87 for.
struct LastCreated {
    HWND form = nullptr, control = nullptr;
    int32_t slot = 0;
};

NextControl g_next;
LastCreated g_last;
// Unlike g_last, not used up by FINISHNEWCONTROL, so follow-up messages can still find the window
// afterwards.
HWND g_last_window = nullptr;
// The one state image list that every check-box tree view shares; the library owns it.
HIMAGELIST g_checkbox_states = nullptr;

// The settings here have no lock, so the exports below do nothing, or return null, when called off
// the GUI thread.
bool usable() noexcept { return on_gui_thread(); }

// Windows compares class names without regard to case, so this does too.
bool same_class(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

// A row this call took is still its own (an event during CreateWindowExA may have freed it).
bool row_still_ours(int32_t row, int32_t slot, int32_t id) noexcept
{
    // The row number alone proves nothing, since a freed row can be handed out again. Slot and ID
    // must match, and window and previous must still be empty, as they are before a window is
    // attached.
    const WindowRow *entry = window_row(row);
    return entry && entry->used && entry->form_slot == slot && entry->control_id == id && !entry->window &&
           !entry->previous;
}

// Choice 0 takes the first container, choices 1 to kContainers - 1 take that entry. An empty entry
// or a choice outside the range falls back to the form window, so the parent is never a null
// container.
HWND container_parent(const FormRecord &form)
{
    const int32_t choice = container_choice();
    if (choice == 0) {
        const HWND first = form.containers[0];
        // An MDI client is meant to hold MDI child windows, so ordinary controls go on the form
        // instead.
        if (first && WINDOWCLASSNAME(first) != "VORNA_MDICLIENT")
            return first;
    } else if (choice >= 1 && choice < kContainers && form.containers[static_cast<size_t>(choice)]) {
        return form.containers[static_cast<size_t>(choice)];
    }
    return form.window;
}

// The class that the one-shot custom class or superclass puts in place of the given one.
std::string take_class_override(std::string_view given)
{
    std::string name;
    // The custom class wins over the superclass.
    if (!g_next.custom_class.empty())
        name = std::exchange(g_next.custom_class, {});
    else if (!g_next.superclass.empty())
        name = g_next.superclass;
    else
        name = std::string(given);
    // Cleared even when the custom class won, so that an unused superclass does not reach the
    // control after this one.
    g_next.superclass.clear();
    if (name.size() > kClassNameLength)
        name.resize(kClassNameLength);
    return name;
}

// A pager keeps a placeholder child as large as the screen until a form is put into it.
void give_pager_child(HWND pager)
{
    const HWND child =
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                        pager, reinterpret_cast<HMENU>(-1), app_instance(), nullptr);
    // A window handle has only 32 significant bits, so it survives the cast to LONG.
    SetWindowLongA(pager, GWL_USERDATA, static_cast<LONG>(reinterpret_cast<INT_PTR>(child)));
    SendMessageA(pager, PGM_SETCHILD, 0, reinterpret_cast<LPARAM>(child));
}

void give_masked_edit_mask(HWND window, std::string_view mask)
{
    // One byte more than the longest mask and zeroed, so a mask cut to 255 characters still ends
    // in a null. The local buffer is enough because SendMessageA returns only after the control
    // has handled it.
    std::array<char, kMaskLength + 1> buffer{};
    std::copy_n(mask.begin(), std::min(mask.size(), kMaskLength), buffer.begin());
    SendMessageA(window, kMaskedEditSetMask, reinterpret_cast<WPARAM>(buffer.data()), 0);
    SendMessageA(window, kMaskedEditSetMode, static_cast<WPARAM>(g_next.text_mode), 0);
}

// Common controls that keep their colours inside are told them once, at creation.
void give_class_colors(HWND window, std::string_view class_name)
{
    const int32_t fg = current_foreground(), bg = current_background();
    const std::string name = upper(class_name);
    if (name == "RICHEDIT" || name == "RICHEDIT20A")
        SETRICHEDITCOLORS(window, fg, bg);
    else if (name == "SYSLISTVIEW32")
        SETLISTVIEWCOLORS(window, fg, bg);
    else if (name == "SYSTREEVIEW32")
        SETTREEVIEWCOLORS(window, fg, bg);
    else if (name == "MSCTLS_PROGRESS32")
        SETPROGRESSCOLORS(window, fg, bg);
    else if (name == "SYSMONTHCAL32")
        SETCALENDARCOLORS(window, fg, bg, 0);
    else if (name == "SYSDATETIMEPICK32")
        SETCALENDARCOLORS(window, fg, bg, 1);
    else
        return;
    // A control already painted while it was being made does not repaint for its new colours.
    InvalidateRect(window, nullptr, TRUE);
}

// All check-box trees share the first one's state images.
void share_checkbox_states(HWND tree)
{
    // The tree view makes its state images in answer to this style change, so the style is set on
    // the finished window and the list is asked for afterwards.
    SetWindowLongA(tree, GWL_STYLE, GetWindowLongA(tree, GWL_STYLE) | TVS_CHECKBOXES);
    const auto own = reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_STATE, 0));
    // The first tree's list becomes the shared one and is kept. Each later tree is switched to it
    // before its own list is destroyed, so no tree is left pointing at a freed list.
    if (!g_checkbox_states) {
        g_checkbox_states = own;
        return;
    }
    SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(g_checkbox_states));
    if (own && own != g_checkbox_states)
        ImageList_Destroy(own);
}

// Empty pieces use up no column number: "Name||Size" gives Name column 0 and Size column 1. The
// separator here is '|' whatever VN_DCHAR has set.
void add_columns(std::string_view form, int32_t id, std::string list)
{
    if (!list.ends_with('|'))
        list += '|';
    int32_t column = 0;
    for (std::string_view piece : split(list, '|'))
        if (!piece.empty())
            SETLISTVIEWCOLUMN(form, id, piece, column++, true);
}

void set_edit_limit(std::string_view form, int32_t id, int32_t length)
{
    // The lower bound is 1 because EM_LIMITTEXT reads 0 as "the largest limit", not as "no
    // characters".
    SENDCLASSMESSAGE(form, id, EM_LIMITTEXT, static_cast<WPARAM>(std::clamp(length, 1, kEditLimit)), 0, "EDIT");
}

} // namespace

void creation_start()
{
    // Only forgets the shared image list without destroying it, so creation_end has to come before
    // a second start.
    g_next = {};
    g_last = {};
    g_last_window = nullptr;
    g_checkbox_states = nullptr;
}

void creation_end() noexcept
{
    // Trees that still exist keep this handle, so they must be gone by now. The exchange makes a
    // second call harmless.
    if (g_checkbox_states)
        ImageList_Destroy(std::exchange(g_checkbox_states, nullptr));
    g_last = {};
    g_last_window = nullptr;
}

std::string FILTERSTYLELETTERS(std::string_view letters, std::string_view allowed)
{
    std::string kept;
    for (char c : letters)
        if (has_letter(allowed, c))
            kept += c;
    return kept;
}

// "N{##-##}R" leaves "NR" and the mask "##-##". Only the first brace of each sort counts, so with
// "}" ahead of "{" the letters stay as they are. An old mask is dropped on every call, but an old
// maximum length stays until a new "[n]" or until MAKECONTROL resets it.
std::string SPLITTEXTMACROS(std::string_view letters)
{
    std::string rest(letters);
    g_next.edit_mask.clear();
    const size_t open = rest.find('{'), close = rest.find('}');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        g_next.edit_mask = rest.substr(open + 1, std::min(close - open - 1, kMaskLength));
        rest.erase(open, close - open + 1);
    }
    // With a mask, a "[n]" stays in the returned letters and sets nothing. An empty "{}" is
    // removed but is no mask, so "{}N[40]" goes on to give "N" and a maximum of 40.
    if (!g_next.edit_mask.empty())
        return rest;
    const size_t left = rest.find('['), right = rest.find(']');
    if (left != std::string::npos && right != std::string::npos && right > left) {
        const int32_t value = round_even(read_number(std::string_view(rest).substr(left + 1, right - left - 1)));
        // "[70000]" becomes 65530; "[0]" and negative numbers become 0, which counts as no limit
        // given.
        g_next.max_edit_length = std::clamp(value, 0, kEditLimit);
        rest.erase(left, right - left + 1);
    }
    return rest;
}

void MAKECONTROL(int32_t id, ControlKind kind, float x, float y, float width, float height, std::string_view caption,
                 std::string_view letters)
{
    if (id <= 0)
        return;
    // A copy, so the follow-ups by form name and ID still aim at the same form if a handler
    // changes the current one during creation.
    const std::string form = current_form_name();
    // In row-column order the caller's first number is the row, so 5, 10 becomes x = 10 and y = 5.
    if (row_column_order())
        std::swap(x, y);
    const KindRequest request{kind,
                              letters,
                              caption,
                              g_next.delimiter,
                              g_next.edit_mask,
                              g_next.masked_edit_class,
                              rich_edit_class_name(),
                              x_pixels_rounded(x),
                              y_pixels_rounded(y),
                              x_pixels_rounded(width),
                              y_pixels_rounded(height)};
    // An unknown kind returns with the one-shot settings still pending for the next control.
    KindStyles made = kind_styles(request);
    if (!made.known)
        return;
    // made.mask holds its own copy, so the pending mask can go now and will not reach the next
    // edit. Other kinds leave it pending.
    if (kind == kEdit || kind == kRichEdit)
        g_next.edit_mask.clear();

    // Going without clipping lasts for one control: the flag is switched back on here.
    if (g_next.clip)
        made.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    else
        g_next.clip = true;
    made.style |= std::exchange(g_next.append_style, 0);
    if (made.class_name.empty())
        return;

    // A masked edit is made with its text (kind_styles put the mask's literals in); a plain one
    // gets it after creation, cut to its limit.
    const std::string &mask = made.mask;
    std::string kept_caption;
    if (kind == kEdit && mask.empty())
        kept_caption = std::exchange(made.caption, {});

    // The parameters of CREATECONTROLWINDOW have no place for this mark, so it travels in g_next
    // and is taken there at once.
    g_next.exact_size = made.exact_size;
    const HWND window = CREATECONTROLWINDOW(form, id, made.class_name, made.x, made.y, made.width, made.height,
                                            made.caption, made.style, made.ex_style, g_next.subclass_mode, mask);

    if (window && made.thumb_units > 0)
        SendMessageA(window, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(x_pixels(made.thumb_units)), 0);
    if (window && made.tree_checkboxes)
        share_checkbox_states(window);
    if (kind == kEdit) {
        // The limit is the number of mask positions: "?##-##" has 6 characters, less the leading
        // "?", so 5.
        if (!mask.empty()) {
            // A leading "?" is no position of the text.
            set_edit_limit(form, id, static_cast<int32_t>(mask.size() - (mask.starts_with('?') ? 1 : 0)));
        } else {
            const int32_t limit = g_next.max_edit_length > 0 ? g_next.max_edit_length : kEditLimit;
            if (g_next.max_edit_length > 0)
                set_edit_limit(form, id, limit);
            // EM_LIMITTEXT restricts typing, not text set by the program, so the caption is cut by
            // hand. With "[10]" a caption of 14 characters keeps its first 10.
            if (kept_caption.size() > static_cast<size_t>(limit))
                kept_caption.resize(static_cast<size_t>(limit));
            SETCONTROLTEXT(form, id, kept_caption);
        }
    }
    if (window && kind == kListView) {
        if (!made.column_list.empty())
            add_columns(form, id, made.column_list);
        LISTVIEWEXSTYLES(form, id, made.list_view_letters);
    }
    // Reset for every kind that gets this far, so that a limit does not wait for some later edit.
    g_next.max_edit_length = 0;
    if (window && (kind == kHorizontalScrollBar || kind == kVerticalScrollBar))
        SETCONTROLRANGE(form, id, "", 1, 100, 1, 50);
    if (window && (kind == kVerticalTrackbar || kind == kHorizontalTrackbar))
        SETCONTROLRANGE(form, id, "", 1, 20, 1, 10);
}

HWND CREATECONTROLWINDOW(std::string_view form, int32_t id, std::string_view class_name, int32_t x, int32_t y,
                         int32_t width, int32_t height, std::string_view caption, DWORD style, DWORD ex_style,
                         int32_t subclass_mode, std::string_view mask)
{
    // Taken before the first return, so that a missing form does not leave the mark for a later,
    // unrelated window.
    const bool exact_size = std::exchange(g_next.exact_size, false);
    const int32_t slot = FORMSLOTBYNAME(form);
    const FormRecord *record = form_record(slot);
    // Leaves g_last_window as it was, which is why callers with follow-ups clear it beforehand.
    if (slot == 0 || !record || !record->window)
        return nullptr;
    // What is needed from the record is copied before CreateWindowExA, because an event during
    // creation can close the form; record is not read after that call.
    const HWND form_window = record->window;
    const HWND parent = container_parent(*record);
    const std::string name = take_class_override(class_name);
    const std::string form_name = record->name;

    // A control ID of 0 would look like the form's own row, so such a window gets none.
    const int32_t row = id == 0 ? 0 : ALLOCWINDOWROW();
    // If no row was to be had, the window is still made, but it is neither entered in the table
    // nor subclassed.
    if (row)
        STOREWINDOWROW(row, slot, id, current_foreground(), current_background(), current_font(), nullptr, nullptr,
                       form_name, current_layer(), false);

    // CreateWindowExA needs null-terminated text, which a string_view does not promise.
    const std::string text(caption);
    HWND window = CreateWindowExA(ex_style, name.c_str(), text.c_str(), style, x, y, width, height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), app_instance(), nullptr);
    if (window && !IsWindow(window))
        window = nullptr; // an event during creation destroyed it
    g_last_window = window;
    if (window)
        APPLYNOTHEME(window);
    // A row that has changed hands is neither filled nor cleared, since it may now belong to
    // another control.
    if (row && row_still_ours(row, slot, id)) {
        if (window) {
            set_row_window(row, window);
            SUBCLASSWINDOW(window, subclass_mode, row);
        } else {
            clear_window_row(row); // nothing was made: the row is free again
        }
    }
    g_next.custom_flag = 0;

    if (!window) {
        g_last = {};
        return nullptr;
    }
    // Compares the class asked for, not the override in name, so a superclassed pager still gets
    // its child. The mask and colour steps below go by the same name.
    if (same_class(class_name, "SysPager"))
        give_pager_child(window);
    if (const HFONT font = font_handle(current_font()))
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    // Comes after WM_SETFONT because a combo box fits its height to its font, which would undo the
    // size asked for.
    if (exact_size)
        MoveWindow(window, x, y, width, height, TRUE);
    if (!mask.empty() && same_class(class_name, g_next.masked_edit_class))
        give_masked_edit_mask(window, mask);
    give_class_colors(window, class_name);
    // Set last, so FINISHNEWCONTROL finds either a fully prepared control or nothing.
    g_last = {form_window, window, slot};
    return window;
}

void FINISHNEWCONTROL()
{
    // Taken even when no control was made, so the flags of a failed creation do not pass to the
    // next control.
    const int32_t flags = take_pending_autosize_flags();
    // Taken before the event: its handler may make controls of its own.
    const LastCreated made = std::exchange(g_last, {});
    if (!made.form || !made.control)
        return;
    SENDWINDOWEVENT(made.form, VNE_CREATED, made.control,
                    static_cast<int32_t>(reinterpret_cast<INT_PTR>(made.control)));
    // The handler of the created event may have destroyed the control, and a dead window must not
    // get an auto-size entry.
    if (flags != 0 && IsWindow(made.control))
        ADDAUTOSIZEENTRY(made.slot, made.control, flags);
}

DWORD take_appended_style() noexcept { return std::exchange(g_next.append_style, 0); }
bool take_clipping() noexcept { return std::exchange(g_next.clip, true); }

HWND LASTCREATEDWINDOW() noexcept { return g_last_window; }
void clear_last_created_window() noexcept { g_last_window = nullptr; }

void SETUPCONTROLTOOLTIP(int32_t id, UINT get_tooltips_message)
{
    const std::string &form = current_form_name();
    // ID 0 stands for the form's own row, not for a control.
    if (form.empty() || id == 0)
        return;
    if (const HWND control = CONTROLHANDLE(form, id, false))
        if (const auto tooltip = reinterpret_cast<HWND>(SendMessageA(control, get_tooltips_message, 0, 0)))
            APPLYTOOLTIPSETTINGS(tooltip, TooltipOwner::kControl);
}

char item_delimiter() noexcept { return g_next.delimiter; }
int32_t current_subclass_mode() noexcept { return g_next.subclass_mode; }
void set_current_subclass_mode(int32_t mode) noexcept { g_next.subclass_mode = mode; }
const std::string &masked_edit_file() noexcept { return g_next.masked_edit_file; }
const std::string &masked_edit_class_name() noexcept { return g_next.masked_edit_class; }

// Without a file nothing changes, not even the class. With a file but no class, the earlier class
// name stays in use.
void set_masked_edit_library(std::string_view file, std::string_view class_name)
{
    if (file.empty())
        return;
    g_next.masked_edit_file = std::string(file);
    if (!class_name.empty()) {
        g_next.masked_edit_class = std::string(class_name);
        // The class name is kept in two places, here for comparing and there through this call,
        // and both must change together.
        set_masked_edit_class(class_name);
    }
}

// An empty name takes back a custom class that has not been used yet, together with its flag.
void set_custom_class(std::string_view class_name)
{
    g_next.custom_class = std::string(class_name);
    g_next.custom_flag = class_name.empty() ? 0 : 1;
}

int32_t custom_flag() noexcept { return g_next.custom_flag; }
void set_superclass_name(std::string_view class_name) { g_next.superclass = std::string(class_name); }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_APPENDSTYLE(int32_t style)
{
    // Replaces a style still waiting, it does not add to it: two calls before one control leave
    // only the second.
    if (usable())
        g_next.append_style = static_cast<DWORD>(style);
}

VN_EXPORT(void) VN_SETNEXTNOCLIP(void)
{
    if (usable())
        g_next.clip = false;
}

VN_EXPORT(void) VN_SUBCLASS(int32_t mode)
{
    if (usable())
        g_next.subclass_mode = mode >= 1 && mode <= 4 ? mode : 0;
}

VN_EXPORT(void) VN_SUBCLASSMODE(int32_t mode)
{
    if (usable())
        set_design_mode(mode != 0, mode >= 2 && mode <= 5 ? mode : 0);
}

VN_EXPORT(void) VN_SETTEXTMODE(int32_t mode)
{
    if (usable())
        g_next.text_mode = mode;
}

VN_EXPORT(void) VN_DCHAR(VNTEXT character)
{
    TextArg text(character);
    // Only the first character counts, and empty text brings back '|'.
    if (usable())
        g_next.delimiter = text.view().empty() ? kDefaultDelimiter : text.view().front();
}

VN_EXPORT(void) VN_UNLOADCONTROL(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        // With a form name, ID 0 would stand for the form itself, which is not to be destroyed
        // here.
        if (!usable() || (!name.view().empty() && id == 0))
            return;
        const HWND control = CONTROLHANDLE(name.view(), id, true);
        if (!control)
            return;
        // The form's record lets go of its bar before DestroyWindow, so messages sent during the
        // destruction do not find a dying window there. Without a form name no record is touched.
        if (!name.view().empty())
            if (FormRecord *record = form_record(FORMSLOTBYNAME(name.view()))) {
                const std::string kind = WINDOWCLASSNAME(control);
                if (kind == "TOOLBARWINDOW32" && record->toolbar == control)
                    record->toolbar = nullptr;
                if (kind == "MSCTLS_STATUSBAR32")
                    record->status_bar = nullptr;
            }
        DestroyWindow(control);
    });
}

VN_EXPORT(HWND)
VN_CONTROLEX(VNTEXT form, int32_t id, VNTEXT class_name, float x, float y, float width, float height, VNTEXT caption,
             int32_t style, int32_t ex_style)
{
    TextArg name(form), window_class(class_name), text(caption);
    return guarded<HWND>(nullptr, [&]() -> HWND {
        if (!usable())
            return nullptr;
        LoadingValues values{x, y, width, height, {}, text.str(), {}};
        if (loading_mode() != 0)
            SENDLOADINGEVENT({}, id, values);
        // Read after the loading event, so a mode set by its handler already counts for this
        // control.
        const int32_t mode = g_next.subclass_mode;
        // Swapped only after the event, so the handler sees the numbers in the order the caller
        // gave them.
        if (row_column_order())
            std::swap(values.column, values.row);
        g_last_window = nullptr;
        const std::string target = name.view().empty() ? current_form_name() : upper(name.view());
        // The style goes through as given: VN_APPENDSTYLE and VN_SETNEXTNOCLIP are not used up
        // here and stay pending.
        const HWND window = CREATECONTROLWINDOW(
            target, id, window_class.view(), x_pixels(values.column), y_pixels(values.row), x_pixels(values.width),
            y_pixels(values.height), values.text, static_cast<DWORD>(style), static_cast<DWORD>(ex_style), mode, {});
        FINISHNEWCONTROL();
        // The created event has run by now and its handler may have destroyed the window, so a
        // dead handle is turned into null.
        return window && IsWindow(window) ? window : nullptr;
    });
}
