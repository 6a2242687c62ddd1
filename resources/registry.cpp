// Registry access below the predefined roots (REGISTRYOP). The library keeps no key of its own.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kKeyLength = 255, kValueNameLength = 64, kClassLength = 64, kStringLength = 255;
constexpr DWORD kReadBuffer = 256;
constexpr std::string_view kNoClass = "Unknown";

struct RootName {
    std::string_view name;
    HKEY root;
};
const RootName kRoots[] = {
    {"CR", HKEY_CLASSES_ROOT},
    {"CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"CU", HKEY_CURRENT_USER},
    {"CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"LM", HKEY_LOCAL_MACHINE},
    {"LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"U", HKEY_USERS},
    {"USERS", HKEY_USERS},
    {"HKEY_USERS", HKEY_USERS},
    {"PD", HKEY_PERFORMANCE_DATA},
    {"PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {"CC", HKEY_CURRENT_CONFIG},
    {"CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"DD", HKEY_DYN_DATA},
    {"DYN_DATA", HKEY_DYN_DATA},
    {"HKEY_DYN_DATA", HKEY_DYN_DATA},
};

enum Operation : int32_t { kWriteString = 1, kWriteNumber = 2, kRead = 3, kExists = 5, kDelete = 6 };

// REGISTRYOP's results: 1 written, read as text, exists or deleted; 2 read as a number; 0 failed.
enum Result : int32_t { kFailed = 0, kDone = 1, kReadNumber = 2 };

class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey &) = delete;
    OpenKey &operator=(const OpenKey &) = delete;
    HKEY *out() noexcept { return &key_; }
    HKEY get() const noexcept { return key_; }

private:
    HKEY key_ = nullptr;
};

struct Request {
    std::string_view root, key, key_class, value_name;
    std::string text; // in: the text to write; out: the text read
    int32_t number = 0;
};

std::string cut(std::string_view text, size_t length) { return std::string(text.substr(0, length)); }

// What a value read into the buffer holds. A string's text ends at its first zero byte or, when the
// data has none, at the end of the data; a number needs its four bytes.
int32_t read_value(DWORD type, const std::array<char, kReadBuffer> &data, DWORD size, Request &request)
{
    switch (type) {
    case REG_SZ: {
        const std::string_view bytes(data.data(), size);
        request.text = cut(bytes.substr(0, bytes.find('\0')), kStringLength);
        return kDone;
    }
    case REG_DWORD: {
        if (size < sizeof(uint32_t))
            return kFailed;
        uint32_t value = 0;
        std::memcpy(&value, data.data(), sizeof value);
        request.number = static_cast<int32_t>(value);
        return kReadNumber;
    }
    default: return kFailed;
    }
}

int32_t REGISTRYOP(Request &request, Operation operation)
{
    const std::string root_name = upper(request.root);
    const auto root = std::ranges::find(kRoots, root_name, &RootName::name);
    if (root == std::end(kRoots) || request.key.empty())
        return kFailed;
    const std::string key = cut(request.key, kKeyLength);
    const std::string value_name = cut(request.value_name, kValueNameLength);
    request.text = cut(request.text, kStringLength);

    if (operation == kDelete)
        return RegDeleteKeyA(root->root, key.c_str()) == ERROR_SUCCESS ? kDone : kFailed;
    OpenKey opened;
    if (operation == kWriteString || operation == kWriteNumber) {
        std::string key_class = cut(request.key_class, kClassLength);
        if (key_class.empty())
            key_class = kNoClass;
        if (RegCreateKeyExA(root->root, key.c_str(), 0, key_class.data(), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, opened.out(), nullptr) != ERROR_SUCCESS)
            return kFailed;
    } else if (RegOpenKeyExA(root->root, key.c_str(), 0, KEY_ALL_ACCESS, opened.out()) != ERROR_SUCCESS) {
        return kFailed;
    }

    switch (operation) {
    case kWriteString:
        return RegSetValueExA(opened.get(), value_name.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE *>(request.text.c_str()),
                              static_cast<DWORD>(request.text.size() + 1)) == ERROR_SUCCESS
                   ? kDone
                   : kFailed;
    case kWriteNumber: {
        const auto value = static_cast<uint32_t>(request.number);
        return RegSetValueExA(opened.get(), value_name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value),
                              sizeof value) == ERROR_SUCCESS
                   ? kDone
                   : kFailed;
    }
    case kRead: {
        std::array<char, kReadBuffer> data{};
        DWORD type = 0, size = kReadBuffer;
        if (RegQueryValueExA(opened.get(), value_name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(data.data()),
                             &size) != ERROR_SUCCESS)
            return kFailed;
        return read_value(type, data, std::min(size, kReadBuffer), request);
    }
    case kExists: return kDone;
    default: return kFailed;
    }
}

} // namespace
} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_SAVEREGSTRING(VNTEXT root, VNTEXT key, VNTEXT key_class, VNTEXT name, VNTEXT text)
{
    TextArg r(root), k(key), c(key_class), n(name), t(text);
    return guarded(0, [&] {
        Request request{r.view(), k.view(), c.view(), n.view(), t.str()};
        return REGISTRYOP(request, kWriteString);
    });
}

VN_EXPORT(int32_t) VN_SAVEREGDWORD(VNTEXT root, VNTEXT key, VNTEXT key_class, VNTEXT name, int32_t number)
{
    TextArg r(root), k(key), c(key_class), n(name);
    return guarded(0, [&] {
        Request request{r.view(), k.view(), c.view(), n.view(), {}, number};
        return REGISTRYOP(request, kWriteNumber);
    });
}

VN_EXPORT(int32_t) VN_READREG(VNTEXT root, VNTEXT key, VNTEXT name, VNTEXT *text, int32_t *number)
{
    TextArg r(root), k(key), n(name);
    return guarded(0, [&] {
        Request request{r.view(), k.view(), {}, n.view(), text ? std::string(text_view(*text)) : std::string()};
        // The caller's text is cut to what a read can give, whatever the read then finds.
        if (text && request.text.size() > kStringLength)
            replace_text(text, std::string_view(request.text).substr(0, kStringLength));
        const int32_t result = REGISTRYOP(request, kRead);
        if (result == kDone && text)
            replace_text(text, request.text);
        else if (result == kReadNumber)
            put(number, request.number);
        return result;
    });
}

VN_EXPORT(int32_t) VN_REGEXIST(VNTEXT root, VNTEXT key)
{
    TextArg r(root), k(key);
    return guarded(0, [&] {
        Request request{r.view(), k.view(), {}, {}, {}};
        return REGISTRYOP(request, kExists);
    });
}

VN_EXPORT(int32_t) VN_REGDELETE(VNTEXT root, VNTEXT key)
{
    TextArg r(root), k(key);
    return guarded(0, [&] {
        Request request{r.view(), k.view(), {}, {}, {}};
        return REGISTRYOP(request, kDelete);
    });
}
