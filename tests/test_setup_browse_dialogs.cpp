// The page-setup dialog (margins in and out, in both units, with a PostScript printer of this run's
// own) and the folder-browse dialog (caption and prompt, roots, start folder, full paths), each
// driven from the event that announces it.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <winspool.h>

#include <cstdio>
#include <functional>
#include <string>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::S;
using vt::T;
using vt::text_of;

namespace {

constexpr int kLeft = 1155, kTop = 1156, kRight = 1157, kBottom = 1158; // page-setup margin edits
constexpr int kPrompt = 14146, kTree = 14145;                           // browse dialog

std::function<void(HWND dialog)> g_on_shown;
HWND g_dialog = nullptr;

void CALLBACK act_on_dialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const HWND dialog = g_dialog;
    vt::wait_until([&] { return IsWindowVisible(dialog) != FALSE; });
    vt::settle();
    if (g_on_shown && IsWindow(dialog)) {
        const auto action = g_on_shown;
        action(dialog);
    }
}

int32_t run_with_main(const std::function<void()> &body)
{
    vt::Run run;
    run.start = [] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 40, 15, T("")); };
    run.on_event = [](const vt::Event &event, int32_t &, int32_t &) {
        if (event.code == VNE_CREATED && event.form.starts_with("{") && g_on_shown) {
            g_dialog = VN_HANDLE(T(event.form), 0);
            SetTimer(nullptr, 0, 1, act_on_dialog);
        }
    };
    return vt::in_ready_form(run, body);
}

void press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// ---- A printer for the page-setup dialog: the spooler's functions are looked up, not linked ----

template <class Function> Function spooler(const char *name)
{
    static const HMODULE module = LoadLibraryA("winspool.drv");
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string windows_path(std::string path)
{
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

bool install_printer()
{
    const std::string source = __FILE__;
    std::string ppd = windows_path(source.substr(0, source.rfind("/tests/")) + "/tools/run32/printer.ppd");
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char *>("Dialogs PS driver");
    driver.pDriverPath = const_cast<char *>("wineps.drv");
    driver.pConfigFile = const_cast<char *>("wineps.drv");
    driver.pDataFile = ppd.data();
    driver.pDefaultDataType = const_cast<char *>("RAW");
    if (!spooler<BOOL(WINAPI *)(LPSTR, DWORD, LPBYTE, DWORD)>("AddPrinterDriverExA")(
            nullptr, 3, reinterpret_cast<BYTE *>(&driver), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        return false;
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char *>("Dialogs printer");
    printer.pPortName = const_cast<char *>("C:\\dialogs.ps");
    printer.pDriverName = driver.pName;
    printer.pPrintProcessor = const_cast<char *>("WinPrint");
    printer.pDatatype = const_cast<char *>("RAW");
    const HANDLE added =
        spooler<HANDLE(WINAPI *)(LPSTR, DWORD, LPBYTE)>("AddPrinterA")(nullptr, 2, reinterpret_cast<BYTE *>(&printer));
    if (!added)
        return false;
    spooler<BOOL(WINAPI *)(HANDLE)>("ClosePrinter")(added);
    return spooler<BOOL(WINAPI *)(LPCSTR)>("SetDefaultPrinterA")("Dialogs printer") != 0;
}

// ---- Folders ----

std::string test_folder()
{
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, path);
    std::string folder = std::string(path) + "vn_browse";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// The first item of the tree, expanded items included, whose text contains the part.
HTREEITEM tree_item(HWND tree, HTREEITEM item, const std::string &part)
{
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        if (vt::tree_item_text(tree, item).find(part) != std::string::npos)
            return item;
        if (const HTREEITEM inner = tree_item(tree, TreeView_GetChild(tree, item), part))
            return inner;
    }
    return nullptr;
}

std::string selected_text(HWND dialog)
{
    const HWND tree = GetDlgItem(dialog, kTree);
    return vt::tree_item_text(tree, TreeView_GetSelection(tree));
}

} // namespace

TEST_CASE("page setup: margins go in and come back in the record's units")
{
    REQUIRE(install_printer());
    run_with_main([] {
        struct Shown {
            std::string left, top, right, bottom;
            bool enabled = true;
        } shown;
        auto look = [&](HWND dialog) {
            shown = {text_of(GetDlgItem(dialog, kLeft)), text_of(GetDlgItem(dialog, kTop)),
                     text_of(GetDlgItem(dialog, kRight)), text_of(GetDlgItem(dialog, kBottom)),
                     IsWindowEnabled(GetDlgItem(dialog, kLeft)) != FALSE};
        };
        // Inches: the dialog starts at 1000, 750, 1000, 750 thousandths; the user's margin comes back.
        g_on_shown = [&](HWND dialog) {
            look(dialog);
            SetDlgItemTextA(dialog, kLeft, "1.5");
            press(dialog, IDOK);
        };
        VN_COLOR(4, 2);
        VNPAGESETUP record{0, 0, 0, 1.0f, 0.75f, 1.0f, 0.75f};
        CHECK(VN_PAGESETUP(T("main"), &record) == 1);
        CHECK(shown.left == "1");
        CHECK(shown.top == "0.750");
        CHECK(shown.right == "1");
        CHECK(shown.bottom == "0.750");
        CHECK(record.left == doctest::Approx(1.5));
        CHECK(record.top == doctest::Approx(0.75));
        CHECK(record.right == doctest::Approx(1.0));
        CHECK(record.bottom == doctest::Approx(0.75));
        CHECK(vt::count("MAIN", VNE_DIALOG_OPENED) == 1);
        CHECK(VN_FG() == -1);
        CHECK(VN_BG() == -1);

        // Millimetres, in hundredths.
        g_on_shown = [&](HWND dialog) {
            look(dialog);
            press(dialog, IDOK);
        };
        record = {1, 0, 0, 25.4f, 10.0f, 12.5f, 7.0f};
        CHECK(VN_PAGESETUP(T("main"), &record) == 1);
        CHECK(shown.left == "25.40");
        CHECK(shown.top == "10");
        CHECK(record.left == doctest::Approx(25.4));
        CHECK(record.right == doctest::Approx(12.5));

        // Disabled margins are neither editable nor written back; Cancel leaves the record alone.
        record = {0, 0, 1, 9.0f, 9.0f, 9.0f, 9.0f};
        CHECK(VN_PAGESETUP(T("main"), &record) == 1);
        CHECK_FALSE(shown.enabled);
        CHECK(record.left == 9.0f);
        g_on_shown = [&](HWND dialog) { press(dialog, IDCANCEL); };
        record = {0, 0, 0, 2.0f, 2.0f, 2.0f, 2.0f};
        CHECK(VN_PAGESETUP(T("main"), &record) == 0);
        CHECK(record.left == 2.0f);
        CHECK(VN_PAGESETUP(T("nosuch"), &record) == 0);
        CHECK(VN_PAGESETUP(T("main"), nullptr) == 0);
        g_on_shown = nullptr;
    });
}

TEST_CASE("folder browse: caption and prompt, start folder, roots and full paths")
{
    const std::string folder = test_folder();
    run_with_main([&] {
        std::string caption, prompt;
        g_on_shown = [&](HWND dialog) {
            caption = text_of(dialog);
            prompt = text_of(GetDlgItem(dialog, kPrompt));
            vt::wait_until([&] { return selected_text(dialog) == "vn_browse"; }, 3000);
            press(dialog, IDOK);
        };
        // This system's first browse dialog of a process does not select its start folder yet: one is
        // shown and closed first.
        S(VN_BROWSEFOLDERDLG(T("main"), T(""), T(folder), T("")));
        VN_COLOR(4, 2);
        vt::clear_events();
        // The desktop root: the start folder is selected, and OK gives its name.
        const std::string chosen = S(VN_BROWSEFOLDERDLG(T("main"), T("Pick one|Where to?"), T(folder), T("")));
        CHECK_MESSAGE(chosen.ends_with("vn_browse"), chosen);
        CHECK(caption == "Pick one");
        CHECK(prompt == "Where to?");
        CHECK(vt::count("MAIN", VNE_DIALOG_OPENED) == 1);
        CHECK(vt::count("{BROWSEDLG}", VNE_CREATED) == 1);
        CHECK(VN_HANDLE(T("{BROWSEDLG}"), 0) == nullptr);
        // This dialog leaves the colours as they are.
        CHECK(VN_FG() == 4);
        CHECK(VN_BG() == 2);

        // Without "|" the caption is the system's and the whole text is the prompt.
        S(VN_BROWSEFOLDERDLG(T("main"), T("Only a prompt"), T(""), T("")));
        CHECK(caption != "Only a prompt");
        CHECK(prompt == "Only a prompt");

        // A root number out of range browses from the desktop; the start folder lies below it.
        CHECK(S(VN_BROWSEFOLDERDLG(T("main"), T("x"), T(folder), T("{60}"))).ends_with("vn_browse"));
        // The documents root does not hold the start folder, so it cannot be chosen.
        CHECK_FALSE(S(VN_BROWSEFOLDERDLG(T("main"), T("x"), T(folder), T("{MYDOCS}"))).ends_with("vn_browse"));

        // "D": below the drives, and the result is a full path.
        g_on_shown = [&](HWND dialog) {
            const HWND tree = GetDlgItem(dialog, kTree);
            vt::wait_until([&] { return tree_item(tree, TreeView_GetRoot(tree), "C:") != nullptr; });
            TreeView_SelectItem(tree, tree_item(tree, TreeView_GetRoot(tree), "C:"));
            press(dialog, IDOK);
        };
        CHECK(S(VN_BROWSEFOLDERDLG(T("main"), T("x"), T(""), T("D"))) == "C:\\");

        g_on_shown = [&](HWND dialog) { press(dialog, IDCANCEL); };
        CHECK(S(VN_BROWSEFOLDERDLG(T("main"), T("x"), T(folder), T("D"))).empty());
        g_on_shown = nullptr;
    });
}
