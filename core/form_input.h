// Input, painting, help, menus and system changes of a form.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace vn {

void form_input_start() noexcept;
void form_input_end() noexcept;

// Help on a form (control 0) or on a control; the cancel flag the handler left.
int32_t ONHELPEVENT(HWND form, HWND control, HELPINFO *info);

// The dropped-file list of the last drop (each name followed by the item delimiter).
const std::string &dropped_files() noexcept;
void clear_dropped_files() noexcept;

// Handles a message that belongs here; false to let FORMWNDPROC go on.
bool form_input_message(HWND form, UINT message, WPARAM wparam, LPARAM lparam, LRESULT &result);

} // namespace vn
