// Superclasses that the application registers on top of standard, common and library control
// classes, and the fifty window-property slots (with text blocks) offered to their procedures.
#include "controls/superclasses.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "controls/creation.h"
#include "controls/designer.h"
#include "controls/sibling_modules.h"
#include "core/edge.h"
#include "core/form_window.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "vorna.h"

namespace vn {
namespace {

// Registers window classes built on existing ones and keeps fifty numbered property slots on a
// window. A base name or "@" code goes through resolve_base, which first loads or registers what
// the code needs, and SUPERCLASS then registers the new class and calls the application's
// procedure once. A slot holds either a plain number or the handle of a text block, and the set of
// blocks in g_super tells the two apart. superclasses_start must run before slots are used, since
// the property names are atoms it adds, and superclasses_end gives everything back.
constexpr size_t kMaxSuperclasses = 100;
constexpr int32_t kPropertySlots = 50;

// What a base code needs before its class can be read.
enum class Needs { kNothing, kMciModule, kDragHandles, kTurtle, kRichEdit1, kRichEdit2 };

struct BaseCode {
    std::string_view code, base_class;
    Needs needs = Needs::kNothing;
    UINT added_style = 0;
};
// Codes are matched exactly, case included, so "@bt" is unknown. "@R2" has no class name here
// because the name depends on which rich edit module loads.
constexpr BaseCode kBaseCodes[] = {
    {"@BT", "BUTTON"},
    {"@CB", "COMBOBOX"},
    {"@LB", "LISTBOX"},
    {"@ED", "EDIT"},
    {"@ST", "STATIC"},
    {"@SB", "SCROLLBAR"},
    {"@TB", "SysTabControl32"},
    {"@PB", "msctls_progress32"},
    {"@UP", "msctls_updown32"},
    {"@LV", "SysListView32"},
    {"@TV", "SysTreeView32"},
    {"@TK", "msctls_trackbar32"},
    {"@AN", "SysAnimate32"},
    {"@DT", "SysDateTimePick32"},
    {"@CL", "SysMonthCal32"},
    {"@RB", "ReBarWindow32"},
    {"@PG", "SysPager"},
    {"@SH", "VORNA40_SHAPE_32"},
    {"@CV", "VORNA_CANVAS_32"},
    {"@CVS", "VORNA_CANVAS_32", Needs::kNothing, CS_OWNDC},
    {"@PL", "VORNA_PLIST32"},
    {"@FL", "VORNA_FLIST32"},
    {"@MC", "VORNA40_MCI_32", Needs::kMciModule},
    {"@DH", "VORNA50_DRAGHANDLES_32", Needs::kDragHandles},
    {"@TU", "VORNA40_TURTLE_32", Needs::kTurtle},
    {"@R1", "RICHEDIT", Needs::kRichEdit1},
    {"@R2", "", Needs::kRichEdit2},
};

// registering_base is set only while SUPERCLASS is inside its WM_CREATE call, and it is what
// VN_GETSUPERADDRESS returns.
struct Superclasses {
    std::vector<std::string> names; // SUPERCLASSLIST, in registration order
    std::array<ATOM, kPropertySlots> atoms{};
    std::set<HGLOBAL> blocks; // the string blocks made here: no other value is freed or locked
    WNDPROC registering_base = nullptr;
};
Superclasses g_super;

// The base class of a code (empty when the code is unknown or what it needs cannot be had).
std::string resolve_base(std::string_view base, UINT &added_style)
{
    added_style = 0;
    // A name without "@" is passed through unchecked; SUPERCLASS finds out whether the class
    // exists.
    if (base.empty() || base.front() != '@')
        return std::string(base);
    const auto entry =
        std::find_if(std::begin(kBaseCodes), std::end(kBaseCodes), [&](const BaseCode &c) { return c.code == base; });
    if (entry == std::end(kBaseCodes))
        return {};
    added_style = entry->added_style;
    // The class must exist before SUPERCLASS can look it up. A failed load gives an empty name,
    // which SUPERCLASS takes as a refusal.
    switch (entry->needs) {
    case Needs::kNothing: break;
    case Needs::kMciModule:
        if (!LOADMCILIBRARY())
            return {};
        break;
    case Needs::kDragHandles:
        if (!ENSUREDRAGHANDLECLASS())
            return {};
        break;
    case Needs::kTurtle:
        if (!ENSURETURTLECLASS())
            return {};
        break;
    case Needs::kRichEdit1:
        if (!LOADRICHEDITLIBRARY(1))
            return {};
        break;
    case Needs::kRichEdit2:
        if (!LOADRICHEDITLIBRARY(2))
            return {};
        // A request for version 2 may have fallen back to version 1, so the name comes from the
        // module that loaded: "RichEdit20A" or "RICHEDIT".
        return std::string(rich_edit_class_name());
    }
    return std::string(entry->base_class);
}

void SUPERCLASS(std::string_view name, std::string_view base, WNDPROC procedure)
{
    UINT added_style = 0;
    const std::string base_class = resolve_base(base, added_style);
    if (base_class.empty() || g_super.names.size() >= kMaxSuperclasses)
        return;
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    // The application's own classes are tried first, then the system's. If neither has the base,
    // nothing is registered and the name is not listed.
    if (!GetClassInfoExA(app_instance(), base_class.c_str(), &info) &&
        !GetClassInfoExA(nullptr, base_class.c_str(), &info))
        return;
    const std::string class_name(name);
    // The name counts towards the hundred even when the system refuses it.
    const WNDPROC base_procedure =
        REGISTERSUPERCLASS(base_class.c_str(), class_name.c_str(), added_style, procedure, 0, 0, nullptr, nullptr);
    g_super.names.push_back(class_name);
    MATCHCLASS(class_name, base_class);
    if (!procedure)
        return;
    // The procedure gets WM_CREATE with a null window as a signal to fetch the base address
    // through VN_GETSUPERADDRESS. The address must therefore be set before the call, and it is
    // cleared right after.
    g_super.registering_base = base_procedure;
    CallWindowProcA(procedure, nullptr, WM_CREATE, 0, 0);
    g_super.registering_base = nullptr;
}

// Must pass before property_name is used, because that function indexes the atoms with n - 1 and
// does no check.
bool slot_ok(HWND window, int32_t n) noexcept { return n >= 1 && n <= kPropertySlots && IsWindow(window); }
LPCSTR property_name(int32_t n) noexcept { return MAKEINTATOM(g_super.atoms[static_cast<size_t>(n - 1)]); }

// A slot may hold any number set by VN_SETSUPERCLASSPROP, so a value counts as a block only if it
// is in the set; otherwise the result is null.
HGLOBAL block_of(HWND window, int32_t n) noexcept
{
    const auto block = static_cast<HGLOBAL>(GetPropA(window, property_name(n)));
    return block && g_super.blocks.count(block) ? block : nullptr;
}

// The property keeps the old handle; callers overwrite it themselves.
void free_block(HWND window, int32_t n) noexcept
{
    if (const HGLOBAL block = block_of(window, n)) {
        g_super.blocks.erase(block);
        GlobalFree(block);
    }
}

// A locked block's bytes and the length stored in front of them, at most what the block holds.
struct LockedText {
    const char *bytes = nullptr;
    int32_t length = 0;
};
// When bytes is not null the block is left locked, and the caller has to unlock it.
LockedText lock_text(HWND window, int32_t n) noexcept
{
    const HGLOBAL block = block_of(window, n);
    if (!block || GlobalSize(block) < sizeof(int32_t))
        return {};
    auto *start = static_cast<char *>(GlobalLock(block));
    if (!start)
        return {};
    int32_t stored = 0;
    std::memcpy(&stored, start, sizeof stored);
    // GlobalSize may report more than was asked for, so it only bounds the stored length and does
    // not replace it. For "abc" the block needs 4 + 3 bytes and the length read back is 3.
    const auto room = static_cast<int32_t>(std::min<SIZE_T>(GlobalSize(block) - sizeof(int32_t), INT32_MAX));
    return {start + sizeof(int32_t), std::clamp(stored, 0, room)};
}

// The old text goes first, so empty text, text too long for a 32-bit size or a failed allocation
// leaves the slot null. The block holds a 4-byte length and then the bytes, with no terminator, so
// the text may contain zero bytes.
void set_string(HWND window, int32_t n, std::string_view text)
{
    free_block(window, n);
    SetPropA(window, property_name(n), nullptr);
    if (text.empty() || text.size() > INT32_MAX - sizeof(int32_t))
        return;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(int32_t) + text.size());
    if (!block)
        return;
    if (auto *start = static_cast<char *>(GlobalLock(block))) {
        const auto length = static_cast<int32_t>(text.size());
        std::memcpy(start, &length, sizeof length);
        std::memcpy(start + sizeof length, text.data(), text.size());
        GlobalUnlock(block);
    }
    // The block is listed before it is attached, and both steps are undone if the window refuses
    // the property.
    g_super.blocks.insert(block);
    if (!SetPropA(window, property_name(n), block)) {
        g_super.blocks.erase(block);
        GlobalFree(block);
    }
}

} // namespace

void superclasses_start()
{
    g_super = {};
    // Slot n uses atom n - 1, and the atom stands in for the name string in the property calls.
    for (int32_t n = 1; n <= kPropertySlots; ++n)
        g_super.atoms[static_cast<size_t>(n - 1)] = GlobalAddAtomA(("VORNA_SPC" + std::to_string(n)).c_str());
}

void superclasses_end() noexcept
{
    // A class whose windows still exist stays registered: the system refuses to remove it.
    for (const std::string &name : g_super.names)
        UNREGISTERWINDOWCLASS(name.c_str());
    // Catches the blocks that were not freed through their slot.
    for (const HGLOBAL block : g_super.blocks)
        GlobalFree(block);
    // An atom that could not be added is 0 and is skipped.
    for (const ATOM atom : g_super.atoms)
        if (atom)
            GlobalDeleteAtom(atom);
    g_super = {};
}

// The comparison is case-sensitive, and the list also holds names the system refused to register.
bool superclass_registered(std::string_view name) noexcept
{
    return std::find(g_super.names.begin(), g_super.names.end(), name) != g_super.names.end();
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SUPERCLASS(VNTEXT name, VNTEXT base, WNDPROC procedure)
{
    TextArg class_name(name), base_name(base);
    guarded([&] { SUPERCLASS(class_name.view(), base_name.view(), procedure); });
}

// A name that is not in the list is ignored, leaving the current setting as it was.
VN_EXPORT(void) VN_USESUPERCLASS(VNTEXT name)
{
    TextArg class_name(name);
    guarded([&] {
        if (superclass_registered(class_name.view()))
            set_superclass_name(class_name.view());
    });
}

VN_EXPORT(int32_t) VN_GETSUPERADDRESS(void)
{
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(g_super.registering_base));
}

VN_EXPORT(int32_t) VN_CALLSUPERPROC(int32_t procedure, HWND window, uint32_t message, int32_t wparam, int32_t lparam)
{
    const auto base = reinterpret_cast<WNDPROC>(static_cast<INT_PTR>(procedure));
    // Going through uint32_t keeps the upper half clear where WPARAM is wider: -1 arrives as
    // 0xFFFFFFFF. A procedure of 0 falls back to the default window procedure.
    const auto w = static_cast<WPARAM>(static_cast<uint32_t>(wparam));
    return static_cast<int32_t>(base ? CallWindowProcA(base, window, message, w, lparam)
                                     : DefWindowProcA(window, message, w, lparam));
}

VN_EXPORT(void) VN_SETSUPERCLASSPROP(HWND window, int32_t n, int32_t value)
{
    guarded([&] {
        if (slot_ok(window, n))
            SetPropA(window, property_name(n), reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
    });
}

// A slot with text yields its block handle as a number. An empty slot, a bad slot number and a
// dead window all give 0, just like a stored 0.
VN_EXPORT(int32_t) VN_GETSUPERCLASSPROP(HWND window, int32_t n)
{
    return guarded(0, [&] {
        return slot_ok(window, n) ? static_cast<int32_t>(reinterpret_cast<INT_PTR>(GetPropA(window, property_name(n))))
                                  : 0;
    });
}

VN_EXPORT(void) VN_INITSUPERCLASSPROPS(HWND window)
{
    guarded([&] {
        for (int32_t n = 1; IsWindow(window) && n <= kPropertySlots; ++n)
            SetPropA(window, property_name(n), nullptr);
    });
}

// Removes the properties themselves, where VN_INITSUPERCLASSPROPS sets them to null. Text blocks
// stay listed in g_super until superclasses_end.
VN_EXPORT(void) VN_FREESUPERCLASSPROPS(HWND window)
{
    guarded([&] {
        for (int32_t n = 1; IsWindow(window) && n <= kPropertySlots; ++n)
            RemovePropA(window, property_name(n));
    });
}

VN_EXPORT(void) VN_SETSUPERCLASSSTRING(HWND window, int32_t n, VNTEXT text)
{
    TextArg bytes(text);
    guarded([&] {
        if (slot_ok(window, n))
            set_string(window, n, bytes.view());
    });
}

VN_EXPORT(void) VN_LOCKSUPERCLASSSTRING(HWND window, int32_t n, const char **bytes, int32_t *length)
{
    guarded([&] {
        // Both outputs are cleared first, so a bad slot or a slot without text gives null and 0.
        // Otherwise the pointer leads into the locked block and holds until
        // VN_UNLOCKSUPERCLASSSTRING; the length is needed because no terminator follows.
        put(bytes, static_cast<const char *>(nullptr));
        put(length, 0);
        if (!slot_ok(window, n))
            return;
        const LockedText locked = lock_text(window, n);
        put(bytes, locked.bytes);
        put(length, locked.length);
    });
}

VN_EXPORT(void) VN_UNLOCKSUPERCLASSSTRING(HWND window, int32_t n)
{
    guarded([&] {
        if (slot_ok(window, n))
            if (const HGLOBAL block = block_of(window, n))
                GlobalUnlock(block);
    });
}

VN_EXPORT(VNTEXT) VN_GETSUPERCLASSSTRING(HWND window, int32_t n)
{
    return guarded<BSTR>(nullptr, [&] {
        if (!slot_ok(window, n))
            return make_text({});
        const LockedText locked = lock_text(window, n);
        // The result is built while the block is still locked, since the pointer may not be used
        // after the unlock.
        const BSTR text =
            make_text(std::string_view(locked.bytes ? locked.bytes : "", locked.bytes ? locked.length : 0));
        if (locked.bytes)
            GlobalUnlock(block_of(window, n));
        return text;
    });
}

VN_EXPORT(void) VN_FREESUPERCLASSSTRING(HWND window, int32_t n)
{
    guarded([&] {
        if (!slot_ok(window, n))
            return;
        // Freeing comes first because it reads the handle from the slot. Clearing the slot then
        // keeps VN_GETSUPERCLASSPROP from returning a freed handle.
        free_block(window, n);
        SetPropA(window, property_name(n), nullptr);
    });
}
