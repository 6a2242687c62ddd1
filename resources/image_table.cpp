// IMAGETABLE with the image-name grammar, the loading exports for pictures and icons, the image
// folder and the image library.
#include "resources/image_table.h"

#include <algorithm>
#include <charconv>

#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "graphics/pictures.h"
#include "resources/image_files.h"
#include "resources/utilities.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kNameLength = 264; // of a file or resource name
constexpr const char *kDefaultImageLibrary = "VNIMGLIB.DLL";
constexpr std::string_view kFilePicturePrefix = "$BMP_", kFileIconPrefix = "$ICO_", kSystemIconPrefix = "%ICO_";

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
