/*
 * Gives windows their named properties, using a global atom as the key during a run and the plain
 * name outside it. The start routine fills the atom table, the accessors pick their key from it,
 * and the end routine zeroes it again. Both keys reach the same property, because Windows itself
 * turns a name into its global atom.
 */
#include "core/properties.h"

#include <array>

namespace vn {
namespace {

// Indexed by the Property value, so names and enumerators must keep the same order.
constexpr std::array<const char *, static_cast<size_t>(Property::Count)> kNames = {
    "VORNA_ControlItem",  "VORNA_ControlItem2", "VORNA_ControlItem3", "VORNA_ControlItem4", "VORNA_ControlItem5",
    "VORNA_ControlItem6", "VORNA_Proplist1",    "VORNA_FormItem1",    "VORNA_FormItem2",
};

std::array<ATOM, kNames.size()> g_atoms{};

// Before the atoms exist (or after they are gone) properties are looked up by name.
LPCSTR key(Property property) noexcept
{
    const ATOM atom = g_atoms[static_cast<size_t>(property)];
    return atom ? MAKEINTATOM(atom) : kNames[static_cast<size_t>(property)];
}

} // namespace

void properties_start() noexcept
{
    for (size_t i = 0; i < kNames.size(); ++i)
        g_atoms[i] = GlobalAddAtomA(kNames[i]);
}

void properties_end() noexcept
{
    for (ATOM &atom : g_atoms) {
        if (atom)
            GlobalDeleteAtom(atom);
        atom = 0;
    }
}

HANDLE get_property(HWND window, Property property) noexcept { return GetPropA(window, key(property)); }
void set_property(HWND window, Property property, HANDLE value) noexcept { SetPropA(window, key(property), value); }
void remove_property(HWND window, Property property) noexcept { RemovePropA(window, key(property)); }

} // namespace vn
