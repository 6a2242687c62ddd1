// The form the designer's tests drag on: "main" with two designable buttons and a hidden
// drag-handle control, the grid 8 x 8.
#pragma once

#include "harness/harness.h"

namespace vt::designer {

constexpr int kFirst = 10, kSecond = 11, kHandles = 20;

struct Place {
    int x, y, width, height;
};

// Runs the body in the form's ready event, the form shown at (20, 20) 420 x 340, the first button
// at `first` and the second at (200, 200) 80 x 24. `more_controls` adds the test's own designable
// controls before the drag-handle control is made. Design mode is off when the body starts and is
// turned off again after it.
void in_form(const char *caption, Place first, const std::function<void()> &more_controls,
             const std::function<void()> &body, const Handler &on_event);

} // namespace vt::designer
