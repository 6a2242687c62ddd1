// PRINTJOB as the other subsystems read it: the printer DC, the page being drawn and the print preview.
#pragma once

#include <windows.h>

namespace vn {

// The DC of the open printer (print job or chosen printer); null when none is open.
HDC printer_dc() noexcept;
// PAGEDRAWDC: the DC every page-drawing export draws on; null when there is none.
HDC PAGEDRAWDC() noexcept;
// Whether a print-preview canvas is set up.
bool print_preview_set_up() noexcept;
// The print preview's units per inch; 0 x 0 until it sets them.
SIZE preview_units_per_inch() noexcept;

} // namespace vn
