// Checks that a bitmap or icon file holds all that its headers promise, made before the system
// is given the file to load.
#pragma once

#include <string>

namespace vn {

// The system would read past the end of a truncated file, or make a picture of what it finds in a
// garbled one; these say whether the file may be handed to it. False when it cannot be read.
bool whole_bitmap_file(const std::string &path);
bool whole_icon_file(const std::string &path); // the directory and every image it names

} // namespace vn
