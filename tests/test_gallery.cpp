// The gallery end to end: the program runs as a user would run it; the test clicks and types in
// it from outside, reads what its windows show, and closes it.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "harness/harness.h"

namespace {

struct Found {
    int id;
    const char *class_name; // null: any
    HWND window;
};

BOOL CALLBACK find_id(HWND window, LPARAM found)
{
    auto *target = reinterpret_cast<Found *>(found);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (GetDlgCtrlID(window) != target->id || (target->class_name && lstrcmpiA(name, target->class_name) != 0))
        return TRUE;
    target->window = window;
    return FALSE;
}

// A control of the gallery by its control ID (and class), anywhere under the main form.
HWND control(HWND gallery, int id, const char *class_name = nullptr)
{
    Found found{id, class_name, nullptr};
    EnumChildWindows(gallery, find_id, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

BOOL CALLBACK count_documents(HWND window, LPARAM count)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    *reinterpret_cast<int *>(count) += std::string(name) == "VORNA_TYPE5_32";
    return TRUE;
}

int documents_in(HWND frame)
{
    int count = 0;
    EnumChildWindows(frame, count_documents, reinterpret_cast<LPARAM>(&count));
    return count;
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

    // The layers page, and its MDI window.
    const auto click_centre = [](HWND window) {
        RECT area{};
        GetClientRect(window, &area);
        vt::click(window, area.right / 2, area.bottom / 2);
    };
    HWND layers_button = control(gallery, 2);
    REQUIRE(layers_button);
    click_centre(layers_button);
    HWND mdi_button = nullptr;
    CHECK(wait_for([&] { return (mdi_button = control(gallery, 70)) && IsWindowVisible(mdi_button); }));
    CHECK_FALSE(IsWindowVisible(button));
    // Screenshots once the windows have painted (the hidden screen starts black).
    const auto painted = [](HWND window) {
        RECT area{};
        GetClientRect(window, &area);
        return wait_for([&] { return vt::pixel(window, 3, 3) != RGB(0, 0, 0); });
    };
    painted(gallery);
    vt::save_screenshot("gallery_layers.bmp", gallery);
    if (mdi_button) {
        click_centre(mdi_button);
        HWND frame = nullptr;
        CHECK(wait_for([&] { return (frame = FindWindowA("VORNA_TYPE4_32", nullptr)) && IsWindowVisible(frame); }));
        if (frame) {
            CHECK(wait_for([&] { return documents_in(frame) == 3; }));
            painted(frame);
            vt::save_screenshot("gallery_mdi.bmp");
            PostMessageA(frame, WM_CLOSE, 0, 0);
            CHECK(wait_for([&] { return !IsWindow(frame); }));
        }
    }

    // The drawing page: its DIB canvas shows the gradient written into its back buffer.
    const HWND drawing_button = control(gallery, 3);
    REQUIRE(drawing_button);
    click_centre(drawing_button);
    HWND pixels = nullptr;
    CHECK(wait_for([&] {
        pixels = control(gallery, 11, "VORNA_CANVAS_32");
        return pixels && IsWindowVisible(pixels) && vt::pixel(pixels, 0, 0) == RGB(0, 0, 160);
    }));
    // A click on the shapes leaves a ring there and reports where, in the canvas's logical units.
    const HWND shapes = control(gallery, 10, "VORNA_CANVAS_32");
    REQUIRE(shapes);
    GetClientRect(shapes, &box);
    vt::click(shapes, box.right / 2, box.bottom - 5);
    CHECK(wait_for([&] { return text_of(status).rfind("Pressed at 16", 0) == 0; }));
    vt::save_screenshot("gallery_drawing.bmp", gallery);

    // The lists page: a search in the list box, a tree emptied and filled again.
    if (HWND lists_button = control(gallery, 8)) {
        click_centre(lists_button);
        HWND fruit = nullptr, tree = nullptr;
        CHECK(wait_for([&] { return (fruit = control(gallery, 201)) && IsWindowVisible(fruit); }));
        tree = control(gallery, 221);
        if (fruit && tree) {
            CHECK(SendMessageA(fruit, LB_GETCOUNT, 0, 0) == 23);
            click_centre(control(gallery, 203));
            CHECK(wait_for([&] { return text_of(status).find("Blackberry") != std::string::npos; }));
            CHECK(SendMessageA(fruit, LB_GETCURSEL, 0, 0) == 3);
            CHECK(SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 12);
            click_centre(control(gallery, 222));
            CHECK(wait_for([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 0; }));
            click_centre(control(gallery, 223));
            CHECK(wait_for([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 12; }));
            painted(gallery);
            vt::save_screenshot("gallery_lists.bmp", gallery);
        }
    }
    // The print-preview page: the report's first page on the canvas, then its second; without a
    // printer, printing says so.
    if (HWND preview_button = control(gallery, 9)) {
        click_centre(preview_button);
        HWND page = nullptr;
        CHECK(wait_for([&] { return (page = control(gallery, 260, "VORNA_CANVAS_32")) && IsWindowVisible(page); }));
        const HWND next = control(gallery, 262), page_label = control(gallery, 264), print = control(gallery, 263);
        if (page && next && page_label && print) {
            RECT paper{};
            GetClientRect(page, &paper);
            // The coloured block of the page: 4 to 7.5 inches across, 1.5 to 4 inches down.
            const int x = paper.right * 400 / 850, y = paper.bottom * 275 / 1100;
            const auto shows = [&](COLORREF color) { return wait_for([&] { return vt::pixel(page, x, y) == color; }); };
            CHECK(text_of(page_label) == "Page 1 of 3");
            CHECK(shows(RGB(190, 40, 40)));
            click_centre(next);
            CHECK(wait_for([&] { return text_of(page_label) == "Page 2 of 3"; }));
            CHECK(shows(RGB(40, 70, 190)));
            vt::save_screenshot("gallery_print_preview.bmp", gallery);
            click_centre(print);
            CHECK(wait_for([&] { return text_of(status) == "No printer: nothing was printed."; }));
        }
    }
    PostMessageA(gallery, WM_CLOSE, 0, 0);
    CHECK(WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CHECK(code == 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

TEST_CASE("the gallery's menu bar and keys: F3 and the Pages menu switch pages, Ctrl+Q ends it")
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
    HWND gallery = nullptr, button = nullptr;
    REQUIRE(wait_for([&] { return (gallery = FindWindowA("VORNA_TYPE1_32", "Vorna gallery")) != nullptr; }));
    REQUIRE(wait_for([&] { return (button = control(gallery, 10)) && IsWindowVisible(button); }));
    SetForegroundWindow(gallery);
    CHECK(GetMenu(gallery) != nullptr);

    vt::press_key(VK_F3);
    HWND mdi_button = nullptr;
    CHECK(wait_for([&] { return (mdi_button = control(gallery, 70)) && IsWindowVisible(mdi_button); }));

    // The Pages menu sits on the bar just above the client area; its first item is the controls page.
    vt::click(gallery, 15, -GetSystemMetrics(SM_CYMENU) / 2);
    HWND popup = nullptr;
    CHECK(wait_for([&] { return (popup = FindWindowA("#32768", nullptr)) && IsWindowVisible(popup); }));
    vt::save_screenshot("gallery_menu.bmp", gallery);
    vt::press_key(VK_DOWN);
    vt::press_key(VK_RETURN);
    CHECK(wait_for([&] { return IsWindowVisible(button); }));

    keybd_event(VK_CONTROL, 0, 0, 0);
    vt::press_key('Q');
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    CHECK(WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CHECK(code == 0);
    if (code != 0)
        TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
