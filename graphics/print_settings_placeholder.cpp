// Placeholder until printing lands: the floating-point masks are set again, and the print job keeps
// no printer settings, so the blocks handed to it are freed.
#include "graphics/print_settings.h"

#include <float.h>

namespace vn {

void RESETFPUMASK() noexcept
{
    constexpr unsigned kMasks = _EM_INVALID | _EM_DENORMAL | _EM_ZERODIVIDE | _EM_OVERFLOW | _EM_UNDERFLOW;
    if ((_control87(0, 0) & kMasks) != kMasks) {
        _clear87();
        _control87(kMasks, kMasks);
    }
}

void RELEASEPRINTER(int32_t) noexcept {}

void adopt_printer_settings(HGLOBAL devmode, HGLOBAL devnames) noexcept
{
    if (devmode)
        GlobalFree(devmode);
    if (devnames)
        GlobalFree(devnames);
}

} // namespace vn
