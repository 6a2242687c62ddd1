// Twenty runs of VN_GUIRUN in one process. Each run is the whole gallery (menu bar, keys, every page,
// its sprites animated) beside a form of its own with colours, fonts, a canvas drawn with pictures,
// a turtle and hatched brushes, picture and icon controls and buttons, a shape, a trackbar, an image
// list, a cursor, a pop-up menu and the library's own lists.
// After the first run (which may set up what the system keeps for the process) each run must leave
// GDI objects, windows, atoms and OLE texts exactly where the run before left them.
#include <doctest/doctest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "harness/gallery_routines.h"
#include "harness/harness.h"
#include "harness/leaks.h"

extern "C" {
#include "gallery.h"
}

namespace {

const int kRuns = getenv("LEAK_RUNS") ? atoi(getenv("LEAK_RUNS")) : 20;
enum {
    kLabel = 10,
    kCanvas = 11,
    kProperties = 12,
    kFiles = 13,
    kPictureButton = 14,
    kIconButton = 15,
    kPicture = 16,
    kIcon = 17,
    kShape = 18,
    kTrackbar = 19,
    kSprites = 701
};

// The images of the extras form, made by its design routine for its image controls and canvas.
std::string g_picture, g_icon;

void design_extras()
{
    g_picture = vt::S(VN_CREATEPICTURE(32, 32));
    CHECK(!g_picture.empty());
    if (HDC dc = VN_STARTPICTUREDRAW(vt::T(g_picture))) {
        VN_COLOR(12, 14);
        VN_DCDRAW(dc, 3, 2, 2, 29, 29, 1, 1);
        VN_ENDPICTUREDRAW();
    }
    g_icon = vt::S(VN_LOADICON(vt::T("#appicon")));
    VN_PBUTTON(kPictureButton, 1, 14, 6, 3, vt::T(g_picture), vt::T("T"));
    VN_IBUTTON(kIconButton, 8, 14, 6, 3, vt::T(g_icon), vt::T("T"));
    VN_PICTURE(kPicture, 15, 14, 4, 2, vt::T(g_picture), vt::T(""));
    VN_ICON(kIcon, 20, 14, 4, 2, vt::T(g_icon), vt::T(""));
    VN_SHAPE(kShape, 25, 14, 6, 3, vt::T(""), vt::T("[(2"));
    VN_HTRACKBAR(kTrackbar, 1, 18, 30, 1.5f, vt::T("="));
    VN_DEFCOLOR(40, 20, 60, 120);
    VN_DEFHCOLOR(41, HS_DIAGCROSS, 200, 40, 40);
    VN_DEFFONT(1, vt::T("Arial"), 12, vt::T("B"));
    VN_DEFFONT(2, vt::T("Courier New"), 10, vt::T("IU"));
    VN_COLOR(15, 40);
    VN_LABEL(kLabel, 1, 1, 30, 1.4f, vt::T("Colours and fonts"), vt::T("L"));
    VN_COLOR(-1, -1);
    VN_SETFONT(vt::T("extras"), kLabel, 1);
    VN_USEIFONT(vt::T("Tahoma"), 9, vt::T("I"));
    VN_CANVAS(kCanvas, 1, 3, 30, 10, vt::T("S{DIB}"));
    VN_USEFONT(-1);
    VN_PLISTBOX(kProperties, 33, 1, 30, 8, vt::T("General|Size{N}12|Mode{D}Fast[Slow;Fast]|Tint{C}&H0000FF|"),
                vt::T("V"));
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    VN_FLISTBOX(kFiles, 33, 10, 30, 8, vt::T(std::string(folder) + "*.*"), vt::T(""));
}

// Draws in the canvas: shapes in hatched and plain colours, text, a turtle, the picture and an image.
void draw_extras()
{
    VN_DEFIMAGELIST(1, 16, 4);
    CHECK(VN_ADDIMAGE(1, vt::T(g_picture), RGB(255, 0, 255)) >= 0);
    CHECK(VN_ADDIMAGE(1, vt::T(g_icon), 0) >= 0);
    VN_LOADCURSOR(vt::T("#H"), 20);

    VN_STARTDRAW(vt::T("extras"), kCanvas, 0, 0, vt::T(""));
    VN_COLOR(41, 41);
    VN_CDRAW(4, 0, 0, 100, 60, 1, 1);
    VN_COLOR(2, 40);
    VN_CDRAW(3, 110, 0, 170, 60, 1, 1);
    VN_USEFONT(2);
    VN_COLOR(0, -1);
    VN_CPRINT(4, 70, vt::T("Text in the canvas"));
    VN_USEFONT(-1);
    VN_CDRAWTURTLE(vt::T("B5;F0;P3;M5,5;L60,5;L60,40;L5,5;"), 180, 0, 60, 60);
    VN_CDRAWPICTURE(250, 0, 32, 32, vt::T(g_picture), vt::T(""));
    VN_CDRAWIMAGE(250, 40, 1, 1, 0);
    VN_COLOR(-1, -1);
    VN_ENDDRAW();

    const HMENU menu = VN_DEFSUBMENU(300, vt::T("First"), vt::T(""));
    VN_ADDMENUITEM(menu, 301, 0, vt::T("Second"), vt::T("X"));
    VN_ADDMENUITEM(menu, 302, 0, vt::T("-"), vt::T(""));
}

struct Found {
    int id;
    HWND window;
};

BOOL CALLBACK find_id(HWND window, LPARAM data)
{
    auto *target = reinterpret_cast<Found *>(data);
    if (GetDlgCtrlID(window) != target->id)
        return TRUE;
    target->window = window;
    return FALSE;
}

// The button of page n (1 = the first page).
HWND page_button(HWND gallery, int n)
{
    Found found{900 + n, nullptr};
    EnumChildWindows(gallery, find_id, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// One whole run: the gallery and the extras, every page shown by its button, then everything closed.
void everything()
{
    int32_t value = 0;
    gallery_start(&value);
    VN_FORM(vt::T("extras"), vt::T(""), vt::T("Extras"), 2, 2, 66, 22, vt::T(""));
    CHECK(vt::wait_until([] { return vt::ready_seen("gallery") && vt::ready_seen("extras"); }));
    draw_extras();
    const HWND gallery = VN_HANDLE(vt::T("gallery"), 0);
    for (int i = 0; i < gallery_page_count; ++i) {
        const char *form = gallery_pages[i]->form;
        INFO("page ", std::string(form));
        // A click message, not real input: the extras form may lie over the page buttons.
        SendMessageA(page_button(gallery, i + 1), BM_CLICK, 0, 0);
        CHECK(vt::wait_until([&] { return IsWindowVisible(VN_HANDLE(vt::T(form), 0)) != 0; }));
    }
    // The sprites run on their timer for a few steps and are left running: the run's end stops them.
    const HWND animate = VN_HANDLE(vt::T("sprites"), kSprites);
    CHECK(animate);
    const size_t before = vt::events().size();
    // The page keeps its state from the run before, when it may have been left animating.
    char caption[16] = {};
    for (int tries = 0; tries < 2 && lstrcmpA(caption, "Stop") != 0; ++tries) {
        SendMessageA(animate, BM_CLICK, 0, 0);
        GetWindowTextA(animate, caption, sizeof caption);
    }
    CHECK(std::string(caption) == "Stop");
    CHECK(vt::wait_until([&] {
        int timers = 0;
        for (size_t e = before; e < vt::events().size(); ++e)
            timers += vt::events()[e].code == VNE_TIMER;
        return timers >= 3;
    }));
    VN_UNLOADFORM(vt::T("extras"));
    VN_UNLOADFORM(vt::T("gallery"));
}

vt::Run everything_run()
{
    vt::Run run;
    run.start = everything;
    run.design = [](const std::string &form) {
        if (_stricmp(form.c_str(), "extras") == 0)
            return design_extras();
        vt::gallery_design_routine(form);
    };
    run.on_event = [](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (_stricmp(event.form.c_str(), "extras") == 0)
            return;
        vt::gallery_event_routine(event, value, cancel);
    };
    return run;
}

} // namespace

TEST_CASE("the OLE text count sees the texts of both sides")
{
    vt::watch_ole_strings();
    const int before = vt::holdings().ole_strings;
    VNTEXT mine = vt::T("kept");
    VNTEXT returned = VN_GETFONTNAME(0); // made by the library
    CHECK(vt::holdings().ole_strings == before + 2);
    SysFreeString(mine);
    SysFreeString(returned);
    CHECK(vt::holdings().ole_strings == before);
}

TEST_CASE("twenty runs in one process leave nothing behind")
{
    vt::watch_ole_strings();
    const vt::Holdings start = vt::holdings();
    vt::Holdings last;
    for (int n = 1; n <= kRuns; ++n) {
        CHECK(vt::run(everything_run()) == 0);
        const vt::Holdings now = vt::holdings();
        INFO("run ", n, ": before ", vt::describe(n == 1 ? start : last), "; after ", vt::describe(now));
        INFO("windows: ", vt::windows_by_class());
        INFO("OLE texts: ", vt::live_ole_strings());
        if (n == 1)
            MESSAGE("the first run keeps ", vt::describe(now), " (at start: ", vt::describe(start), ")");
        else
            CHECK(now == last);
        last = now;
    }
}
