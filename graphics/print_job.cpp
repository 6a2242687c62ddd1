// Placeholder until printing lands: no printer, no page and no print preview.
#include "graphics/print_job.h"

namespace vn {
HDC printer_dc() noexcept { return nullptr; }
HDC PAGEDRAWDC() noexcept { return nullptr; }
bool print_preview_set_up() noexcept { return false; }
SIZE preview_units_per_inch() noexcept { return {0, 0}; }
} // namespace vn
