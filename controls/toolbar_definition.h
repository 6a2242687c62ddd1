// Reading what a toolbar is made of: its definition text (the button kinds, then "|" and the
// images, with the button texts in braces anywhere: "BB BX|0123{New|Open|Save}") and its style
// letters. Nothing here touches a window.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

constexpr BYTE kSeparatorStyle = BTNS_SEP;

struct ToolbarDefinition {
    std::vector<TBBUTTON> buttons; // at most 100, separators included
    std::string texts;             // the zero-separated list TB_ADDSTRINGA takes, ended by two zero bytes
    bool has_texts = false;
    size_t button_count = 0; // separators not counted
};
// The buttons get the command IDs first_command + 1, + 2, ...; a strip has no drop-down buttons
// (D and A are plain buttons there).
ToolbarDefinition parse_toolbar_definition(std::string_view text, bool strip, int32_t first_command);

// VN_SETTBBUTTONS' definition: the style of each button it names (separators left out) and the
// image, where the images give one of its own.
struct ButtonChange {
    BYTE style;
    std::optional<int32_t> image;
};
std::vector<ButtonChange> parse_button_changes(std::string_view text);

struct ToolbarLetters {
    int32_t per_row = 0;      // "{1}".."{9}": buttons per row of a toolbar
    bool vertical = false;    // "V"
    bool no_autosize = false; // "?"
    bool list = false;        // "L"
    int32_t image_width = 0, image_height = 0, button_size = 0;
};
ToolbarLetters read_toolbar_letters(std::string_view letters);
// The window style the letters ask for, for a form's toolbar or a strip.
DWORD toolbar_window_style(std::string_view letters, bool strip);

} // namespace vn
