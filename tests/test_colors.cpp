// The colour table: palette, tones, definitions, look-ups, current colours, backup and state stack,
// recolouring of forms and controls, the pattern library, and the brushes' lifetime.
#include <doctest/doctest.h>

#include <climits>
#include <string>
#include <vector>

#include "harness/component_stand_in.h"
#include "harness/harness.h"
#include "harness/pixels.h"

using vt::T;

namespace {

constexpr int32_t kLimit = 800, kTop = kLimit + 25; // the default colours limit

LOGBRUSH brush_info(HBRUSH brush)
{
    LOGBRUSH info{};
    GetObjectA(brush, sizeof info, &info);
    return info;
}

// The colour a brush paints at (x, y) of a memory bitmap filled with it from its origin.
COLORREF painted(HBRUSH brush, int x, int y)
{
    vt::Surface surface(16, 16);
    const RECT all{0, 0, 16, 16};
    FillRect(surface.dc(), &all, brush);
    return surface.at(x, y);
}

bool is_defined(int32_t number) { return VN_BRUSHHANDLE(number) != nullptr; }

HWND make_form(const char *name)
{
    VN_FORM(T(name), T(""), T(name), 4, 4, 40, 14, T(""));
    return VN_HANDLE(T(name), 0);
}

// Waits until the form's client area shows the colour (the form paints when messages are handled).
bool shows(HWND form, COLORREF colour, int x = 20, int y = 20)
{
    return vt::wait_until([&] { return vt::pixel(form, x, y) == colour; });
}

} // namespace

TEST_CASE("the palette: QBCOLOR, first use, and definitions before it")
{
    struct Case {
        int32_t number;
        COLORREF rgb;
    };
    const Case cases[] = {{0, RGB(0, 0, 0)},        {4, RGB(196, 0, 0)},      {7, RGB(196, 196, 196)},
                          {8, RGB(128, 128, 128)},  {15, RGB(255, 255, 255)}, {17, RGB(128, 160, 255)},
                          {25, RGB(188, 220, 255)}, {31, RGB(228, 228, 228)}, {-1, RGB(0, 0, 0)},
                          {32, RGB(0, 0, 0)},       {INT_MIN, RGB(0, 0, 0)}};
    for (const Case &c : cases) {
        int32_t number = c.number;
        CHECK(QBCOLOR(&number) == c.rgb);
    }
    CHECK(QBCOLOR(nullptr) == 0);

    vt::in_start([] {
        CHECK_FALSE(is_defined(4));
        VN_COLOR(4, -1);
        CHECK(VN_FG() == 4);
        CHECK(VN_BG() == -1);
        CHECK(VN_COLORVAL(4, 0) == RGB(196, 0, 0));
        CHECK(brush_info(VN_BRUSHHANDLE(4)).lbColor == RGB(196, 0, 0));

        VN_COLOR(-5, 1000000);
        CHECK(VN_FG() == -1);
        CHECK(VN_BG() == -1);

        // An application colour given to a palette number before its first use replaces it.
        VN_DEFCOLOR(3, 1, 2, 3);
        VN_COLOR(3, 3);
        CHECK(VN_COLORVAL(3, 0) == RGB(1, 2, 3));
        VN_DEFCOLOR(3, 9, 9, 9);
        VN_DEFCOLOR(4, 9, 9, 9);
        CHECK(VN_COLORVAL(3, 0) == RGB(1, 2, 3));
        CHECK(VN_COLORVAL(4, 0) == RGB(196, 0, 0));

        // 0..15 stay; 16..31 can be freed and come back on their next use.
        VN_COLOR(15, 16);
        VN_FREECOLOR(15);
        CHECK(is_defined(15));
        VN_FREECOLOR(16);
        CHECK_FALSE(is_defined(16));
        CHECK(VN_COLORVAL(16, 1) == GetSysColor(COLOR_BTNTEXT));
        VN_COLOR(16, -1);
        CHECK(VN_COLORVAL(16, 0) == RGB(164, 164, 164));
    });
}

TEST_CASE("definitions: clamping, limits, hatches, system colours and look-ups of undefined numbers")
{
    vt::in_start([] {
        VN_DEFCOLOR(40, -20, 300, 128);
        CHECK(VN_COLORVAL(40, 0) == RGB(0, 255, 128));
        VN_DEFCOLORL(41, RGB(10, 20, 30));
        CHECK(VN_COLORVAL(41, 0) == RGB(10, 20, 30));
        CHECK(brush_info(VN_BRUSHHANDLE(41)).lbStyle == BS_SOLID);

        // Above the limit only the hatch definition reaches (up to the top); nothing reaches past it.
        VN_DEFCOLOR(kLimit, 1, 1, 1);
        VN_DEFCOLOR(kLimit + 1, 1, 1, 1);
        VN_DEFCOLORL(kTop, RGB(1, 1, 1));
        CHECK(is_defined(kLimit));
        CHECK_FALSE(is_defined(kLimit + 1));
        CHECK_FALSE(is_defined(kTop));
        VN_DEFHCOLOR(kLimit + 1, HS_CROSS, 0, 0, 255);
        VN_DEFHCOLOR(kTop, HS_CROSS, 0, 0, 255);
        VN_DEFHCOLOR(kTop + 1, HS_CROSS, 0, 0, 255);
        VN_DEFHCOLOR(-3, HS_CROSS, 0, 0, 255);
        CHECK(is_defined(kLimit + 1));
        CHECK(is_defined(kTop));
        CHECK_FALSE(is_defined(kTop + 1));
        CHECK(VN_BRUSHHANDLE(-3) == nullptr);

        const LOGBRUSH hatch = brush_info(VN_BRUSHHANDLE(kTop));
        CHECK(hatch.lbStyle == BS_HATCHED);
        CHECK(hatch.lbHatch == HS_CROSS);
        CHECK(hatch.lbColor == RGB(0, 0, 255));
        VN_DEFHCOLOR(50, -4, 300, 0, 0);
        CHECK(brush_info(VN_BRUSHHANDLE(50)).lbHatch == HS_HORIZONTAL);
        CHECK(VN_COLORVAL(50, 0) == RGB(255, 0, 0));

        VN_DEFSYSTEMCOLOR(60, COLOR_HIGHLIGHT);
        VN_DEFSYSTEMCOLOR(61, 25);
        VN_DEFSYSTEMCOLOR(62, -1);
        CHECK(VN_COLORVAL(60, 0) == GetSysColor(COLOR_HIGHLIGHT));
        CHECK_FALSE(is_defined(61));
        CHECK_FALSE(is_defined(62));

        VN_DEFCOLOR(103, 7, 7, 7);
        VN_FILLWITHSYSTEMCOLORS(100);
        for (int k = 0; k < 25; ++k)
            if (k != 3)
                CHECK(VN_COLORVAL(100 + k, 0) == GetSysColor(k));
        CHECK(VN_COLORVAL(103, 0) == RGB(7, 7, 7));
        CHECK_FALSE(is_defined(125));
        VN_FILLWITHSYSTEMCOLORS(kLimit - 2);
        CHECK(is_defined(kLimit - 2));
        CHECK_FALSE(is_defined(kLimit + 2));
        VN_FILLWITHSYSTEMCOLORS(INT_MAX - 3);
        VN_FILLWITHSYSTEMCOLORS(INT_MIN);

        // Undefined, negative and out-of-range numbers: the system colours and no brush.
        VN_COLOR(-1, -2);
        CHECK(is_defined(-2));
        CHECK(VN_COLORVAL(-2, 1) == GetSysColor(COLOR_BTNTEXT));
        CHECK(VN_COLORVAL(-2, 0) == GetSysColor(COLOR_BTNFACE));
        CHECK(VN_COLORVAL(70, 1) == GetSysColor(COLOR_BTNTEXT));
        CHECK(VN_COLORVAL(70, 2) == GetSysColor(COLOR_BTNFACE));
        CHECK(VN_COLORVAL(kTop + 1, 1) == GetSysColor(COLOR_BTNTEXT));
        CHECK(VN_BRUSHHANDLE(-1) == GetSysColorBrush(COLOR_BTNFACE));
        CHECK(VN_BRUSHHANDLE(-59) == nullptr);
        CHECK(VN_BRUSHHANDLE(kTop + 1) == nullptr);
        CHECK(VN_BRUSHHANDLE(70) == nullptr);
    });
}

TEST_CASE("tones and the transparent brush are made on first use as a background")
{
    vt::in_start([] {
        struct Case {
            int32_t number;
            COLORREF rgb;
        };
        const Case tones[] = {{-2, RGB(255, 255, 255)}, {-9, RGB(115, 115, 115)},  {-10, RGB(255, 235, 122)},
                              {-17, RGB(115, 95, 52)},  {-34, RGB(142, 255, 235)}, {-49, RGB(72, 115, 92)},
                              {-57, RGB(72, 92, 115)}};
        for (const Case &tone : tones) {
            CAPTURE(tone.number);
            CHECK_FALSE(is_defined(tone.number));
            VN_COLOR(-1, tone.number);
            CHECK(VN_BG() == tone.number);
            CHECK(brush_info(VN_BRUSHHANDLE(tone.number)).lbColor == tone.rgb);
        }
        // A tone is a background only; as a foreground it is invalid and is not made.
        VN_COLOR(-20, -1);
        CHECK(VN_FG() == -1);
        CHECK_FALSE(is_defined(-20));
        VN_DEFCOLOR(-20, 1, 2, 3);
        CHECK_FALSE(is_defined(-20));

        VN_COLOR(0, -58);
        CHECK(VN_FG() == 0);
        CHECK(VN_BG() == -58);
        CHECK(VN_BRUSHHANDLE(-58) == GetStockObject(NULL_BRUSH));
        VN_COLOR(-1, -59);
        CHECK(VN_BG() == -1);
    });
}

TEST_CASE("a form shows the current background, and VN_SETCOLOR repaints it")
{
    // A form with a tone background paints through a memory DC: the erase event shows which way it went.
    DWORD erase_dc = 0;
    vt::Run run;
    run.on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.form == "PAINTED" && event.code == VNE_ERASE_BACKGROUND) {
            const auto *record = reinterpret_cast<const VNERASEBG *>(static_cast<INT_PTR>(value));
            erase_dc = GetObjectType(reinterpret_cast<HDC>(static_cast<INT_PTR>(record->dc)));
        }
    };
    run.start = [&] {
        VN_COLOR(-1, 25);
        const HWND form = make_form("PAINTED");
        REQUIRE(form);
        CHECK(shows(form, RGB(188, 220, 255)));
        VN_COLOR(-1, -1);

        VN_SETCOLOR(T("painted"), 0, -1, -10);
        CHECK(shows(form, RGB(255, 235, 122)));
        CHECK(erase_dc == OBJ_MEMDC);
        vt::save_screenshot("colors_form.bmp", form);
        VN_SETCOLOR(T("PAINTED"), 0, -1, 12);
        CHECK(shows(form, RGB(255, 0, 0)));
        CHECK(erase_dc == OBJ_DC);
        // An invalid background becomes the default one.
        VN_SETCOLOR(T("PAINTED"), 0, -1, 5000);
        CHECK(shows(form, GetSysColor(COLOR_BTNFACE)));

        // With no such form or control nothing is recoloured, but the colours are still made.
        VN_SETCOLOR(T("NOFORM"), 0, 20, -20);
        CHECK(is_defined(20));
        CHECK(is_defined(-20));
        VN_SETCOLOR(T("PAINTED"), 77, -1, 12);
        vt::settle();
        CHECK(vt::pixel(form, 20, 20) == GetSysColor(COLOR_BTNFACE));

        VN_UNLOADFORM(T("PAINTED"));
    };
    vt::run(run);
}

TEST_CASE("VN_SETCOLOR on controls goes by class")
{
    vt::in_start([] {
        const HWND form = make_form("HOST");
        REQUIRE(form);
        // A component's form window gets both numbers unvalidated through its host message.
        REQUIRE(vt::make_component_stand_in(form, 300));
        auto &messages = vt::component_messages();
        messages.clear();
        VN_SETCOLOR(T("HOST"), 300, 5, -30);
        VN_SETCOLOR(T("HOST"), 300, -1, 100000);
        REQUIRE(messages.size() == 2);
        CHECK(messages[0].first == 5 * 65536 + 1);
        CHECK(messages[0].second == -30);
        CHECK(messages[1].first == 0xFFFF0001u);
        CHECK(messages[1].second == 100000);

        // A window of another class that has no row of the library is left alone.
        const HWND plain = CreateWindowExA(0, "STATIC", "plain", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, form,
                                           reinterpret_cast<HMENU>(301), GetModuleHandleA(nullptr), nullptr);
        REQUIRE(plain);
        VN_SETCOLOR(T("HOST"), 301, 12, 12);
        CHECK(is_defined(12));
        CHECK(messages.size() == 2);
        VN_UNLOADFORM(T("HOST"));
    });
}

TEST_CASE("VN_GETBESTCOLORMATCH: exact, then the nearest of the target's hue")
{
    struct Case {
        const char *what;
        std::vector<COLORREF> colors; // defined from number 200 on
        COLORREF target;
        int32_t expected; // offset from 200, or -1
    };
    const std::vector<Case> cases = {
        {"nothing defined", {}, RGB(1, 2, 3), -1},
        {"the first exact match", {RGB(9, 9, 9), RGB(1, 2, 3), RGB(1, 2, 3)}, RGB(1, 2, 3), 1},
        {"the first defined is the best whatever its hue", {RGB(0, 0, 255)}, RGB(255, 0, 0), 0},
        {"a closer one of the same hue wins", {RGB(0, 0, 255), RGB(150, 0, 0)}, RGB(255, 0, 0), 1},
        {"a closer one of another hue is skipped", {RGB(100, 0, 0), RGB(250, 250, 0)}, RGB(255, 240, 10), 0},
        {"among equally distant ones the later wins",
         {RGB(100, 0, 0), RGB(200, 10, 10), RGB(200, 10, 10)},
         RGB(210, 0, 0),
         2},
        {"closer in the dominant channel, near in the others", {RGB(150, 10, 10), RGB(190, 12, 14)}, RGB(200, 0, 0), 1},
        {"closer in the dominant channel but not near in the others",
         {RGB(150, 10, 10), RGB(190, 12, 20)},
         RGB(200, 0, 0),
         0},
        {"two dominant channels", {RGB(150, 150, 0), RGB(190, 190, 15)}, RGB(200, 200, 0), 1},
        {"a grey has no second rule", {RGB(90, 90, 90), RGB(104, 104, 111)}, RGB(100, 100, 100), 0},
    };
    vt::in_start([&] {
        for (const Case &c : cases) {
            CAPTURE(c.what);
            for (size_t i = 0; i < c.colors.size(); ++i)
                VN_DEFCOLORL(200 + static_cast<int32_t>(i), c.colors[i]);
            const int32_t last = 200 + static_cast<int32_t>(c.colors.size()) + 5;
            CHECK(VN_GETBESTCOLORMATCH(c.target, 200, last) == (c.expected < 0 ? -1 : 200 + c.expected));
            for (size_t i = 0; i < c.colors.size(); ++i)
                VN_FREECOLOR(200 + static_cast<int32_t>(i));
        }

        VN_DEFCOLOR(40, 1, 2, 3);
        VN_DEFCOLOR(45, 1, 2, 3);
        CHECK(VN_GETBESTCOLORMATCH(RGB(1, 2, 3), 10, 50) == 40);
        CHECK(VN_GETBESTCOLORMATCH(RGB(1, 2, 3), 50, 10) == -1);
        CHECK(VN_GETBESTCOLORMATCH(RGB(1, 2, 3), 41, INT_MAX) == 45);
        // The range is clamped to the table: a palette colour made at 0 is found from below.
        VN_COLOR(0, -1);
        CHECK(VN_GETBESTCOLORMATCH(RGB(0, 0, 0), INT_MIN, 5) == 0);
    });
}

TEST_CASE("a saved colour range is moved out and put back")
{
    vt::in_start([] {
        for (int32_t n = 32; n <= 40; ++n)
            VN_DEFCOLOR(n, n, 0, 0);
        VN_DEFCOLOR(50, 5, 5, 5);
        const int before = vt::gdi_objects();

        VN_SAVECOLORS(40, 32);
        for (int32_t n = 32; n <= 40; ++n)
            CHECK_FALSE(is_defined(n));
        CHECK(VN_COLORVAL(35, 0) == GetSysColor(COLOR_BTNFACE));
        VN_SAVECOLORS(50, 50); // one backup at a time
        CHECK(is_defined(50));

        VN_DEFCOLOR(35, 0, 255, 0);
        CHECK(VN_COLORVAL(35, 0) == RGB(0, 255, 0));
        VN_RESTORECOLORS();
        for (int32_t n = 32; n <= 40; ++n)
            CHECK(VN_COLORVAL(n, 0) == RGB(n, 0, 0));
        CHECK(vt::gdi_objects() == before); // the brush defined in between is gone
        VN_RESTORECOLORS();
        CHECK(VN_COLORVAL(35, 0) == RGB(35, 0, 0));

        // Only ranges above 15 inside the table.
        VN_COLOR(15, 16);
        VN_SAVECOLORS(15, 20);
        CHECK(is_defined(16));
        VN_SAVECOLORS(50, kTop + 1);
        CHECK(is_defined(50));
        VN_SAVECOLORS(50, kTop);
        CHECK_FALSE(is_defined(50));
        VN_RESTORECOLORS();
        CHECK(is_defined(50));
    });

    // A backup still held when the run ends is freed with the table.
    const int before = vt::gdi_objects();
    vt::in_start([] {
        for (int32_t n = 32; n <= 40; ++n)
            VN_DEFCOLOR(n, n, 0, 0);
        VN_SAVECOLORS(32, 40);
        VN_DEFCOLOR(33, 1, 1, 1);
    });
    CHECK(vt::gdi_objects() == before);
}

TEST_CASE("the state stack keeps 100 colour pairs and the font slot")
{
    vt::in_start([] {
        for (int32_t i = 0; i <= 100; ++i) {
            VN_DEFCOLOR(32 + i, i, i, i);
            VN_DEFCOLOR(300 + i, i, i, i);
        }
        for (int32_t i = 0; i <= 100; ++i) {
            VN_COLOR(32 + i, 300 + i);
            VN_SAVESTATE(); // the 101st push is ignored
        }
        VN_COLOR(5, 6);
        for (int32_t i = 99; i >= 0; --i) {
            VN_RESTORESTATE();
            CHECK(VN_FG() == 32 + i);
            CHECK(VN_BG() == 300 + i);
            CHECK(VN_FONT() == -1);
        }
        VN_COLOR(5, 6);
        VN_RESTORESTATE(); // nothing left
        CHECK(VN_FG() == 5);
        CHECK(VN_BG() == 6);
    });
}

TEST_CASE("the pattern library's bitmaps become the tones made after it is loaded")
{
    // Loaded here first, the module's own count shows whether the run let go of it again.
    const HMODULE held = LoadLibraryA("VNPATLIB.DLL");
    REQUIRE(held);
    const COLORREF grey = RGB(128, 128, 128), blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
    vt::in_start([&] {
        VN_LOADPATTERNLIB(T("no-such-patterns.dll"), T(""));
        VN_COLOR(-1, -2);
        CHECK(brush_info(VN_BRUSHHANDLE(-2)).lbStyle == BS_SOLID);

        VN_LOADPATTERNLIB(T(""), T(""));
        VN_LOADPATTERNLIB(T("no-such-patterns.dll"), T("S")); // one library per run
        VN_COLOR(-1, -3);
        VN_COLOR(-1, -57);
        CHECK(painted(VN_BRUSHHANDLE(-2), 5, 1) == RGB(255, 255, 255)); // made before: kept
        CHECK(painted(VN_BRUSHHANDLE(-3), 1, 1) == grey);
        CHECK(painted(VN_BRUSHHANDLE(-3), 5, 1) == blue);
        CHECK(painted(VN_BRUSHHANDLE(-57), 5, 6) == green);

        // A form with a pattern background paints it from its client origin.
        VN_COLOR(-1, -3);
        const HWND form = make_form("PATTERNED");
        REQUIRE(form);
        CHECK(shows(form, blue, 13, 10));
        CHECK(vt::pixel(form, 9, 10) == grey);
        vt::save_screenshot("colors_pattern.bmp", form);
        VN_UNLOADFORM(T("PATTERNED"));
    });
    FreeLibrary(held);
    CHECK(GetModuleHandleA("VNPATLIB.DLL") == nullptr);

    vt::in_start([&] {
        // Option S maps the bitmaps' greys to the 3-D colours.
        VN_LOADPATTERNLIB(T("VNPATLIB.DLL"), T("s"));
        VN_COLOR(-1, -4);
        CHECK(painted(VN_BRUSHHANDLE(-4), 1, 1) == GetSysColor(COLOR_3DSHADOW));
        CHECK(painted(VN_BRUSHHANDLE(-4), 5, 1) == blue);
    });
}

TEST_CASE("brushes are freed one by one and at the end of a run; exports outside a run do nothing")
{
    const int before = vt::gdi_objects();
    vt::in_start([] {
        const int start = vt::gdi_objects();
        for (int32_t n = 0; n < 32; ++n)
            VN_COLOR(n, -2 - n);
        for (int32_t n = -34; n >= -58; --n)
            VN_COLOR(-1, n);
        VN_FILLWITHSYSTEMCOLORS(32);
        VN_DEFHCOLOR(60, HS_BDIAGONAL, 1, 2, 3);
        const int made = vt::gdi_objects();
        CHECK(made - start == 32 + 56 + 25 + 1); // the null brush is a stock object
        VN_FREECOLOR(60);
        VN_FREECOLOR(31);
        CHECK(vt::gdi_objects() == made - 2);
        VN_FREECOLOR(60); // already free
        VN_FREECOLOR(-2); // tones stay until the end
        CHECK(vt::gdi_objects() == made - 2);
    });
    CHECK(vt::gdi_objects() == before);

    // A second run starts with an empty table and the start-up settings.
    vt::in_start([] {
        CHECK_FALSE(is_defined(4));
        CHECK_FALSE(is_defined(-2));
        CHECK_FALSE(is_defined(40));
        CHECK(VN_FG() == -1);
        CHECK(VN_BG() == -1);
        VN_RESTORESTATE();
        CHECK(VN_FG() == -1);
    });

    VN_COLOR(4, -2);
    VN_DEFCOLOR(40, 1, 2, 3);
    VN_SAVESTATE();
    VN_SAVECOLORS(32, 40);
    VN_LOADPATTERNLIB(T(""), T(""));
    VN_SETCOLOR(T("NOFORM"), 0, 4, 4);
    CHECK(VN_FG() == -1);
    CHECK(VN_BG() == -1);
    CHECK(VN_FONT() == -1);
    CHECK(VN_BRUSHHANDLE(4) == nullptr);
    CHECK(VN_BRUSHHANDLE(-1) == nullptr);
    CHECK(VN_COLORVAL(40, 0) == GetSysColor(COLOR_BTNFACE));
    CHECK(VN_GETBESTCOLORMATCH(RGB(1, 2, 3), 0, 100) == -1);
    CHECK(vt::gdi_objects() == before);
}

TEST_CASE("the colours limit sizes the table, down to 0")
{
    struct Case {
        int32_t colors;
        int32_t top;
    };
    for (const Case c : {Case{100, 125}, Case{5, 30}, Case{0, 25}}) {
        CAPTURE(c.colors);
        VNLIMITS limits{c.colors, 700, 300, 1500, 150, 200};
        vt::Run run;
        run.limits = &limits;
        run.start = [c] {
            VN_DEFCOLOR(c.colors, 1, 1, 1);
            VN_DEFCOLOR(c.colors + 1, 1, 1, 1);
            CHECK(is_defined(c.colors));
            CHECK_FALSE(is_defined(c.colors + 1));
            VN_DEFHCOLOR(c.top, HS_CROSS, 1, 1, 1);
            VN_DEFHCOLOR(c.top + 1, HS_CROSS, 1, 1, 1);
            CHECK(is_defined(c.top));
            CHECK_FALSE(is_defined(c.top + 1));
            // Palette numbers above the limit are never made, inside the table or not.
            VN_COLOR(c.colors + 1, 31);
            CHECK(VN_FG() == -1);
            CHECK(VN_BG() == (c.colors >= 31 ? 31 : -1));
            VN_COLOR(0, -57);
            CHECK(VN_FG() == 0);
            CHECK(VN_BG() == -57);
            CHECK(VN_GETBESTCOLORMATCH(RGB(1, 1, 1), 0, INT_MAX) == c.colors);
        };
        vt::run(run);
    }
}
