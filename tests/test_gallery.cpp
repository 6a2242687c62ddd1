// The gallery end to end: the program runs as a user would run it; the test clicks and types in
// it from outside, reads what its windows show, and closes it.
#include <doctest/doctest.h>

#include <string>

#include "harness/harness.h"

namespace {

struct Found {
    int id;
    HWND window;
};

BOOL CALLBACK find_id(HWND window, LPARAM found)
{
    auto *target = reinterpret_cast<Found *>(found);
    if (GetDlgCtrlID(window) != target->id)
        return TRUE;
    target->window = window;
    return FALSE;
}

// A control of the gallery by its control ID, anywhere under the main form.
HWND control(HWND gallery, int id)
{
    Found found{id, nullptr};
    EnumChildWindows(gallery, find_id, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

std::string text_of(HWND window)
{
    char text[256] = {};
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000, nullptr);
    return text;
}

// Runs a loop of our own while waiting, since the gallery is another process.
bool wait_for(const std::function<bool()> &condition, int timeout_ms = 10000)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (static_cast<int>(GetTickCount() - start) > timeout_ms)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
    return true;
}

} // namespace

TEST_CASE("the gallery answers real clicks and typing, and ends when it is closed")
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string program = path;
    program = program.substr(0, program.find_last_of('\\') + 1) + "gallery.exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    REQUIRE(CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForInputIdle(process.hProcess, 10000);
    HWND gallery = nullptr;
    REQUIRE(wait_for([&] { return (gallery = FindWindowA("VORNA_TYPE1_32", "Vorna gallery")) != nullptr; }));
    HWND button = nullptr, label = nullptr, edit = nullptr, status = nullptr;
    REQUIRE(wait_for([&] {
        button = control(gallery, 10);
        label = control(gallery, 35);
        edit = control(gallery, 20);
        status = control(gallery, 90);
        return button && label && edit && status && IsWindowVisible(button);
    }));
    SetForegroundWindow(gallery);
    CHECK(text_of(label) == "0 clicks");

    RECT box{};
    GetClientRect(button, &box);
    vt::click(button, box.right / 2, box.bottom / 2);
    CHECK(wait_for([&] { return text_of(label) == "1 clicks"; }));
    vt::click(button, box.right / 2, box.bottom / 2);
    CHECK(wait_for([&] { return text_of(label) == "2 clicks"; }));
    CHECK(text_of(status) == "The button was pressed.");

    GetClientRect(edit, &box);
    vt::click(edit, 5, box.bottom / 2);
    for (BYTE key : {'H', 'I'})
        vt::press_key(key);
    CHECK(wait_for([&] { return text_of(status) == "You typed: hi"; }));

    vt::save_screenshot("gallery.bmp", gallery);
    PostMessageA(gallery, WM_CLOSE, 0, 0);
    CHECK(WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CHECK(code == 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
