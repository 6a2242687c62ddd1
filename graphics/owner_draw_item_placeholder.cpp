// Placeholder until owner drawing lands: no owner-draw event is raised for an item.
#include "graphics/owner_draw.h"

namespace vn {
LRESULT ONDRAWITEM(HWND, WPARAM, LPARAM) { return 0; }
} // namespace vn
