// Controls by (form, ID), class names and their aliases, the form longs, the current-control stack,
// and the exports that reach a form or control by name.
#include "core/lookup.h"

#include <array>
#include <vector>

#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_definition.h"
#include "core/form_table.h"
#include "core/message_loop.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kDialogExtra = DLGWINDOWEXTRA; // the dialog manager's own bytes come first
constexpr size_t kClassNameBuffer = 30;          // class names are read with 29 characters at most
constexpr size_t kAliasLength = 32;
constexpr int32_t kControlStackLevels = 100;
constexpr UINT kPostedEvent = 1534;

struct Alias {
    std::string from, to;
};
std::vector<Alias> g_aliases;
std::string g_masked_edit_class = "VORNA40_MASKEDIT32";

struct ControlLevel {
    std::string form;
    int32_t id = 0;
    HWND window = nullptr;
};
struct ControlStack {
    std::array<ControlLevel, kControlStackLevels + 1> levels{}; // 1..100
    int32_t depth = 0;
    HWND current = nullptr;
} g_cc;

// Controls found directly in a form by FINDCONTROL. Under a window server every GetDlgItem is a
// round trip, and an export pair on one control (set, then read) would make two. A remembered control
// is used only while it is a window, a child of that form and has that ID (so a destroyed control or
// a reused ID is looked up afresh), and while nothing the library sees has added, removed, reordered
// or renumbered children (g_children_generation): the form's WM_PARENTNOTIFY and WM_DESTROY, a
// subclassed control's Z-order change and destruction, and the library's own SetParent and ID
// changes. Of two children sharing an ID the first in Z order is found, as GetDlgItem finds it.
struct FoundControl {
    HWND form = nullptr;
    int32_t id = 0;
    HWND control = nullptr;
    uint32_t generation = 0;
};
constexpr size_t kFoundControls = 8;
std::array<FoundControl, kFoundControls> g_found{};
size_t g_next_found = 0;
uint32_t g_children_generation = 1;

HWND cached_control(HWND form, int32_t id) noexcept
{
    for (const FoundControl &entry : g_found)
        if (entry.control && entry.form == form && entry.id == id) {
            if (entry.generation == g_children_generation && IsWindow(entry.control) &&
                GetAncestor(entry.control, GA_PARENT) == form &&
                GetWindowLongPtrA(entry.control, GWLP_ID) == static_cast<LONG_PTR>(id))
                return entry.control;
            return nullptr;
        }
    return nullptr;
}

void remember_control(HWND form, int32_t id, HWND control) noexcept
{
    for (FoundControl &entry : g_found)
        if (entry.form == form && entry.id == id) {
            entry = {form, id, control, g_children_generation};
            return;
        }
    g_found[g_next_found] = {form, id, control, g_children_generation};
    g_next_found = (g_next_found + 1) % kFoundControls;
}

std::string cut(std::string text, size_t length)
{
    if (text.size() > length)
        text.resize(length);
    return text;
}

} // namespace

void children_changed() noexcept
{
    if (++g_children_generation == 0) // never equal to an entry left from before the wrap
        g_found = {};
}

void lookup_start()
{
    g_found = {};
    g_aliases.clear();
    g_masked_edit_class = "VORNA40_MASKEDIT32";
}

void lookup_end() noexcept
{
    g_found = {};
    g_aliases.clear();
    g_aliases.shrink_to_fit();
}

void set_masked_edit_class(std::string_view upper_class_name) { g_masked_edit_class = upper(upper_class_name); }
const std::string &masked_edit_class() noexcept { return g_masked_edit_class; }

HWND FINDCONTROL(HWND form, int32_t id)
{
    if (HWND found = cached_control(form, id))
        return found;
    const int32_t slot = FORMSLOTBYHANDLE(form);
    if (HWND found = GetDlgItem(form, id)) {
        if (slot) // only a form's procedure tells of its children coming and going
            remember_control(form, id, found);
        return found;
    }
    const FormRecord *record = form_record(slot);
    if (!record)
        return nullptr;
    for (HWND container : record->containers)
        if (container)
            if (HWND found = GetDlgItem(container, id))
                return found;
    return nullptr;
}

HWND CONTROLHANDLE(std::string_view form, int32_t id, bool current_control)
{
    if (form.empty())
        return current_control ? g_cc.current : GetDesktopWindow();
    const HWND window = FORMHANDLEBYNAME(form);
    if (!window)
        return nullptr;
    return id == 0 ? window : FINDCONTROL(window, id);
}

void MATCHCLASS(std::string_view from_class, std::string_view library_class)
{
    g_aliases.push_back({upper_trim(from_class), cut(upper_trim(library_class), kAliasLength)});
}

std::string WINDOWCLASSNAME(HWND window)
{
    if (!window)
        return {};
    char buffer[kClassNameBuffer] = {};
    const int length = GetClassNameA(window, buffer, static_cast<int>(sizeof buffer));
    std::string name = upper(std::string_view(buffer, length > 0 ? static_cast<size_t>(length) : 0));
    for (const Alias &alias : g_aliases)
        if (alias.from == name)
            return alias.to;
    return name;
}

int32_t SENDCLASSMESSAGE(std::string_view form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam,
                         std::string_view class_name)
{
    const HWND window = CONTROLHANDLE(form, id, true);
    if (!window)
        return 0;
    std::string name = WINDOWCLASSNAME(window);
    if (name == g_masked_edit_class)
        name = "EDIT";
    if (upper(class_name) != name)
        return 0;
    return static_cast<int32_t>(SendMessageA(window, message, wparam, lparam));
}

void SETFORMLONG(HWND window, int32_t n, int32_t value) noexcept
{
    if (n >= 1 && n <= 2 && IsWindow(window))
        SetWindowLongA(window, kDialogExtra + 4 * (n - 1), value);
}

int32_t GETFORMLONG(HWND window, int32_t n) noexcept
{
    if (n < 1 || n > 2 || !IsWindow(window))
        return 0;
    return GetWindowLongA(window, kDialogExtra + 4 * (n - 1));
}

bool ISCHILDWINDOW(HWND window) noexcept { return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0; }

void ALLOCCCSTACK() { g_cc = {}; }
void FREECCSTACK() noexcept { g_cc = {}; }

} // namespace vn

using namespace vn;

VN_EXPORT(HWND) VN_HANDLE(VNTEXT form, int32_t id)
{
    TextArg name(form);
    return guarded<HWND>(nullptr, [&] { return CONTROLHANDLE(name.view(), id, true); });
}

VN_EXPORT(VNTEXT) VN_GETME(void)
{
    return guarded<BSTR>(nullptr, [] { return make_text(FORMNAMEBYHANDLE(mestack_top())); });
}

VN_EXPORT(VNTEXT) VN_CURRENTFORM(void)
{
    return guarded<BSTR>(nullptr, [] { return make_text(FORMNAMEBYHANDLE(active_form())); });
}

VN_EXPORT(VNTEXT) VN_CURRENTDFORM(void)
{
    return guarded<BSTR>(nullptr, [] { return make_text(current_form_name()); });
}

VN_EXPORT(void) VN_SENDMESSAGE(VNTEXT form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = CONTROLHANDLE(name.view(), id, true); window && IsWindow(window))
            SendMessageA(window, message, wparam, lparam);
    });
}

VN_EXPORT(LRESULT) VN_SENDMESSAGER(VNTEXT form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam)
{
    TextArg name(form);
    return guarded<LRESULT>(0, [&]() -> LRESULT {
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        return window && IsWindow(window) ? SendMessageA(window, message, wparam, lparam) : 0;
    });
}

VN_EXPORT(void) VN_POSTMESSAGE(VNTEXT form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = CONTROLHANDLE(name.view(), id, true); window && IsWindow(window))
            PostMessageA(window, message, wparam, lparam);
    });
}

VN_EXPORT(void) VN_POSTEVENT(VNTEXT form, int32_t cid, int32_t cval)
{
    TextArg name(form);
    guarded([&] {
        if (const HWND window = CONTROLHANDLE(name.view(), 0, true); window && IsWindow(window))
            PostMessageA(window, kPostedEvent, static_cast<WPARAM>(cid), static_cast<LPARAM>(cval));
    });
}

VN_EXPORT(void) VN_MATCHCLASS(VNTEXT from_class, VNTEXT library_class)
{
    TextArg from(from_class), to(library_class);
    guarded([&] { MATCHCLASS(from.view(), to.view()); });
}

VN_EXPORT(void) VN_STARTCC(VNTEXT form, int32_t id)
{
    TextArg name(form);
    guarded([&] {
        g_cc.current = nullptr;
        const int32_t depth = ++g_cc.depth;
        if (depth < 1 || depth > kControlStackLevels)
            return;
        ControlLevel &level = g_cc.levels[static_cast<size_t>(depth)];
        const HWND window = CONTROLHANDLE(name.view(), id, true);
        if (!window) {
            level = {};
            return;
        }
        level = {name.view() == "{ME}" ? FORMNAMEBYHANDLE(mestack_top()) : name.str(), id, window};
        g_cc.current = window;
    });
}

VN_EXPORT(void) VN_GETCC(VNTEXT *form, int32_t *id)
{
    guarded([&] {
        const int32_t depth = g_cc.depth;
        const bool inside = depth >= 1 && depth <= kControlStackLevels;
        const ControlLevel empty;
        const ControlLevel &level = inside ? g_cc.levels[static_cast<size_t>(depth)] : empty;
        replace_text(form, level.form);
        if (id)
            *id = level.id;
    });
}

VN_EXPORT(void) VN_ENDCC(void)
{
    g_cc.current = nullptr;
    const int32_t depth = --g_cc.depth;
    if (depth >= 1 && depth <= kControlStackLevels)
        g_cc.current = g_cc.levels[static_cast<size_t>(depth)].window;
}
