// The images of an item drag of a tree or list view (controls/item_drag_images.cpp): the image the
// control makes of its item, and the state frames the drag shows while it scrolls or is refused.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string_view>

namespace vn {

// The images of a drag image list after add_state_images, each at its own index; the one shown is
// copied to index 0.
enum DragImageState : int32_t { kPlainImage = 1, kScrollUpImage = 2, kScrollDownImage = 3, kNotAllowedImage = 4 };

// The arrow colour that leaves the state frames to the application's handlers of event 612.
constexpr int32_t kApplicationDrawn = -1;

// The drag image a tree view (tree) or list view makes of its item; for a list view the hot spot's
// x moves by the press's x in the item. Null when the control makes none.
HIMAGELIST control_drag_image(HWND control, bool tree, int32_t item, int32_t press_x, int32_t &hot_x);

// Adds the scroll-up, scroll-down and no-entry frames to the list, in the palette colour given
// (1, 2 or 4) or drawn by the source's handlers of event 612 (kApplicationDrawn), with the plain
// image copied to index 1. False when the list has no usable image size and nothing was added.
bool add_state_images(HIMAGELIST list, int32_t arrow_color, std::string_view form, int32_t id);

} // namespace vn
