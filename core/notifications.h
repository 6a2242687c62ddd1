// Commands and notifications of controls, turned into events.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace vn {

void COMMANDTOEVENT(std::string_view form, HWND form_window, int32_t code, int32_t id, HWND control);
bool ONNOTIFY(HWND form, LPARAM lparam, LRESULT &result);
void ONTIMER(HWND form, WPARAM id);
bool ONSCROLL(HWND form, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace vn
