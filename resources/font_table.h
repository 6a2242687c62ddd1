// FONTTABLE: font handles by slot, the predefined fonts, the named-font cache and text measuring.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void font_table_start(int32_t fonts_limit); // fonts_limit already clamped to 0..65535
void font_table_end() noexcept;             // FREEFONTSLOTS (-1), then the table and the cache are erased

int32_t font_table_top() noexcept;        // fonts limit + 101; -1 outside a run, so that no slot is valid
HFONT font_handle(int32_t slot) noexcept; // 0 for an empty or invalid slot

int32_t current_font() noexcept;
void set_current_font(int32_t slot) noexcept; // VN_USEFONT: -1 for an invalid slot

// Scaled 0: the stock fonts into slots 0..5 (start-up). Scaled 1 (VN_DEFCHARSIZEA changed the cell):
// turns scaled fonts on and, the first time only, makes slots 0..5 anew at the scaled resolution.
void INITPREDEFINEDFONTS(bool scaled);
void FREEFONTSLOTS(int32_t slot) noexcept; // one slot, or every slot for -1; stock fonts are never deleted
// Dots per inch for font heights: kind 0 screen, 1 printer, 2 drawing DC (1 and 2 fall back to 0).
int32_t GETLOGPIXELSY(int32_t kind) noexcept;

// VN_GETTEXTSIZE for the library's own use: false (outputs untouched) for an empty or invalid slot.
bool measure_text(int32_t slot, std::string_view text, float &width, float &height, int32_t mode);

// While set, VN_DEFFONT accepts the renderer's reserved slot (limit + 101). Gives the previous setting.
bool set_reserved_font_slot(bool on) noexcept;
// VN_DEFFONT: a new font in an empty slot (0 .. limit + 100, limit + 101 while reserved); slot -1
// describes the font dialog's start.
void define_font(int32_t slot, std::string_view face, float points, std::string_view letters);
// VN_ODIFONT: the slot of the font that the control of the owner-draw event uses; 0 outside one.
int32_t owner_draw_font_slot() noexcept;

// The LOGFONTA the font dialog starts from; VN_DEFFONT with slot -1 fills it, the dialog replaces it.
LOGFONTA &font_dialog_description() noexcept;
// Whether a slot lies in 0..top and is empty, so that a font may be stored there.
bool font_slot_free(int32_t slot) noexcept;
// Stores a font the caller made into a free slot; the table then owns it. False (caller keeps it) otherwise.
bool adopt_font(int32_t slot, HFONT font) noexcept;

} // namespace vn
