// Placeholder until the turtle picture control lands: its class is never registered.
#include "graphics/turtle_picture.h"

namespace vn {
bool REGISTERTURTLECLASS() { return false; }
void connect_turtle_renderer() noexcept {}
} // namespace vn
