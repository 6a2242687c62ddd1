// Item lists of list-type controls: emptying, filling from an application's array, deleting,
// searching and selecting; tab-control items, the file list's settings and click positions.
// Every result is read back from the real control.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::form_window;
using vt::list_box_item;
using vt::list_box_items;
using vt::S;
using vt::T;

namespace {

HWND control(HWND parent, const char *class_name, int32_t id, DWORD style = 0, int height = 120)
{
    return CreateWindowExA(0, class_name, "", WS_CHILD | WS_VISIBLE | style, 4, 4, 200, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// A scenario inside the start routine, on a form "main"; the forms it leaves are closed afterwards.
void scene(const std::function<void(HWND main)> &body)
{
    vt::in_start([&] {
        VN_FORM(T("main"), T(""), T("Lists"), 0, 0, 60, 30, T(""));
        body(form_window("MAIN"));
        vt::close_forms();
    });
}

int count_of(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }

void fill(HWND list, std::initializer_list<const char *> items)
{
    for (const char *item : items)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// The application's array of texts, as VN_ADDLIST reads it.
struct TextArray {
    TextArray(int32_t lower, std::vector<std::string> texts, bool dimensioned = true)
    {
        for (const std::string &text : texts)
            handles.push_back(T(text));
        descriptor.elements = handles.data();
        descriptor.flags = dimensioned ? VN_ARRAY_DIMENSIONED : 0;
        descriptor.lower = lower;
        descriptor.upper = lower + static_cast<int32_t>(texts.size()) - 1;
    }
    ~TextArray()
    {
        for (BSTR handle : handles)
            SysFreeString(handle);
    }
    std::vector<BSTR> handles;
    VNTEXTARRAY descriptor{};
};

// A stand-in for the library's own controls (canvas, turtle, property and file lists, component
// forms): it records the list and private messages it gets and answers the click position.
struct Seen {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
std::vector<Seen> g_seen;

LRESULT CALLBACK stand_in_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if ((message >= LB_ADDSTRING && message <= LB_MSGMAX) || (message >= WM_USER && message < 0x8000))
        g_seen.push_back({message, wparam, lparam});
    switch (message) {
    case LB_GETCOUNT: return 3;
    case 1124: return static_cast<LRESULT>(wparam * 10 + static_cast<WPARAM>(lparam));
    case 1125: return static_cast<LRESULT>(wparam * 100 + static_cast<WPARAM>(lparam));
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// The stand-ins' own classes, which every class test takes for the library's.
constexpr struct {
    const char *name, *library_class;
} kStandIns[] = {{"TEST_CANVAS", "VORNA_CANVAS_32"},
                 {"TEST_TURTLE", "VORNA40_TURTLE_32"},
                 {"TEST_PLIST", "VORNA_PLIST32"},
                 {"TEST_FLIST", "VORNA_FLIST32"},
                 {"TEST_COMPONENT", "VORNA_TYPE3_32"}};

// Inside a run: the stand-in classes and their aliases.
void use_stand_ins()
{
    for (const auto &stand_in : kStandIns) {
        WNDCLASSA kind{};
        kind.lpfnWndProc = stand_in_proc;
        kind.hInstance = GetModuleHandleA(nullptr);
        kind.lpszClassName = stand_in.name;
        RegisterClassA(&kind);
        VN_MATCHCLASS(T(stand_in.name), T(stand_in.library_class));
    }
}

bool seen(UINT message, WPARAM wparam, LPARAM lparam)
{
    for (const Seen &each : g_seen)
        if (each.message == message && each.wparam == wparam && each.lparam == lparam)
            return true;
    return false;
}

} // namespace

TEST_CASE("outside a run the exports do nothing and give their failure results")
{
    TextArray array(0, {"a"});
    VN_ADDLIST(T("main"), 1, &array.descriptor, 0, 0);
    VN_CLEAR(T("main"), 1);
    CHECK(VN_FINDNEXT(T("main"), 1, T("a"), 0) == -1);
    CHECK(VN_FINDLAST(T("main"), 1) == -1);
    CHECK(VN_GETSELECT(T("main"), 1, 0) == -1);
    CHECK(VN_GETTABSEL(T("main"), 1) == 0);
    CHECK(VN_GETTABROWS(T("main"), 1) == 0);
    int32_t x = 5, y = 5;
    VN_GETCANVASXY(T("main"), 1, &x, &y, 0, 0);
    CHECK((x == 0 && y == 0));
}

TEST_CASE("VN_ADDLIST: clamped and ordered ranges, undimensioned arrays, item data, hidden lists")
{
    scene([](HWND main) {
        const HWND list = control(main, "LISTBOX", 1);
        const HWND combo = control(main, "COMBOBOX", 2, CBS_DROPDOWNLIST);
        const HWND data = control(main, "LISTBOX", 3, LBS_OWNERDRAWFIXED);
        const HWND hidden = CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 50, 50, main, reinterpret_cast<HMENU>(4),
                                            GetModuleHandleA(nullptr), nullptr);

        TextArray ten(0, {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"});
        VN_ADDLIST(T("main"), 1, &ten.descriptor, 5, 2); // reversed: 2..5, ascending
        CHECK(list_box_items(list) == std::vector<std::string>{"e2", "e3", "e4", "e5"});

        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        TextArray four(1, {"a1", "a2", "a3", "a4"});
        VN_ADDLIST(T("main"), 1, &four.descriptor, -3, 2); // starts at the lower bound
        VN_ADDLIST(T("main"), 1, &four.descriptor, 3, 99); // ends at the upper bound
        CHECK(list_box_items(list) == std::vector<std::string>{"a1", "a2", "a3", "a4"});

        // Not dimensioned: its bounds name nothing, and nothing is read.
        TextArray undimensioned(0, {"x"}, false);
        undimensioned.descriptor.lower = 0;
        undimensioned.descriptor.upper = -1;
        VN_ADDLIST(T("main"), 1, &undimensioned.descriptor, 0, 0);
        VN_ADDLIST(T("main"), 1, nullptr, 0, 0);
        CHECK(count_of(list) == 4);

        VN_ADDLIST(T("main"), 2, &four.descriptor, 1, 4);
        CHECK(SendMessageA(combo, CB_GETCOUNT, 0, 0) == 4);

        // An owner-drawn list without strings gets the numbers, rounded halves to even.
        TextArray numbers(0, {"17.5", "16.5", "-3", "x"});
        VN_ADDLIST(T("main"), 3, &numbers.descriptor, 0, 3);
        CHECK(SendMessageA(data, LB_GETITEMDATA, 0, 0) == 18);
        CHECK(SendMessageA(data, LB_GETITEMDATA, 1, 0) == 16);
        CHECK(SendMessageA(data, LB_GETITEMDATA, 2, 0) == -3);
        CHECK(SendMessageA(data, LB_GETITEMDATA, 3, 0) == 0);

        // Switching the redraw off and on again must not show a hidden list.
        VN_ADDLIST(T("main"), 4, &four.descriptor, 1, 4);
        CHECK(count_of(hidden) == 4);
        CHECK((GetWindowLongA(hidden, GWL_STYLE) & WS_VISIBLE) == 0);

        // Other classes take nothing.
        const HWND edit = control(main, "EDIT", 5);
        VN_ADDLIST(T("main"), 5, &four.descriptor, 1, 4);
        CHECK(GetWindowTextLengthA(edit) == 0);
    });
}

TEST_CASE("VN_CLEAR empties each class its own way and leaves other controls alone")
{
    scene([](HWND main) {
        use_stand_ins();
        const HWND list = control(main, "LISTBOX", 1);
        fill(list, {"a", "b"});
        const HWND combo = control(main, "COMBOBOX", 2, CBS_DROPDOWNLIST);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
        const HWND view = control(main, WC_LISTVIEWA, 3, LVS_REPORT);
        LVITEMA row{};
        row.mask = LVIF_TEXT;
        row.pszText = const_cast<char *>("row");
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
        const HWND tabs = control(main, WC_TABCONTROLA, 4);
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char *>("tab");
        SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab));
        const HWND tree = control(main, WC_TREEVIEWA, 5);
        TVINSERTSTRUCTA node{};
        node.hParent = TVI_ROOT;
        node.hInsertAfter = TVI_LAST;
        node.item.mask = TVIF_TEXT;
        node.item.pszText = const_cast<char *>("node");
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&node));
        const HWND date = control(main, DATETIMEPICK_CLASSA, 6, DTS_SHOWNONE, 24);
        const HWND edit = control(main, "EDIT", 7);
        SetWindowTextA(edit, "kept");
        const HWND button = control(main, "BUTTON", 8);
        SetWindowTextA(button, "kept");
        control(main, "TEST_CANVAS", 9);
        control(main, "TEST_TURTLE", 10);
        control(main, "TEST_PLIST", 11);
        control(main, "TEST_COMPONENT", 12);

        for (int32_t id = 1; id <= 12; ++id)
            VN_CLEAR(T("main"), id);
        CHECK(count_of(list) == 0);
        CHECK(SendMessageA(combo, CB_GETCOUNT, 0, 0) == 0);
        CHECK(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0) == 0);
        CHECK(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == 0);
        CHECK(SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 0);
        SYSTEMTIME when{};
        CHECK(SendMessageA(date, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&when)) == GDT_NONE);
        CHECK(GetWindowTextLengthA(edit) == 4);
        CHECK(GetWindowTextLengthA(button) == 4);
        CHECK(seen(1129, 1, 0));            // the canvas, repainted since no drawing is open
        CHECK(seen(1127, 0, 0));            // the turtle picture
        CHECK(seen(LB_RESETCONTENT, 0, 0)); // the property list, then its item editors hidden
        CHECK(seen(1126, 0, -1));
        CHECK(seen(1429, 4, 0)); // the component form
    });
}

TEST_CASE("VN_DELETEITEM: by index in range, by handle in a tree view")
{
    scene([](HWND main) {
        const HWND list = control(main, "LISTBOX", 1);
        fill(list, {"a", "b", "c"});
        VN_DELETEITEM(T("main"), 1, 3);
        VN_DELETEITEM(T("main"), 1, -1);
        CHECK(count_of(list) == 3);
        VN_DELETEITEM(T("main"), 1, 1);
        CHECK(list_box_items(list) == std::vector<std::string>{"a", "c"});

        const HWND combo = control(main, "COMBOBOX", 2, CBS_DROPDOWNLIST);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
        VN_DELETEITEM(T("main"), 2, 0);
        CHECK(SendMessageA(combo, CB_GETCOUNT, 0, 0) == 0);

        const HWND view = control(main, WC_LISTVIEWA, 3, LVS_REPORT);
        LVITEMA row{};
        for (int i = 0; i < 3; ++i) {
            row.iItem = i;
            SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
        }
        VN_DELETEITEM(T("main"), 3, 2);
        VN_DELETEITEM(T("main"), 3, 2);
        CHECK(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0) == 2);

        const HWND tabs = control(main, WC_TABCONTROLA, 4);
        TCITEMA tab{};
        for (int i = 0; i < 2; ++i)
            SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&tab));
        VN_DELETEITEM(T("main"), 4, 0);
        CHECK(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == 1);

        const HWND tree = control(main, WC_TREEVIEWA, 5);
        TVINSERTSTRUCTA node{};
        node.hParent = TVI_ROOT;
        node.hInsertAfter = TVI_LAST;
        const auto parent =
            reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&node)));
        node.hParent = parent;
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&node));
        node.hParent = TVI_ROOT;
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&node));
        VN_DELETEITEM(T("main"), 5, static_cast<int32_t>(reinterpret_cast<INT_PTR>(parent)));
        CHECK(SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 1); // with its child
    });
}

TEST_CASE("searching list and combo boxes: the six text modes, starts, selection and the last index")
{
    scene([](HWND main) {
        const HWND list = control(main, "LISTBOX", 1, LBS_EXTENDEDSEL);
        fill(list, {"apple", "Apricot", "banana", "", "APPLE pie", "cherry"});
        const HWND combo = control(main, "COMBOBOX", 2, CBS_DROPDOWNLIST);
        for (const char *item : {"Red", "green", "BLUE"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

        using Find = int32_t(VN_CALL *)(VNTEXT, int32_t, VNTEXT, int32_t);
        const struct {
            Find find;
            int32_t id;
            const char *text;
            int32_t start, expected;
        } cases[] = {
            {VN_FINDNEXT, 1, "apple", 0, 0},
            {VN_FINDNEXT, 1, "apple", 1, -1},
            {VN_FINDNEXT, 1, "", 0, 3},
            {VN_FINDNEXT, 1, "apple", -7, 0},
            {VN_FINDNEXT, 1, "cherry", 6, -1},
            {VN_FINDNEXTNC, 1, "APRICOT", 0, 1},
            {VN_FINDNEXTLEFT, 1, "Ap", 0, 1},
            {VN_FINDNEXTLEFT, 1, "", 2, 2},
            {VN_FINDNEXTLEFT, 1, "apple pie!", 0, -1},
            {VN_FINDNEXTLEFTNC, 1, "apple", 1, 4},
            {VN_FINDNEXTANY, 1, "an", 0, 2},
            {VN_FINDNEXTANY, 1, "PIE", 0, -1},
            {VN_FINDNEXTANYNC, 1, "PIE", 0, 4},
            {VN_FINDNEXTANYNC, 1, "rr", 0, 5},
            {VN_FINDNEXT, 2, "green", 0, 1},
            {VN_FINDNEXTNC, 2, "blue", 0, 2},
            {VN_FINDNEXTANY, 2, "e", 1, 1},
            {VN_FINDNEXT, 9, "apple", 0, -1},
        };
        for (const auto &each : cases) {
            INFO(each.text << " from " << each.start);
            CHECK(each.find(T("main"), each.id, T(each.text), each.start) == each.expected);
        }

        SendMessageA(list, LB_SETSEL, TRUE, 2);
        SendMessageA(list, LB_SETSEL, TRUE, 4);
        CHECK(VN_FINDNEXTSEL(T("main"), 1, 0) == 2);
        CHECK(VN_FINDNEXTSEL(T("main"), 1, 3) == 4);
        CHECK(VN_FINDNEXTSEL(T("main"), 1, 5) == -1);
        SendMessageA(combo, CB_SETCURSEL, 1, 0);
        CHECK(VN_FINDNEXTSEL(T("main"), 2, 0) == -1);

        CHECK(VN_FINDLAST(T("main"), 1) == 5);
        CHECK(VN_FINDLAST(T("main"), 2) == 2);
        const HWND empty = control(main, "LISTBOX", 3);
        (void)empty;
        CHECK(VN_FINDLAST(T("main"), 3) == -1);

        // A tab control knows only its last index.
        const HWND tabs = control(main, WC_TABCONTROLA, 4);
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char *>("tab");
        for (int i = 0; i < 3; ++i)
            SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&tab));
        CHECK(VN_FINDLAST(T("main"), 4) == 2);
        CHECK(VN_FINDNEXT(T("main"), 4, T("tab"), 0) == -1);
        CHECK(VN_FINDNEXTSEL(T("main"), 4, 0) == -1);

        // The current control of VN_STARTCC stands for an empty form name.
        VN_STARTCC(T("main"), 1);
        CHECK(VN_FINDNEXT(T(""), 0, T("cherry"), 0) == 5);
        VN_ENDCC();
    });
}

TEST_CASE("searching list views: row texts of the search columns, selection from a start")
{
    scene([](HWND main) {
        const HWND view = control(main, WC_LISTVIEWA, 1, LVS_REPORT);
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = 40;
        for (int c = 0; c < 4; ++c)
            SendMessageA(view, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
        const char *rows[][4] = {{"a", "b", "c", "d"}, {"x", "b", "c", "y"}, {"Alpha", "Beta", "", "z"}};
        for (int r = 0; r < 3; ++r) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = const_cast<char *>(rows[r][0]);
            SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            for (int c = 1; c < 4; ++c) {
                item.iSubItem = c;
                item.pszText = const_cast<char *>(rows[r][c]);
                SendMessageA(view, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            }
        }
        VN_SEARCHLVCOL(0);
        CHECK(VN_FINDNEXT(T("main"), 1, T("x"), 0) == 1);
        CHECK(VN_FINDNEXTLEFTNC(T("main"), 1, T("al"), 0) == 2);
        VN_SEARCHLVCOL(3);
        CHECK(VN_FINDNEXT(T("main"), 1, T("y"), 0) == 1);
        VN_SEARCHLVCOL(-2);
        CHECK(VN_FINDNEXT(T("main"), 1, T("a|b|c"), 0) == 0);
        CHECK(VN_FINDNEXT(T("main"), 1, T("Alpha|Beta|"), 0) == 2);
        VN_SEARCHLVCOL(65536 + 6);
        CHECK(VN_FINDNEXT(T("main"), 1, T("|b|c"), 1) == 1);
        VN_SEARCHLVCOL(-50); // columns the list view does not have add nothing
        CHECK(VN_FINDNEXT(T("main"), 1, T("x|b|c|y"), 0) == 1);
        VN_DCHAR(T(";"));
        VN_SEARCHLVCOL(-1);
        CHECK(VN_FINDNEXT(T("main"), 1, T("a;b"), 0) == 0);
        VN_DCHAR(T(""));
        VN_SEARCHLVCOL(0);
        CHECK(VN_FINDLAST(T("main"), 1) == 2);

        LVITEMA state{};
        state.stateMask = state.state = LVIS_SELECTED;
        SendMessageA(view, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
        CHECK(VN_FINDNEXTSEL(T("main"), 1, 0) == 2);
        CHECK(VN_FINDNEXTSEL(T("main"), 1, 2) == 2);
        CHECK(VN_FINDNEXTSEL(T("main"), 1, 3) == -1);
    });
}

TEST_CASE("selection: single and multiple list boxes, combo boxes, list and tree views")
{
    scene([](HWND main) {
        use_stand_ins();
        const HWND list = control(main, "LISTBOX", 1);
        fill(list, {"a", "b", "c"});
        VN_SELECTITEM(T("main"), 1, 1);
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == 1);
        VN_SELECTITEM(T("main"), 1, 3); // the count: nothing
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == 1);
        VN_SELECTITEM(T("main"), 1, -1);
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == LB_ERR);

        const HWND combo = control(main, "COMBOBOX", 2, CBS_DROPDOWNLIST);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
        VN_SELECTITEM(T("main"), 2, 0);
        CHECK(SendMessageA(combo, CB_GETCURSEL, 0, 0) == 0);

        const HWND multi = control(main, "LISTBOX", 3, LBS_MULTIPLESEL);
        fill(multi, {"a", "b", "c", "d"});
        VN_SETSELECT(T("main"), 3, -1, 1);
        CHECK(SendMessageA(multi, LB_GETSELCOUNT, 0, 0) == 4);
        VN_SETSELECT(T("main"), 3, 2, 0);
        VN_SETSELECT(T("main"), 3, 4, 0); // past the end: nothing
        CHECK(SendMessageA(multi, LB_GETSELCOUNT, 0, 0) == 3);
        CHECK(VN_GETSELECT(T("main"), 3, 1) > 0);
        CHECK(VN_GETSELECT(T("main"), 3, 2) == 0);
        CHECK(VN_GETSELECT(T("main"), 3, 4) == -1);
        CHECK(VN_GETSELECT(T("main"), 2, 0) == -1); // no combo-box answer

        const HWND view = control(main, WC_LISTVIEWA, 4, LVS_REPORT);
        LVITEMA row{};
        for (int i = 0; i < 3; ++i) {
            row.iItem = i;
            SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
        }
        VN_SETSELECT(T("main"), 4, -1, 1);
        CHECK(SendMessageA(view, LVM_GETSELECTEDCOUNT, 0, 0) == 3);
        VN_SETSELECT(T("main"), 4, 0, 0);
        CHECK(VN_GETSELECT(T("main"), 4, 0) == 0);
        CHECK(VN_GETSELECT(T("main"), 4, 1) == 1);
        CHECK(VN_GETSELECT(T("main"), 4, 3) == -1);
        CHECK(VN_GETSELECT(T("main"), 4, -1) == -1);

        const HWND tree = control(main, WC_TREEVIEWA, 5);
        TVINSERTSTRUCTA node{};
        node.hParent = TVI_ROOT;
        node.hInsertAfter = TVI_LAST;
        const auto item = static_cast<int32_t>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&node)));
        VN_SETSELECT(T("main"), 5, item, 1);
        CHECK(SendMessageA(tree, TVM_GETITEMSTATE, static_cast<WPARAM>(item), TVIS_SELECTED) == TVIS_SELECTED);
        CHECK(VN_GETSELECT(T("main"), 5, item) == 1);
        CHECK(VN_GETSELECT(T("main"), 5, 0) == -1);

        // The property list takes a single selection only; a component form hears of it.
        control(main, "TEST_PLIST", 6);
        control(main, "TEST_COMPONENT", 7);
        g_seen.clear();
        VN_SETSELECT(T("main"), 6, 1, 1);
        CHECK(g_seen.empty());
        VN_SELECTITEM(T("main"), 6, 2);
        CHECK(seen(LB_SETCURSEL, 2, 0));
        VN_SELECTITEM(T("main"), 7, 5);
        CHECK(seen(1429, 3, 5));
    });
}

TEST_CASE("tab controls: images, selection with its events, rows; other classes give their failure results")
{
    int32_t cancel_changing = 0;
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T("Tabs"), 0, 0, 60, 30, T(""));
        const HWND tabs = control(form_window("MAIN"), WC_TABCONTROLA, 1);
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char *>("tab");
        for (int i = 0; i < 3; ++i)
            SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&tab));
        SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(-1), 0);
        CHECK(VN_GETTABSEL(T("main"), 1) == 0);

        vt::clear_events();
        VN_SELTAB(T("main"), 1, 2);
        CHECK(SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == 1);
        CHECK(VN_GETTABSEL(T("main"), 1) == 2);
        const int changing = vt::find("MAIN", VNE_SEL_CHANGING);
        const int changed = vt::find("MAIN", VNE_SEL_CHANGED);
        CHECK(changing >= 0);
        CHECK(changed > changing);
        if (changing >= 0 && changed > changing) {
            CHECK(vt::events()[static_cast<size_t>(changing)].value == 2);
            CHECK(vt::events()[static_cast<size_t>(changed)].value == 0); // no tab before, as far as it knows
            CHECK(vt::find("MAIN", VNE_CHANGE, static_cast<size_t>(changed)) > changed);
        }

        cancel_changing = 1;
        VN_SELTAB(T("main"), 1, 3);
        CHECK(VN_GETTABSEL(T("main"), 1) == 0); // refused: no tab is left selected
        cancel_changing = 0;

        VN_TABSETIMAGE(T("main"), 1, 2, 7);
        TCITEMA read{};
        read.mask = TCIF_IMAGE;
        SendMessageA(tabs, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&read));
        CHECK(read.iImage == 7);
        CHECK(VN_GETTABROWS(T("main"), 1) == 1);
        VN_TABUSEIMAGELIST(T("main"), 1, 101);
        VN_TABUSEIMAGELIST(T("main"), 1, 1); // not defined
        CHECK(SendMessageA(tabs, TCM_GETIMAGELIST, 0, 0) == 0);
        VN_DEFIMAGELIST(1, 16, 4);
        VN_TABUSEIMAGELIST(T("main"), 1, 1);
        CHECK(SendMessageA(tabs, TCM_GETIMAGELIST, 0, 0) == reinterpret_cast<LRESULT>(VN_IMGLISTHANDLE(1)));
        SendMessageA(tabs, TCM_SETIMAGELIST, 0, 0);

        // A list box is no tab control, and a missing control selects no tab.
        control(form_window("MAIN"), "LISTBOX", 2);
        CHECK(VN_GETTABSEL(T("main"), 2) == 0);
        CHECK(VN_GETTABSEL(T("main"), 99) == 0);
        CHECK(VN_GETTABROWS(T("main"), 2) == 0);
        vt::clear_events();
        VN_SELTAB(T("main"), 2, 1);
        CHECK(vt::count(VNE_SEL_CHANGED) == 0);
        DestroyWindow(form_window("MAIN"));
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &cancel) {
        if (event.code == VNE_SEL_CHANGING && event.cid == 1)
            cancel = cancel_changing;
    };
    vt::run(run);
}

TEST_CASE("the file list's listing kinds and attributes, image lists; click positions")
{
    scene([](HWND main) {
        use_stand_ins();
        control(main, "TEST_FLIST", 1);
        const struct {
            const char *letters;
            int32_t kinds, attributes, skip_current_drive;
        } cases[] = {
            {"sd", 49168, -1, 0},
            {"S", 32784, -1, 0},
            {"D", 49152, -1, 0},
            {"DX", 49152, -1, 1},
            {"SX", 32784, -1, 0},
            {"", -1, -1, 0},
            {"FRH$A", -1, 32768 + 1 + 2 + 4 + 32, 0},
            {"F", -1, 0, 0},
            {"fr", -1, 32769, 0},
        };
        for (const auto &each : cases) {
            INFO(each.letters);
            g_seen.clear();
            VN_FLSETSTYLE(T("main"), 1, T(each.letters));
            CHECK(g_seen.size() == 2);
            if (g_seen.size() != 2)
                continue;
            CHECK(g_seen[0].message == 1127);
            CHECK(static_cast<int32_t>(g_seen[0].wparam) == each.kinds);
            CHECK(g_seen[0].lparam == each.attributes);
            CHECK(g_seen[1].message == 1130);
            CHECK(g_seen[1].lparam == each.skip_current_drive);
        }
        g_seen.clear();
        VN_FLUSEIMAGELIST(T("main"), 1, -1);
        VN_FLUSEIMAGELIST(T("main"), 1, 5); // not defined
        VN_FLUSEIMAGELIST(T("main"), 1, 0);
        CHECK(g_seen.size() == 1);
        CHECK(seen(1125, 1, 0));
        VN_DEFIMAGELIST(5, 16, 4);
        VN_FLUSEIMAGELIST(T("main"), 1, 5);
        CHECK(seen(1125, 0, reinterpret_cast<LPARAM>(VN_IMGLISTHANDLE(5))));

        control(main, "TEST_CANVAS", 2);
        control(main, "TEST_TURTLE", 3);
        control(main, "LISTBOX", 4);
        int32_t x = -5, y = -5;
        VN_GETCANVASXY(T("main"), 2, &x, &y, 7, 0);
        CHECK(x == 71);
        CHECK(y == 0);
        VN_GETTURTLEXY(T("main"), 3, &x, &y, 0, 3);
        CHECK(x == 0);
        CHECK(y == 301);
        VN_GETTURTLEXY(T("main"), 2, &x, &y, 7, 7); // a canvas is no turtle picture
        CHECK((x == 0 && y == 0));
        x = y = 9;
        VN_GETCANVASXY(T("main"), 4, &x, &y, 7, 7);
        CHECK((x == 0 && y == 0));
        VN_FLSETSTYLE(T("main"), 4, T("SD")); // not a file list
    });
}

namespace {

std::vector<UINT> g_spied;
WNDPROC g_spied_previous = nullptr;

LRESULT CALLBACK spy_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    g_spied.push_back(message);
    return CallWindowProcA(g_spied_previous, window, message, wparam, lparam);
}

} // namespace

TEST_CASE("messages keep their road: a procedure put over a control and forwarding modes see them")
{
    int forwarded_adds = 0;
    vt::Run run;
    run.start = [&] {
        VN_FORM(T("main"), T(""), T("Roads"), 0, 0, 60, 30, T(""));
        VN_SETFORM(T("main"), 0);
        VN_LISTBOX(1, 1, 1, 20, 10, T(""), T(""));
        VN_SUBCLASS(1);
        VN_LISTBOX(2, 22, 1, 20, 10, T(""), T(""));
        VN_SUBCLASS(0);
        const HWND plain = VN_HANDLE(T("main"), 1);
        TextArray three(0, {"a", "b", "c"});
        VN_ADDLIST(T("main"), 1, &three.descriptor, 0, 2);
        CHECK(count_of(plain) == 3);

        // The application's own procedure over the library's: every message still reaches it.
        g_spied_previous =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spy_proc)));
        g_spied.clear();
        VN_ADDLIST(T("main"), 1, &three.descriptor, 0, 2);
        CHECK(std::count(g_spied.begin(), g_spied.end(), static_cast<UINT>(LB_ADDSTRING)) == 3);
        CHECK(VN_FINDNEXT(T("main"), 1, T("c"), 3) == 5);
        CHECK(std::count(g_spied.begin(), g_spied.end(), static_cast<UINT>(LB_GETTEXT)) > 0);
        SetWindowLongPtrA(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_spied_previous));

        // A control that forwards every message raises event 99 for each item.
        VN_ADDLIST(T("main"), 2, &three.descriptor, 0, 2);
        CHECK(count_of(VN_HANDLE(T("main"), 2)) == 3);
        CHECK(forwarded_adds == 3);

        // Another control under the same ID, and the same ID on another form, are found afresh.
        CHECK(VN_FINDLAST(T("main"), 1) == 5);
        DestroyWindow(plain);
        const HWND combo = control(form_window("MAIN"), "COMBOBOX", 1, CBS_DROPDOWNLIST);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("only"));
        CHECK(VN_FINDLAST(T("main"), 1) == 0);
        CHECK(VN_FINDNEXT(T("main"), 1, T("only"), 0) == 0);
        VN_FORM(T("other"), T(""), T("Other"), 0, 0, 30, 20, T(""));
        const HWND other = control(form_window("OTHER"), "LISTBOX", 1);
        fill(other, {"x", "y"});
        CHECK(VN_FINDLAST(T("other"), 1) == 1);
        CHECK(VN_FINDLAST(T("main"), 1) == 0);
        DestroyWindow(form_window("OTHER"));
        CHECK(VN_FINDLAST(T("other"), 1) == -1);
        DestroyWindow(form_window("MAIN"));
    };
    run.on_event = [&](const vt::Event &event, int32_t &value, int32_t &) {
        if (event.code == VNE_FORWARDED && event.cid == 2 &&
            reinterpret_cast<const VNSUBCLASSRECORD *>(static_cast<INT_PTR>(value))->message == LB_ADDSTRING)
            ++forwarded_adds;
    };
    vt::run(run);
}
