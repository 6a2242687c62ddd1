// Monitors and window effects: monitor queries, the work area with event -10, animation, layered
// forms and the ANSI / UTF-16 conversions. CTest runs this program with two monitors, and again
// with one for the cases marked as skipped ("one monitor: ...").
#include <doctest/doctest.h>

#include <cstring>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::form_window;
using vt::S;
using vt::T;

namespace {

// Runs a body in the ready event of a visible main form; on_event sees every event before that.
int32_t in_main_form(const std::function<void()> &body, const vt::Handler &on_event = {}, const char *letters = "")
{
    vt::Run run;
    run.start = [&] { VN_FORM(T("main"), T(""), T("Main"), 1, 1, 30, 10, T(letters)); };
    run.on_event = on_event;
    return vt::in_ready_form(run, body);
}

// The monitors as the system enumerates them.
struct Monitor {
    RECT area, work;
    std::string name;
};

BOOL CALLBACK collect_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    reinterpret_cast<std::vector<Monitor> *>(list)->push_back({info.rcMonitor, info.rcWork, info.szDevice});
    return TRUE;
}

std::vector<Monitor> system_monitors()
{
    std::vector<Monitor> found;
    EnumDisplayMonitors(nullptr, nullptr, collect_monitor, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct Area {
    float x = -1, y = -1, width = -1, height = -1;
    bool operator==(const Area &) const = default;
};

Area display_area(int32_t n, int32_t mode)
{
    Area area;
    VN_GETVDISPLAYAREA(n, &area.x, &area.y, &area.width, &area.height, mode);
    return area;
}

Area in_pixels(const RECT &r)
{
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
            static_cast<float>(r.bottom - r.top)};
}

Area in_units(const RECT &r) { return {VN_CX(r.left), VN_CY(r.top), VN_CX(r.right - r.left), VN_CY(r.bottom - r.top)}; }

RECT rectangle_of(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

void move_to(HWND window, int x, int y) { SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }

HWND child(HWND parent, int id)
{
    return CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// Every call of a system function goes to a stand-in while this lives (a jump written over its entry).
class Detour {
public:
    Detour(const char *module, const char *function, const void *stand_in)
        : target_(reinterpret_cast<unsigned char *>(GetProcAddress(GetModuleHandleA(module), function)))
    {
        REQUIRE(target_ != nullptr);
        std::memcpy(saved_, target_, sizeof saved_);
        unsigned char jump[sizeof saved_] = {0xE9};
        const auto distance = static_cast<int32_t>(reinterpret_cast<const unsigned char *>(stand_in) - (target_ + 5));
        std::memcpy(jump + 1, &distance, sizeof distance);
        write(jump);
    }
    ~Detour() { write(saved_); }
    Detour(const Detour &) = delete;
    Detour &operator=(const Detour &) = delete;

private:
    void write(const unsigned char *bytes)
    {
        DWORD protection = 0;
        VirtualProtect(target_, sizeof saved_, PAGE_EXECUTE_READWRITE, &protection);
        std::memcpy(target_, bytes, sizeof saved_);
        VirtualProtect(target_, sizeof saved_, protection, &protection);
        FlushInstructionCache(GetCurrentProcess(), target_, sizeof saved_);
    }

    unsigned char *target_;
    unsigned char saved_[5] = {};
};

struct Animation {
    HWND window;
    DWORD time, flags;
};
std::vector<Animation> g_animations;

BOOL WINAPI record_animation(HWND window, DWORD time, DWORD flags)
{
    g_animations.push_back({window, time, flags});
    return TRUE;
}

std::string bytes(std::string_view text) { return std::string(text); }

} // namespace

TEST_CASE("two monitors: count, names and areas as the system enumerates them")
{
    in_main_form([] {
        const std::vector<Monitor> monitors = system_monitors();
        REQUIRE(monitors.size() == 2);
        CHECK(VN_VDISPLAYCOUNT() == 2);
        for (int32_t n = 1; n <= 2; ++n) {
            const Monitor &monitor = monitors[static_cast<size_t>(n - 1)];
            CAPTURE(n);
            CHECK(S(VN_VDISPLAYNAME(n)) == monitor.name);
            CHECK(display_area(n, 1) == in_units(monitor.area));
            CHECK(display_area(n, 2) == in_pixels(monitor.area));
            CHECK(display_area(n, 3) == in_units(monitor.work));
            CHECK(display_area(n, 4) == in_pixels(monitor.work));
        }
        CHECK(S(VN_VDISPLAYNAME(1)) != S(VN_VDISPLAYNAME(2)));
        // The two halves of the screen.
        CHECK(display_area(2, 2).x == 640.0f);
        for (const auto &[n, mode] :
             {std::pair{3, 2}, std::pair{0, 2}, std::pair{-1, 4}, std::pair{1, 0}, std::pair{1, 5}}) {
            CAPTURE(n);
            CAPTURE(mode);
            CHECK(display_area(n, mode) == Area{0, 0, 0, 0});
        }
        CHECK(S(VN_VDISPLAYNAME(0)).empty());
        CHECK(S(VN_VDISPLAYNAME(3)).empty());
    });
}

TEST_CASE("two monitors: a form and its controls report the monitor that holds them")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        child(main, 10);
        const std::vector<Monitor> monitors = system_monitors();
        REQUIRE(monitors.size() == 2);
        const int32_t right = monitors[1].area.left > monitors[0].area.left ? 2 : 1;
        move_to(main, 700, 100);
        CHECK(VN_GETFORMVDISPLAY(T("main")) == right);
        CHECK(VN_GETCTRLVDISPLAY(T("main"), 10) == right);
        move_to(main, 10, 100);
        CHECK(VN_GETFORMVDISPLAY(T(" Main ")) == 3 - right);
        CHECK(VN_GETCTRLVDISPLAY(T("main"), 0) == 3 - right);
        move_to(main, -5000, -5000);
        CHECK(VN_GETFORMVDISPLAY(T("main")) == 0);
        CHECK(VN_GETCTRLVDISPLAY(T("main"), 10) == 0);
        CHECK(VN_GETFORMVDISPLAY(T("nothing")) == 0);
        CHECK(VN_GETCTRLVDISPLAY(T("main"), 99) == 0);
    });
}

TEST_CASE("two monitors: the work area is the form's monitor's, or the whole screen when event -10 is cancelled")
{
    bool whole_screen = false;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const RECT own = rectangle_of(main);
            const int width = own.right - own.left;
            const std::vector<Monitor> monitors = system_monitors();
            const Monitor &right = monitors[1].area.left > monitors[0].area.left ? monitors[1] : monitors[0];

            move_to(main, 700, 100);
            vt::clear_events();
            VN_CENTERFORM(T(""), T("main"), 0);
            CHECK(vt::count("MAIN", VNE_WORKAREA_QUERY) == 1);
            const int inside = right.work.left + (right.work.right - right.work.left - width) / 2;
            CHECK(std::abs(rectangle_of(main).left - inside) <= 1);

            whole_screen = true;
            VN_CENTERFORM(T(""), T("main"), 0);
            const int across = GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
            CHECK(std::abs(rectangle_of(main).left - across) <= 1);
            CHECK(vt::count("MAIN", VNE_WORKAREA_QUERY) == 2);
            const int i = vt::find("MAIN", VNE_WORKAREA_QUERY);
            REQUIRE(i >= 0);
            CHECK(vt::events()[static_cast<size_t>(i)].cid == 0);
            CHECK(vt::events()[static_cast<size_t>(i)].value == 0);
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.code == VNE_WORKAREA_QUERY && whole_screen)
                cancel = 1;
        });
}

TEST_CASE("two monitors: a centred form asks for the work area while it is made")
{
    in_main_form([] {
        const int before = vt::count("CENTRED", VNE_WORKAREA_QUERY);
        VN_FORM(T("centred"), T(""), T("Centred"), 0, 0, 20, 6, T("C"));
        CHECK(vt::count("CENTRED", VNE_WORKAREA_QUERY) > before);
        VN_UNLOADFORM(T("centred"));
    });
}

TEST_CASE("one monitor: the system work area, and event -10 is never raised" * doctest::skip())
{
    in_main_form([] {
        REQUIRE(system_monitors().size() == 1);
        CHECK(VN_VDISPLAYCOUNT() == 1);
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        CHECK(display_area(1, 4) == in_pixels(work));
        CHECK(display_area(2, 2) == Area{0, 0, 0, 0});
        CHECK(VN_GETFORMVDISPLAY(T("main")) == 1);
        CHECK(!S(VN_VDISPLAYNAME(1)).empty());
        VN_FORM(T("centred"), T(""), T("Centred"), 0, 0, 20, 6, T("C"));
        VN_CENTERFORM(T(""), T("main"), 0);
        VN_UNLOADFORM(T("centred"));
        CHECK(vt::count(VNE_WORKAREA_QUERY) == 0);
    });
    CHECK(vt::count(VNE_WORKAREA_QUERY) == 0);
}

TEST_CASE("animation shows a hidden form and hides a visible one")
{
    in_main_form([] {
        VN_FORM(T("pane"), T(""), T("Pane"), 2, 2, 20, 6, T("H"));
        const HWND pane = form_window("PANE");
        REQUIRE(pane != nullptr);
        REQUIRE(!IsWindowVisible(pane));
        VN_ANIMATEFORM(T("pane"), T("sd++"));
        CHECK(IsWindowVisible(pane));
        VN_ANIMATEFORM(T("pane"), T("sd++"));
        CHECK(!IsWindowVisible(pane));
        VN_UNLOADFORM(T("pane"));
    });
}

TEST_CASE("animation letters choose the effect, direction and duration")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND control = child(main, 10);
        const Detour detour("user32.dll", "AnimateWindow", reinterpret_cast<const void *>(record_animation));
        struct Case {
            const char *letters;
            bool child, visible;
            DWORD time, flags;
        };
        const Case cases[] = {
            {"", false, false, 200, AW_HOR_NEGATIVE},
            {"", false, true, 200, AW_HIDE | AW_HOR_POSITIVE},
            {"SD++", false, false, 400, AW_SLIDE | AW_VER_POSITIVE},
            {"sd++", false, true, 400, AW_HIDE | AW_SLIDE | AW_VER_NEGATIVE},
            {"U", false, false, 200, AW_VER_NEGATIVE},
            {"r+", false, true, 300, AW_HIDE | AW_HOR_NEGATIVE},
            {"SXBL", false, false, 200, AW_BLEND},        // the last effect letter wins
            {"UDLR", false, false, 200, AW_HOR_POSITIVE}, // and the last direction
            {"x", false, true, 200, AW_HIDE | AW_CENTER},
            {"B", true, false, 200, AW_CENTER}, // a child window does not blend
            {"b+++", true, true, 500, AW_HIDE | AW_CENTER},
        };
        for (const Case &c : cases) {
            CAPTURE(c.letters);
            CAPTURE(c.child);
            CAPTURE(c.visible);
            const HWND window = c.child ? control : main;
            ShowWindow(window, c.visible ? SW_SHOWNA : SW_HIDE);
            g_animations.clear();
            if (c.child)
                VN_ANIMATECONTROL(T("main"), 10, T(c.letters));
            else
                VN_ANIMATEFORM(T("main"), T(c.letters));
            REQUIRE(g_animations.size() == 1);
            CHECK(g_animations[0].window == window);
            CHECK(g_animations[0].time == c.time);
            CHECK(g_animations[0].flags == c.flags);
        }
        g_animations.clear();
        VN_ANIMATECONTROL(T("main"), 0, T("S"));
        VN_ANIMATECONTROL(T("main"), 99, T("S"));
        VN_ANIMATEFORM(T("nothing"), T("S"));
        CHECK(g_animations.empty());
        ShowWindow(main, SW_SHOW);
    });
}

TEST_CASE("layered forms: alpha in percent rounds to even, the colour key, and the style comes and goes")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const auto layered = [&] { return (GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
        struct Case {
            float alpha;
            const char *letters;
            COLORREF key;
            BYTE expected_alpha;
            DWORD flags;
        };
        const Case cases[] = {
            {50, "A", 0, 128, LWA_ALPHA}, // 127.5 goes to the even 128
            {150, "a", 0, 255, LWA_ALPHA},
            {-5, "A", 0, 0, LWA_ALPHA},
            {10, "A", 0, 26, LWA_ALPHA}, // 25.5 goes to 26
            {30, "T", RGB(255, 0, 255), 0, LWA_COLORKEY},
            {100, "ta", RGB(1, 2, 3), 255, LWA_ALPHA | LWA_COLORKEY},
        };
        for (const Case &c : cases) {
            CAPTURE(c.letters);
            CAPTURE(c.alpha);
            VN_SETFORMATTREX(T("main"), c.key, c.alpha, T(c.letters));
            CHECK(layered());
            COLORREF key = 0;
            BYTE alpha = 0;
            DWORD flags = 0;
            REQUIRE(GetLayeredWindowAttributes(main, &key, &alpha, &flags));
            CHECK(flags == c.flags);
            if (c.flags & LWA_ALPHA)
                CHECK(alpha == c.expected_alpha);
            if (c.flags & LWA_COLORKEY)
                CHECK(key == c.key);
        }
        VN_SETFORMATTREX(T("main"), 0, 50, T("R"));
        CHECK(!layered());
        // Pages are child windows: never layered.
        VN_FORM(T("page"), T("main"), T(""), 0, 0, 10, 4, T("P"));
        const HWND page = form_window("PAGE");
        REQUIRE(page != nullptr);
        VN_SETFORMATTREX(T("page"), 0, 50, T("A"));
        CHECK((GetWindowLongA(page, GWL_EXSTYLE) & WS_EX_LAYERED) == 0);
    });
}

TEST_CASE("ANSI and UTF-16 conversions keep exact lengths")
{
    const std::string nul(1, '\0');
    struct Case {
        std::string text;
        int32_t flag;
        std::string expected;
    };
    const Case to_utf16[] = {
        {"ab" + nul, 0, bytes({"a\0b\0", 4})},
        {"ab" + nul, 1, bytes({"a\0b\0\0\0", 6})},
        {"ab", 0, bytes({"a\0b\0", 4})},
        {"a" + nul + nul, 0, bytes({"a\0\0\0", 4})}, // only one NUL byte is dropped
        {"", 0, ""},
        {"", 1, bytes({"\0\0", 2})},
    };
    for (const Case &c : to_utf16) {
        CAPTURE(c.text.size());
        CAPTURE(c.flag);
        CHECK(S(VN_ANSITOUNICODE(T(c.text), c.flag)) == c.expected);
    }
    const Case to_ansi[] = {
        {bytes({"a\0b\0\0\0", 6}), 0, "ab"},       {bytes({"a\0b\0\0\0", 6}), 1, "ab" + nul},
        {bytes({"a\0b\0", 4}), 0, "ab"},           {bytes({"a\0b\0c", 5}), 0, "ab"}, // an odd last byte is no code unit
        {bytes({"a\0\0\0\0\0", 6}), 0, "a" + nul}, {"", 1, nul},
    };
    for (const Case &c : to_ansi) {
        CAPTURE(c.text.size());
        CAPTURE(c.flag);
        CHECK(S(VN_UNICODETOANSI(T(c.text), c.flag)) == c.expected);
    }
    if (GetACP() == 1252) {
        CHECK(S(VN_ANSITOUNICODE(T("\xE9\x80"), 0)) == bytes({"\xE9\x00\xAC\x20", 4})); // e acute, euro sign
        CHECK(S(VN_UNICODETOANSI(T(bytes({"\xE9\x00\xAC\x20", 4})), 0)) == "\xE9\x80");
    }
}

TEST_CASE("outside a run the monitor exports give nothing")
{
    CHECK(VN_VDISPLAYCOUNT() == 0);
    CHECK(S(VN_VDISPLAYNAME(1)).empty());
    CHECK(display_area(1, 2) == Area{0, 0, 0, 0});
    CHECK(VN_GETFORMVDISPLAY(T("main")) == 0);
}
