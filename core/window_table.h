// WINDOWTABLE: one row per library window (form, control or subclassed foreign window).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

struct WindowRow {
    bool used = false;
    int32_t form_slot = 0;  // CONTROLKEY MOD 1000
    int32_t control_id = 0; // CONTROLKEY DIV 1000; 0 for a form's own row
    int32_t foreground = -1, background = -1, font = -1;
    HWND window = nullptr;      // written only by the functions below, which keep the rows indexed by window
    WNDPROC previous = nullptr; // 0 = not subclassed
    std::string form_name;      // key form
    int32_t layer = 0;
    bool disabled = false; // disabled by the application
    // The subclass procedure's own copies of values it also keeps in the window's properties: a
    // property is a round trip to the window manager, and these are read on every message.
    int32_t subclass_mode = 0;  // "VORNA_ControlItem2"
    int32_t timer = 0;          // "VORNA_ControlItem5": the private timer's ID, 0 = none
    bool custom = false;        // "VORNA_ControlItem3" has been written
    bool countdown_set = false; // "VORNA_ControlItem5" and "VORNA_ControlItem6" have been written
    bool user_block = false;    // "VORNAUSERDATA" has been written: the block is made at the first value set
};

void window_table_start(int32_t rows);
void window_table_end() noexcept;

WindowRow *window_row(int32_t row) noexcept; // null outside 1..rows
int32_t highest_window_row() noexcept;

int32_t ALLOCWINDOWROW() noexcept; // 0 when every row is taken
void STOREWINDOWROW(int32_t row, int32_t form_slot, int32_t control_id, int32_t foreground, int32_t background,
                    int32_t font, HWND window, WNDPROC previous, std::string_view form_name, int32_t layer,
                    bool disabled);
void clear_window_row(int32_t row) noexcept;
// Puts a window into a row's window column.
void set_row_window(int32_t row, HWND window);

// The form's own row (control ID 0), 0 when it has none.
int32_t form_window_row(int32_t form_slot) noexcept;
// Clears the rows of a form slot that are not subclassed (subclassed ones clear themselves).
void clear_form_rows(int32_t form_slot) noexcept;
// The layer that new forms and controls take (VN_SETLAYER).
int32_t current_layer() noexcept;
void set_current_layer(int32_t layer) noexcept;

// The first row whose window column holds the window, 0 when none.
int32_t window_row_by_handle(HWND window) noexcept;
// The row that subclasses the window (its previous procedure set), else window_row_by_handle.
int32_t subclassing_row_by_handle(HWND window) noexcept;

} // namespace vn
