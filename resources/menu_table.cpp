// MENUTABLE, the pending menu bar, and the menu bars of MDI frames and their children.
#include "resources/menu_table.h"

#include <vector>

#include "core/form_state.h"
#include "core/form_table.h"

namespace vn {
namespace {

struct MenuRow {
    HMENU menu = nullptr; // 0 = free row
    HMENU parent = nullptr;
    HWND owner = nullptr;
    bool window_menu = false;
};

std::vector<MenuRow> g_rows; // rows 1..M at 0..M-1; empty outside a run
HMENU g_pending = nullptr;

MenuRow *row_of(HMENU menu) noexcept
{
    if (!menu)
        return nullptr;
    for (MenuRow &row : g_rows)
        if (row.menu == menu)
            return &row;
    return nullptr;
}

MenuRow *row_of_free() noexcept
{
    for (MenuRow &row : g_rows)
        if (!row.menu)
            return &row;
    return nullptr;
}

// The first row of an owner with parent 0 (its menu bar), or with the window-menu flag.
HMENU first_bar_of(HWND owner) noexcept
{
    for (const MenuRow &row : g_rows)
        if (row.menu && row.owner == owner && !row.parent)
            return row.menu;
    return nullptr;
}

HMENU first_window_menu_of(HWND owner) noexcept
{
    for (const MenuRow &row : g_rows)
        if (row.menu && row.owner == owner && row.window_menu)
            return row.menu;
    return nullptr;
}

// The registered menus below a menu belong where it belongs. The walk is bounded by the table's
// size, so a menu that is its own descendant cannot make it loop.
void give_owner_below(HMENU top, HWND owner) noexcept
{
    std::vector<HMENU> pending{top};
    for (size_t steps = 0; !pending.empty() && steps <= g_rows.size(); ++steps) {
        const HMENU parent = pending.back();
        pending.pop_back();
        for (MenuRow &row : g_rows)
            if (row.menu && row.parent == parent && row.menu != top && row.owner != owner) {
                row.owner = owner;
                pending.push_back(row.menu);
            }
    }
}

bool is_mdi_child(HWND window) noexcept
{
    const FormRecord *form = form_of_window(window);
    return form && form->type == kMdiChild;
}

// A menu about to be destroyed is taken off the form that shows it.
void take_off_form(HMENU menu, HWND owner)
{
    if (!owner || !IsWindow(owner))
        return;
    if (FormRecord *form = form_of_window(owner); form && form->menu == menu)
        form->menu = nullptr;
    if (is_mdi_child(owner)) {
        const HWND frame = GetParent(GetParent(owner));
        if (frame && GetMenu(frame) == menu)
            SWITCHMDIMENU(owner, 0); // the child no longer has this bar, so the frame's own returns
    } else if (!(GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) && GetMenu(owner) == menu) {
        SetMenu(owner, nullptr);
    }
}

} // namespace

void menu_table_start(int32_t rows)
{
    g_rows.assign(static_cast<size_t>(rows > 0 ? rows : 0), MenuRow{});
    g_pending = nullptr;
}

void menu_table_end() noexcept
{
    for (MenuRow &row : g_rows) {
        if (row.menu && IsMenu(row.menu))
            DestroyMenu(row.menu);
        row = {};
    }
    if (g_pending && IsMenu(g_pending))
        DestroyMenu(g_pending);
    g_pending = nullptr;
    g_rows.clear();
    g_rows.shrink_to_fit();
}

HMENU pending_main_menu() noexcept { return g_pending; }
void set_pending_main_menu(HMENU menu) noexcept { g_pending = menu; }

HMENU take_pending_main_menu() noexcept
{
    const HMENU menu = g_pending;
    g_pending = nullptr;
    return menu;
}

void REGISTERMENU(HMENU menu, HMENU parent, HWND owner, int32_t mdi_window_menu)
{
    if (!menu)
        return;
    MenuRow *row = row_of(menu);
    if (!row)
        row = row_of_free();
    if (!row)
        return;
    row->menu = menu;
    row->parent = parent;
    row->owner = owner;
    if (mdi_window_menu == kSetWindowMenu)
        row->window_menu = true;
    else if (mdi_window_menu == kClearWindowMenu)
        row->window_menu = false;
    if (owner)
        give_owner_below(menu, owner);
}

HWND registered_owner(HMENU menu) noexcept
{
    const MenuRow *row = row_of(menu);
    return row ? row->owner : nullptr;
}

void destroy_registered_menu(HMENU menu)
{
    MenuRow *row = row_of(menu);
    if (!row)
        return;
    const HWND owner = row->owner;
    *row = {};
    take_off_form(menu, owner);
    if (IsMenu(menu))
        DestroyMenu(menu);
    forget_destroyed_menus();
}

void forget_destroyed_menus() noexcept
{
    for (MenuRow &row : g_rows)
        if (row.menu && !IsMenu(row.menu))
            row = {};
}

void save_form_menu(int32_t form_slot, int32_t n, HMENU menu) noexcept { save_menu_long(form_slot, n, menu); }

void FREEWINDOWMENUS(HWND window)
{
    if (!window || g_rows.empty())
        return;
    if (is_mdi_child(window)) {
        // The frame must not keep showing a bar that is about to go.
        if (const HMENU bar = first_bar_of(window)) {
            const HWND frame = GetParent(GetParent(window));
            if (frame && GetMenu(frame) == bar)
                SWITCHMDIMENU(window, 0);
        }
        // Top menus first: each takes the menus below it along.
        for (const bool tops : {true, false})
            for (const MenuRow &row : g_rows)
                if (row.menu && row.owner == window && (row.parent == nullptr) == tops && IsMenu(row.menu))
                    DestroyMenu(row.menu);
    }
    for (MenuRow &row : g_rows)
        if (row.owner == window)
            row = {};
}

void SWITCHMDIMENU(HWND window, int32_t active)
{
    const FormRecord *form = form_of_window(window);
    if (!form || g_rows.empty())
        return;
    HWND client = nullptr, frame = nullptr;
    HMENU child_bar = nullptr;
    if (form->type == kMdiChild) {
        client = GetParent(window);
        frame = GetParent(client);
        if (active)
            child_bar = first_bar_of(window);
    } else if (form->type == kMdiFrame) {
        frame = window;
        client = form->containers[0];
    } else {
        return;
    }
    const HMENU frame_bar = first_bar_of(frame);
    if (!frame_bar)
        return;
    const HMENU window_menu = first_window_menu_of(child_bar ? window : frame);
    const HMENU shown = child_bar ? child_bar : frame_bar;
    if (IsMenu(shown) && client)
        SendMessageA(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(shown), reinterpret_cast<LPARAM>(window_menu));
    DrawMenuBar(frame);
}

} // namespace vn
