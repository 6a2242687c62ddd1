// Placeholder until the control creation core lands: no control is made.
#include "controls/creation.h"

namespace vn {
std::string FILTERSTYLELETTERS(std::string_view, std::string_view) { return {}; }
std::string SPLITTEXTMACROS(std::string_view) { return {}; }
void MAKECONTROL(int32_t, ControlKind, float, float, float, float, std::string_view, std::string_view) {}
void FINISHNEWCONTROL() {}
HWND LASTCREATEDWINDOW() noexcept { return nullptr; }
void clear_last_created_window() noexcept {}
void SETUPCONTROLTOOLTIP(int32_t, UINT) {}
const std::string &masked_edit_file() noexcept
{
    static const std::string none;
    return none;
}
const std::string &masked_edit_class_name() noexcept
{
    static const std::string none;
    return none;
}
void set_masked_edit_library(std::string_view, std::string_view) {}
void set_superclass_name(std::string_view) {}
int32_t custom_flag() noexcept { return 0; }
int32_t current_subclass_mode() noexcept { return 0; }
} // namespace vn
