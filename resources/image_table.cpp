// IMAGETABLE with the image-name grammar, the loading exports for pictures and icons, the image
// folder, the image library, and the exports that show a named image in a control.
#include "resources/image_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/private_messages.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/pictures.h"
#include "resources/utilities.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kNameLength = 264; // of a file or resource name
constexpr const char *kDefaultImageLibrary = "VNIMGLIB.DLL";
constexpr std::string_view kFilePicturePrefix = "$BMP_", kFileIconPrefix = "$ICO_", kSystemIconPrefix = "%ICO_";

// A component's form window takes a picture or an icon through its host message.
constexpr WPARAM kComponentPicture = 5, kComponentIcon = 6;
constexpr int32_t kComponentPictureSlot = 31, kComponentIconSlot = 32;

struct ImageSlot {
    HANDLE handle = nullptr; // null: the slot is free
    std::string name;
    int32_t type = kIconImage;
};

struct ImageState {
    bool started = false;
    std::vector<ImageSlot> slots; // slot n at n - 1
    std::string folder;           // ends with a backslash once set
    uint64_t counter = 0;         // of generated names, increased before each use
    HMODULE library = nullptr;
};

ImageState g;

bool usable() noexcept { return g.started && on_gui_thread(); }

ImageSlot *slot_named(std::string_view name) noexcept
{
    if (name.empty())
        return nullptr;
    for (ImageSlot &slot : g.slots)
        if (slot.handle && slot.name == name)
            return &slot;
    return nullptr;
}

ImageSlot *free_slot() noexcept
{
    for (ImageSlot &slot : g.slots)
        if (!slot.handle)
            return &slot;
    return nullptr;
}

void FREEIMAGESLOT(ImageSlot &slot) noexcept
{
    if (slot.name.empty() || !slot.handle)
        return;
    if (slot.type == kSystemIcon)
        return; // shared: it keeps its slot
    if (slot.type == kBitmapImage) {
        release_picture_dc(static_cast<HBITMAP>(slot.handle)); // a bitmap in a DC cannot be deleted
        DeleteObject(slot.handle);
    } else {
        DestroyIcon(static_cast<HICON>(slot.handle));
    }
    slot = ImageSlot{};
}

std::string next_generated_name(std::string_view prefix)
{
    ++g.counter;
    char digits[20];
    const auto written = std::to_chars(digits, digits + sizeof digits, g.counter, 16);
    return std::string(prefix) + upper(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

// Step 1 of the grammar: "{M}", "{T}" and "{S}" (any case) are cut out where they first occur; the
// letters found are returned in that order.
std::string IMAGELOADOPTIONS(std::string &name)
{
    std::string found;
    for (const char letter : {'M', 'T', 'S'}) {
        for (size_t at = 0; at + 2 < name.size(); ++at) {
            if (name[at] == '{' && upper_char(name[at + 1]) == letter && name[at + 2] == '}') {
                name.erase(at, 3);
                found += letter;
                break;
            }
        }
    }
    return found;
}

struct LoadFlag {
    char option;
    UINT flag;
};
constexpr LoadFlag kLoadFlags[] = {{'T', LR_LOADTRANSPARENT}, {'M', LR_MONOCHROME}, {'S', LR_LOADMAP3DCOLORS}};

UINT load_flags(std::string_view options) noexcept
{
    UINT flags = 0;
    for (const LoadFlag &entry : kLoadFlags)
        if (has_letter(options, entry.option))
            flags |= entry.flag;
    return flags;
}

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

// Whether a bitmap file holds all that its headers promise: the system would read past the end of a
// truncated one, or make a picture of what it finds in a garbled one.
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

// Whether an icon file's directory and every image it names lie within the file.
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

enum Source { kFileSource = 0, kLibrarySource = 1, kApplicationSource = 2, kSystemSource = 3 };

struct LoadRequest {
    std::string name; // stored name without the options; empty with a file = nothing to load
    std::string file;
    bool bitmap = true;
    Source source = kFileSource;
    std::string options;
    LPCSTR resource = nullptr; // an integer resource (icons of the library by number, system icons)
    bool dib = false;
    int width = 0, height = 0;
};

// The common loader; returns the stored name, empty when nothing was loaded.
std::string LOADNAMEDIMAGE(LoadRequest request)
{
    const HMODULE module = request.source == kLibrarySource ? image_library_module() : app_instance();
    const std::string resource_name = request.name;
    std::string name = request.name;
    if (!name.empty()) {
        if (request.source != kSystemSource && !request.options.empty())
            name += "{" + request.options + "}";
        if (slot_named(name))
            return name;
    } else if (request.file.empty()) {
        return {};
    }
    ImageSlot *slot = free_slot();
    if (!slot)
        return {};
    const UINT flags = load_flags(request.options);
    HANDLE handle = nullptr;
    int32_t type = request.bitmap ? kBitmapImage : kIconImage;
    if (request.source == kFileSource) {
        if (!(request.bitmap ? whole_bitmap_file(request.file) : whole_icon_file(request.file)))
            return {};
        handle = LoadImageA(nullptr, request.file.c_str(), request.bitmap ? IMAGE_BITMAP : IMAGE_ICON,
                            request.bitmap ? 0 : request.width, request.bitmap ? 0 : request.height,
                            flags | LR_LOADFROMFILE | (request.bitmap && request.dib ? LR_CREATEDIBSECTION : 0));
    } else if (request.bitmap) {
        handle = LoadImageA(module, resource_name.c_str(), IMAGE_BITMAP, 0, 0,
                            flags | (request.dib ? LR_CREATEDIBSECTION : 0));
    } else if (request.source == kSystemSource) {
        handle = LoadIconA(nullptr, request.resource);
        type = kSystemIcon;
    } else {
        handle = LoadImageA(module, request.resource ? request.resource : resource_name.c_str(), IMAGE_ICON,
                            request.width, request.height, flags);
    }
    if (!handle)
        return {};
    *slot = {handle, name, type};
    return name;
}

// The rest of a "%", "$" or "#" name: trimmed, upper-cased, at most 264 characters.
std::string resource_part(std::string_view name) { return upper_trim(name.substr(1)).substr(0, kNameLength); }

Source source_of(std::string_view name) noexcept
{
    if (name.starts_with('%'))
        return kLibrarySource;
    if (name.starts_with('$'))
        return kApplicationSource;
    return kFileSource;
}

struct SystemIcon {
    std::string_view code;
    LPCSTR id;
};
const SystemIcon kSystemIcons[] = {{"APPICON", IDI_APPLICATION},  {"STOPICON", IDI_ERROR},
                                   {"?ICON", IDI_QUESTION},       {"!ICON", IDI_WARNING},
                                   {"INFOICON", IDI_INFORMATION}, {"WINICON", IDI_WINLOGO}};

// Icons of the image library by number: "VN" + these names are the resources 2000, 2001 ...
constexpr std::string_view kNumberedIcons[] = {"STOP1", "STOPH", "YIELD", "GO",    "SUNSET",
                                               "MTN",   "INFO2", "PTR",   "GLASS", "LIGHT"};
constexpr WORD kFirstNumberedIcon = 2000;

LPCSTR numbered_icon(std::string_view rest) noexcept
{
    if (!rest.starts_with("VN"))
        return nullptr;
    for (size_t i = 0; i < std::size(kNumberedIcons); ++i)
        if (rest.substr(2) == kNumberedIcons[i])
            return MAKEINTRESOURCEA(kFirstNumberedIcon + i);
    return nullptr;
}

std::string load_icon(std::string_view given)
{
    std::string name(given);
    LoadRequest request;
    request.bitmap = false;
    request.options = IMAGELOADOPTIONS(name);
    if (name.starts_with('#')) {
        const std::string rest = resource_part(name);
        const auto known = std::find_if(std::begin(kSystemIcons), std::end(kSystemIcons),
                                        [&](const SystemIcon &icon) { return icon.code == rest; });
        if (known == std::end(kSystemIcons))
            return {};
        request.source = kSystemSource;
        request.name = std::string(kSystemIconPrefix) + rest;
        request.resource = known->id;
    } else if (const Source source = source_of(name); source != kFileSource) {
        request.source = source;
        request.name = resource_part(name);
        if (source == kLibrarySource)
            request.resource = numbered_icon(request.name);
    } else {
        request.name = next_generated_name(kFileIconPrefix);
        request.file = IMAGEFOLDERPATH(name);
    }
    return LOADNAMEDIMAGE(std::move(request));
}

bool entry_exists(const std::string &path) noexcept
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

void define_image_folder(std::string_view given)
{
    std::string path(given);
    if (path.ends_with('\\'))
        path.pop_back();
    const std::string app = app_folder();
    if (path.find('\\') == std::string::npos)
        path = app + path;
    g.folder = !path.empty() && entry_exists(path) ? path + "\\" : app;
}

void load_image_library(std::string_view file)
{
    if (g.library)
        return;
    std::string name(file.substr(0, kNameLength));
    if (name.empty())
        name = kDefaultImageLibrary;
    // Only the resources are used, so the module is mapped as data: none of its code runs here.
    DWORD previous_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_mode);
    g.library = LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    SetThreadErrorMode(previous_mode, nullptr);
}

// VN_SETIMAGE by class of the control.
using ShowImage = void (*)(HWND control, const ImageSlot &image);

UINT image_kind(const ImageSlot &image) noexcept { return image.type == kBitmapImage ? IMAGE_BITMAP : IMAGE_ICON; }

void show_in_button(HWND control, const ImageSlot &image)
{
    SendMessageA(control, BM_SETIMAGE, image_kind(image), reinterpret_cast<LPARAM>(image.handle));
}

void show_in_static(HWND control, const ImageSlot &image)
{
    if (image.type == kBitmapImage)
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image.handle));
    else
        SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(image.handle), 0);
}

void show_in_component(HWND control, const ImageSlot &image)
{
    SendMessageA(control, kComponentNotify, image.type == kBitmapImage ? kComponentPicture : kComponentIcon,
                 reinterpret_cast<LPARAM>(image.handle));
}

// ISCURRENTIMAGE by class: what the control shows now for the kind of this image.
using ShownImage = HANDLE (*)(HWND control, const ImageSlot &image);

HANDLE shown_by_button(HWND control, const ImageSlot &image)
{
    return reinterpret_cast<HANDLE>(SendMessageA(control, BM_GETIMAGE, image_kind(image), 0));
}

HANDLE shown_by_static(HWND control, const ImageSlot &image)
{
    return reinterpret_cast<HANDLE>(SendMessageA(control, STM_GETIMAGE, image_kind(image), 0));
}

HANDLE shown_by_component(HWND control, const ImageSlot &image)
{
    const FormRecord *form = form_of_window(control);
    if (!form)
        return nullptr;
    const int32_t value = form->longs[image.type == kBitmapImage ? kComponentPictureSlot : kComponentIconSlot];
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value));
}

struct ImageClass {
    std::string_view class_name;
    ShowImage show;
    ShownImage shown;
};
constexpr ImageClass kImageClasses[] = {
    {"BUTTON", show_in_button, shown_by_button},
    {"STATIC", show_in_static, shown_by_static},
    {"VORNA_TYPE3_32", show_in_component, shown_by_component},
};

const ImageClass *image_class_of(HWND control)
{
    const std::string name = WINDOWCLASSNAME(control);
    for (const ImageClass &known : kImageClasses)
        if (known.class_name == name)
            return &known;
    return nullptr;
}

} // namespace

void set_control_image(std::string_view form, int32_t id, std::string_view name)
{
    const HWND control = CONTROLHANDLE(form, id, true);
    const ImageSlot *image = slot_named(name);
    if (!control || !image)
        return;
    if (const ImageClass *known = image_class_of(control))
        known->show(control, *image);
}

namespace {

bool ISCURRENTIMAGE(std::string_view form, int32_t id, std::string_view name)
{
    const HWND control = CONTROLHANDLE(form, id, true);
    const ImageSlot *image = slot_named(name);
    if (!control || !image)
        return false;
    const ImageClass *known = image_class_of(control);
    return known && known->shown(control, *image) == image->handle;
}

std::string name_of_handle(HANDLE handle, bool bitmap)
{
    if (!handle)
        return {};
    for (const ImageSlot &slot : g.slots)
        if (slot.handle == handle && (slot.type == kBitmapImage) == bitmap)
            return slot.name;
    return {};
}

} // namespace

void image_table_start(int32_t images_limit)
{
    g = ImageState{};
    g.slots.resize(static_cast<size_t>(std::clamp(images_limit, 0, 65535)));
    g.started = true;
}

void image_table_end() noexcept
{
    FREENAMEDIMAGES({});
    if (g.library)
        FreeLibrary(g.library);
    g = ImageState{};
}

HBITMAP image_handle(std::string_view name) noexcept
{
    const ImageSlot *slot = slot_named(name);
    return slot && slot->type == kBitmapImage ? static_cast<HBITMAP>(slot->handle) : nullptr;
}

HICON icon_handle(std::string_view name) noexcept
{
    const ImageSlot *slot = slot_named(name);
    return slot && slot->type != kBitmapImage ? static_cast<HICON>(slot->handle) : nullptr;
}

std::string name_image(HANDLE handle, ImageType type)
{
    if (!handle)
        return {};
    for (const ImageSlot &slot : g.slots)
        if (slot.handle == handle)
            return slot.name; // one entry per handle, or it would be destroyed twice
    ImageSlot *slot = free_slot();
    if (!slot)
        return {};
    *slot = {handle, next_generated_name(type == kBitmapImage ? kFilePicturePrefix : kFileIconPrefix), type};
    return slot->name;
}

std::string LOADNAMEDPICTURE(std::string_view given, bool dib)
{
    std::string name(given);
    LoadRequest request;
    request.dib = dib;
    request.options = IMAGELOADOPTIONS(name);
    request.source = source_of(name);
    if (request.source != kFileSource) {
        request.name = resource_part(name);
    } else {
        request.name = next_generated_name(kFilePicturePrefix);
        request.file = IMAGEFOLDERPATH(name);
    }
    return LOADNAMEDIMAGE(std::move(request));
}

void FREENAMEDIMAGES(std::string_view name) noexcept
{
    if (!name.empty()) {
        if (ImageSlot *slot = slot_named(name))
            FREEIMAGESLOT(*slot);
        return;
    }
    for (ImageSlot &slot : g.slots)
        FREEIMAGESLOT(slot);
}

HMODULE image_library_module()
{
    if (!g.library)
        load_image_library({});
    return g.library ? g.library : app_instance();
}

HMODULE loaded_image_library() noexcept { return g.library; }

std::string IMAGEFOLDERPATH(std::string_view name)
{
    std::string path(trim(name));
    if (path.find('\\') == std::string::npos)
        path = g.folder + path;
    return path.substr(0, kNameLength);
}

ImageCensus image_census()
{
    ImageCensus census;
    for (const ImageSlot &slot : g.slots) {
        if (!slot.handle)
            continue;
        if (slot.type == kBitmapImage)
            census.pictures.push_back(static_cast<HBITMAP>(slot.handle));
        else
            ++census.icons;
    }
    return census;
}

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_LOADPICTURE(VNTEXT name)
{
    TextArg text(name);
    return guarded<VNTEXT>(nullptr, [&] { return make_text(usable() ? LOADNAMEDPICTURE(text.view(), false) : ""); });
}

VN_EXPORT(VNTEXT) VN_LOADDIBPICTURE(VNTEXT name)
{
    TextArg text(name);
    return guarded<VNTEXT>(nullptr, [&] { return make_text(usable() ? LOADNAMEDPICTURE(text.view(), true) : ""); });
}

VN_EXPORT(VNTEXT) VN_LOADICON(VNTEXT name)
{
    TextArg text(name);
    return guarded<VNTEXT>(nullptr, [&] { return make_text(usable() ? load_icon(text.view()) : ""); });
}

VN_EXPORT(void) VN_FREEIMAGE(VNTEXT name)
{
    TextArg text(name);
    guarded([&] {
        if (usable())
            FREENAMEDIMAGES(text.view());
    });
}

VN_EXPORT(HBITMAP) VN_IMAGEHANDLE(VNTEXT name)
{
    TextArg text(name);
    return guarded<HBITMAP>(nullptr, [&] { return usable() ? image_handle(text.view()) : nullptr; });
}

VN_EXPORT(HICON) VN_ICONHANDLE(VNTEXT name)
{
    TextArg text(name);
    return guarded<HICON>(nullptr, [&] { return usable() ? icon_handle(text.view()) : nullptr; });
}

VN_EXPORT(VNTEXT) VN_GETBITMAPNAME(HBITMAP bitmap)
{
    return guarded<VNTEXT>(nullptr, [&] { return make_text(usable() ? name_of_handle(bitmap, true) : ""); });
}

VN_EXPORT(VNTEXT) VN_GETICONNAME(HICON icon)
{
    return guarded<VNTEXT>(nullptr, [&] { return make_text(usable() ? name_of_handle(icon, false) : ""); });
}

VN_EXPORT(void) VN_DEFIMAGEFOLDER(VNTEXT path)
{
    TextArg text(path);
    guarded([&] {
        if (usable())
            define_image_folder(text.view());
    });
}

VN_EXPORT(void) VN_LOADIMAGELIB(VNTEXT file)
{
    TextArg text(file);
    guarded([&] {
        if (usable())
            load_image_library(text.view());
    });
}

VN_EXPORT(void) VN_SETIMAGE(VNTEXT form, int32_t id, VNTEXT name)
{
    TextArg form_name(form), image(name);
    guarded([&] {
        if (usable())
            set_control_image(form_name.view(), id, image.view());
    });
}

VN_EXPORT(void) VN_SWAPIMAGE(VNTEXT form, int32_t id, VNTEXT first, VNTEXT second)
{
    TextArg form_name(form), one(first), other(second);
    guarded([&] {
        if (!usable())
            return;
        const bool showing_first = ISCURRENTIMAGE(form_name.view(), id, one.view());
        set_control_image(form_name.view(), id, showing_first ? other.view() : one.view());
    });
}
