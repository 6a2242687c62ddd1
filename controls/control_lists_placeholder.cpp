// Placeholder until the control lists land: the nearest window of a form class, without the
// common-dialog case.
#include "controls/control_lists.h"

#include <cstring>

namespace vn {
HWND OWNERFORMOF(HWND window)
{
    const HWND desktop = GetDesktopWindow();
    for (HWND at = window; at && at != desktop; at = GetAncestor(at, GA_PARENT)) {
        char name[16] = {};
        GetClassNameA(at, name, sizeof name);
        if (std::strncmp(name, "VORNA_TYPE", 10) == 0)
            return at;
    }
    return nullptr;
}
} // namespace vn
