// The control kinds: for every CONTROLKIND its window class, its base styles and what each
// property letter does to them, and the letters each constructor lets through.
//
// kind_styles is a pure translation (no library state), so that MAKECONTROL owns every setting
// it reads and clears.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/creation.h"

namespace vn {

struct KindRequest {
    ControlKind kind = kPushButton;
    std::string_view letters; // as filtered by the constructor
    std::string_view caption;
    char delimiter = '|';
    std::string_view pending_mask;               // VN_TEXT's mask, read by kinds 7 and 8
    std::string_view masked_edit_class;          // the class of a single-line edit that applies a mask
    std::string_view rich_edit_class;            // kind 8; empty when no rich-edit module is loaded
    int32_t x = 0, y = 0, width = 0, height = 0; // pixels
};

struct KindStyles {
    bool known = false; // false: the kind has no entry and nothing is made
    std::string class_name;
    DWORD style = 0, ex_style = 0;
    std::string caption;           // the window text to make the control with
    std::string mask;              // the edit mask to apply (kind 7 and 8 single lines), empty for none
    float thumb_units = 0;         // trackbar thumb length in character units along x, 0 for none
    bool tree_checkboxes = false;  // TVS_CHECKBOXES is added after creation
    bool exact_size = false;       // a combo box moved back to its exact size after creation
    std::string list_view_letters; // the extended-style letters of a list view
    std::string column_list;       // a report view's columns
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// The class and styles of a kind with these letters, common letters included.
KindStyles kind_styles(const KindRequest &request);

// The letters a constructor hands to MAKECONTROL: `before` + its letters that occur in `allowed`
// (FILTERSTYLELETTERS) + `after`.
struct ConstructorLetters {
    std::string_view constructor; // export name
    ControlKind kind;
    std::string_view before, allowed, after;
};
// The entry of an export name such as "VN_BUTTON", or null.
const ConstructorLetters *constructor_letters(std::string_view constructor) noexcept;

} // namespace vn
