// The open-file and colour dialogs as other modules of the library call them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

// VN_OPENFILE: the chosen path(s), empty when cancelled or without the owner form.
std::string open_file_dialog(std::string_view form, std::string_view title, std::string_view folder,
                             std::string_view filter, std::string_view letters);
// VN_CHOOSECOLOR: true when a colour was chosen, which then replaces rgb.
bool choose_color_dialog(std::string_view form, int32_t &rgb, std::string_view letters);

} // namespace vn
