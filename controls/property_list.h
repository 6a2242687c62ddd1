// The property list "VORNA_PLIST32": a list box of property items (name "{" type "}" value, with
// "[" list "]" for the types F and D), drawn in two columns and edited in place by four editor
// windows that the list keeps as children.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

void property_list_start(); // registers the class for the run
void property_list_end() noexcept;

// One property item split into its parts; the type is upper case.
struct PropertyItem {
    std::string name, type, value, list;
};
PropertyItem split_property(std::string_view item);
// Whether a type is one of T N D C F ? E B; an item of any other type is a heading.
bool is_property_type(std::string_view type) noexcept;
// name "{" type "}" value (and "[" list "]" for F and D); the name alone for any other type.
std::string build_property(std::string_view name, std::string_view value, std::string_view list, std::string_view type);

} // namespace vn
