// IMAGETABLE: pictures and icons by stored name, the image-name grammar, the image folder and the
// image library.
//
// A stored name is the key, compared exactly; the loading exports build it in upper case and return
// it. The table owns every handle in it (system icons are shared and never destroyed).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

enum ImageType : int32_t { kIconImage = 0, kSystemIcon = -1, kBitmapImage = 7 };

void image_table_start(int32_t images_limit); // images_limit already clamped to 0..65535
void image_table_end() noexcept;              // FREENAMEDIMAGES (""), the image library freed, the table erased

HBITMAP image_handle(std::string_view name) noexcept; // VN_IMAGEHANDLE: 0 unless the name is a bitmap
HICON icon_handle(std::string_view name) noexcept;    // VN_ICONHANDLE: 0 unless an icon or system icon

// Enters a handle made elsewhere under "$BMP_" (bitmaps) or "$ICO_" (icons) + the next counter value.
// The table owns it from then on. Empty when no slot is free; the caller still owns the handle then.
// A handle already in the table keeps its one entry: its name is returned.
std::string name_image(HANDLE handle, ImageType type);

// VN_LOADPICTURE and VN_LOADDIBPICTURE: the stored name, empty on failure.
std::string LOADNAMEDPICTURE(std::string_view name, bool dib);
// Releases the image of a stored name; an empty name releases every image (system icons stay).
void FREENAMEDIMAGES(std::string_view name) noexcept;

// The image library for "%" names, loaded with its default name on first use; the application's
// instance when it cannot be loaded.
HMODULE image_library_module();
// The image library when one is loaded (it is not loaded here), else 0.
HMODULE loaded_image_library() noexcept;
// A file name with the image folder in front when it holds no backslash; trimmed, at most 264 characters.
std::string IMAGEFOLDERPATH(std::string_view name);

// What the statistics count: the bitmaps and the number of icons (system icons included).
struct ImageCensus {
    std::vector<HBITMAP> pictures;
    int32_t icons = 0;
};
ImageCensus image_census();

} // namespace vn
