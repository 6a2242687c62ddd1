// The four editors of a property list: child windows of the list, in this order an edit field, a
// digits-only edit field, a drop-down list and a "..." button. Their procedure reports focus, the
// Enter and Escape keys, showing and hiding to the list; where they stand and what they show is
// the list's business.
#pragma once

#include <windows.h>

#include <array>

namespace vn {

// What an editor sends its list: wParam the editor, lParam the item it edits, the list's current
// item as it was when the editor last took the focus or was shown (-1 once it has lost the focus
// or been hidden since).
enum : UINT {
    kEditorFocus = 1134,
    kEditorBlur = 1135,
    kEditorEnter = 1136,
    kEditorEscape = 1137,
    kEditorShown = 1138,
    kEditorHidden = 1139,
};

constexpr int kPropertyEditors = 4;
// The editors, hidden, made as children of the list; one that could not be made is null.
std::array<HWND, kPropertyEditors> make_property_editors(HWND list);

} // namespace vn
