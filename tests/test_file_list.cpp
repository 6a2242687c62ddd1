// The file list on a real folder tree made under the temporary folder: listing folders and files
// by mask, walking the tree by double-clicks with the real mouse, failed listings, drives, and the
// images of file types and folders.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::list_box_item;
using vt::S;
using vt::T;
using vt::text_of;

namespace {

constexpr int32_t kList = 30;

// root\alpha\, root\beta\inner\, root\a.txt, root\b.txt, root\c.dat, root\beta\deep.txt; removed
// again at the end.
struct Tree {
    std::string root;
    std::vector<std::string> folders, files;

    Tree()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        root = std::string(temp) + "vnfl" + std::to_string(GetCurrentProcessId());
        folders = {root, root + "\\alpha", root + "\\beta", root + "\\beta\\inner"};
        files = {root + "\\a.txt", root + "\\b.txt", root + "\\c.dat", root + "\\beta\\deep.txt"};
        for (const std::string &folder : folders)
            CreateDirectoryA(folder.c_str(), nullptr);
        for (const std::string &file : files) {
            const HANDLE made = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            CloseHandle(made);
        }
    }
    ~Tree()
    {
        for (auto file = files.rbegin(); file != files.rend(); ++file)
            DeleteFileA(file->c_str());
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
            RemoveDirectoryA(folder->c_str());
    }
};

void in_list(const std::string &path, const std::function<void(HWND list)> &body, const char *letters = "V")
{
    vt::Run run;
    run.start = [] { VN_FORM(T("main"), T(""), T("Files"), 2, 2, 50, 24, T("")); };
    vt::in_ready_form(run, [&] {
        VN_FLISTBOX(kList, 1, 1, 30, 20, T(path), T(letters));
        const HWND list = VN_HANDLE(T("main"), kList);
        CHECK(list);
        if (!list)
            return;
        vt::settle();
        body(list);
    });
}

std::vector<std::string> items(HWND list)
{
    std::vector<std::string> all;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        all.push_back(list_box_item(list, i));
    return all;
}

int index_of(HWND list, const char *entry)
{
    return static_cast<int>(
        SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry)));
}

// A real double click on an entry.
void double_click(HWND list, const char *entry)
{
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, index_of(list, entry), reinterpret_cast<LPARAM>(&rect));
    vt::click(list, rect.left + 20, (rect.top + rect.bottom) / 2);
    vt::click(list, rect.left + 20, (rect.top + rect.bottom) / 2);
}

int events_after(int32_t code, size_t from)
{
    int n = 0;
    for (size_t i = from; i < vt::events().size(); ++i)
        n += vt::events()[i].cid == kList && vt::events()[i].code == code;
    return n;
}

// The entries in order of name, joined by "|" (the system decides the order of a listing).
std::string listing(HWND list)
{
    std::vector<std::string> sorted = items(list);
    std::sort(sorted.begin(), sorted.end());
    std::string all;
    for (const std::string &entry : sorted)
        all += entry + "|";
    return all;
}

constexpr const char *kRootListing = "[..]|[alpha]|[beta]|a.txt|b.txt|";

} // namespace

TEST_CASE("a file list shows the folders and the masked files of its folder and walks the tree by double-clicks")
{
    const Tree tree;
    in_list(tree.root + "\\*.txt", [&](HWND list) {
        CHECK(text_of(list) == tree.root + "\\*.txt");
        CHECK(listing(list) == kRootListing);
        CHECK(S(VN_GETTEXT(T("main"), kList)) == tree.root + "\\*.txt");
        vt::save_screenshot("file_list.bmp", GetParent(list));

        // Into a folder: the mask stays.
        size_t mark = vt::events().size();
        double_click(list, "[beta]");
        CHECK(vt::wait_until([&] { return text_of(list) == tree.root + "\\beta\\*.txt"; }));
        CHECK(listing(list) == "[..]|[inner]|deep.txt|");
        CHECK(events_after(VNE_DBLCLICK, mark) == 1);
        CHECK(events_after(VNE_FILE_OPENED, mark) == 1);

        // A file opens nothing, but the events are raised.
        mark = vt::events().size();
        double_click(list, "deep.txt");
        CHECK(vt::wait_until([&] { return events_after(VNE_FILE_OPENED, mark) == 1; }));
        CHECK(events_after(VNE_DBLCLICK, mark) == 1);
        CHECK(text_of(list) == tree.root + "\\beta\\*.txt");

        // Back up through [..].
        double_click(list, "[..]");
        CHECK(vt::wait_until([&] { return text_of(list) == tree.root + "\\*.txt"; }));
        CHECK(listing(list) == kRootListing);

        // A folder that does not exist: the listing fails, the old text stays.
        const std::string missing = tree.root + "\\none\\*.txt";
        CHECK(SendMessageA(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(missing.c_str())) == 0);
        CHECK(text_of(list) == tree.root + "\\*.txt");
        // Another mask, set as the control's text.
        VN_SETTEXT(T("main"), kList, T(tree.root + "\\*.dat"));
        CHECK(listing(list) == "[..]|[alpha]|[beta]|c.dat|");
    });
}

TEST_CASE("what a file list lists: files only, drives with and without the current one")
{
    const Tree tree;
    in_list(tree.root + "\\*.*", [&](HWND list) {
        // Files only.
        VN_FLSETSTYLE(T("main"), kList, T("F"));
        VN_SETTEXT(T("main"), kList, T(tree.root + "\\*.*"));
        CHECK(listing(list) == "a.txt|b.txt|c.dat|");
        // Drives and folders, no files: the current drive is listed unless excluded.
        const std::string own = std::string("[-") + static_cast<char>(tolower(tree.root[0])) + "-]";
        VN_FLSETSTYLE(T("main"), kList, T("SD"));
        VN_SETTEXT(T("main"), kList, T(tree.root + "\\*.*"));
        const auto listed = items(list);
        CAPTURE(listing(list));
        CHECK(index_of(list, own.c_str()) >= 0);
        CHECK(index_of(list, "a.txt") < 0);
        VN_FLSETSTYLE(T("main"), kList, T("SDX"));
        VN_SETTEXT(T("main"), kList, T(tree.root + "\\*.*"));
        CHECK(index_of(list, own.c_str()) < 0);
        CHECK(items(list).size() + 1 == listed.size());
        // Opening a drive entry shows its root with the same mask.
        VN_FLSETSTYLE(T("main"), kList, T("SD"));
        VN_SETTEXT(T("main"), kList, T(tree.root + "\\*.dat"));
        size_t mark = vt::events().size();
        double_click(list, own.c_str());
        CHECK(vt::wait_until([&] { return text_of(list) == own.substr(2, 1) + ":\\*.dat"; }));
        CHECK(events_after(VNE_FILE_OPENED, mark) == 1);
    });
}

TEST_CASE("file types get the images of the application's list; folders image 1, unknown files image 0")
{
    const Tree tree;
    // Registered before the list exists; the same last four letters update one entry.
    in_list(tree.root + "\\*.*", [&](HWND list) {
        VN_REGISTERFILETYPE(T("report.html"), 5);
        VN_REGISTERFILETYPE(T("x.TXT"), 3);
        VN_REGISTERFILETYPE(T("y.txt"), 2); // the same key as x.TXT: updates it
        VN_REGISTERFILETYPE(T("html"), 4);  // no "." does nothing
        // Image list 1: 16 x 16 squares, image n of colour kColours[n].
        const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 0), RGB(255, 255, 0)};
        VN_DEFIMAGELIST(1, 16, 4);
        const HIMAGELIST images = VN_IMGLISTHANDLE(1);
        CHECK(images);
        for (const COLORREF colour : colours) {
            HDC screen = GetDC(nullptr);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
            const HGDIOBJ old = SelectObject(dc, bitmap);
            HBRUSH brush = CreateSolidBrush(colour);
            const RECT all{0, 0, 16, 16};
            FillRect(dc, &all, brush);
            SelectObject(dc, old);
            ImageList_Add(images, bitmap, nullptr);
            DeleteObject(brush);
            DeleteObject(bitmap);
            DeleteDC(dc);
            ReleaseDC(nullptr, screen);
        }
        VN_FLUSEIMAGELIST(T("main"), kList, 1);
        CHECK(SendMessageA(list, 1129, 0, 0) == 1);
        CHECK(reinterpret_cast<HIMAGELIST>(SendMessageA(list, 1124, 0, 0)) == images);
        // Bigger rows, so that the images fit.
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), TRUE);
        VN_SETTEXT(T("main"), kList, T(tree.root + "\\*.*"));
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        vt::settle();
        vt::save_screenshot("file_list_images.bmp", GetParent(list));
        auto image_colour = [&](const char *entry) {
            RECT rect{};
            SendMessageA(list, LB_GETITEMRECT, index_of(list, entry), reinterpret_cast<LPARAM>(&rect));
            return vt::pixel(list, rect.left + 8 + 8, (rect.top + rect.bottom) / 2);
        };
        CHECK(image_colour("[alpha]") == colours[1]);
        CHECK(image_colour("a.txt") == colours[2]);
        CHECK(image_colour("c.dat") == colours[0]);
        // The system's images: none fits rows lower than a small icon; a new font chooses again.
        HFONT tiny = CreateFontA(-6, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(tiny), FALSE);
        VN_FLUSEIMAGELIST(T("main"), kList, -1);
        CHECK(SendMessageA(list, 1129, 0, 0) == -1);
        CHECK(SendMessageA(list, 1124, 0, 0) == 0);
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), TRUE);
        DeleteObject(tiny);
        CHECK(SendMessageA(list, 1124, 0, 0) != 0);
        const int objects = vt::gdi_objects();
        for (int i = 0; i < 3; ++i)
            RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        vt::settle();
        CHECK(vt::gdi_objects() == objects);
        vt::save_screenshot("file_list_system.bmp", GetParent(list));
    });
}
