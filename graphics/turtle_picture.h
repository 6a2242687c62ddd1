// The turtle picture control, as the control constructors see it.
#pragma once

namespace vn {

// Registers the turtle picture class; true when it is registered.
bool REGISTERTURTLECLASS();
// Points the turtle renderer entry at RENDERTURTLE.
void connect_turtle_renderer() noexcept;

} // namespace vn
