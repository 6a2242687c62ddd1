// The print job's printer settings and floating-point guard, as the page-setup dialog uses them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vn {

// Printer drivers may unmask floating-point exceptions: masks them again and clears pending ones.
void RESETFPUMASK() noexcept;
// 0: ends a started document and deletes the printer DC; 1: frees the DEVMODE and DEVNAMES blocks.
void RELEASEPRINTER(int32_t mode) noexcept;
// The DEVMODE and DEVNAMES blocks (movable global memory, either may be 0) become the printer
// settings of the next print job, which then owns them.
void adopt_printer_settings(HGLOBAL devmode, HGLOBAL devnames) noexcept;

} // namespace vn
