// Visual themes and resource queries: the start-up decision, the status codes with the manifest
// resource and file, theme classes of controls, theme data by class list, controls without visual
// style, resource names and bytes, and memory copies.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/pixels.h"

using vt::S;
using vt::T;

namespace {

HWND control(int32_t id) { return VN_HANDLE(T("main"), id); }

std::string manifest_file()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path) + ".manifest";
}

using Query = BOOL(WINAPI *)();
bool ask_theme_library(const char *name)
{
    const HMODULE module = GetModuleHandleA("uxtheme.dll");
    const auto query =
        module ? reinterpret_cast<Query>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
    return query && query();
}

// Theme data of a window for a class list, closed again: whether any was opened.
bool opens_theme(HWND window, const char *classes)
{
    const HANDLE theme = VN_STARTTHEMEEX(window, T(classes));
    VN_ENDTHEMEEX(theme);
    return theme != nullptr;
}

// Windows told that their visual style changed (what taking the style away sends them).
std::vector<HWND> g_theme_changed;
LRESULT CALLBACK note_theme_change(int code, WPARAM wparam, LPARAM lparam)
{
    const auto *message = reinterpret_cast<const CWPSTRUCT *>(lparam);
    if (code == HC_ACTION && message->message == WM_THEMECHANGED)
        g_theme_changed.push_back(message->hwnd);
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

bool theme_changed(HWND window)
{
    return std::find(g_theme_changed.begin(), g_theme_changed.end(), window) != g_theme_changed.end();
}

} // namespace

TEST_CASE("start-up: the theme library, event -9 only when none is mapped, and the status codes")
{
    const bool mapped = GetModuleHandleA("uxtheme.dll") != nullptr;
    const std::string file = manifest_file();
    std::remove(file.c_str());
    vt::in_start([&] {
        if (!mapped) {
            // Nothing mapped and the question left unanswered: every theme call stays inert.
            CHECK(vt::count("{APP}", VNE_APP_START_QUERY) == 1);
            for (const int32_t code : {0, -1, 1, 3, 4})
                CHECK(VN_GETTHEMESTATUS(code) == 0);
            return;
        }
        CHECK(vt::count("{APP}", VNE_APP_START_QUERY) == 0);
        const bool themed = ask_theme_library("IsAppThemed"), active = ask_theme_library("IsThemeActive");
        CHECK(VN_GETTHEMESTATUS(1) == 1); // the manifest resource of this program
        CHECK(VN_GETTHEMESTATUS(3) == (themed ? 1 : 0));
        CHECK(VN_GETTHEMESTATUS(4) == (active ? 1 : 0));
        CHECK(VN_GETTHEMESTATUS(2) == 0);
        CHECK(VN_GETTHEMESTATUS(0) == 0); // no manifest file
        CHECK(VN_GETTHEMESTATUS(-1) == (themed && active ? 1 : 0));
        std::FILE *made = std::fopen(file.c_str(), "w");
        REQUIRE(made);
        std::fclose(made);
        CHECK(VN_GETTHEMESTATUS(2) == 1);
        CHECK(VN_GETTHEMESTATUS(0) == (themed && active ? 1 : 0));
        std::remove(file.c_str());
        CHECK(VN_GETTHEMESTATUS(2) == 0);
        CHECK(VN_GETTHEMESTATUS(5) == 0);
        CHECK(VN_GETTHEMESTATUS(-2) == 0);
    });
    // After the run the table is gone.
    CHECK(VN_GETTHEMESTATUS(1) == 0);
    CHECK(VN_GETTHEMESTATUS(3) == 0);
    CHECK(VN_STARTTHEMEEX(GetDesktopWindow(), T("")) == nullptr);
}

TEST_CASE("theme classes of control kinds, theme data by class list, and controls without visual style")
{
    const bool themed = ask_theme_library("IsAppThemed") && ask_theme_library("IsThemeActive");
    vt::Run run;
    bool done = false;
    HHOOK hook = nullptr;
    run.start = [&] {
        hook = SetWindowsHookExA(WH_CALLWNDPROC, note_theme_change, nullptr, GetCurrentThreadId());
        VN_FORM(T("main"), T(""), T("Main"), 0, 0, 60, 20, T(""));
    };
    run.design = [](const std::string &form) {
        if (form != "MAIN")
            return;
        VN_BUTTON(1, 1, 1, 10, 1.5f, T("Button"), T(""));
        VN_CHECKBOX(2, 1, 3, 10, 1.5f, T("Check"), T(""));
        VN_RADIO(3, 1, 5, 10, 1.5f, T("Radio"), T(""));
        VN_FRAME(4, 1, 7, 10, 3, T("Frame"), T(""));
        VN_LISTBOX(5, 15, 1, 10, 4, T("a|b"), T(""));
        VN_TEXT(6, 15, 6, 10, 1.5f, T("text"), T(""));
        VN_LABEL(7, 15, 8, 10, 1.5f, T("label"), T(""));
        VN_PROGRESSBAR(8, 30, 1, 10, 1.5f, T(""));
        VN_TREEVIEW(9, 30, 3, 10, 5, T(""));
        VN_USENOTHEME();
        VN_BUTTON(20, 45, 1, 10, 1.5f, T("Plain"), T(""));
        VN_BUTTON(21, 45, 3, 10, 1.5f, T("Styled"), T(""));
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form != "MAIN" || event.code != VNE_READY || done)
            return;
        done = true;
        const struct {
            int32_t id;
            const char *theme_class;
        } kinds[] = {{0, "WINDOW"}, {1, "BUTTON"}, {2, "BUTTON"},   {3, "BUTTON"},   {4, "BUTTON"}, {5, "LISTBOX"},
                     {6, "EDIT"},   {7, "WINDOW"}, {8, "PROGRESS"}, {9, "TREEVIEW"}, {99, ""}};
        for (const auto &kind : kinds) {
            CAPTURE(kind.id);
            CHECK(S(VN_GETTHEMECLASS(T("main"), kind.id)) == kind.theme_class);
        }
        if (!themed) {
            CHECK_FALSE(opens_theme(control(1), ""));
            VN_UNLOADFORM(T("main"));
            return;
        }
        // The window's class alone, in front of or after the list, or not at all.
        CHECK(opens_theme(control(1), ""));
        CHECK_FALSE(opens_theme(control(1), "NOSUCHCLASS"));
        CHECK(opens_theme(control(1), "NOSUCHCLASS;"));
        CHECK(opens_theme(control(1), ";NOSUCHCLASS"));
        CHECK(opens_theme(control(5), ";NOSUCHCLASS"));
        CHECK_FALSE(opens_theme(nullptr, ""));
        // VN_USENOTHEME took the style from the next control only.
        CHECK(theme_changed(control(20)));
        CHECK_FALSE(opens_theme(control(20), ""));
        CHECK_FALSE(theme_changed(control(21)));
        CHECK(opens_theme(control(21), ""));
        VN_SETTHEMEOFF(T("main"), 21);
        CHECK(theme_changed(control(21)));
        CHECK_FALSE(opens_theme(control(21), ""));
        const size_t told = g_theme_changed.size();
        VN_SETTHEMEOFF(T("main"), 98); // no such control: nothing
        CHECK(g_theme_changed.size() == told);
        // Themed drawing: a push-button glyph (code 20) in the button's visual style, the plain
        // glyph again after VN_ENDTHEME; a glyph without theme part (26, a menu bullet) stays plain.
        vt::Surface canvas(40, 24);
        const auto glyph = [&](int32_t code) { // the pixels after drawing one glyph on white
            canvas.clear();
            VN_DCDRAW(canvas.dc(), code, 0, 0, canvas.width() - 1, canvas.height() - 1, 1, 0);
            return canvas.pixels();
        };
        const vt::Pixels plain_button = glyph(20), plain_bullet = glyph(26);
        VN_STARTTHEME(T("main"), 1);
        CHECK(glyph(20) != plain_button);
        CHECK(glyph(26) == plain_bullet);
        VN_ENDTHEME();
        CHECK(glyph(20) == plain_button);
        VN_STARTTHEME(T("main"), 1);
        VN_STARTTHEME(T(""), 1);      // no form name,
        VN_STARTTHEME(T("main"), 99); // no such control: themed drawing stays as it was
        CHECK(glyph(20) != plain_button);
        VN_ENDTHEME();
        VN_UNLOADFORM(T("main"));
    };
    CHECK(vt::run(run) == 0);
    UnhookWindowsHookEx(hook);
}

TEST_CASE("resources: bytes and existence by name or #ID, names with integer IDs as #n")
{
    vt::in_start([] {
        CHECK(S(VN_GETRESOURCEDATA(T("#1"), 24, 1)) == "YES");
        CHECK(S(VN_GETRESOURCEDATA(T("#2"), 24, 1)) == "NO");
        CHECK(S(VN_GETRESOURCEDATA(T("#1"), 24, 0)).find("Vorna.Tests.Themes") != std::string::npos);
        CHECK(S(VN_GETRESOURCEDATA(T("BLOB"), 10, 0)) == std::string("AB\0\0CD", 6));
        CHECK(S(VN_GETRESOURCEDATA(T("#7"), 10, 0)) == "seven");
        CHECK(S(VN_GETRESOURCEDATA(T("#6.6"), 10, 0)) == "seven");
        CHECK(S(VN_GETRESOURCEDATA(T("MISSING"), 10, 0)).empty());
        CHECK(S(VN_GETRESOURCEDATA(T("MISSING"), 10, 1)) == "NO");
        // Types that are no integer resource find nothing.
        CHECK(S(VN_GETRESOURCEDATA(T("#7"), 0, 1)) == "NO");
        CHECK(S(VN_GETRESOURCEDATA(T("#7"), 10 + 65536, 1)) == "NO");
        CHECK(S(VN_GETRESOURCEDATA(T(std::string(300, 'N')), 10, 1)) == "NO");

        CHECK(S(VN_GETRESOURCENAMES(0, 10, nullptr)) == "BLOB|#7");
        CHECK(S(VN_GETRESOURCENAMES(0, 21, nullptr)).empty());
        CHECK(S(VN_GETRESOURCENAMES(0, 0, nullptr)).empty());
        CHECK(S(VN_GETRESOURCENAMES(0, 3, nullptr)).empty()); // this program has no icons
        CHECK(S(VN_GETRESOURCENAMES(2, 14, nullptr)) == "#1000|#1001|#1002|#1003");
        CHECK(S(VN_GETRESOURCENAMES(4, 12, GetModuleHandleA("vorna45.dll"))) ==
              "CUR_BOX|CUR_CHAIR1|CUR_DRAG|CUR_LIGHT|CUR_MOVE|CUR_MOVE2|CUR_PHAND");
        CHECK(S(VN_GETRESOURCENAMES(4, 10, nullptr)).empty());
        CHECK(S(VN_GETRESOURCENAMES(1, 2, nullptr)).empty()); // no image library loaded
        CHECK(S(VN_GETRESOURCENAMES(3, 2, nullptr)).empty()); // nor a pattern library, yet
        CHECK(S(VN_GETRESOURCENAMES(5, 10, nullptr)).empty());
        VN_LOADPATTERNLIB(T(""), T(""));
        const std::string patterns = S(VN_GETRESOURCENAMES(3, 2, nullptr));
        CHECK(patterns.starts_with("VN_BRUSH1|VN_BRUSH10|"));
        VN_DCHAR(T(";"));
        CHECK(S(VN_GETRESOURCENAMES(0, 10, nullptr)) == "BLOB;#7");
        VN_DCHAR(T("|"));
    });
    // Outside a run only the kinds that need no library table answer.
    CHECK(S(VN_GETRESOURCENAMES(0, 10, nullptr)) == "BLOB|#7");
    CHECK(S(VN_GETRESOURCENAMES(3, 2, nullptr)).empty());
}

TEST_CASE("VN_MOVEMEM copies as many bytes as asked, overlapping areas included")
{
    char source[] = "abcdef";
    char target[8] = {};
    VN_MOVEMEM(source, target, 6);
    CHECK(std::string(target) == "abcdef");
    VN_MOVEMEM(source, source + 2, 4);
    CHECK(std::string(source) == "ababcd");
    VN_MOVEMEM(source, target, 0);
    VN_MOVEMEM(source, target, -5);
    VN_MOVEMEM(nullptr, target, 4);
    CHECK(std::string(target) == "abcdef");
}
