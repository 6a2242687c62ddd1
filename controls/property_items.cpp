// Splitting and building property list items, and the exports that do it for the application.
#include "controls/property_items.h"

#include "controls/creation.h"
#include "controls/property_list.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

// The types whose items carry a list of choices or of file filters.
bool has_list(std::string_view type) noexcept { return type == "F" || type == "D"; }

} // namespace

PropertyItem split_property(std::string_view item)
{
    PropertyItem parts;
    const size_t a = item.find('{');
    if (a == std::string_view::npos) {
        parts.name = item;
        return parts;
    }
    parts.name = item.substr(0, a);
    const size_t b = item.find('}', a + 1);
    if (b == std::string_view::npos)
        return parts;
    parts.type = upper(item.substr(a + 1, b - a - 1));
    const std::string_view rest = item.substr(b + 1);
    const size_t d = has_list(parts.type) ? item.find('[', b + 1) : std::string_view::npos;
    if (d == std::string_view::npos) {
        parts.value = rest;
        return parts;
    }
    parts.value = item.substr(b + 1, d - b - 1);
    // Up to the item's last character, whatever it is, with every "]" left out.
    const std::string_view inner =
        d + 1 < item.size() ? item.substr(d + 1, item.size() - 1 - (d + 1)) : std::string_view{};
    for (const char c : inner)
        if (c != ']')
            parts.list += c;
    return parts;
}

std::string build_property(std::string_view name, std::string_view value, std::string_view list, std::string_view type)
{
    const std::string letter = upper(type);
    std::string item(trim(name));
    if (!is_property_type(letter))
        return item;
    item += "{" + letter + "}";
    item += value;
    if (has_list(letter))
        item += "[" + std::string(list) + "]";
    return item;
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_GETPLINFO(VNTEXT item, VNTEXT *name, VNTEXT *value, VNTEXT *list, VNTEXT *type)
{
    TextArg text(item);
    guarded([&] {
        for (VNTEXT *out : {name, value, list, type})
            replace_text(out, "");
        const PropertyItem parts = split_property(text.view());
        replace_text(name, parts.name);
        replace_text(value, parts.value);
        replace_text(list, parts.list);
        replace_text(type, parts.type);
    });
}

VN_EXPORT(VNTEXT) VN_DEFPLINFO(VNTEXT name, VNTEXT value, VNTEXT list, VNTEXT type, int32_t append)
{
    TextArg n(name), v(value), l(list), t(type);
    return guarded(VNTEXT{}, [&] {
        std::string item = build_property(n.view(), v.view(), l.view(), t.view());
        if (append)
            item += item_delimiter();
        return make_text(item);
    });
}
