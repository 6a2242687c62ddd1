// WINDOWTABLE rows: taken by forms, controls and subclassed windows, freed at their destruction.
#include "core/window_table.h"

#include <vector>

#include "core/strings.h"

namespace vn {
namespace {

std::vector<WindowRow> g_rows; // index 0 unused
int32_t g_highest = 0;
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

} // namespace

void window_table_start(int32_t rows)
{
    g_rows.assign(static_cast<size_t>(rows) + 1, WindowRow{});
    g_highest = 0;
    g_layer = 0;
}

int32_t current_layer() noexcept { return g_layer; }
void set_current_layer(int32_t layer) noexcept { g_layer = layer; }

void window_table_end() noexcept
{
    g_rows.clear();
    g_rows.shrink_to_fit();
    g_highest = 0;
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
    for (int32_t row = 1; static_cast<size_t>(row) < g_rows.size(); ++row)
        if (!g_rows[static_cast<size_t>(row)].used) {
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
    *target = {true,   form_slot, control_id,          foreground, background, font,
               window, previous,  key_form(form_name), layer,      disabled};
    if (row > g_highest)
        g_highest = row;
}

void clear_window_row(int32_t row) noexcept
{
    if (WindowRow *target = window_row(row)) {
        *target = {};
        if (row == g_highest)
            recompute_highest();
    }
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
        WindowRow &entry = g_rows[static_cast<size_t>(row)];
        if (entry.used && entry.form_slot == form_slot && !entry.previous)
            entry = {};
    }
    recompute_highest();
}

int32_t window_row_by_handle(HWND window) noexcept
{
    if (!window)
        return 0;
    for (int32_t row = 1; row <= g_highest; ++row) {
        const WindowRow &entry = g_rows[static_cast<size_t>(row)];
        if (entry.used && entry.window == window)
            return row;
    }
    return 0;
}

} // namespace vn
