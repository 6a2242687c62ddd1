// The application's library table: modules loaded by name into 50 slots, their exports looked up by
// name and called in three forms. Every module is freed when the run ends.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/edge.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/services.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr size_t kLibrarySlots = 50;
constexpr size_t kFunctionNameLength = 63;
constexpr std::string_view kInstanceArgument = "{APP_INSTANCE}";

std::vector<HMODULE> g_libraries; // 0 = free; sized only during a run

HMODULE load_library(std::string_view file)
{
    if (file.empty())
        return nullptr;
    const auto free_slot = std::ranges::find(g_libraries, nullptr);
    if (free_slot == g_libraries.end())
        return nullptr;
    const std::string name(file);
    *free_slot = LoadLibraryA(name.c_str());
    return *free_slot;
}

FARPROC function_address(HMODULE module, std::string_view name)
{
    if (!module)
        return nullptr;
    const std::string wanted(name.substr(0, kFunctionNameLength));
    return GetProcAddress(module, wanted.c_str());
}

// Calls a __stdcall function with no argument or one 32-bit argument. The stack pointer is put back
// after the call, so a function that takes a different number of arguments than it is given cannot
// leave it unbalanced.
int32_t call_function(FARPROC function, bool with_argument, uint32_t argument)
{
    int32_t result = 0;
    const uint32_t count = with_argument ? 1 : 0;
    asm volatile("movl %%esp, %%esi\n\t"
                 "testl %[count], %[count]\n\t"
                 "jz 1f\n\t"
                 "pushl %[argument]\n"
                 "1:\n\t"
                 "call *%[function]\n\t"
                 "movl %%esi, %%esp"
                 : "=a"(result)
                 : [function] "r"(function), [count] "r"(count), [argument] "r"(argument)
                 : "esi", "ecx", "edx", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7",
                   "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return result;
}

int32_t call_library(HMODULE module, std::string_view call_text)
{
    const std::string_view call = trim(call_text);
    const size_t bar = call.find('|');
    const FARPROC function = function_address(module, call.substr(0, bar));
    if (!function)
        return 0;
    if (bar == std::string_view::npos)
        return call_function(function, false, 0);
    const std::string_view argument = call.substr(bar + 1);
    if (upper(argument) == kInstanceArgument)
        return call_function(function, true,
                             static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(GetModuleHandleA(nullptr))));
    if (!argument.empty() && argument.front() == '"' && argument.back() == '"') {
        std::string text(argument);
        std::erase(text, '"');
        // By value: the function reads the text during the call, and it stays ours.
        TextVar passed(text);
        return call_function(function, true, static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(*passed.ref())));
    }
    return call_function(function, true, static_cast<uint32_t>(round_even(read_number(argument))));
}

} // namespace

void libraries_start() { g_libraries.assign(kLibrarySlots, nullptr); }

void libraries_end() noexcept
{
    for (HMODULE module : g_libraries)
        if (module)
            FreeLibrary(module);
    g_libraries.clear();
}

} // namespace vn

using namespace vn;

VN_EXPORT(HMODULE) VN_LOADLIBRARY(VNTEXT file)
{
    TextArg name(file);
    return guarded<HMODULE>(nullptr, [&] { return on_gui_thread() ? load_library(name.view()) : nullptr; });
}

VN_EXPORT(FARPROC) VN_GETLIBFUNCADDR(HMODULE module, VNTEXT name)
{
    TextArg function(name);
    return guarded<FARPROC>(nullptr, [&] { return function_address(module, function.view()); });
}

VN_EXPORT(int32_t) VN_CALLLIBFUNC(HMODULE module, VNTEXT call)
{
    TextArg text(call);
    return guarded(0, [&] { return call_library(module, text.view()); });
}
