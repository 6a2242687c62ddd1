// The file list "VORNA_FLIST32": a list box of the drives, folders and files of a folder, walked
// by opening its entries. Its window text is the folder and a file mask (C:\data\*.txt).
#pragma once

#include <windows.h>

namespace vn {

void file_list_start(); // registers the class and empties the file-type table
void file_list_end() noexcept;

} // namespace vn
