// Layers of a form's controls: the library-wide layer settings. The current layer that new rows
// take lives with the window table (current_layer, core/window_table.h).
#pragma once

namespace vn {

// Highest layer 99, layer group 1..99 without its own repaint, auto-redraw on.
void layers_start() noexcept;

} // namespace vn
