// Control text, check state and ranges: what a control shows and holds, by form name and ID.
// Also the visibility of ranges of controls and of a form's scroll bars, edit limits, the MCI
// control's command channel, the per-form user strings and the components' property texts.
#include "controls/control_text.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <vector>

#include "controls/components.h"
#include "controls/creation.h"
#include "controls/rich_edit.h"
#include "controls/sibling_modules.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kLongestWindowText = 65529;
constexpr int32_t kLongestEditLimit = 65530;
constexpr int32_t kComponentTexts = 32768;
constexpr char kFieldEnd = '\1'; // ends each field of a component's property-text row
constexpr std::string_view kMciClass = "VORNA40_MCI_32";

// The MCI control of VN_USEMCI: its form's own name (never "{ME}") and its ID; 0 = none.
struct MciControl {
    std::string form;
    int32_t id = 0;
} g_mci;

// The form window, or the control found in it and its containers (ID 0: the form).
HWND named_control(std::string_view form, int32_t id)
{
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window || id == 0)
        return window;
    return FINDCONTROL(window, id);
}

// A text read into a buffer of the length the window reports, cut to what it really gave.
template <class Read> std::string read_text(int32_t length, Read &&read)
{
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int32_t got = read(text.data(), length + 1);
    text.resize(static_cast<size_t>(std::clamp(got, 0, length)));
    return text;
}

int32_t send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0)
{
    return static_cast<int32_t>(SendMessageA(window, message, wparam, lparam));
}

DWORD style_of(HWND window) noexcept { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

// ---- Setting text, by class ----

using TextSetter = void (*)(HWND control, std::string_view text);

void set_rich(HWND control, std::string_view text) { set_rich_text(control, text, false, false); }

// Labels and buttons show the item delimiter as a line break: multi-line captions.
void set_caption(HWND control, std::string_view text)
{
    const char delimiter = item_delimiter();
    if (text.find(delimiter) == std::string_view::npos) {
        SETWINDOWTEXTLIMITED(control, text);
    } else {
        std::string lines;
        lines.reserve(text.size() + 16);
        for (const char c : text)
            if (c == delimiter)
                lines += "\r\n";
            else
                lines += c;
        SETWINDOWTEXTLIMITED(control, lines);
    }
    REDRAWTRANSPARENT(control);
}

constexpr struct {
    std::string_view class_name;
    TextSetter set;
} kTextSetters[] = {
    {"RICHEDIT", set_rich},
    {"RICHEDIT20A", set_rich},
    {"STATIC", set_caption},
    {"BUTTON", set_caption},
};

// ---- Reading text, by class ----

using TextGetter = std::string (*)(HWND control, int32_t item);

std::string list_text(HWND control, int32_t item)
{
    const int32_t index = item < 0 ? send(control, LB_GETCURSEL) : item;
    return LISTBOXITEMTEXT(control, index, item);
}

std::string combo_text(HWND control, int32_t item)
{
    if (item < 0) // the edit field
        return WINDOWTEXT(control, item);
    if (item >= send(control, CB_GETCOUNT))
        return {};
    const DWORD style = style_of(control);
    if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && !HASSTYLEBITS(style, CBS_HASSTRINGS))
        return number_text(send(control, CB_GETITEMDATA, static_cast<WPARAM>(item)));
    return read_text(send(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(item)), [&](char *buffer, int32_t) {
        return send(control, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(buffer));
    });
}

std::string rich_text(HWND control, int32_t item)
{
    if (item == kWholeText)
        return RICHSTREAMOUTTEXT(control, false, false);
    if (item == kTextLength)
        return number_text(rich_text_length(control, false, false));
    return {};
}

// The file list: its folder text, or an item.
std::string file_list_text(HWND control, int32_t item)
{
    return item < 0 ? WINDOWTEXT(control, item) : LISTBOXITEMTEXT(control, item, item);
}

constexpr struct {
    std::string_view class_name;
    TextGetter get;
} kTextGetters[] = {
    {"LISTBOX", list_text},  {"VORNA_PLIST32", list_text}, {"COMBOBOX", combo_text},
    {"RICHEDIT", rich_text}, {"RICHEDIT20A", rich_text},   {"VORNA_FLIST32", file_list_text},
};

// ---- Ranges, by class ----

using RangeSetter = void (*)(HWND control, int32_t min, int32_t max, int32_t page, int32_t position);

constexpr WPARAM kRedraw = static_cast<WPARAM>(-1);

constexpr struct {
    std::string_view class_name;
    RangeSetter set;
} kRangeSetters[] = {
    {"SCROLLBAR", [](HWND control, int32_t min, int32_t max, int32_t page,
                     int32_t position) { SETSCROLLALL(control, SB_CTL, min, max, page, position); }},
    {"MSCTLS_PROGRESS32",
     [](HWND control, int32_t min, int32_t max, int32_t, int32_t position) {
         send(control, PBM_SETRANGE32, static_cast<WPARAM>(min), max);
         send(control, PBM_SETPOS, static_cast<WPARAM>(position));
     }},
    {"MSCTLS_UPDOWN32",
     [](HWND control, int32_t min, int32_t max, int32_t, int32_t position) {
         send(control, UDM_SETRANGE32, static_cast<WPARAM>(min), max);
         send(control, UDM_SETPOS32, 0, position);
     }},
    {"MSCTLS_TRACKBAR32",
     [](HWND control, int32_t min, int32_t max, int32_t, int32_t position) {
         send(control, TBM_SETRANGEMAX, kRedraw, max);
         send(control, TBM_SETRANGEMIN, kRedraw, min);
         send(control, TBM_SETPOS, kRedraw, position);
     }},
};

// The table's entry for a class, or null.
template <class Entry, size_t N> const Entry *entry_for(const Entry (&table)[N], std::string_view class_name) noexcept
{
    for (const Entry &entry : table)
        if (entry.class_name == class_name)
            return &entry;
    return nullptr;
}

// ---- Scroll bars of forms ----

constexpr struct {
    std::string_view which;
    int bar;
} kFormBars[] = {{"V", SB_VERT}, {"H", SB_HORZ}, {"B", SB_BOTH}, {"VH", SB_BOTH}, {"HV", SB_BOTH}};

// The IDs in first..last (0 left out) of the children of the form and of its containers, in order:
// the only IDs FINDCONTROL can find there, so a range of any width costs one pass over the children.
std::vector<int32_t> child_ids_in_range(HWND form, int32_t first, int32_t last)
{
    std::vector<int32_t> ids;
    auto collect = [&](HWND parent) {
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const int32_t id = GetDlgCtrlID(child);
            if (id != 0 && id >= first && id <= last)
                ids.push_back(id);
        }
    };
    collect(form);
    if (const FormRecord *record = form_record(FORMSLOTBYHANDLE(form)))
        for (HWND container : record->containers)
            if (container)
                collect(container);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// ---- Component property texts ----

std::vector<std::string> fields_of(std::string_view row)
{
    std::vector<std::string> fields;
    for (std::string_view field : split(row, kFieldEnd))
        fields.emplace_back(field);
    return fields;
}

// The form record behind a window that addresses user strings or component texts, or null.
FormRecord *record_of(HWND window) { return window ? form_record(FORMSLOTBYHANDLE(window)) : nullptr; }

// The remembered MCI control while it exists and still is one.
HWND mci_control()
{
    if (g_mci.id == 0)
        return nullptr;
    const HWND control = named_control(g_mci.form, g_mci.id);
    return control && WINDOWCLASSNAME(control) == kMciClass ? control : nullptr;
}

} // namespace

void control_text_start() { g_mci = {}; }
void control_text_end() noexcept { g_mci = {}; }

void SETWINDOWTEXTLIMITED(HWND window, std::string_view text)
{
    SetWindowTextA(window, std::string(text.substr(0, kLongestWindowText)).c_str());
}

void REDRAWTRANSPARENT(HWND window)
{
    if (!(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT))
        return;
    const HWND parent = GetParent(window);
    if (!parent)
        return;
    RECT area{};
    GetWindowRect(window, &area);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&area), 2);
    RedrawWindow(parent, &area, nullptr,
                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::string WINDOWTEXT(HWND window, int32_t item)
{
    const int32_t length = send(window, WM_GETTEXTLENGTH);
    if (item == kTextLength)
        return number_text(length);
    return read_text(length, [&](char *buffer, int32_t size) { return GetWindowTextA(window, buffer, size); });
}

std::string LISTBOXITEMTEXT(HWND window, int32_t index, int32_t mode)
{
    if (index < 0 || index >= send(window, LB_GETCOUNT))
        return {};
    const auto item = static_cast<WPARAM>(index);
    if (mode == kTextLength)
        return number_text(send(window, LB_GETTEXTLEN, item));
    const DWORD style = style_of(window);
    if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !HASSTYLEBITS(style, LBS_HASSTRINGS))
        return number_text(send(window, LB_GETITEMDATA, item));
    return read_text(send(window, LB_GETTEXTLEN, item), [&](char *buffer, int32_t) {
        return send(window, LB_GETTEXT, item, reinterpret_cast<LPARAM>(buffer));
    });
}

void SETCONTROLTEXT(std::string_view form, int32_t id, std::string_view text)
{
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window)
        return;
    if (id == 0) {
        SETWINDOWTEXTLIMITED(window, text);
        return;
    }
    const HWND control = FINDCONTROL(window, id);
    if (!control)
        return;
    if (const auto *entry = entry_for(kTextSetters, WINDOWCLASSNAME(control)))
        entry->set(control, text);
    else
        SETWINDOWTEXTLIMITED(control, text);
}

std::string GETCONTROLTEXT(std::string_view form, int32_t id, int32_t item)
{
    const HWND window = CONTROLHANDLE(form, id, true);
    if (!window)
        return {};
    if (id == 0)
        return WINDOWTEXT(window, item);
    if (const auto *entry = entry_for(kTextGetters, WINDOWCLASSNAME(window)))
        return entry->get(window, item);
    return WINDOWTEXT(window, item);
}

int32_t GETBUTTONCHECK(std::string_view form, int32_t id)
{
    const HWND control = named_control(form, id);
    return control && WINDOWCLASSNAME(control) == "BUTTON" ? send(control, BM_GETCHECK) : 0;
}

void SETBUTTONCHECK(std::string_view form, int32_t id, int32_t state)
{
    if (const HWND control = named_control(form, id); control && WINDOWCLASSNAME(control) == "BUTTON")
        send(control, BM_SETCHECK, static_cast<WPARAM>(state));
}

void SETSCROLLALL(HWND window, int bar, int32_t min, int32_t max, int32_t page, int32_t position)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, min, max, static_cast<UINT>(page), position, 0};
    SetScrollInfo(window, bar, &info, TRUE);
}

void SETCONTROLRANGE(std::string_view form, int32_t id, std::string_view bar, int32_t min, int32_t max, int32_t page,
                     int32_t position)
{
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window)
        return;
    if (id == 0) {
        if (bar == "V" || bar == "H")
            SETSCROLLALL(window, bar == "V" ? SB_VERT : SB_HORZ, min, max, page, position);
        return;
    }
    const HWND control = FINDCONTROL(window, id);
    if (!control)
        return;
    if (const auto *entry = entry_for(kRangeSetters, WINDOWCLASSNAME(control)))
        entry->set(control, min, max, page, position);
}

void SHOWCONTROLRANGE(std::string_view form, int32_t first, int32_t last, int command)
{
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window || last < first)
        return;
    for (const int32_t id : child_ids_in_range(window, first, last)) {
        // Showing a control may raise events, and a handler may close the form.
        if (!IsWindow(window))
            return;
        if (const HWND control = FINDCONTROL(window, id))
            ShowWindow(control, command);
    }
}

void SHOWFORMSCROLLBAR(std::string_view form, std::string_view which, bool show)
{
    const HWND window = CONTROLHANDLE(form, 0, true);
    if (!window)
        return;
    const std::string wanted = upper_trim(which);
    for (const auto &entry : kFormBars)
        if (entry.which == wanted) {
            ShowScrollBar(window, entry.bar, show);
            return;
        }
}

std::string USERSTRING(std::string_view form, int32_t n, std::string_view text, bool set)
{
    if (n < 1 || n > kUserStrings)
        return {};
    const HWND window = CONTROLHANDLE(form, 0, true);
    if (!window || ISCOMPONENTWINDOW(window))
        return {};
    FormRecord *record = record_of(window);
    if (!record)
        return {};
    std::string &row = record->user_strings[static_cast<size_t>(n)];
    if (!set)
        return row;
    row = text;
    return {};
}

std::string COMPONENTTEXT(std::string_view form, int32_t id, int32_t n, std::string_view text, bool set)
{
    if (n < 1 || n > kComponentTexts)
        return {};
    const HWND window = CONTROLHANDLE(form, id, true);
    if (!window || !ISCOMPONENTWINDOW(window))
        return {};
    FormRecord *record = record_of(window);
    if (!record)
        return {};
    std::string &row = record->user_strings[static_cast<size_t>((n - 1) % kUserStrings + 1)];
    const auto field = static_cast<size_t>((n - 1) / kUserStrings);
    std::vector<std::string> fields = fields_of(row);
    if (!set)
        return field < fields.size() ? fields[field] : std::string();

    if (fields.size() <= field)
        fields.resize(field + 1);
    fields[field] = text;
    std::erase(fields[field], kFieldEnd); // the separator cannot be part of a text
    row.clear();
    for (const std::string &each : fields) {
        row += each;
        row += kFieldEnd;
    }
    if (id != 0)
        SendMessageA(window, kComponentText, static_cast<WPARAM>(n), 0);
    return {};
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SETTEXT(VNTEXT form, int32_t id, VNTEXT text)
{
    TextArg name(form), body(text);
    guarded([&] { SETCONTROLTEXT(name.view(), id, body.view()); });
}

VN_EXPORT(VNTEXT) VN_GETTEXT(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] { return make_text(GETCONTROLTEXT(name.view(), id, kWholeText)); });
}

VN_EXPORT(int32_t) VN_GETTEXTLEN(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded(0, [&] { return round_even(read_number(GETCONTROLTEXT(name.view(), id, kTextLength))); });
}

VN_EXPORT(VNTEXT) VN_GETITEMTEXT(VNTEXT form, int32_t id, int32_t item)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] { return make_text(GETCONTROLTEXT(name.view(), id, std::max(item, 0))); });
}

VN_EXPORT(void) VN_SETCHECK(VNTEXT form, int32_t id, int32_t flag)
{
    TextArg name(form);
    guarded([&] { SETBUTTONCHECK(name.view(), id, flag != 0 ? BST_CHECKED : BST_UNCHECKED); });
}

VN_EXPORT(int32_t) VN_GETCHECK(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded(0, [&] { return GETBUTTONCHECK(name.view(), id); });
}

VN_EXPORT(void) VN_SETVSCROLL(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position, int32_t page)
{
    TextArg name(form);
    guarded([&] { SETCONTROLRANGE(name.view(), id, "V", min, max, page, position); });
}

VN_EXPORT(void) VN_SETHSCROLL(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position, int32_t page)
{
    TextArg name(form);
    guarded([&] { SETCONTROLRANGE(name.view(), id, "H", min, max, page, position); });
}

VN_EXPORT(void) VN_SETPBAR(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position)
{
    TextArg name(form);
    guarded([&] { SETCONTROLRANGE(name.view(), id, "P", min, max, 1, position); });
}

VN_EXPORT(void) VN_SETUPDOWN(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position)
{
    TextArg name(form);
    guarded([&] { SETCONTROLRANGE(name.view(), id, "U", min, max, 1, position); });
}

VN_EXPORT(void) VN_SETTBAR(VNTEXT form, int32_t id, int32_t min, int32_t max, int32_t position)
{
    TextArg name(form);
    guarded([&] { SETCONTROLRANGE(name.view(), id, "T", min, max, 1, position); });
}

VN_EXPORT(void) VN_SHOWFORMSCROLLBARS(VNTEXT form, VNTEXT which)
{
    TextArg name(form), bars(which);
    guarded([&] { SHOWFORMSCROLLBAR(name.view(), bars.view(), true); });
}

VN_EXPORT(void) VN_HIDEFORMSCROLLBARS(VNTEXT form, VNTEXT which)
{
    TextArg name(form), bars(which);
    guarded([&] { SHOWFORMSCROLLBAR(name.view(), bars.view(), false); });
}

VN_EXPORT(void) VN_SHOWC(VNTEXT form, int32_t first, int32_t last)
{
    TextArg name(form);
    guarded([&] { SHOWCONTROLRANGE(name.view(), first, last, SW_SHOW); });
}

VN_EXPORT(void) VN_HIDEC(VNTEXT form, int32_t first, int32_t last)
{
    TextArg name(form);
    guarded([&] { SHOWCONTROLRANGE(name.view(), first, last, SW_HIDE); });
}

VN_EXPORT(void) VN_SETEDITLEN(VNTEXT form, int32_t id, int32_t n)
{
    TextArg name(form);
    guarded([&] {
        const auto limit = static_cast<WPARAM>(std::clamp(n, 1, kLongestEditLimit));
        SENDCLASSMESSAGE(name.view(), id, EM_LIMITTEXT, limit, 0, "EDIT");
    });
}

VN_EXPORT(void) VN_SETRICHTEXTLEN(VNTEXT form, int32_t id, int32_t n)
{
    TextArg name(form);
    guarded([&] {
        const std::string_view rich_class = rich_edit_class_name();
        if (!rich_class.empty())
            SENDCLASSMESSAGE(name.view(), id, EM_EXLIMITTEXT, 0, std::max(n, 1), rich_class);
    });
}

VN_EXPORT(void) VN_USEMCI(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        if (!on_gui_thread())
            return;
        g_mci = {};
        // The form's own name, so that "{ME}" keeps naming this form in later events.
        if (const HWND control = named_control(name.view(), id); control && WINDOWCLASSNAME(control) == kMciClass)
            g_mci = {FORMNAMEBYHANDLE(FORMHANDLEBYNAME(name.view())), id};
    });
}

VN_EXPORT(void) VN_SETMCI(VNTEXT command)
{
    TextArg text(command);
    guarded([&] {
        if (!on_gui_thread())
            return;
        if (const HWND control = mci_control())
            SETWINDOWTEXTLIMITED(control, text.view());
    });
}

VN_EXPORT(VNTEXT) VN_GETMCI(void)
{
    return guarded<BSTR>(nullptr, [] {
        const HWND control = on_gui_thread() ? mci_control() : nullptr;
        return make_text(control ? WINDOWTEXT(control, kWholeText) : std::string());
    });
}

VN_EXPORT(void) VN_SETUSERSTRING(VNTEXT form, int32_t n, VNTEXT text)
{
    TextArg name(form), body(text);
    guarded([&] {
        if (on_gui_thread())
            USERSTRING(name.view(), n, body.view(), true);
    });
}

VN_EXPORT(VNTEXT) VN_GETUSERSTRING(VNTEXT form, int32_t n)
{
    TextArg name(form);
    return guarded<BSTR>(
        nullptr, [&] { return make_text(on_gui_thread() ? USERSTRING(name.view(), n, {}, false) : std::string()); });
}

VN_EXPORT(void) VN_SETCMPTEXT(VNTEXT form, int32_t id, int32_t n, VNTEXT text)
{
    TextArg name(form), body(text);
    guarded([&] {
        if (on_gui_thread())
            COMPONENTTEXT(name.view(), id, n, body.view(), true);
    });
}

VN_EXPORT(VNTEXT) VN_GETCMPTEXT(VNTEXT form, int32_t id, int32_t n)
{
    TextArg name(form);
    return guarded<BSTR>(nullptr, [&] {
        return make_text(on_gui_thread() ? COMPONENTTEXT(name.view(), id, n, {}, false) : std::string());
    });
}
