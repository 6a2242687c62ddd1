// Control lists and kind names: the form that owns a window, a kind word for every window, the
// controls of a form collected without their IDs, and moving a control to another form.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace vn {

// The window itself or its nearest ancestor that is a form ("VORNA_TYPE" classes), or, while a
// common dialog is open, a dialog ("#32770"); 0 when there is none.
HWND OWNERFORMOF(HWND window);

// Empty for window 0. With kind_word the word of the control's kind ("CHECKBOX", "LISTVIEW",
// "FORM", a component's name ...); otherwise the upper-case class name (with VN_MATCHCLASS aliases).
std::string CONTROLKINDNAME(HWND window, bool kind_word);

// The windows that VN_STARTCLIST lists for a form text ("#" + a decimal window handle, or a form
// name) and a class filter (any case, empty for all; "MDIFORM" for the MDI child forms), in the
// order the system enumerates them. The application's list stays as it is.
std::vector<HWND> collect_controls(std::string_view form, std::string_view filter);

void control_lists_start() noexcept;
void control_lists_end() noexcept;

} // namespace vn
