// Form windows: classes, creation from a template or as MDI windows, placement, showing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void form_window_start(int show_command, HWND command_line_parent) noexcept;
void form_window_end() noexcept;

ATOM REGISTERWINDOWCLASS(const char *name, UINT style, WNDPROC procedure, int class_extra, int window_extra,
                         HCURSOR cursor, HBRUSH background);
void UNREGISTERWINDOWCLASS(const char *name) noexcept;
WNDPROC REGISTERSUPERCLASS(const char *base, const char *name, UINT added_style, WNDPROC procedure,
                           int added_class_extra, int added_window_extra, HCURSOR cursor, HBRUSH background);
void REGISTERFORMCLASSES();
void REGISTERMDICLIENTCLASS();

void CREATEFORMWINDOW(std::string_view form);
void SHOWFORMWINDOW(std::string_view form, int mode);
void HIDEFORMWINDOW(std::string_view form);
void CLOSEFORMWINDOW(std::string_view form);
void FINISHNEWFORM(std::string_view form, HWND window, bool add_to_parent);
// VN_SETFORM: makes a form with a window current and active; with focus it also takes the focus.
void set_form(std::string_view form, bool focus);
void PLACEFORM(std::string_view form, int32_t mode, bool redraw);

// The slot of the form being created, read once by FORMWNDPROC at WM_CREATE.
int32_t take_published_slot() noexcept;

// PLACEFORM clears these so that its own move raises no event 102 or 107.
bool take_size_event_switch() noexcept;
bool take_move_event_switch() noexcept;

// Which container of the current form receives the next controls (0..4).
int32_t container_choice() noexcept;
void set_container_choice(int32_t n) noexcept;

// The parent of the next form made by a rebar or pager band.
void set_band_parent(HWND parent) noexcept;
// The dialog procedure of the next form (VN_USEDIALOGPROC).
void set_next_dialog_procedure(DLGPROC procedure) noexcept;
DLGPROC take_next_dialog_procedure() noexcept;

} // namespace vn
