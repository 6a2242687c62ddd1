// Saving a picture as a bitmap file, written beside the target and put in its place once complete.
// Only exports.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/edge.h"
#include "core/gdi.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "graphics/drawing_state.h"
#include "graphics/pictures.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr uint32_t kHeaderBytes = 54, kInfoBytes = 40;

// The bitmap file: a 54-byte header and the rows bottom row first, four bytes a pixel, no padding.
std::vector<char> bitmap_file(const Pixel *pixels, int32_t width, int32_t height, uint32_t pixel_bytes)
{
    std::vector<char> file(kHeaderBytes + static_cast<size_t>(pixel_bytes));
    char *at = file.data();
    auto put16 = [&](uint16_t value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    };
    auto put32 = [&](uint32_t value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    };
    put16(0x4D42); // "BM"
    put32(kHeaderBytes + pixel_bytes);
    put16(0);
    put16(0);
    put32(kHeaderBytes);
    put32(kInfoBytes);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(32);
    put32(BI_RGB);
    put32(pixel_bytes);
    for (int i = 0; i < 4; ++i)
        put32(0);
    const size_t row_bytes = static_cast<size_t>(width) * sizeof(Pixel);
    for (int32_t row = height - 1; row >= 0; --row, at += row_bytes)
        std::memcpy(at, pixels + static_cast<size_t>(row) * static_cast<size_t>(width), row_bytes);
    return file;
}

bool write_all(HANDLE file, const std::vector<char> &bytes) noexcept
{
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return FlushFileBuffers(file) != 0;
}

// Writes a new file beside the target and puts it in the target's place only once it is complete,
// so that a failed write loses nothing and leaves nothing behind. A read-only target stays as it is.
bool replace_file(std::string_view target, const std::vector<char> &bytes)
{
    const std::string given(target);
    char full[MAX_PATH];
    char *file_part = nullptr;
    const DWORD length = GetFullPathNameA(given.c_str(), sizeof full, full, &file_part);
    if (length == 0 || length >= sizeof full || !file_part)
        return false;
    const DWORD attributes = GetFileAttributesA(full);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    const std::string folder(full, file_part);
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(folder.c_str(), "vnp", 0, temporary))
        return false;
    const HANDLE file =
        CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool written = file != INVALID_HANDLE_VALUE && write_all(file, bytes);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (written)
        written = MoveFileExA(temporary, full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!written)
        DeleteFileA(temporary);
    return written;
}

// The picture is drawn into a 32-bit copy (DRAWSTATE's stretch mode and raster operation apply), whose
// pixels are the file's. The copy is no table entry, so a full table does not stop a save.
void save_picture(std::string_view picture, std::string_view file)
{
    const HBITMAP bitmap = image_handle(picture);
    int32_t width = 0, height = 0;
    if (!bitmap_size(bitmap, width, height))
        return;
    const uint64_t pixel_bytes = picture_bytes(width, height, sizeof(Pixel));
    if (!pixel_bytes || pixel_bytes > kLargestPictureBytes - kHeaderBytes)
        return;
    const WindowDc screen;
    void *address = nullptr;
    const GdiObject<HBITMAP> copy(CREATETOPDOWNDIB(screen.get(), 32, width, height, &address));
    const MemoryDc memory(screen.get());
    if (!copy || !memory.get())
        return;
    {
        const Selection into(memory.get(), copy.get());
        DIBDRAWPICTURE(memory.get(), 0, 0, width, height, bitmap, stretch_mode(), copy_raster_operation(), 0, 0);
        GdiFlush();
    }
    replace_file(file,
                 bitmap_file(static_cast<const Pixel *>(address), width, height, static_cast<uint32_t>(pixel_bytes)));
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SAVEPICTURE(VNTEXT picture, VNTEXT file)
{
    TextArg name(picture), path(file);
    guarded([&] {
        if (on_gui_thread())
            save_picture(name.view(), path.view());
    });
}
