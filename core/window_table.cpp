// WINDOWTABLE rows: taken by forms, controls and subclassed windows, freed at their destruction.
// Every message of a subclassed control looks up its row by window, so the rows are indexed by
// window, and the search for a free row starts at the lowest row that may be free.
#include "core/window_table.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/strings.h"

namespace vn {
namespace {

// The rows whose window column holds one window: normally one, the first of them kept.
struct Holders {
    int32_t first = 0;
    int32_t count = 0;
};

std::vector<WindowRow> g_rows; // index 0 unused
std::unordered_map<HWND, Holders> g_by_window;
int32_t g_highest = 0;
int32_t g_first_free = 1; // every row below it is in use
int32_t g_layer = 0;

void recompute_highest() noexcept
{
    g_highest = 0;
    for (int32_t row = static_cast<int32_t>(g_rows.size()) - 1; row >= 1; --row)
        if (g_rows[static_cast<size_t>(row)].used) {
            g_highest = row;
            return;
        }
}

void index_add(int32_t row, HWND window)
{
    const auto [at, added] = g_by_window.try_emplace(window, Holders{row, 1});
    if (!added) {
        at->second.first = std::min(at->second.first, row);
        ++at->second.count;
    }
}

// Before the row lets go of the window.
void index_remove(int32_t row, HWND window) noexcept
{
    const auto at = g_by_window.find(window);
    if (at == g_by_window.end())
        return;
    Holders &holders = at->second;
    if (--holders.count == 0) {
        g_by_window.erase(at);
        return;
    }
    if (holders.first != row)
        return;
    for (int32_t other = row + 1; other <= g_highest; ++other)
        if (g_rows[static_cast<size_t>(other)].window == window) {
            holders.first = other;
            return;
        }
}

// A row that becomes free.
void release_row(int32_t row) noexcept
{
    WindowRow &entry = g_rows[static_cast<size_t>(row)];
    if (entry.window)
        index_remove(row, entry.window);
    entry = {};
    g_first_free = std::min(g_first_free, row);
}

} // namespace

void window_table_start(int32_t rows)
{
    g_rows.assign(static_cast<size_t>(rows) + 1, WindowRow{});
    g_by_window.clear();
    g_highest = 0;
    g_first_free = 1;
    g_layer = 0;
}

int32_t current_layer() noexcept { return g_layer; }
void set_current_layer(int32_t layer) noexcept { g_layer = layer; }

void window_table_end() noexcept
{
    g_rows.clear();
    g_rows.shrink_to_fit();
    g_by_window.clear();
    g_highest = 0;
    g_first_free = 1;
}

WindowRow *window_row(int32_t row) noexcept
{
    if (row < 1 || static_cast<size_t>(row) >= g_rows.size())
        return nullptr;
    return &g_rows[static_cast<size_t>(row)];
}

int32_t highest_window_row() noexcept { return g_highest; }

int32_t ALLOCWINDOWROW() noexcept
{
    for (int32_t row = g_first_free; static_cast<size_t>(row) < g_rows.size(); ++row)
        if (!g_rows[static_cast<size_t>(row)].used) {
            g_first_free = row;
            if (row > g_highest)
                g_highest = row;
            return row;
        }
    return 0;
}

void STOREWINDOWROW(int32_t row, int32_t form_slot, int32_t control_id, int32_t foreground, int32_t background,
                    int32_t font, HWND window, WNDPROC previous, std::string_view form_name, int32_t layer,
                    bool disabled)
{
    WindowRow *target = window_row(row);
    if (!target)
        return;
    std::string name = key_form(form_name);
    if (target->window != window) {
        if (window)
            index_add(row, window);
        if (target->window)
            index_remove(row, target->window);
    }
    *target = {true,   form_slot, control_id,      foreground, background, font,
               window, previous,  std::move(name), layer,      disabled};
    if (row > g_highest)
        g_highest = row;
}

void clear_window_row(int32_t row) noexcept
{
    if (!window_row(row))
        return;
    release_row(row);
    if (row == g_highest)
        recompute_highest();
}

void set_row_window(int32_t row, HWND window)
{
    WindowRow *target = window_row(row);
    if (!target || target->window == window)
        return;
    if (window)
        index_add(row, window);
    if (target->window)
        index_remove(row, target->window);
    target->window = window;
}

int32_t form_window_row(int32_t form_slot) noexcept
{
    if (form_slot < 1)
        return 0;
    for (int32_t row = 1; row <= g_highest; ++row) {
        const WindowRow &entry = g_rows[static_cast<size_t>(row)];
        if (entry.used && entry.form_slot == form_slot && entry.control_id == 0)
            return row;
    }
    return 0;
}

void clear_form_rows(int32_t form_slot) noexcept
{
    if (form_slot < 1)
        return;
    for (int32_t row = 1; row <= g_highest; ++row) {
        const WindowRow &entry = g_rows[static_cast<size_t>(row)];
        if (entry.used && entry.form_slot == form_slot && !entry.previous)
            release_row(row);
    }
    recompute_highest();
}

int32_t window_row_by_handle(HWND window) noexcept
{
    if (!window)
        return 0;
    const auto at = g_by_window.find(window);
    return at == g_by_window.end() ? 0 : at->second.first;
}

int32_t subclassing_row_by_handle(HWND window) noexcept
{
    if (!window)
        return 0;
    const auto at = g_by_window.find(window);
    if (at == g_by_window.end())
        return 0;
    if (at->second.count > 1)
        for (int32_t row = at->second.first; row <= g_highest; ++row) {
            const WindowRow &entry = g_rows[static_cast<size_t>(row)];
            if (entry.window == window && entry.previous)
                return row;
        }
    return at->second.first;
}

} // namespace vn
