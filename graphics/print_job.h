// PRINTJOB as the rest of the library reads it: the printer, its settings, the job's state, the
// page being drawn and the print preview.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "graphics/print_settings.h"
#include "vorna/printing.h"

namespace vn {

void print_job_start() noexcept; // VN_GUIRUN start-up: no printer, no job, no preview
void print_job_end() noexcept;   // clean-up: an open document is ended, the printer and its settings released
void printers_end() noexcept;    // forgets the installed-printer list

// The DC of the chosen printer (from VN_CHOOSEPRINTER to the end of its document); null when none.
HDC printer_dc() noexcept;
// PAGEDRAWDC: the DC every page-drawing export draws on; null when there is none.
HDC PAGEDRAWDC() noexcept;
// Whether a print-preview canvas is set up.
bool print_preview_set_up() noexcept;
// The print preview's units per inch while it is on; 0 x 0 otherwise.
SIZE preview_units_per_inch() noexcept;

// RELEASEPRINTER, RESETFPUMASK and the settings blocks that the page-setup dialog hands over are in
// graphics/print_settings.h.

// PRINTPAGEMETRICS: switches the DC to the units (1..5 of VNPRINTRECORD, else device pixels, y
// downwards) and gives page size, printable size and units per inch in them.
struct PageMetrics {
    int32_t page_width = 0, page_height = 0, printable_width = 0, printable_height = 0;
    int32_t per_inch_x = 0, per_inch_y = 0;
};
PageMetrics PRINTPAGEMETRICS(HDC dc, int32_t units) noexcept;
void write_metrics(VNPRINTRECORD &record, const PageMetrics &metrics) noexcept;

// Applies the record's orientation, paper, bin, quality and colour (and, with `copies`, copies and
// collate) to a DEVMODEA, normalising the record's values as it goes. True when the paper changed.
bool apply_page_settings(DEVMODEA &mode, VNPRINTRECORD &record, bool copies) noexcept;

// The print-job side of VN_CHOOSEPRINTER: a printer was opened. The job takes the DC and the
// settings, starts a pending auto-start document and sets the DC up in the record's units.
void adopt_printer(HDC dc, HGLOBAL devmode, HGLOBAL devnames, std::string_view owner, VNPRINTRECORD &record);
// Forgets the pending auto-start document (after every VN_CHOOSEPRINTER).
void drop_auto_start_document() noexcept;

// The preview (graphics/print_preview.cpp): PAGEDRAWDC gives `dc` only while the page counter equals
// `page`; `canvas` must stay the open canvas. end_print_preview closes the canvas and shows the page.
void begin_print_preview(HWND canvas, HDC dc, int32_t page, std::string_view form, int32_t id, SIZE per_inch);
void end_print_preview() noexcept;
// The preview canvas's DC even on pages that are not shown; null without a preview.
HDC preview_canvas_dc() noexcept;

} // namespace vn
