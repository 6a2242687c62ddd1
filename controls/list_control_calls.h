// What the list-view and tree-view exports share: finding the view they work on by form and ID,
// running their operation under the edge, and taking the focus before label editing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "controls/list_operations.h"
#include "core/edge.h"
#include "core/ole_text.h"

namespace vn {

// The control with ID id of a form, when its class (WINDOWCLASSNAME, upper case) is the one given;
// else none.
inline ListControl list_control_of_class(std::string_view form, int32_t id, std::string_view class_name)
{
    ListControl found = find_list_control(form, id);
    return found.class_name() == class_name ? found : ListControl{};
}

using ListControlFinder = ListControl (*)(std::string_view form, int32_t id);

// Takes the form name, finds the control and runs the operation on it, or gives the neutral result
// when there is none.
template <class Result, class Operation>
Result with_list_control(ListControlFinder find, BSTR form, int32_t id, Result neutral, Operation &&operation) noexcept
{
    TextArg name(form);
    return guarded(neutral, [&]() -> Result {
        const ListControl control = find(name.view(), id);
        if (!control)
            return neutral;
        return operation(control);
    });
}

template <class Operation>
void with_list_control(ListControlFinder find, BSTR form, int32_t id, Operation &&operation) noexcept
{
    with_list_control(find, form, id, 0, [&](const ListControl &control) {
        operation(control);
        return 0;
    });
}

inline void focus(const ListControl &control)
{
    if (GetFocus() != control.window())
        SetFocus(control.window());
}

} // namespace vn
