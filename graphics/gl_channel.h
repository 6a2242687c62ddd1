// The OpenGL canvas command channel as the rest of the library sees it.
#pragma once

#include <windows.h>

#include <string>

namespace vn {

void gl_channel_start() noexcept; // no canvas selected, an empty buffer
void gl_channel_end() noexcept;

// The window's class name as the system gives it (at most 29 characters), upper-cased; empty for
// no window. Unlike WINDOWCLASSNAME, no alias applies.
std::string real_class(HWND window);

} // namespace vn
