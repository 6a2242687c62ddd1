// The run: VN_GUIRUN's start-up and clean-up, and what every table needs to know of it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Table sizes of the current run, from the application's VNLIMITS or the defaults.
struct Limits {
    int32_t colors = 800;
    int32_t fonts = 700;
    int32_t images = 300;
    int32_t extra_rows = 1500;
    int32_t forms = 150;
    int32_t menus = 200;
    int32_t window_rows() const noexcept { return forms + extra_rows; }
};

// The limits for a record the application gave (or null): forms clamped to 150..999, the others
// kept within what a 32-bit process can hold (0 .. 65535 colours, fonts, images, menus; 0 .. 100000 rows).
Limits read_limits(const void *record) noexcept;

const Limits &limits() noexcept;
bool running() noexcept; // from the start of VN_GUIRUN to the end of its clean-up
bool start_routine_running() noexcept;
bool on_gui_thread() noexcept;
HINSTANCE app_instance() noexcept;
HINSTANCE module_instance() noexcept;

} // namespace vn
