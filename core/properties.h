// The window properties of the library, named by global atoms added for each run.
#pragma once

#include <windows.h>

namespace vn {

enum class Property {
    ControlItem,  // WINDOWTABLE row
    ControlItem2, // subclass mode
    ControlItem3, // custom-control flag
    ControlItem4, // saved procedure of a property-list editor
    ControlItem5, // private timer ID
    ControlItem6, // private timer countdown
    Proplist1,    // property-list editor's item
    FormItem1,    // a form's own design routine
    FormItem2,    // a form's own event routine
    Count
};

void properties_start() noexcept; // adds the atoms, in this order
void properties_end() noexcept;   // deletes them, in the same order

HANDLE get_property(HWND window, Property property) noexcept;
void set_property(HWND window, Property property, HANDLE value) noexcept;
void remove_property(HWND window, Property property) noexcept;

} // namespace vn
