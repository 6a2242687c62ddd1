// System services: the tray icon (seen by a tray window of the test's own), the real clipboard, a
// library loaded and called in its three call forms, and the utilities.
#include <doctest/doctest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "harness/harness.h"

#include <shellapi.h>

using vt::S;
using vt::T;

namespace {

HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }

void in_main_form(const std::function<void()> &body)
{
    vt::in_start([&] {
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, 30, 10, T(""));
        body();
        VN_UNLOADFORM(T("main"));
    });
}

// ---- A tray of the test's own ----
//
// The shell hands each icon request to the topmost window of the tray's class as WM_COPYDATA: the
// message (NIM_ADD ...) in dwData, and the record in a fixed wide-character layout.
struct TrayRecord {
    LONG window;
    UINT id, flags, callback;
    WCHAR tip[128];
    DWORD state, state_mask;
    WCHAR info[256];
    UINT timeout;
    WCHAR info_title[64];
    DWORD info_flags;
};
struct TrayRequest {
    DWORD message = 0;
    UINT id = 0, flags = 0, callback = 0;
    std::string tip, info, title;
    DWORD state = 0, state_mask = 0, info_flags = 0;
};
std::vector<TrayRequest> g_tray;
bool g_tray_refuses = false;

std::string narrow(const WCHAR *text)
{
    char out[512] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

LRESULT CALLBACK tray_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message != WM_COPYDATA)
        return DefWindowProcA(window, message, wparam, lparam);
    const auto *copy = reinterpret_cast<const COPYDATASTRUCT *>(lparam);
    const auto *record = static_cast<const TrayRecord *>(copy->lpData);
    TrayRequest seen;
    seen.message = static_cast<DWORD>(copy->dwData);
    seen.id = record->id;
    seen.flags = record->flags;
    seen.callback = record->callback;
    seen.tip = narrow(record->tip);
    seen.info = narrow(record->info);
    seen.title = narrow(record->info_title);
    seen.state = record->state;
    seen.state_mask = record->state_mask;
    seen.info_flags = record->info_flags;
    g_tray.push_back(seen);
    return g_tray_refuses ? FALSE : TRUE;
}

struct OwnTray {
    HWND window = nullptr;
    OwnTray()
    {
        WNDCLASSA tray_class{};
        tray_class.lpfnWndProc = tray_proc;
        tray_class.hInstance = GetModuleHandleA(nullptr);
        tray_class.lpszClassName = "Shell_TrayWnd";
        RegisterClassA(&tray_class);
        window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ~OwnTray() { DestroyWindow(window); }
};

} // namespace

TEST_CASE("the tray icon: adding, changing, balloons, states and removing")
{
    const OwnTray tray;
    REQUIRE(tray.window);
    REQUIRE(FindWindowA("Shell_TrayWnd", nullptr) == tray.window);
    in_main_form([] {
        const std::string icon = S(VN_LOADICON(T("#INFOICON")));
        const std::string other = S(VN_LOADICON(T("#!ICON")));
        REQUIRE(!icon.empty());
        REQUIRE(!other.empty());
        const bool balloons = VN_GETOS(0) >= 490;
        REQUIRE(balloons);

        // Nothing for an unknown form or icon, or a removal without an icon.
        g_tray.clear();
        VN_SETTRAYICON(T("nosuch"), T(icon), T("tip"));
        VN_SETTRAYICON(T("main"), T("nosuch"), T("tip"));
        VN_SETTRAYICON(T("main"), T(""), T(""));
        CHECK(g_tray.empty());

        VN_SETTRAYICON(T("main"), T(icon), T("Ready/B/Done{i}//Job|finished"));
        REQUIRE(g_tray.size() == 1);
        CHECK(g_tray[0].message == NIM_ADD);
        CHECK(g_tray[0].id == 100);
        CHECK(g_tray[0].callback == 1424);
        CHECK(g_tray[0].flags == (NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO));
        CHECK(g_tray[0].tip == "Ready");
        CHECK(g_tray[0].info == "Done");
        CHECK(g_tray[0].title == "Job|finished");
        CHECK(g_tray[0].info_flags == NIIF_INFO);

        // The same icon with another tip: a change of the tip only.
        VN_SETTRAYICON(T("main"), T(icon), T("Busy|now"));
        REQUIRE(g_tray.size() == 2);
        CHECK(g_tray[1].message == NIM_MODIFY);
        CHECK(g_tray[1].flags == NIF_TIP);
        CHECK(g_tray[1].tip == "Busy\r\nnow");

        // Another icon, a balloon with the last icon macro winning, states and long texts.
        VN_SETTRAYICON(T("main"), T(other),
                       T("{H+}{S-}" + std::string(200, 't') + "/B/{X}{!}" + std::string(300, 'b')));
        REQUIRE(g_tray.size() == 3);
        CHECK(g_tray[2].message == NIM_MODIFY);
        CHECK(g_tray[2].flags == (NIF_ICON | NIF_TIP | NIF_INFO | NIF_STATE));
        CHECK(g_tray[2].tip == std::string(127, 't'));
        CHECK(g_tray[2].info == std::string(255, 'b'));
        CHECK(g_tray[2].info_flags == NIIF_ERROR);
        CHECK(g_tray[2].state == NIS_HIDDEN);
        CHECK(g_tray[2].state_mask == (NIS_HIDDEN | NIS_SHAREDICON));

        VN_SETTRAYICON(T("main"), T(""), T(""));
        REQUIRE(g_tray.size() == 4);
        CHECK(g_tray[3].message == NIM_DELETE);
        VN_SETTRAYICON(T("main"), T(""), T(""));
        CHECK(g_tray.size() == 4);

        // The icon's mouse messages become the form's tray events.
        SendMessageA(form_window("main"), 1424, 100, WM_RBUTTONUP);
        CHECK(vt::count("MAIN", VNE_TRAY_RIGHT_UP) == 1);
    });
}

TEST_CASE("the tray icon: a form whose icon the shell refused has none")
{
    const OwnTray tray;
    REQUIRE(FindWindowA("Shell_TrayWnd", nullptr) == tray.window);
    in_main_form([] {
        const std::string icon = S(VN_LOADICON(T("#INFOICON")));
        g_tray.clear();
        g_tray_refuses = true;
        VN_SETTRAYICON(T("main"), T(icon), T("first"));
        g_tray_refuses = false;
        // Not recorded: the next call adds the icon again instead of changing one that is not there,
        // and removing a refused icon asks the shell for nothing.
        VN_SETTRAYICON(T("main"), T(icon), T("second"));
        REQUIRE(g_tray.size() == 2);
        CHECK(g_tray[0].message == NIM_ADD);
        CHECK(g_tray[1].message == NIM_ADD);
        CHECK(g_tray[1].flags == (NIF_MESSAGE | NIF_ICON | NIF_TIP));

        // A change the shell refused leaves the icon as it was: the same icon again is still no change.
        g_tray_refuses = true;
        VN_SETTRAYICON(T("main"), T(S(VN_LOADICON(T("#!ICON")))), T("third"));
        g_tray_refuses = false;
        VN_SETTRAYICON(T("main"), T(icon), T("fourth"));
        REQUIRE(g_tray.size() == 4);
        CHECK(g_tray[3].message == NIM_MODIFY);
        CHECK(g_tray[3].flags == NIF_TIP);

        // A form that is closed takes its icon with it.
        VN_UNLOADFORM(T("main"));
        vt::wait_until([] { return !form_window("main"); });
        REQUIRE(g_tray.size() == 5);
        CHECK(g_tray[4].message == NIM_DELETE);
    });
}

// ---- The clipboard ----

namespace {

std::string clipboard_text(UINT format = CF_TEXT)
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return "(not open)";
    if (const HANDLE data = GetClipboardData(format)) {
        text.assign(static_cast<const char *>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void put_text(const std::string &text)
{
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// Holds the clipboard open from another thread for as long as it lives.
struct HeldClipboard {
    HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = nullptr;
    bool was_open = false;
    HeldClipboard()
    {
        thread = CreateThread(nullptr, 0, hold, this, 0, nullptr);
        WaitForSingleObject(opened, INFINITE);
    }
    static DWORD WINAPI hold(void *self)
    {
        auto *held = static_cast<HeldClipboard *>(self);
        // Opened for a window: the clipboard then refuses everyone else, the library included.
        const HWND owner = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        const BOOL open = OpenClipboard(owner);
        held->was_open = open != 0;
        SetEvent(held->opened);
        WaitForSingleObject(held->release, INFINITE);
        if (open)
            CloseClipboard();
        DestroyWindow(owner);
        return 0;
    }
    ~HeldClipboard()
    {
        SetEvent(release);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(opened);
        CloseHandle(release);
    }
};

} // namespace

TEST_CASE("the clipboard: text, rich text and bitmaps")
{
    in_main_form([] {
        // Text: a NUL becomes a blank, and the text comes back.
        VN_SETCLIPBOARD(T(std::string("one\0two", 7)));
        CHECK(clipboard_text() == "one two");
        CHECK(S(VN_GETCLIPBOARD()) == "one two");
        put_text("from outside");
        CHECK(S(VN_GETCLIPBOARD()) == "from outside");

        // Rich text under its registered name.
        const UINT rich = RegisterClipboardFormatA("Rich Text Format");
        VN_SETCLIPBOARDFORMAT(2);
        CHECK(S(VN_GETCLIPBOARD()).empty()); // none there
        VN_SETCLIPBOARD(T("{\\rtf1 bold}"));
        CHECK(IsClipboardFormatAvailable(rich));
        CHECK(clipboard_text(rich) == "{\\rtf1 bold}");
        CHECK(S(VN_GETCLIPBOARD()) == "{\\rtf1 bold}");
        VN_SETCLIPBOARDFORMAT(7); // anything else is text again
        CHECK(S(VN_GETCLIPBOARD()).empty());

        // Bitmaps: a copy of the named picture goes on the clipboard, and a copy of the clipboard's
        // bitmap comes back as a new named picture with the same pixels.
        VN_LOADIMAGELIB(T("VNIMGLIB.DLL"));
        const std::string logo = S(VN_LOADPICTURE(T("%LOGO")));
        REQUIRE(!logo.empty());
        VN_SETCLIPBOARDFORMAT(1);
        put_text("unchanged");
        VN_SETCLIPBOARD(T("no such picture"));
        CHECK(clipboard_text() == "unchanged");
        VN_SETCLIPBOARD(T(logo));
        CHECK(IsClipboardFormatAvailable(CF_BITMAP));
        const std::string copy = S(VN_GETCLIPBOARD());
        REQUIRE(!copy.empty());
        CHECK(copy != logo);
        const HBITMAP copied = VN_IMAGEHANDLE(T(copy));
        REQUIRE(copied);
        CHECK(copied != VN_IMAGEHANDLE(T(logo)));
        const HDC memory = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(memory, copied);
        CHECK(GetPixel(memory, 1, 1) == RGB(255, 0, 0));
        CHECK(GetPixel(memory, 6, 1) == RGB(0, 0, 255));
        SelectObject(memory, old);
        DeleteDC(memory);
        VN_FREEIMAGE(T(copy));
        VN_SETCLIPBOARDFORMAT(0);
    });
}

TEST_CASE("the clipboard: data it could not take is freed, nothing is taken while another holds it")
{
    in_main_form([] {
        VN_LOADIMAGELIB(T("VNIMGLIB.DLL"));
        const std::string logo = S(VN_LOADPICTURE(T("%LOGO")));
        put_text("before");
        VN_SETCLIPBOARDFORMAT(1);
        const int objects = vt::gdi_objects();
        {
            const HeldClipboard held;
            CHECK(held.was_open);
            for (int k = 0; k < 20; ++k)
                VN_SETCLIPBOARD(T(logo));
            CHECK(S(VN_GETCLIPBOARD()).empty());
        }
        CHECK(vt::gdi_objects() == objects); // every copy made was deleted again
        VN_SETCLIPBOARDFORMAT(0);
        CHECK(clipboard_text() == "before");
        {
            const HeldClipboard held;
            VN_SETCLIPBOARD(T("refused"));
        }
        CHECK(clipboard_text() == "before");
    });
}

// ---- The library table ----

TEST_CASE("libraries: loaded into 50 slots, called in three forms, freed when the run ends")
{
    CHECK(VN_LOADLIBRARY(T("VTCALLS.DLL")) == nullptr); // outside a run
    in_main_form([] {
        CHECK(VN_LOADLIBRARY(T("")) == nullptr);
        CHECK(VN_LOADLIBRARY(T("no such library.dll")) == nullptr);
        const HMODULE module = VN_LOADLIBRARY(T("VTCALLS.DLL"));
        REQUIRE(module);
        CHECK(module == GetModuleHandleA("VTCALLS.DLL"));
        const auto last_text = reinterpret_cast<const char *(WINAPI *)()>(
            reinterpret_cast<void *>(GetProcAddress(module, "vt_last_text")));
        REQUIRE((last_text != nullptr));

        CHECK((VN_GETLIBFUNCADDR(module, T("vt_number")) == GetProcAddress(module, "vt_number")));
        CHECK((VN_GETLIBFUNCADDR(module, T("vt_number_and_then_a_very_long_tail_that_is_cut_after_63_characters")) ==
               nullptr));
        CHECK((VN_GETLIBFUNCADDR(module, T("missing")) == nullptr));
        CHECK((VN_GETLIBFUNCADDR(nullptr, T("vt_number")) == nullptr));

        struct Case {
            const char *call;
            int32_t result;
        };
        const Case cases[] = {
            {"vt_none", 41},        {"  vt_none  ", 41}, {"vt_number|750", 1500},
            {"vt_number|2.5", 4}, // rounded, halves to even
            {"vt_number|&H10", 32}, {"vt_number|", 0},   {"vt_instance|{app_instance}", 1},
            {"vt_text|\"x\"", 1},   {"missing|5", 0},    {"", 0},
        };
        for (const Case &c : cases) {
            CAPTURE(c.call);
            CHECK(VN_CALLLIBFUNC(module, T(c.call)) == c.result);
        }
        CHECK(VN_CALLLIBFUNC(module, T("vt_text|\"two\"quotes\"")) == 9);
        CHECK(std::string(last_text()) == "twoquotes");
        CHECK(VN_CALLLIBFUNC(module, T("vt_text|x")) == 0); // not quoted: a number, 0, so no text
        // A function given more or fewer arguments than it takes leaves the stack as it was.
        for (int k = 0; k < 100; ++k) {
            CHECK(VN_CALLLIBFUNC(module, T("vt_none|5")) == 41);
            VN_CALLLIBFUNC(module, T("vt_number"));
        }

        // 49 more loads fill the table (failed loads took no slot); the 51st is refused.
        for (int k = 0; k < 49; ++k)
            CHECK(VN_LOADLIBRARY(T("VTCALLS.DLL")) == module);
        CHECK(VN_LOADLIBRARY(T("VTCALLS.DLL")) == nullptr);
    });
    CHECK(GetModuleHandleA("VTCALLS.DLL") == nullptr);
}

// ---- Utilities ----

TEST_CASE("utilities: paths, the application's file, copying, the version")
{
    struct Case {
        const char *path, *folder, *file;
    };
    const Case cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir\\", "file.txt"},
        {"file.txt", "", "file.txt"},
        {"C:\\dir\\", "C:\\dir\\", ""},
        {"", "", ""},
        {"\\a\\b\\c", "\\a\\b\\", "c"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.path);
        CHECK(S(VN_GETPATHTEXT(T(c.path))) == c.folder);
        CHECK(S(VN_GETFILETEXT(T(c.path))) == c.file);
    }

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    REQUIRE(GetVersionExA(&version));
    CHECK(VN_GETOS(0) == static_cast<int32_t>(version.dwMajorVersion * 100 + version.dwMinorVersion));
    CHECK(VN_GETOS(5) == VN_GETOS(0));
    CHECK(VN_GETOS(1) == VER_PLATFORM_WIN32_NT);

    in_main_form([] {
        char own[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, own, MAX_PATH);
        CHECK(S(VN_GETAPPPATHNAME()) == own);
        const std::string folder = S(VN_APPPATH());
        CHECK(folder == std::string(own).substr(0, std::string(own).rfind('\\') + 1));
        CHECK(folder.back() == '\\');

        const std::string source = folder + "copy_source.txt", target = folder + "copy_target.txt";
        std::ofstream(source, std::ios::binary) << "contents";
        std::ofstream(target, std::ios::binary) << "old and longer";
        CHECK(VN_COPYFILE(T("  " + source + " "), T(target)) == 1);
        std::ifstream copied(target, std::ios::binary);
        CHECK(std::string(std::istreambuf_iterator<char>(copied), {}) == "contents");
        copied.close();
        CHECK(VN_COPYFILE(T(folder + "missing.txt"), T(target)) == 0);
        CHECK(VN_COPYFILE(T(source), T(folder + std::string(256, 'x'))) == 0);
        std::remove(source.c_str());
        std::remove(target.c_str());
    });
}

TEST_CASE("utilities: sleeping and waiting block without handling messages")
{
    in_main_form([] {
        const HWND main = form_window("main");
        PostMessageA(main, WM_USER + 77, 0, 0);
        const DWORD start = GetTickCount();
        VN_DELAY(0.3f);
        const DWORD waited = GetTickCount() - start;
        CHECK(waited >= 280);
        CHECK(waited < 3000);
        MSG message;
        CHECK(PeekMessageA(&message, main, WM_USER + 77, WM_USER + 77, PM_NOREMOVE));

        const DWORD before_sleep = GetTickCount();
        VN_SLEEP(0.2f);
        CHECK(GetTickCount() - before_sleep >= 180);
        const DWORD before_nothing = GetTickCount();
        VN_SLEEP(-1);
        VN_DELAY(-5);
        CHECK(GetTickCount() - before_nothing < 150);
        CHECK(PeekMessageA(&message, main, WM_USER + 77, WM_USER + 77, PM_REMOVE));
    });
}
