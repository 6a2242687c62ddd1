// The open, save, colour and font dialogs and the hook they share: each real dialog is driven from
// the event that announces it (its controls set, a button pressed), and its result, its events, its
// pseudo-form name, its colours and its buttons are checked.
#include <doctest/doctest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

constexpr int kExplorerFileName = 1148; // the explorer dialog's file-name combo box
constexpr int kOldFileName = 1152;      // the old-style dialog's file-name edit

// What a test does with a dialog when it is announced (event 87 of its pseudo-form).
std::function<void(const std::string &name, HWND dialog)> g_on_shown;

// The announced dialog, acted on once it is on screen and the library has finished with it: from a
// thread timer, which the dialog's own message loop dispatches.
struct Shown {
    std::string name;
    HWND dialog = nullptr;
};
Shown g_shown;

void CALLBACK act_on_dialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const Shown shown = g_shown;
    vt::wait_until([&] { return IsWindowVisible(shown.dialog) != FALSE; });
    vt::settle();
    if (g_on_shown && IsWindow(shown.dialog)) {
        const auto action = g_on_shown;
        action(shown.name, shown.dialog);
    }
}

int32_t run_with_main(const std::function<void()> &body)
{
    vt::Run run;
    run.start = [] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 40, 15, T("")); };
    run.on_event = [](const vt::Event &event, int32_t &, int32_t &) {
        if (event.code == VNE_CREATED && event.form.starts_with("{") && g_on_shown) {
            g_shown = {event.form, VN_HANDLE(T(event.form), 0)};
            SetTimer(nullptr, 0, 1, act_on_dialog);
        }
    };
    return vt::in_ready_form(run, body);
}

std::string temp_folder()
{
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, path);
    std::string folder = std::string(path) + "vn_dialogs";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void make_file(const std::string &path)
{
    if (FILE *file = std::fopen(path.c_str(), "wb"))
        std::fclose(file);
}

// The edit that holds the file name: the explorer dialog's combo box holds one.
HWND file_name_edit(HWND dialog)
{
    if (const HWND combo = GetDlgItem(dialog, kExplorerFileName)) {
        HWND edit = combo;
        while (const HWND inner = FindWindowExA(edit, nullptr, nullptr, nullptr))
            edit = inner;
        return edit;
    }
    return GetDlgItem(dialog, kOldFileName);
}

void press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Types a file name and presses OK.
void choose(HWND dialog, const std::string &names)
{
    SetWindowTextA(file_name_edit(dialog), names.c_str());
    press(dialog, IDOK);
}

HWND dialog_button(HWND dialog, int id) { return GetDlgItem(dialog, id); }

} // namespace

TEST_CASE("open and save dialogs return what was chosen, under their pseudo-form names")
{
    const std::string folder = temp_folder();
    make_file(folder + "\\a.txt");
    make_file(folder + "\\b.txt");
    HWND seen = nullptr;
    run_with_main([&] {
        VN_COLOR(4, 2);
        g_on_shown = [&](const std::string &name, HWND dialog) {
            CHECK(name == "{OPENDLGX}");
            seen = dialog;
            choose(dialog, "\"a.txt\" \"b.txt\"");
        };
        const std::string two = S(VN_OPENFILE(T("main"), T("Open"), T(folder), T("Text|*.txt|All|*.*"), T("M")));
        // Explorer style: the folder, then the names, separated by the item delimiter.
        CHECK(two == folder + "|a.txt|b.txt");
        CHECK(seen != nullptr);
        const int opened = vt::find("MAIN", VNE_DIALOG_OPENED);
        REQUIRE(opened >= 0);
        CHECK(vt::events()[static_cast<size_t>(opened)].value == static_cast<int32_t>(reinterpret_cast<INT_PTR>(seen)));
        CHECK(vt::find("{OPENDLGX}", VNE_CREATED, static_cast<size_t>(opened)) > opened);
        // The name no longer resolves, and the colours are the defaults again.
        CHECK(VN_HANDLE(T("{OPENDLGX}"), 0) == nullptr);
        CHECK(VN_FG() == -1);
        CHECK(VN_BG() == -1);

        g_on_shown = [&](const std::string &, HWND dialog) { choose(dialog, "b.txt"); };
        CHECK(S(VN_OPENFILE(T("main"), T("Open"), T(folder), T("Text|*.txt"), T("M"))) == folder + "\\b.txt");
        // The preview variant chooses alike.
        CHECK(S(VN_OPENFILE(T("main"), T("Open"), T(folder), T("Text|*.txt"), T("A"))) == folder + "\\b.txt");

        // Old style: the dialog itself is "{OPENDLG}".
        vt::clear_events();
        g_on_shown = [&](const std::string &name, HWND dialog) {
            CHECK(name == "{OPENDLG}");
            choose(dialog, folder + "\\a.txt");
        };
        CHECK(S(VN_OPENFILE(T("main"), T(""), T(folder), T("Text|*.txt"), T("S"))) == folder + "\\a.txt");
        CHECK(vt::count("{OPENDLG}", VNE_CREATED) == 1);

        // A new file may be saved; the default extension is added only when it has three characters.
        struct Case {
            const char *extension, *typed, *expected;
        };
        for (const Case &c :
             {Case{"txt", "new", "\\new.txt"}, Case{"text", "new", "\\new"}, Case{"txt", "a.txt", "\\a.txt"}}) {
            CAPTURE(c.extension);
            g_on_shown = [&](const std::string &name, HWND dialog) {
                CHECK(name == "{SAVEDLGX}");
                choose(dialog, c.typed);
            };
            CHECK(S(VN_SAVEFILE(T("main"), T("Save"), T(folder), T(""), T("All|*.*"), T(c.extension), T(""))) ==
                  folder + c.expected);
        }

        // Cancel gives an empty text; an unknown form shows nothing.
        g_on_shown = [&](const std::string &, HWND dialog) { press(dialog, IDCANCEL); };
        CHECK(S(VN_OPENFILE(T("main"), T(""), T(folder), T(""), T(""))).empty());
        vt::clear_events();
        CHECK(S(VN_OPENFILE(T("nosuch"), T(""), T(folder), T(""), T(""))).empty());
        CHECK(vt::count(VNE_DIALOG_OPENED) == 0);
        g_on_shown = nullptr;
    });
}

TEST_CASE("colour dialog: the start value is checked, OK returns the colour, its controls raise events")
{
    run_with_main([&] {
        g_on_shown = [&](const std::string &name, HWND dialog) {
            CHECK(name == "{COLORDLG}");
            // A real click on Cancel reaches the application as the button's click.
            const HWND cancel = dialog_button(dialog, IDCANCEL);
            RECT box{};
            GetClientRect(cancel, &box);
            vt::click(cancel, box.right / 2, box.bottom / 2);
        };
        vt::clear_events();
        int32_t color = -5;
        CHECK(VN_CHOOSECOLOR(T("main"), &color, T("")) == 0);
        CHECK(color == 0); // brought into range even when cancelled
        const int click = vt::find("{COLORDLG}", VNE_CLICK);
        REQUIRE(click >= 0);
        CHECK(vt::events()[static_cast<size_t>(click)].cid == IDCANCEL);

        g_on_shown = [&](const std::string &, HWND dialog) { press(dialog, IDOK); };
        color = RGB(0x12, 0x34, 0x56);
        CHECK(VN_CHOOSECOLOR(T("main"), &color, T("F")) == 1);
        CHECK(color == RGB(0x12, 0x34, 0x56));
        color = 0x1000000; // above white
        CHECK(VN_CHOOSECOLOR(T("main"), &color, T("N")) == 1);
        CHECK(color == 0);
        CHECK(VN_CHOOSECOLOR(T("nosuch"), &color, T("")) == 0);
        g_on_shown = nullptr;
    });
}

TEST_CASE("font dialog: the chosen font is described and can be made into a slot")
{
    run_with_main([&] {
        VN_DEFSFONT(40); // nothing chosen yet
        CHECK(VN_FONTHANDLE(40) == nullptr);
        VNTEXT face = nullptr, letters = nullptr;
        int32_t points = -1;
        VN_GETSFONT(&face, &points, &letters);
        CHECK(S(face).empty());
        CHECK(points == 0);
        CHECK(S(letters).empty());

        // The dialog starts from the description of slot -1; OK keeps it.
        VN_DEFFONT(-1, T("Tahoma"), 12, T("BI"));
        g_on_shown = [&](const std::string &name, HWND dialog) {
            CHECK(name == "{FONTDLG}");
            press(dialog, IDOK);
        };
        int32_t color = RGB(0, 0, 200);
        CHECK(VN_CHOOSEFONT(T("main"), &color, T("C")) == 1);
        CHECK(color == RGB(0, 0, 200));
        face = letters = nullptr;
        VN_GETSFONT(&face, &points, &letters);
        CHECK(S(face) == "Tahoma");
        CHECK(points == 12);
        const std::string chosen = S(letters);
        CHECK(chosen.find('B') != std::string::npos);
        CHECK(chosen.find('I') != std::string::npos);

        VN_DEFSFONT(40);
        const HFONT made = VN_FONTHANDLE(40);
        REQUIRE(made != nullptr);
        LOGFONTA font{};
        GetObjectA(made, sizeof(font), &font);
        CHECK(std::string(font.lfFaceName) == "Tahoma");
        CHECK(font.lfWeight == FW_BOLD);
        VN_DEFSFONT(40); // the slot is taken now: it keeps its font
        CHECK(VN_FONTHANDLE(40) == made);

        g_on_shown = [&](const std::string &, HWND dialog) { press(dialog, IDCANCEL); };
        color = -1;
        CHECK(VN_CHOOSEFONT(T("main"), &color, T("")) == 0);
        CHECK(color == 0);
        g_on_shown = nullptr;
    });
}

namespace {

int g_hook_calls = 0;
LRESULT VN_CALL refuse_init(HWND dialog, UINT message, WPARAM, LPARAM)
{
    ++g_hook_calls;
    if (message != WM_INITDIALOG)
        return 0;
    press(dialog, IDCANCEL);
    return 1;
}

} // namespace

TEST_CASE("the application's hook comes first and lasts one dialog; button shapes last one dialog")
{
    run_with_main([&] {
        // A hook that answers WM_INITDIALOG keeps the dialog from registering.
        const VNCOMDLGHOOK hook = refuse_init;
        VN_HOOKCOMDIALOGPROC(&hook);
        vt::clear_events();
        int32_t color = 0;
        g_on_shown = [&](const std::string &, HWND dialog) { press(dialog, IDCANCEL); };
        CHECK(VN_CHOOSECOLOR(T("main"), &color, T("")) == 0);
        CHECK(g_hook_calls > 0);
        CHECK(vt::count(VNE_DIALOG_OPENED) == 0);
        CHECK(vt::count("{COLORDLG}", VNE_CREATED) == 0);
        // It was removed when that dialog ended.
        const int calls = g_hook_calls;
        CHECK(VN_CHOOSECOLOR(T("main"), &color, T("")) == 0);
        CHECK(g_hook_calls == calls);
        CHECK(vt::count("{COLORDLG}", VNE_CREATED) == 1);

        // Owner-drawn, elliptic buttons for the next dialog only.
        struct Seen {
            DWORD type = 0;
            bool region = false;
        };
        Seen first, second;
        Seen *target = &first;
        g_on_shown = [&](const std::string &, HWND dialog) {
            const HWND ok = dialog_button(dialog, IDOK);
            target->type = static_cast<DWORD>(GetWindowLongA(ok, GWL_STYLE)) & BS_TYPEMASK;
            const HRGN probe = CreateRectRgn(0, 0, 0, 0);
            target->region = GetWindowRgn(ok, probe) != ERROR;
            DeleteObject(probe);
            press(dialog, IDCANCEL);
        };
        VN_CHANGEDLGBUTTONS(1);
        VN_CHOOSECOLOR(T("main"), &color, T(""));
        target = &second;
        VN_CHOOSECOLOR(T("main"), &color, T(""));
        CHECK(first.type == static_cast<DWORD>(BS_OWNERDRAW));
        CHECK(first.region);
        CHECK(second.type != static_cast<DWORD>(BS_OWNERDRAW));
        CHECK_FALSE(second.region);
        g_on_shown = nullptr;
    });
}

TEST_CASE("while the dialog is open its controls are addressed under its pseudo-form name")
{
    vt::Run run;
    HWND ok = nullptr, dialog = nullptr, own_ok = nullptr;
    std::string caption;
    run.start = [] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 40, 15, T("")); };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.code == VNE_CREATED && event.form == "{COLORDLG}") {
            dialog = VN_HANDLE(T("{COLORDLG}"), 0);
            ok = VN_HANDLE(T("{COLORDLG}"), IDOK);
            own_ok = GetDlgItem(dialog, IDOK);
            caption = S(VN_GETTEXT(T("{COLORDLG}"), IDCANCEL));
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        }
    };
    vt::in_ready_form(run, [] {
        int32_t color = 0;
        VN_CHOOSECOLOR(T("main"), &color, T(""));
    });
    REQUIRE(dialog != nullptr);
    CHECK(ok != nullptr);
    CHECK(ok == own_ok);
    CHECK(caption == "Cancel");
}

TEST_CASE("the dialog's controls take the colours current when it opened")
{
    run_with_main([&] {
        VN_DEFCOLORL(40, RGB(200, 30, 30));
        VN_COLOR(-1, 40);
        COLORREF background = CLR_INVALID, plain = CLR_INVALID;
        COLORREF *target = &background;
        g_on_shown = [&](const std::string &, HWND dialog) {
            UpdateWindow(dialog);
            // The "Basic colours" label and the dialog around it are painted with the brush.
            const HWND label = GetDlgItem(dialog, 1088);
            RECT box{};
            GetWindowRect(label, &box);
            POINT corner{box.right + 2, box.top + 2};
            ScreenToClient(dialog, &corner);
            vt::wait_until([&] { return vt::pixel(dialog, corner.x, corner.y) != CLR_INVALID; });
            *target = vt::pixel(dialog, corner.x, corner.y);
            press(dialog, IDCANCEL);
        };
        int32_t color = 0;
        VN_CHOOSECOLOR(T("main"), &color, T("N"));
        target = &plain; // the colours were reset by the dialog's end
        VN_CHOOSECOLOR(T("main"), &color, T("N"));
        CHECK(background == RGB(200, 30, 30));
        CHECK(plain == GetSysColor(COLOR_BTNFACE));
        g_on_shown = nullptr;
    });
}
