// The text of a property list item: name "{" type "}" value, with "[" list "]" for the types F and
// D. The list, its drawing and the exports that read and build items all go through these two.
#pragma once

#include <string>
#include <string_view>

namespace vn {

// One property item split into its parts; the type is upper case.
struct PropertyItem {
    std::string name, type, value, list;
};
PropertyItem split_property(std::string_view item);
// name "{" type "}" value (and "[" list "]" for F and D); the name alone for a type that
// is_property_type (controls/property_list.h) does not know.
std::string build_property(std::string_view name, std::string_view value, std::string_view list, std::string_view type);

} // namespace vn
