#include "harness/component_stand_in.h"

namespace vt {

namespace {

constexpr UINT kHostMessage = 1429;
constexpr const char *kComponentClass = "VORNA_TYPE3_32";

LRESULT CALLBACK host_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == kHostMessage)
        component_messages().emplace_back(wparam, lparam);
    return DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

std::vector<std::pair<WPARAM, LPARAM>> &component_messages()
{
    static std::vector<std::pair<WPARAM, LPARAM>> messages;
    return messages;
}

HWND make_component_stand_in(HWND form, int id)
{
    // The library registers its form classes for the application's instance; this one is registered
    // for the library module's, so the two do not meet.
    const HINSTANCE owner = GetModuleHandleA("vorna45.dll");
    WNDCLASSA info{};
    if (!GetClassInfoA(owner, kComponentClass, &info)) {
        info.lpfnWndProc = host_procedure;
        info.hInstance = owner;
        info.lpszClassName = kComponentClass;
        RegisterClassA(&info);
    }
    return CreateWindowExA(0, kComponentClass, "", WS_CHILD | WS_VISIBLE, 200, 0, 40, 40, form,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), owner, nullptr);
}

} // namespace vt
