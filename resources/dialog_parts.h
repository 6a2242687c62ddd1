// The state that each common dialog keeps for the run, set back at both ends of a run.
#pragma once

namespace vn {

void dialog_parts_reset() noexcept; // every part below
void file_dialogs_reset() noexcept;
void color_font_dialogs_reset() noexcept;
void find_dialog_reset() noexcept;

} // namespace vn
