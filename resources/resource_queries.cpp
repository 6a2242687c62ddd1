// Resource names and resource bytes of modules, and VN_MOVEMEM.
#include "resources/resource_queries.h"

#include <exception>
#include <string>

#include "controls/creation.h"
#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "resources/image_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kResourceNameLength = 255;
constexpr char kIntegerMark = '#';
constexpr int32_t kFirstStandardType = 1;
constexpr int32_t kLastStandardType = 20;

enum ModuleKind : int32_t { kMainModule = 0, kImageLibrary = 1, kThisModule = 2, kPatternLibrary = 3, kGiven = 4 };

// A resource name as the system takes it: "#" and a number is an integer ID (cut to 16 bits),
// anything else a text of at most 255 characters.
struct ResourceName {
    std::string text;
    WORD id = 0;
    bool integer = false;
    LPCSTR get() const noexcept { return integer ? MAKEINTRESOURCEA(id) : text.c_str(); }
};

ResourceName resource_name(std::string_view name)
{
    ResourceName out;
    if (!name.empty() && name.front() == kIntegerMark) {
        out.integer = true;
        out.id = static_cast<WORD>(round_even(read_number(name.substr(1))));
    } else {
        out.text = std::string(name.substr(0, kResourceNameLength));
    }
    return out;
}

// An integer resource type; 0 for one that does not fit an integer resource.
LPCSTR resource_type(int32_t type) noexcept { return type >= 1 && type <= 0xFFFF ? MAKEINTRESOURCEA(type) : nullptr; }

HRSRC find_app_resource(std::string_view name, int32_t type)
{
    const LPCSTR kind = resource_type(type);
    if (!kind)
        return nullptr;
    const ResourceName wanted = resource_name(name);
    return FindResourceA(GetModuleHandleA(nullptr), wanted.get(), kind);
}

std::string resource_bytes(HRSRC resource)
{
    const HMODULE module = GetModuleHandleA(nullptr);
    const DWORD size = SizeofResource(module, resource);
    if (size == 0)
        return {};
    const HGLOBAL loaded = LoadResource(module, resource);
    const void *bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? std::string(static_cast<const char *>(bytes), size) : std::string();
}

HMODULE module_of_kind(int32_t kind, HMODULE given) noexcept
{
    switch (kind) {
    case kMainModule: return GetModuleHandleA(nullptr);
    case kImageLibrary: return running() ? loaded_image_library() : nullptr;
    case kThisModule: return module_instance();
    case kPatternLibrary: return running() ? pattern_library() : nullptr;
    case kGiven: return given;
    default: return nullptr;
    }
}

struct NameList {
    std::string text;
    char delimiter = '|';
    std::exception_ptr failure; // nothing may be thrown through the system's enumeration
};

// A name that is an integer ID is listed as "#" and its number, the form VN_GETRESOURCEDATA reads.
BOOL CALLBACK collect_name(HMODULE, LPCSTR, LPSTR name, LONG_PTR list_address)
{
    auto &list = *reinterpret_cast<NameList *>(list_address);
    try {
        if (!list.text.empty())
            list.text += list.delimiter;
        if (IS_INTRESOURCE(name))
            list.text += kIntegerMark + std::to_string(reinterpret_cast<ULONG_PTR>(name));
        else
            list.text += name;
    } catch (...) {
        if (!list.failure)
            list.failure = std::current_exception();
    }
    return TRUE; // the enumeration always continues
}

std::string resource_names(int32_t kind, int32_t type, HMODULE given)
{
    const HMODULE module = module_of_kind(kind, given);
    if (!module || type < kFirstStandardType || type > kLastStandardType)
        return {};
    NameList list;
    list.delimiter = item_delimiter();
    EnumResourceNamesA(module, MAKEINTRESOURCEA(type), collect_name, reinterpret_cast<LONG_PTR>(&list));
    if (list.failure)
        std::rethrow_exception(list.failure);
    return list.text;
}

} // namespace

bool app_resource_exists(std::string_view name, int32_t type) { return find_app_resource(name, type) != nullptr; }

} // namespace vn

using namespace vn;

VN_EXPORT(VNTEXT) VN_GETRESOURCENAMES(int32_t kind, int32_t type, HMODULE module)
{
    return guarded<BSTR>(nullptr, [&] { return make_text(resource_names(kind, type, module)); });
}

VN_EXPORT(VNTEXT) VN_GETRESOURCEDATA(VNTEXT name, int32_t type, int32_t test)
{
    TextArg text(name);
    return guarded<BSTR>(nullptr, [&] {
        const HRSRC resource = find_app_resource(text.view(), type);
        if (test)
            return make_text(resource ? "YES" : "NO");
        return make_text(resource ? resource_bytes(resource) : std::string());
    });
}

VN_EXPORT(void) VN_MOVEMEM(const void *source, void *target, int32_t length)
{
    // The application vouches for both addresses; a length below 1 copies nothing.
    if (source && target && length > 0)
        RtlMoveMemory(target, source, static_cast<SIZE_T>(length));
}
