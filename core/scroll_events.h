// WM_HSCROLL and WM_VSCROLL of a form, turned into event 6 with the new position.
#pragma once

#include <windows.h>

namespace vn {

// From a control, or from the form's own bars (control 0): true when an event was raised, and the
// form then answers 0.
bool ONSCROLL(HWND form, UINT message, WPARAM wparam, HWND control);

} // namespace vn
