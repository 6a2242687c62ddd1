// Whole-file checks for bitmap and icon files, read from the file's first bytes and its size.
#include "resources/image_files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vn {
namespace {

// The bytes of a file from its start, at most `count`; empty when it cannot be read.
std::string file_start(const std::string &path, size_t count, uint64_t &size)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes(count, '\0');
    LARGE_INTEGER length{};
    DWORD read = 0;
    const bool ok =
        GetFileSizeEx(file, &length) && ReadFile(file, bytes.data(), static_cast<DWORD>(count), &read, nullptr);
    CloseHandle(file);
    size = ok ? static_cast<uint64_t>(length.QuadPart) : 0;
    bytes.resize(ok ? read : 0);
    return bytes;
}

template <class T> T field(const std::string &bytes, size_t offset) noexcept
{
    T value{};
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

// The file header, then a core or an info header: the sizes they give must fit the file.
bool whole_bitmap_file(const std::string &path)
{
    constexpr size_t kFileHeader = 14, kCoreHeader = 12, kInfoHeader = 40;
    uint64_t size = 0;
    const std::string bytes = file_start(path, kFileHeader + kInfoHeader, size);
    if (bytes.size() < kFileHeader + kCoreHeader || field<uint16_t>(bytes, 0) != 0x4D42)
        return false;
    const uint32_t header = field<uint32_t>(bytes, kFileHeader);
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = BI_RGB, image_bytes = 0;
    if (header == kCoreHeader) {
        width = field<uint16_t>(bytes, kFileHeader + 4);
        height = field<uint16_t>(bytes, kFileHeader + 6);
        bits = field<uint16_t>(bytes, kFileHeader + 10);
    } else if (header >= kInfoHeader && bytes.size() >= kFileHeader + kInfoHeader) {
        width = field<int32_t>(bytes, kFileHeader + 4);
        height = field<int32_t>(bytes, kFileHeader + 8);
        bits = field<uint16_t>(bytes, kFileHeader + 14);
        compression = field<uint32_t>(bytes, kFileHeader + 16);
        image_bytes = field<uint32_t>(bytes, kFileHeader + 20);
    } else {
        return false;
    }
    constexpr uint32_t kDepths[] = {1, 4, 8, 16, 24, 32};
    if (width <= 0 || height == 0 || std::find(std::begin(kDepths), std::end(kDepths), bits) == std::end(kDepths))
        return false;
    const uint64_t offset = field<uint32_t>(bytes, 10);
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    const bool packed = compression == BI_RGB || compression == BI_BITFIELDS;
    const uint64_t pixels = packed ? stride * rows : image_bytes;
    return offset >= kFileHeader + header && pixels > 0 && offset + pixels <= size;
}

bool whole_icon_file(const std::string &path)
{
    constexpr size_t kDirectory = 6, kEntry = 16, kMostEntries = 64;
    uint64_t size = 0;
    const std::string bytes = file_start(path, kDirectory + kEntry * kMostEntries, size);
    const uint16_t count = field<uint16_t>(bytes, 4);
    if (field<uint16_t>(bytes, 0) != 0 || field<uint16_t>(bytes, 2) != 1 || count == 0 || count > kMostEntries ||
        bytes.size() < kDirectory + kEntry * count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t image_size = field<uint32_t>(bytes, kDirectory + kEntry * i + 8);
        const uint64_t image_offset = field<uint32_t>(bytes, kDirectory + kEntry * i + 12);
        if (image_size == 0 || image_offset < kDirectory + kEntry * count || image_offset + image_size > size)
            return false;
    }
    return true;
}

} // namespace vn
