// CURSORTABLE: the module's cursors, cursors loaded by name, and the cursor exports.
#include "resources/cursor_table.h"

#include <array>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kSlots = kLastCursorSlot - kFirstCursorSlot + 1;
constexpr size_t kNameLength = 264;

// Slots 1..7, from this module's resources.
constexpr const char *kModuleCursors[] = {"CUR_MOVE", "CUR_PHAND", "CUR_LIGHT", "CUR_MOVE2",
                                          "CUR_BOX",  "CUR_DRAG",  "CUR_CHAIR1"};

struct SystemCursor {
    std::string_view code; // upper case, after the "#"
    LPCSTR id;
};
const SystemCursor kSystemCursors[] = {
    {"A", IDC_ARROW},     {"I", IDC_IBEAM},    {"W", IDC_WAIT},         {"+", IDC_CROSS},  {"UP", IDC_UPARROW},
    {"\\", IDC_SIZENWSE}, {"/", IDC_SIZENESW}, {"-", IDC_SIZEWE},       {"|", IDC_SIZENS}, {"<+>", IDC_SIZEALL},
    {"N", IDC_NO},        {"H", IDC_HAND},     {"AW", IDC_APPSTARTING}, {"?", IDC_HELP},
};

struct CursorSlot {
    HCURSOR cursor = nullptr;
    bool owned = false; // made from a file into the shared half: not shared with anyone, destroyed at clean-up
};

struct CursorState {
    bool started = false;
    std::array<CursorSlot, kSlots> slots{};
};

CursorState g;

bool usable() noexcept { return g.started && on_gui_thread(); }

bool in_table(int32_t slot) noexcept { return slot >= kFirstCursorSlot && slot <= kLastCursorSlot; }
bool in_loaded_half(int32_t slot) noexcept { return slot > kLastSharedCursorSlot && slot <= kLastCursorSlot; }
CursorSlot &at(int32_t slot) noexcept { return g.slots[static_cast<size_t>(slot - kFirstCursorSlot)]; }

std::string resource_part(std::string_view name) { return upper_trim(name.substr(1)).substr(0, kNameLength); }

LPCSTR system_cursor(std::string_view name)
{
    const std::string code = upper(name.substr(1));
    for (const SystemCursor &known : kSystemCursors)
        if (known.code == code)
            return known.id;
    return nullptr;
}

// A module for a "%" or "$" name.
HMODULE module_of(std::string_view name) { return name.starts_with('%') ? image_library_module() : app_instance(); }

bool resource_name(std::string_view name) noexcept { return name.starts_with('%') || name.starts_with('$'); }

CursorSlot load_shared(std::string_view name)
{
    if (resource_name(name))
        return {LoadCursorA(module_of(name), resource_part(name).c_str()), false};
    if (name.starts_with('#')) {
        const LPCSTR id = system_cursor(name);
        return {id ? LoadCursorA(nullptr, id) : nullptr, false};
    }
    return {LoadCursorFromFileA(IMAGEFOLDERPATH(name).c_str()), true};
}

CursorSlot load_image(std::string_view name)
{
    HANDLE cursor = nullptr;
    if (resource_name(name)) {
        cursor = LoadImageA(module_of(name), resource_part(name).c_str(), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR);
    } else {
        const std::string file(name.substr(0, kNameLength));
        cursor = LoadImageA(nullptr, file.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE);
    }
    return {static_cast<HCURSOR>(cursor), true};
}

void load_cursor(std::string_view name, int32_t slot)
{
    if (!in_table(slot) || at(slot).cursor)
        return;
    CursorSlot loaded = in_loaded_half(slot) ? load_image(name) : load_shared(name);
    if (loaded.cursor)
        at(slot) = loaded;
}

void free_cursor(int32_t slot) noexcept
{
    if (!in_loaded_half(slot) || !at(slot).cursor)
        return;
    DestroyCursor(at(slot).cursor);
    at(slot) = {};
}

void set_icon_cursor(std::string_view form, int32_t id, int32_t slot)
{
    const HWND control = CONTROLHANDLE(form, id, true);
    if (!control || WINDOWCLASSNAME(control) != "STATIC")
        return;
    if ((GetWindowLongA(control, GWL_STYLE) & SS_ICON) != SS_ICON || !cursor_handle(slot))
        return;
    SendMessageA(control, STM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(cursor_handle(slot)));
}

} // namespace

void cursor_table_start()
{
    g = CursorState{};
    int32_t slot = 1;
    for (const char *name : kModuleCursors)
        at(slot++).cursor = LoadCursorA(module_instance(), name);
    g.started = true;
}

void cursor_table_end() noexcept
{
    for (int32_t slot = kFirstCursorSlot; slot <= kLastCursorSlot; ++slot)
        if (at(slot).owned && at(slot).cursor)
            DestroyCursor(at(slot).cursor);
    g = CursorState{};
}

HCURSOR cursor_handle(int32_t slot) noexcept { return in_table(slot) ? at(slot).cursor : nullptr; }

int32_t free_cursor_slot(bool loaded_half) noexcept
{
    if (!g.started)
        return -1;
    const int32_t first = loaded_half ? kLastSharedCursorSlot + 1 : kFirstCursorSlot;
    const int32_t last = loaded_half ? kLastCursorSlot : kLastSharedCursorSlot;
    for (int32_t slot = first; slot <= last; ++slot)
        if (!at(slot).cursor)
            return slot;
    return -1;
}

int32_t cursor_count(bool loaded_half) noexcept
{
    int32_t count = 0;
    for (int32_t slot = kFirstCursorSlot; slot <= kLastCursorSlot; ++slot)
        count += at(slot).cursor && in_loaded_half(slot) == loaded_half;
    return count;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_LOADCURSOR(VNTEXT name, int32_t slot)
{
    TextArg text(name);
    guarded([&] {
        if (usable())
            load_cursor(text.view(), slot);
    });
}

VN_EXPORT(void) VN_FREECURSOR(int32_t slot)
{
    guarded([&] {
        if (usable())
            free_cursor(slot);
    });
}

VN_EXPORT(void) VN_SETICONCURSOR(VNTEXT form, int32_t id, int32_t slot)
{
    TextArg name(form);
    guarded([&] {
        if (usable())
            set_icon_cursor(name.view(), id, slot);
    });
}
