// Named pictures and icons shown in buttons, static controls and components (VN_SETIMAGE and
// VN_SWAPIMAGE); the images themselves stay in the image table.
#pragma once

#include <cstdint>
#include <string_view>

namespace vn {

// The control shows the picture or icon of a stored name; nothing happens when either is unknown
// or the control's class cannot show an image.
void set_control_image(std::string_view form, int32_t id, std::string_view name);

} // namespace vn
