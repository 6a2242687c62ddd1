// CUSTOMCLASSTABLE: the classes of VN_DEFCUSTOMCONTROL (slots 11..60) and the library's own property
// and file list classes (slots 1 and 2), each a superclass of a standard control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "vorna/base.h"

namespace vn {

void custom_classes_start();        // INITCUSTOMCLASSES; before the own list classes register
void custom_classes_end() noexcept; // FREECUSTOMCLASSES: every class unregistered

// Superclasses the base into slot 1..60 with the procedure; the base's procedure is kept for it.
void REGISTERCUSTOMCLASS(int32_t slot, std::string_view base_class, std::string_view class_name,
                         std::string_view default_letters, WNDPROC procedure, VNEVENTPROC event_routine);
// The base class procedure kept for a slot (0 when the base could not be read).
WNDPROC custom_base_procedure(int32_t slot) noexcept;
LRESULT CALLBACK CUSTCLASSWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Slots 1 and 2 hold the property list and the file list, registered by their own modules.
constexpr int32_t kPropertyListSlot = 1, kFileListSlot = 2;

} // namespace vn
