// Small system utilities: sleeping and waiting, beeps, copying files, the application's own file,
// splitting paths and the Windows version.
#include "resources/utilities.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr int32_t kLongestSleep = 10000; // milliseconds
constexpr double kLongestDelay = 120;    // seconds
constexpr size_t kFileNameLength = 256;  // VN_COPYFILE takes shorter names only
constexpr DWORD kModuleNameBuffer = 260;

int32_t g_windows_version = 0;

struct Beep {
    std::string_view letter;
    UINT sound;
};
constexpr Beep kBeeps[] = {{"*", MB_ICONASTERISK}, {"!", MB_ICONWARNING}, {"S", MB_ICONERROR}, {"?", MB_ICONQUESTION}};

int32_t read_version(int32_t mode) noexcept
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version))
        return 0;
    if (mode == 1)
        return static_cast<int32_t>(version.dwPlatformId);
    return static_cast<int32_t>(version.dwMajorVersion * 100 + version.dwMinorVersion % 100);
}

// The time of day in seconds, from the local time.
double time_of_day() noexcept
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void delay(float seconds)
{
    const double wait = std::isnan(seconds) ? 0.0 : std::clamp<double>(seconds, 0, kLongestDelay);
    double start = time_of_day();
    for (double now = start; now <= start + wait; now = time_of_day()) {
        if (now < start)
            start = now; // midnight passed: the wait starts again
        Sleep(1);        // no messages are handled, but the processor is left to others
    }
}

std::string app_file_name()
{
    char name[kModuleNameBuffer] = {};
    const DWORD length = GetModuleFileNameA(app_instance(), name, kModuleNameBuffer);
    // A name that filled the buffer was cut.
    return length == 0 || length >= kModuleNameBuffer ? std::string() : std::string(name, length);
}

std::string_view path_part(std::string_view path)
{
    const size_t last = path.rfind('\\');
    return last == std::string_view::npos ? std::string_view{} : path.substr(0, last + 1);
}

std::string_view file_part(std::string_view path)
{
    const size_t last = path.rfind('\\');
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

int32_t copy_file(std::string_view source, std::string_view target)
{
    const std::string from(trim(source)), to(trim(target));
    if (from.size() >= kFileNameLength || to.size() >= kFileNameLength)
        return 0;
    return CopyFileA(from.c_str(), to.c_str(), FALSE) ? 1 : 0;
}

} // namespace

std::string app_folder() { return std::string(path_part(app_file_name())); }

void os_version_start() noexcept { g_windows_version = read_version(0); }
int32_t os_version() noexcept { return g_windows_version; }

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_SLEEP(float seconds)
{
    Sleep(static_cast<DWORD>(std::clamp(round_even(1000.0 * seconds), 0, kLongestSleep)));
}

VN_EXPORT(void) VN_DELAY(float seconds) { delay(seconds); }

VN_EXPORT(void) VN_PLAYBEEP(VNTEXT sound)
{
    TextArg letter(sound);
    guarded([&] {
        const std::string wanted = upper(letter.view());
        const auto found = std::ranges::find(kBeeps, wanted, &Beep::letter);
        MessageBeep(found == std::end(kBeeps) ? MB_OK : found->sound);
    });
}

VN_EXPORT(int32_t) VN_COPYFILE(VNTEXT source, VNTEXT target)
{
    TextArg from(source), to(target);
    return guarded(0, [&] { return copy_file(from.view(), to.view()); });
}

VN_EXPORT(VNTEXT) VN_GETAPPPATHNAME(void)
{
    return guarded<VNTEXT>(nullptr, [] { return make_text(app_file_name()); });
}

VN_EXPORT(VNTEXT) VN_APPPATH(void)
{
    return guarded<VNTEXT>(nullptr, [] { return make_text(app_folder()); });
}

VN_EXPORT(VNTEXT) VN_GETPATHTEXT(VNTEXT path)
{
    TextArg text(path);
    return guarded<VNTEXT>(nullptr, [&] { return make_text(path_part(text.view())); });
}

VN_EXPORT(VNTEXT) VN_GETFILETEXT(VNTEXT path)
{
    TextArg text(path);
    return guarded<VNTEXT>(nullptr, [&] { return make_text(file_part(text.view())); });
}

VN_EXPORT(int32_t) VN_GETOS(int32_t mode)
{
    return guarded(0, [&] { return read_version(mode); });
}
