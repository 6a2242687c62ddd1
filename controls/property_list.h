// The property list "VORNA_PLIST32": a list box of property items (controls/property_items.h),
// drawn in two columns and edited in place by four editor windows that the list keeps as children.
#pragma once

#include <string_view>

namespace vn {

void property_list_start(); // registers the class for the run
void property_list_end() noexcept;

// Whether a type is one of T N D C F ? E B, the types the list edits; an item of any other type is
// a heading.
bool is_property_type(std::string_view type) noexcept;

} // namespace vn
