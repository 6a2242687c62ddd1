// List views: the constructor, column titles and their macros, items with their letters, states,
// application values, sorting, the column order, label editing and the failure results. Every
// result is read back from the real control.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::form_window;
using vt::S;
using vt::T;

namespace {

constexpr int32_t kList = 1;

// A scenario inside the start routine with a report list view of three columns (ID 1) on the
// current form "main", a character cell of 8 x 16; the forms left are closed afterwards.
void scene(const std::function<void(HWND list)> &body, const char *letters = "#-EMV")
{
    vt::in_start([&] {
        VN_DEFCHARSIZE(8, 16);
        VN_FORM(T("main"), T(""), T("List view"), 0, 0, 60, 30, T(""));
        VN_SETFORM(T("main"), 0);
        VN_LISTVIEW(kList, 1, 1, 50, 20, T("Name|Size|Kind"), T(letters));
        body(VN_HANDLE(T("main"), kList));
        vt::close_forms();
    });
}

void add(const char *text, int32_t item, int32_t sub_item = 0, const char *letters = "", int32_t image = 0)
{
    VN_ADDLVITEM(T("main"), kList, T(text), image, item, sub_item, T(letters));
}

// A row of texts at the end.
void add_row(HWND list, std::initializer_list<const char *> texts)
{
    const auto row = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    int32_t column = 0;
    for (const char *text : texts)
        add(text, row, column++);
}

std::string item_text(HWND list, int item, int sub_item = 0)
{
    char buffer[512] = {};
    LVITEMA read{};
    read.iSubItem = sub_item;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&read));
    return buffer;
}

LVITEMA item_of(HWND list, int item, int sub_item = 0)
{
    LVITEMA read{};
    read.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    read.iItem = item;
    read.iSubItem = sub_item;
    read.stateMask = static_cast<UINT>(-1);
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    return read;
}

LVCOLUMNA column_of(HWND list, int column, std::string &title)
{
    char buffer[512] = {};
    LVCOLUMNA read{};
    read.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&read));
    title = buffer;
    return read;
}

std::vector<std::string> column_texts(HWND list, int column = 0)
{
    std::vector<std::string> texts;
    for (int i = 0; i < SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++i)
        texts.push_back(item_text(list, i, column));
    return texts;
}

} // namespace

TEST_CASE("outside a run the exports give their failure results")
{
    VNTEXT text = T("old"), letters = T("old");
    int32_t image = 5;
    CHECK(VN_GETLVITEM(T("main"), kList, &text, &image, 0, 0, &letters) == 0);
    CHECK(S(text).empty());
    CHECK(S(letters).empty());
    CHECK(image == -1);
    CHECK(VN_GETLVLONG(T("main"), kList, 0) == -1);
    CHECK(S(VN_GETLVCOLORDER(T("main"), kList, -1)).empty());
    CHECK(VN_GETLVCOLCOUNT(T("main"), kList) == 0);
    CHECK(VN_LVGETITEMFOCUS(T("main"), kList, 0) == -1);
    VN_LISTVIEW(kList, 0, 0, 10, 10, T("a|b"), T(""));
    VN_SORTLV(T("main"), kList, 0);
}

TEST_CASE("VN_LISTVIEW: a report view with its columns, extended styles and creation event")
{
    scene([](HWND list) {
        CHECK(list != nullptr);
        CHECK((GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT);
        CHECK(VN_GETLVCOLCOUNT(T("main"), kList) == 3);
        std::string title;
        column_of(list, 2, title);
        CHECK(title == "Kind");
        const auto extended = static_cast<DWORD>(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        CHECK((extended & LVS_EX_GRIDLINES) != 0);
        CHECK((extended & LVS_EX_FULLROWSELECT) != 0);
        CHECK((extended & LVS_EX_CHECKBOXES) == 0);
        CHECK(vt::count("MAIN", VNE_CREATED) >= 1);

        // Empty pieces are no columns; "|" separates whatever the item delimiter is.
        VN_DCHAR(T(";"));
        VN_LISTVIEW(2, 1, 22, 50, 6, T("a||b;c|"), T("X"));
        const HWND second = VN_HANDLE(T("main"), 2);
        CHECK(VN_GETLVCOLCOUNT(T("main"), 2) == 2);
        column_of(second, 1, title);
        CHECK(title == "b;c");
        const auto extended2 = static_cast<DWORD>(SendMessageA(second, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        CHECK((extended2 & LVS_EX_CHECKBOXES) != 0);
        CHECK((extended2 & LVS_EX_FULLROWSELECT) == 0);
        VN_DCHAR(T(""));
    });
}

TEST_CASE("columns: alignment, widths in characters, owner-drawn headers, long titles, deleting")
{
    scene([](HWND list) {
        for (int i = 0; i < 3; ++i)
            VN_DELLVCOLUMN(T("main"), kList, 0);
        CHECK(VN_GETLVCOLCOUNT(T("main"), kList) == 0);
        VN_ADDLVCOLUMN(T("main"), kList, T("Name{R}{12}"), 0);
        VN_ADDLVCOLUMN(T("main"), kList, T("Name{R}{12}"), 1);
        VN_ADDLVCOLUMN(T("main"), kList, T("Size{12"), 2);
        VN_SETLVCOLUMN(T("main"), kList, T("{C}First"), 0);
        VN_ADDLVCOLUMN(T("main"), kList, T("Mid{C}{O}{3}"), 3);
        VN_ADDLVCOLUMN(T("main"), kList, T(""), 4);
        const struct {
            int column;
            const char *title;
            int format, width;
        } cases[] = {
            {0, "First", LVCFMT_LEFT, 5 * 8}, {1, "Name", LVCFMT_RIGHT, 12 * 8}, {2, "Size", LVCFMT_LEFT, 4 * 8},
            {3, "Mid", LVCFMT_CENTER, 3 * 8}, {4, "", LVCFMT_LEFT, 8},
        };
        for (const auto &each : cases) {
            INFO("column " << each.column);
            std::string title;
            const LVCOLUMNA read = column_of(list, each.column, title);
            CHECK(title == each.title);
            CHECK((read.fmt & LVCFMT_JUSTIFYMASK) == each.format);
            CHECK(read.cx == each.width);
            CHECK(VN_GETLVCOLWIDTH(T("main"), kList, each.column) == each.width);
        }
        HDITEMA header{};
        header.mask = HDI_FORMAT;
        SendMessageA(ListView_GetHeader(list), HDM_GETITEMA, 3, reinterpret_cast<LPARAM>(&header));
        CHECK((header.fmt & HDF_OWNERDRAW) != 0);

        VN_SETLVCOLUMN(T("main"), kList, T(std::string(300, 'w')), 1);
        std::string title;
        column_of(list, 1, title);
        CHECK(title.size() == 255);
        CHECK(VN_GETLVCOLWIDTH(T("main"), kList, 1) == 255 * 8);

        const int32_t before = VN_GETLVCOLCOUNT(T("main"), kList);
        VN_DELLVCOLUMN(T("main"), kList, 4);
        CHECK(VN_GETLVCOLCOUNT(T("main"), kList) == before - 1);
    });
}

TEST_CASE("items: texts, images and states by letters; sub-items; long texts")
{
    scene([](HWND list) {
        add("zero", 0);
        add("", 1);                        // no text without {T}
        add("two", 2, 0, "{I}{S}FSX3", 4); // image 4, focused, selected, state image 3
        add("three", 3, 0, "X3", 6);       // without {S} and {I}: no state, image 0
        add("sub", 0, 1);
        add("sub2", 0, 2, "{I}", 2);
        CHECK(column_texts(list) == std::vector<std::string>{"zero", "", "two", "three"});
        CHECK(item_text(list, 0, 1) == "sub");
        CHECK(item_text(list, 0, 2) == "sub2");

        LVITEMA two = item_of(list, 2);
        CHECK(two.iImage == 4);
        CHECK((two.state & (LVIS_FOCUSED | LVIS_SELECTED)) == (LVIS_FOCUSED | LVIS_SELECTED));
        CHECK(((two.state & LVIS_STATEIMAGEMASK) >> 12) == 3);
        const LVITEMA three = item_of(list, 3);
        CHECK(three.iImage == 0);
        CHECK((three.state & (LVIS_SELECTED | LVIS_STATEIMAGEMASK)) == 0);

        // {S} alone clears focus and selection; {S}X clears the state image too.
        VN_SETLVITEM(T("main"), kList, T(""), 0, 2, 0, T("{S}"));
        two = item_of(list, 2);
        CHECK((two.state & (LVIS_FOCUSED | LVIS_SELECTED)) == 0);
        CHECK(((two.state & LVIS_STATEIMAGEMASK) >> 12) == 3);
        CHECK(item_text(list, 2) == "two"); // an empty text without {T} is kept
        VN_SETLVITEM(T("main"), kList, T(""), 0, 2, 0, T("{T}{S}X"));
        two = item_of(list, 2);
        CHECK((two.state & LVIS_STATEIMAGEMASK) == 0);
        CHECK(item_text(list, 2).empty());
        CHECK(two.iImage == 4); // no {I}: the image stays

        // ADD with a sub-item changes an existing row; a text longer than 255 is cut.
        add(std::string(400, 'q').c_str(), 1, 2);
        CHECK(item_text(list, 1, 2) == std::string(255, 'q'));
        add(std::string(400, 'r').c_str(), 4);
        CHECK(item_text(list, 4) == std::string(255, 'r'));
        CHECK(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 5);
    });
}

TEST_CASE("VN_GETLVITEM: text, image and letters in order; failures leave empty texts and image -1")
{
    scene([](HWND list) {
        SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_SUBITEMIMAGES, LVS_EX_SUBITEMIMAGES);
        add("alpha", 0, 0, "{I}", 7);
        add("beta", 1, 0, "{S}SFX2");
        add("sub", 1, 1, "{I}", 3);
        VNTEXT text = T("old text"), letters = T("old letters");
        int32_t image = 0;
        CHECK(VN_GETLVITEM(T("main"), kList, &text, &image, 1, 0, &letters) != 0);
        CHECK(S(text) == "beta");
        CHECK(S(letters) == "FSX2");
        text = letters = nullptr;
        CHECK(VN_GETLVITEM(T("main"), kList, &text, &image, 0, 0, &letters) != 0);
        CHECK(S(text) == "alpha");
        CHECK(image == 7);
        CHECK(S(letters).empty());
        text = letters = nullptr;
        CHECK(VN_GETLVITEM(T("main"), kList, &text, &image, 1, 1, &letters) != 0);
        CHECK(S(text) == "sub");
        CHECK(image == 3);
        S(letters);

        text = T("old");
        letters = T("old");
        CHECK(VN_GETLVITEM(T("main"), kList, &text, &image, 9, 0, &letters) == 0);
        CHECK(S(text).empty());
        CHECK(S(letters).empty());
        CHECK(image == -1);
        CHECK(VN_GETLVITEM(T("main"), kList, nullptr, nullptr, 0, 0, nullptr) != 0);
    });
}

TEST_CASE("application values: index at insertion, set and read, kept by sorting")
{
    scene([](HWND list) {
        for (int32_t i = 0; i < 5; ++i)
            add(("row " + std::to_string(i)).c_str(), i);
        CHECK(VN_GETLVLONG(T("main"), kList, 4) == 4);
        add("first", 0); // inserted before the others: its value is 0 too
        CHECK(VN_GETLVLONG(T("main"), kList, 0) == 0);
        CHECK(VN_GETLVLONG(T("main"), kList, 5) == 4);
        VN_SETLVLONG(T("main"), kList, 2, 77);
        CHECK(item_of(list, 2).lParam == 77);
        VN_SETLVLONG(T("main"), kList, 6, 5); // no such item
        CHECK(VN_GETLVLONG(T("main"), kList, 6) == -1);
        CHECK(VN_GETLVLONG(T("main"), kList, -1) == -1);
    });
}

TEST_CASE("VN_SORTLV: byte order of the row texts, both ways, values kept, equal rows in order")
{
    scene([](HWND list) {
        const char *rows[][2] = {{"pear", "3"}, {"Apple", "1"}, {"apple", "2"}, {"fig", "2"}, {"app", "9"}};
        for (const auto &row : rows)
            add_row(list, {row[0], row[1]});
        for (int32_t i = 0; i < 5; ++i)
            VN_SETLVLONG(T("main"), kList, i, 100 + i);

        VN_SORTLV(T("main"), kList, 0);
        CHECK(column_texts(list) == std::vector<std::string>{"Apple", "app", "apple", "fig", "pear"});
        CHECK(item_of(list, 0).lParam == 101);
        CHECK(item_of(list, 4).lParam == 100);
        CHECK(item_text(list, 4, 1) == "3"); // rows move whole

        VN_SORTLV(T("main"), kList, 1);
        CHECK(column_texts(list) == std::vector<std::string>{"pear", "fig", "apple", "app", "Apple"});
        CHECK(item_of(list, 0).lParam == 100);
        CHECK(item_of(list, 3).lParam == 104);

        // By the second column; equal texts keep the order they had.
        VN_SEARCHLVCOL(1);
        VN_SORTLV(T("main"), kList, 0);
        CHECK(column_texts(list, 1) == std::vector<std::string>{"1", "2", "2", "3", "9"});
        CHECK(column_texts(list) == std::vector<std::string>{"Apple", "fig", "apple", "pear", "app"});
        VN_SEARCHLVCOL(0);
        for (int i = 0; i < 5; ++i) {
            const auto value = item_of(list, i).lParam;
            CHECK(item_text(list, i) == rows[value - 100][0]);
        }

        // Values that repeat are given back too.
        const std::vector<int32_t> shared = {7, 7, 5, 7, 5};
        for (int32_t i = 0; i < 5; ++i)
            VN_SETLVLONG(T("main"), kList, i, shared[static_cast<size_t>(i)]);
        std::vector<std::pair<std::string, LPARAM>> before;
        for (int i = 0; i < 5; ++i)
            before.emplace_back(item_text(list, i), item_of(list, i).lParam);
        VN_SORTLV(T("main"), kList, 1);
        CHECK(column_texts(list) == std::vector<std::string>{"pear", "fig", "apple", "app", "Apple"});
        for (int i = 0; i < 5; ++i)
            for (const auto &[text, value] : before)
                if (text == item_text(list, i))
                    CHECK(item_of(list, i).lParam == value);
    });
}

TEST_CASE("column order: three characters a number, joined by the delimiter")
{
    scene([](HWND list) {
        int order[] = {2, 0, 1};
        SendMessageA(list, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
        const std::string text = S(VN_GETLVCOLORDER(T("main"), kList, -1));
        CHECK(text == "  2|  0|  1");
        CHECK(text.size() == 11);
        VN_DCHAR(T(","));
        CHECK(S(VN_GETLVCOLORDER(T("main"), kList, 3)) == "  2,  0,  1");
        VN_DCHAR(T(""));
    });
}

TEST_CASE("states: focus, state images, selection count, top item, label editing, transparency")
{
    scene([](HWND list) {
        for (int32_t i = 0; i < 40; ++i)
            add(("row " + std::to_string(i)).c_str(), i);
        VN_LVSETITEMFOCUS(T("main"), kList, 3, 1);
        CHECK((item_of(list, 3).state & LVIS_FOCUSED) != 0);
        CHECK(VN_LVGETITEMFOCUS(T("main"), kList, 3) == 1);
        CHECK(VN_LVGETITEMFOCUS(T("main"), kList, 4) == 0);
        VN_LVSETITEMFOCUS(T("main"), kList, 3, 0);
        CHECK(VN_LVGETITEMFOCUS(T("main"), kList, 3) == 0);

        VN_LVSETITEMSTATEIMG(T("main"), kList, 5, 2);
        CHECK(VN_LVGETITEMSTATEIMG(T("main"), kList, 5) == 2);
        VN_LVSETITEMSTATEIMG(T("main"), kList, 5, 16); // out of range: nothing
        CHECK(VN_LVGETITEMSTATEIMG(T("main"), kList, 5) == 2);
        VN_LVSETITEMSTATEIMG(T("main"), kList, -1, 1);
        CHECK(VN_LVGETITEMSTATEIMG(T("main"), kList, 39) == 1);
        CHECK(VN_LVGETITEMSTATEIMG(T("main"), kList, -1) == -1);
        CHECK(VN_LVGETITEMSTATEIMG(T("main"), kList, 40) == -1);
        CHECK(VN_LVGETITEMFOCUS(T("main"), kList, -1) == -1);

        VN_SETSELECT(T("main"), kList, 7, 1);
        VN_SETSELECT(T("main"), kList, 9, 1);
        CHECK(VN_GETLVSELCOUNT(T("main"), kList) == 2);

        CHECK(VN_GETLVTOPV(T("main"), kList) == 0);
        VN_LVENSUREVISIBLE(T("main"), kList, 39);
        CHECK(VN_GETLVTOPV(T("main"), kList) > 0);
        CHECK(VN_GETLVTOPV(T("main"), kList) == SendMessageA(list, LVM_GETTOPINDEX, 0, 0));

        SetFocus(nullptr);
        VN_STARTLVEDIT(T("main"), kList, -2); // focus, no editing
        CHECK(GetFocus() == list);
        CHECK(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0) == 0);
        VN_STARTLVEDIT(T("main"), kList, 0);
        CHECK(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0) != 0);
        VN_ENDLVEDIT(T("main"), kList);
        CHECK(vt::wait_until([&] { return SendMessageA(list, LVM_GETEDITCONTROL, 0, 0) == 0; }));

        VN_SETLVTRANSPARENTBG(T("main"), kList);
        CHECK(SendMessageA(list, LVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(CLR_NONE));
        CHECK(SendMessageA(list, LVM_GETTEXTBKCOLOR, 0, 0) == static_cast<LRESULT>(CLR_NONE));
        // VN_SETCOLOR gives the list view its text and background colours, -1 the system's.
        VN_SETCOLOR(T("main"), kList, 4, 14);
        CHECK(SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0) == static_cast<LRESULT>(VN_COLORVAL(4, 0)));
        CHECK(SendMessageA(list, LVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(VN_COLORVAL(14, 0)));
        CHECK(SendMessageA(list, LVM_GETTEXTBKCOLOR, 0, 0) == static_cast<LRESULT>(VN_COLORVAL(14, 0)));
        VN_SETCOLOR(T("main"), kList, -1, -1);
        CHECK(SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0) == static_cast<LRESULT>(GetSysColor(COLOR_WINDOWTEXT)));
        CHECK(SendMessageA(list, LVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));

        VN_DEFIMAGELIST(3, 16, 4);
        const HIMAGELIST images = VN_IMGLISTHANDLE(3);
        CHECK(images != nullptr);
        VN_LVUSEIMAGELIST(T("main"), kList, 3, 3); // no such type
        VN_LVUSEIMAGELIST(T("main"), kList, 1, 0); // no such list
        VN_LVUSEIMAGELIST(T("main"), kList, 0, 0);
        CHECK(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0) == 0);
        const struct {
            int32_t type;
            WPARAM which;
        } kinds[] = {{0, LVSIL_NORMAL}, {1, LVSIL_STATE}, {2, LVSIL_SMALL}};
        for (const auto &kind : kinds) {
            VN_LVUSEIMAGELIST(T("main"), kList, 3, kind.type);
            CHECK(SendMessageA(list, LVM_GETIMAGELIST, kind.which, 0) == reinterpret_cast<LRESULT>(images));
        }
    });
}

TEST_CASE("the click record is copied only when it can be read")
{
    const VNLVCLICK click{10, 20, 3, 4, 1, 7};
    int32_t out[6] = {};
    VN_GETLVCLICKINFO(&click, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5]);
    CHECK(std::vector<int32_t>(out, out + 6) == std::vector<int32_t>{10, 20, 3, 4, 1, 7});
    int32_t untouched[6] = {-9, -9, -9, -9, -9, -9};
    VN_GETLVCLICKINFO(nullptr, &untouched[0], &untouched[1], &untouched[2], &untouched[3], &untouched[4],
                      &untouched[5]);
    VN_GETLVCLICKINFO(reinterpret_cast<const VNLVCLICK *>(16), &untouched[0], &untouched[1], &untouched[2],
                      &untouched[3], &untouched[4], &untouched[5]);
    CHECK(std::vector<int32_t>(untouched, untouched + 6) == std::vector<int32_t>(6, -9));
}

TEST_CASE("controls that are no list views give the failure results and stay unchanged")
{
    scene([](HWND) {
        const HWND box = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, form_window("MAIN"),
                                         reinterpret_cast<HMENU>(5), GetModuleHandleA(nullptr), nullptr);
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kept"));
        VN_ADDLVITEM(T("main"), 5, T("x"), 0, 0, 0, T(""));
        VN_ADDLVCOLUMN(T("main"), 5, T("x"), 0);
        VN_SORTLV(T("main"), 5, 0);
        VN_DELLVCOLUMN(T("main"), 5, 0);
        CHECK(SendMessageA(box, LB_GETCOUNT, 0, 0) == 1);
        VNTEXT text = nullptr, letters = nullptr;
        int32_t image = 0;
        for (int32_t id : {5, 99}) {
            CHECK(VN_GETLVITEM(T("main"), id, &text, &image, 0, 0, &letters) == 0);
            CHECK(image == -1);
            CHECK(VN_GETLVLONG(T("main"), id, 0) == -1);
            CHECK(VN_GETLVCOLCOUNT(T("main"), id) == 0);
            CHECK(VN_GETLVCOLWIDTH(T("main"), id, 0) == 0);
            CHECK(VN_GETLVSELCOUNT(T("main"), id) == 0);
            CHECK(VN_GETLVTOPV(T("main"), id) == 0);
            CHECK(VN_LVGETITEMFOCUS(T("main"), id, 0) == -1);
            CHECK(VN_LVGETITEMSTATEIMG(T("main"), id, 0) == -1);
            CHECK(S(VN_GETLVCOLORDER(T("main"), id, -1)).empty());
        }
        S(text);
        S(letters);
    });
}
