// Placeholder until the open-file and colour dialogs land: no dialog is shown, none chooses.
#include "resources/dialog_calls.h"

namespace vn {
std::string open_file_dialog(std::string_view, std::string_view, std::string_view, std::string_view, std::string_view)
{
    return {};
}
bool choose_color_dialog(std::string_view, int32_t &, std::string_view) { return false; }
} // namespace vn
