// The OpenGL canvas command channel against the stand-in module, which counts the command texts it
// gets and replies "ok" and their number of lines: what reaches the canvas and when, and the reply.
#include <doctest/doctest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

constexpr int32_t kCanvas = 5, kOtherCanvas = 7, kButton = 6;

// The stand-in's own record of what it was sent.
struct StandIn {
    using Sends = LONG(WINAPI *)();
    using Last = const char *(WINAPI *)();
    Sends sends = nullptr;
    Last last = nullptr;

    explicit StandIn(HMODULE module)
        : sends(reinterpret_cast<Sends>(reinterpret_cast<void *>(GetProcAddress(module, "STANDIN_SENDS")))),
          last(reinterpret_cast<Last>(reinterpret_cast<void *>(GetProcAddress(module, "STANDIN_LAST"))))
    {
    }
};

// A form "main" with two OpenGL canvases and a button, and the body run on it.
void on_main_form(const std::function<void(HWND form)> &body)
{
    vt::in_start([&] {
        VN_FORM(T("main"), T(""), T("OpenGL"), 2, 2, 40, 20, T(""));
        VN_GLCANVAS(kCanvas, 1, 1, 10, 5, T(""));
        VN_GLCANVAS(kOtherCanvas, 12, 1, 10, 5, T(""));
        VN_BUTTON(kButton, 1, 8, 10, 2, T("Button"), T(""));
        body(VN_HANDLE(T("main"), 0));
        VN_UNLOADFORM(T("main"));
    });
}

LRESULT CALLBACK plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

TEST_CASE("the real class name: upper case, at most 29 characters, no alias, empty without a window")
{
    const char *const long_name = "a_Window_Class_Name_Of_40_Characters_xyz";
    WNDCLASSA info{};
    info.lpfnWndProc = plain_proc;
    info.hInstance = GetModuleHandleA(nullptr);
    info.lpszClassName = long_name;
    REQUIRE(RegisterClassA(&info));
    vt::in_start([&] {
        VN_MATCHCLASS(T(long_name), T("BUTTON"));
        const HWND window = CreateWindowExA(0, long_name, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr);
        const HWND button = CreateWindowExA(0, "button", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr);
        CHECK(S(VN_GETREALCLASS(window)) == "A_WINDOW_CLASS_NAME_OF_40_CHA");
        CHECK(S(VN_GETREALCLASS(button)) == "BUTTON");
        DestroyWindow(window);
        DestroyWindow(button);
        CHECK(S(VN_GETREALCLASS(window)).empty());
        CHECK(S(VN_GETREALCLASS(nullptr)).empty());
    });
    UnregisterClassA(long_name, GetModuleHandleA(nullptr));
}

TEST_CASE("commands go to the canvas at once or gathered into one text of lines; the reply is read back")
{
    on_main_form([](HWND) {
        const HMODULE module = GetModuleHandleA("vorna5gl.dll");
        REQUIRE(module != nullptr);
        const StandIn stand_in(module);
        REQUIRE(static_cast<bool>(stand_in.sends));
        REQUIRE(static_cast<bool>(stand_in.last));
        const HWND canvas = VN_HANDLE(T("main"), kCanvas);
        REQUIRE(S(VN_GETREALCLASS(canvas)) == "VNGLCANVAS32");
        const LONG start = stand_in.sends();

        // Nothing is selected yet: lines are ignored and nothing is sent.
        VN_GL(T("ignored"));
        VN_EXECGL();
        CHECK(S(VN_GETGL()).empty());
        CHECK(stand_in.sends() == start);

        CHECK(VN_STARTGL(T("main"), kCanvas) == 1);
        VN_GL(T("clear"));
        VN_GL(T("rotate 30"));
        VN_GL(T("draw"));
        CHECK(stand_in.sends() == start);
        VN_EXECGL();
        CHECK(stand_in.sends() == start + 1);
        CHECK(std::string(stand_in.last()) == "clear\rrotate 30\rdraw");
        // With nothing buffered, the reply is read without sending.
        CHECK(S(VN_GETGL()) == "ok 3");
        VN_EXECGL();
        CHECK(stand_in.sends() == start + 1);
        VN_GL(T("one"));
        CHECK(S(VN_GETGL()) == "ok 1");
        CHECK(stand_in.sends() == start + 2);

        // VN_DOGL sends at once and leaves the buffer alone; a button is no canvas.
        VN_GL(T("kept"));
        VN_DOGL(T("main"), kCanvas, T("a\rb"));
        CHECK(std::string(stand_in.last()) == "a\rb");
        CHECK(S(VN_GETTEXT(T("main"), kCanvas)) == "ok 2");
        VN_DOGL(T("main"), kButton, T("to a button"));
        VN_DOGL(T("nowhere"), kCanvas, T("to no form"));
        CHECK(stand_in.sends() == start + 3);
        CHECK(VN_STARTGL(T("main"), kButton) == 0); // nothing changed: the canvas stays selected
        VN_EXECGL();
        CHECK(std::string(stand_in.last()) == "kept");
        CHECK(stand_in.sends() == start + 4);

        // Selecting another canvas drops what was gathered for the first.
        VN_GL(T("dropped"));
        CHECK(VN_STARTGL(T("main"), kOtherCanvas) == 1);
        VN_EXECGL();
        CHECK(stand_in.sends() == start + 4);
        VN_GL(T("to the other"));
        VN_ENDGL();
        CHECK(std::string(stand_in.last()) == "to the other");
        CHECK(S(VN_GETTEXT(T("main"), kOtherCanvas)) == "ok 1");
        // After VN_ENDGL nothing is selected.
        VN_GL(T("ignored"));
        VN_EXECGL();
        CHECK(S(VN_GETGL()).empty());
        CHECK(stand_in.sends() == start + 5);

        // A selected canvas that is destroyed gets nothing, and the buffer is emptied all the same.
        CHECK(VN_STARTGL(T("main"), kOtherCanvas) == 1);
        VN_GL(T("lost"));
        DestroyWindow(VN_HANDLE(T("main"), kOtherCanvas));
        VN_EXECGL();
        VN_GL(T("lost too"));
        CHECK(S(VN_GETGL()).empty());
        CHECK(stand_in.sends() == start + 5);
        CHECK(VN_STARTGL(T("main"), kOtherCanvas) == 0);
        VN_ENDGL();
    });

    // Outside a run and in the next run nothing is selected.
    VN_GL(T("outside"));
    CHECK(S(VN_GETGL()).empty());
    on_main_form([](HWND) {
        const StandIn stand_in(GetModuleHandleA("vorna5gl.dll"));
        const LONG start = stand_in.sends();
        VN_GL(T("not selected"));
        VN_EXECGL();
        CHECK(stand_in.sends() == start);
        CHECK(VN_STARTGL(T("main"), kCanvas) == 1);
        VN_GL(T("next run"));
        VN_ENDGL();
        CHECK(std::string(stand_in.last()) == "next run");
    });
}
