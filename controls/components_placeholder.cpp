// Placeholder until the components land: the window test alone.
#include "controls/components.h"

#include "core/lookup.h"

namespace vn {

bool ISCOMPONENTWINDOW(HWND window) { return ISCHILDWINDOW(window) && WINDOWCLASSNAME(window) == "VORNA_TYPE3_32"; }

} // namespace vn
