// Custom control classes: superclasses of five standard controls, each with an event routine and
// default letters of its own, made with VN_CUSTCONTROL; and the slots of the library's own two list
// classes, which are registered the same way.
#include "controls/custom_classes.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "controls/base_constructors.h"
#include "controls/creation.h"
#include "core/dispatch.h"
#include "core/edge.h"
#include "core/form_window.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "core/window_data.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kSlots = 60;
constexpr int32_t kFirstCustomSlot = 11; // custom class index 1
constexpr int32_t kCustomClasses = 50;
constexpr int32_t kNameSuffixes = 10;

// CUSTOMCLASSTABLE: one row per slot; an empty class name marks a free slot.
struct CustomClass {
    bool registered = false; // by this run: only then is the class unregistered at the end
    WNDPROC base_procedure = nullptr;
    std::string class_name, base_class;
    VNEVENTPROC event_routine = nullptr;
    std::string default_letters;
};

// The five bases: the class, the letters a control of it keeps, and its constructor.
struct BaseKind {
    std::string_view class_name, allowed;
    void (*construct)(KindCall);
};
void construct_list(KindCall call)
{
    if (has_letter(call.letters, 'O'))
        construct_owner_drawn_list(std::move(call));
    else
        construct_list_box(std::move(call));
}
constexpr BaseKind kBases[] = {
    {"COMBOBOX", "DGHTV", construct_combo_box},
    {"LISTBOX", "DGHTVRSF", construct_list},
    {"STATIC", "DGHTRSF", construct_label},
    {"SysTabControl32", "DGHTRSF!", construct_tab_control},
    {"SysListView32", "DGHTVRSF!", construct_list_view},
};
const BaseKind *base_kind(int32_t type) noexcept
{
    return type >= 1 && type <= static_cast<int32_t>(std::size(kBases)) ? &kBases[type - 1] : nullptr;
}

struct CustomClasses {
    std::array<CustomClass, kSlots + 1> slots; // 1..60
    ATOM index_atom = 0;                       // "VORNACUSINDEX"
    int32_t creating = 0;                      // the slot of the control being made
};
CustomClasses g_custom;

CustomClass *slot_row(int32_t slot) noexcept
{
    return slot >= 1 && slot <= kSlots ? &g_custom.slots[static_cast<size_t>(slot)] : nullptr;
}

LPCSTR index_key() noexcept { return g_custom.index_atom ? MAKEINTATOM(g_custom.index_atom) : "VORNACUSINDEX"; }

int32_t index_of(HWND window) noexcept
{
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(GetPropA(window, index_key())));
}

// A window made of a custom class without VN_CUSTCONTROL still finds its slot by its class.
int32_t slot_by_class(HWND window)
{
    char name[256] = {};
    const int length = GetClassNameA(window, name, sizeof name);
    if (length <= 0)
        return 0;
    for (int32_t slot = 1; slot <= kSlots; ++slot)
        if (!g_custom.slots[static_cast<size_t>(slot)].class_name.empty() &&
            lstrcmpiA(g_custom.slots[static_cast<size_t>(slot)].class_name.c_str(), name) == 0)
            return slot;
    return 0;
}

bool name_taken(std::string_view name) noexcept
{
    return std::any_of(g_custom.slots.begin(), g_custom.slots.end(),
                       [&](const CustomClass &row) { return !row.class_name.empty() && row.class_name == name; });
}

LRESULT custom_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE || message == WM_CREATE)
        SetPropA(window, index_key(), reinterpret_cast<HANDLE>(static_cast<INT_PTR>(g_custom.creating)));
    int32_t slot = index_of(window);
    if (!slot)
        slot = g_custom.creating ? g_custom.creating : slot_by_class(window);
    const CustomClass *row = slot_row(slot);
    const WNDPROC base = row ? row->base_procedure : nullptr;
    switch (message) {
    case WM_CREATE:
        SetPropA(window, index_key(), reinterpret_cast<HANDLE>(static_cast<INT_PTR>(slot)));
        INITDATABLOCK(window, DataBlock::kPrivate);
        break;
    case kGetPrivateValue: return GETDATABLOCKVALUE(window, DataBlock::kPrivate, wparam);
    case kSetPrivateValue: SETDATABLOCKVALUE(window, DataBlock::kPrivate, wparam, lparam); return 1;
    case WM_DESTROY:
        FREEWINDOWDATABLOCK(window, DataBlock::kPrivate);
        RemovePropA(window, index_key());
        // Only our own place in the chain is handed back; a subclass above stays as it is.
        if (base && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == CUSTCLASSWNDPROC)
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        break;
    default: break;
    }
    return base ? CallWindowProcA(base, window, message, wparam, lparam)
                : DefWindowProcA(window, message, wparam, lparam);
}

VNEVENTPROC CUSTOMEVENTPROCOF(HWND control)
{
    const CustomClass *row = slot_row(index_of(control));
    return row ? row->event_routine : nullptr;
}

void DEFCUSTOMCONTROL(int32_t index, std::string_view name, int32_t base_type, std::string_view letters,
                      VNEVENTPROC routine)
{
    const int32_t slot = index + kFirstCustomSlot - 1;
    const CustomClass *row = index >= 1 && index <= kCustomClasses ? slot_row(slot) : nullptr;
    const BaseKind *base = base_kind(base_type);
    if (!row || !row->class_name.empty() || !base)
        return;
    const std::string digits = base_type < 10 ? "0" + std::to_string(base_type) : std::to_string(base_type);
    const std::string wanted = "VNC_" + digits + "_" + upper(trim(name));
    std::string class_name = wanted;
    for (int32_t suffix = 1; name_taken(class_name); ++suffix) {
        if (suffix > kNameSuffixes)
            return;
        class_name = wanted + "_" + std::to_string(suffix);
    }
    REGISTERCUSTOMCLASS(slot, base->class_name, class_name, letters, CUSTCLASSWNDPROC, routine);
    MATCHCLASS(class_name, base->class_name);
}

void CUSTCONTROL(int32_t index, int32_t id, float x, float y, float width, float height, std::string caption,
                 std::string_view letters)
{
    const int32_t slot = index + kFirstCustomSlot - 1;
    const CustomClass *row = index >= 1 && index <= kCustomClasses ? slot_row(slot) : nullptr;
    if (!row || row->class_name.empty())
        return;
    const BaseKind *base = base_kind(static_cast<int32_t>(read_number(std::string_view(row->class_name).substr(4, 2))));
    if (!base)
        return;
    std::string all_letters = row->default_letters + FILTERSTYLELETTERS(letters, base->allowed);
    const std::string class_name = row->class_name;
    // A forwarding mode, so that the class's routine sees the control's messages as event 99.
    const int32_t mode = current_subclass_mode();
    const int32_t forced = (mode == 0 || mode == 2 || mode == 4) ? 2 : (mode == 1 || mode == 3) ? 1 : mode;
    set_custom_class(class_name);
    g_custom.creating = slot;
    set_current_subclass_mode(forced);
    base->construct({id, x, y, width, height, std::move(caption), std::move(all_letters)});
    g_custom.creating = 0;
    set_current_subclass_mode(mode);
    set_custom_class({});
}

} // namespace

void custom_classes_start()
{
    g_custom = {};
    g_custom.index_atom = GlobalAddAtomA("VORNACUSINDEX");
    set_custom_event_lookup(CUSTOMEVENTPROCOF);
}

// A custom control that outlives the run is handed to its base procedure for good, since the
// table that routes its messages is gone afterwards.
BOOL CALLBACK release_custom_control(HWND window, LPARAM) noexcept
{
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) != CUSTCLASSWNDPROC)
        return TRUE;
    int32_t slot = index_of(window);
    if (!slot)
        slot = slot_by_class(window);
    if (const CustomClass *row = slot_row(slot); row && row->base_procedure) {
        FREEWINDOWDATABLOCK(window, DataBlock::kPrivate);
        RemovePropA(window, index_key());
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(row->base_procedure));
    }
    return TRUE;
}

BOOL CALLBACK release_in_window(HWND window, LPARAM) noexcept
{
    release_custom_control(window, 0);
    EnumChildWindows(window, release_custom_control, 0);
    return TRUE;
}

void custom_classes_end() noexcept
{
    EnumThreadWindows(GetCurrentThreadId(), release_in_window, 0);
    set_custom_event_lookup(nullptr);
    if (g_custom.index_atom)
        GlobalDeleteAtom(g_custom.index_atom);
    for (const CustomClass &row : g_custom.slots)
        if (row.registered)
            UNREGISTERWINDOWCLASS(row.class_name.c_str());
    g_custom = {};
}

void REGISTERCUSTOMCLASS(int32_t slot, std::string_view base_class, std::string_view class_name,
                         std::string_view default_letters, WNDPROC procedure, VNEVENTPROC event_routine)
{
    CustomClass *row = slot_row(slot);
    if (!row)
        return;
    const std::string base(base_class), name(class_name);
    // A class the system refused keeps its name: its controls then fail at their creation, and a
    // class of that name that the application registered itself is left alone at the end.
    row->base_procedure = REGISTERSUPERCLASS(base.c_str(), name.c_str(), 0, procedure, 0, 0, nullptr, nullptr);
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    row->registered =
        row->base_procedure && GetClassInfoExA(app_instance(), name.c_str(), &info) && info.lpfnWndProc == procedure;
    row->class_name = name;
    row->base_class = base;
    row->event_routine = event_routine;
    row->default_letters = std::string(default_letters);
}

WNDPROC custom_base_procedure(int32_t slot) noexcept
{
    const CustomClass *row = slot_row(slot);
    return row ? row->base_procedure : nullptr;
}

LRESULT CALLBACK CUSTCLASSWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return guarded_message(custom_proc, window, message, wparam, lparam);
}

} // namespace vn

using namespace vn;

VN_EXPORT(void)
VN_DEFCUSTOMCONTROL(int32_t index, VNTEXT name, int32_t base_type, VNTEXT letters, VNEVENTPROC event_routine)
{
    TextArg class_name(name), kept(letters);
    guarded([&] {
        if (on_gui_thread())
            DEFCUSTOMCONTROL(index, class_name.view(), base_type, kept.view(), event_routine);
    });
}

VN_EXPORT(void)
VN_CUSTCONTROL(int32_t index, int32_t id, float x, float y, float width, float height, VNTEXT caption, VNTEXT letters)
{
    TextArg text(caption), kept(letters);
    guarded([&] {
        if (on_gui_thread())
            CUSTCONTROL(index, id, x, y, width, height, text.str(), kept.view());
    });
}
