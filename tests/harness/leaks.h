// What a process holds that a library can leak: GDI objects, windows, global atoms and OLE texts,
// counted so that a test can compare them before and after a scenario.
#pragma once

#include <string>

namespace vt {

struct Holdings {
    int gdi = 0;         // live GDI objects of the process
    int windows = 0;     // windows of this thread, children included
    int atoms = 0;       // global atoms in the string range
    int ole_strings = 0; // texts allocated through the watched imports and not yet freed
    bool operator==(const Holdings &) const = default;
};

// Redirects the OLE text imports of this program and of vorna45.dll through counters, so that
// every text either side allocates or frees is seen. Called once, before anything is counted.
void watch_ole_strings();
Holdings holdings();
std::string describe(const Holdings &counts);
// The windows of this thread by class, "CLASS n" each, to name what a count left behind.
std::string windows_by_class();
// The bytes of the OLE texts alive now (the first few), to name what a count left behind.
std::string live_ole_strings();

} // namespace vt
