// Auto-size lists: controls that follow the size of their form.
//
// Each form slot keeps its list in FormRecord::autosize (core/form_table.h), emptied when the slot
// is defined or released. The form window procedure applies the list at every WM_SIZE; the
// creators list a new control or page form when VN_USEAUTOSIZE asked for it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

// Auto-size flags: the axes that scale and the edges a control keeps.
enum AutosizeFlag : int32_t {
    kScaleVertically = 1,
    kScaleHorizontally = 2,
    kKeepFormTop = 4,
    kKeepFormBottom = 8,
    kKeepFormLeft = 16,
    kKeepFormRight = 32,
    kKeepCurrentTop = 64,
    kKeepCurrentBottom = 128,
    kKeepCurrentLeft = 256,
    kKeepCurrentRight = 512,
};

// The flags of a letter text ("VH", "FL FR", "CB" ...), in any case; unknown letters are ignored.
int32_t AUTOSIZEFLAGSOF(std::string_view letters);

// VN_USEAUTOSIZE's flags for the next form or control, cleared as they are taken.
int32_t take_pending_autosize_flags() noexcept;

// A window's rectangle in the client coordinates of a form; a drop-down combo box's includes its list.
RECT CONTROLRECTINFORM(HWND form, HWND window);

// Lists a window on the form of a slot. Nothing for a dead window, a slot without a form window,
// or the form window and its ancestors (moving those would size the form again).
void ADDAUTOSIZEENTRY(int32_t form_slot, HWND window, int32_t flags);

// Applies the form's list after its client area changed (WM_SIZE); raises event 59 first.
void AUTOSIZECONTROLS(int32_t form_slot, HWND form);

// Drops a window's entries from a form's list (the window moved to another form).
void forget_autosize_window(int32_t form_slot, HWND window) noexcept;

void autosize_start() noexcept;
void autosize_end() noexcept;

} // namespace vn
