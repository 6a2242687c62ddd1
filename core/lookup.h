// Controls by form name and ID, class names with aliases, the form longs and the current control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

HWND CONTROLHANDLE(std::string_view form, int32_t id, bool current_control);
HWND FINDCONTROL(HWND form, int32_t id);
// A child window was added to, removed from, reordered in or renumbered in some window: the
// controls FINDCONTROL remembers are looked up again.
void children_changed() noexcept;
std::string WINDOWCLASSNAME(HWND window);
// From now on WINDOWCLASSNAME reports windows of from_class as library_class (VN_MATCHCLASS).
void MATCHCLASS(std::string_view from_class, std::string_view library_class);
int32_t SENDCLASSMESSAGE(std::string_view form, int32_t id, UINT message, WPARAM wparam, LPARAM lparam,
                         std::string_view class_name);

// Library long n (1 form slot, 2 form type) after the dialog manager's bytes of a form window.
void SETFORMLONG(HWND window, int32_t n, int32_t value) noexcept;
int32_t GETFORMLONG(HWND window, int32_t n) noexcept;
bool ISCHILDWINDOW(HWND window) noexcept;

// The masked-edit class counts as "EDIT" for class tests (set by the control module).
void set_masked_edit_class(std::string_view upper_class_name);
const std::string &masked_edit_class() noexcept; // upper case

void lookup_start();
void lookup_end() noexcept;
void ALLOCCCSTACK();
void FREECCSTACK() noexcept;

} // namespace vn
