// Tree views: inserting and changing items with their letters, reading them back, walking,
// states, application values, expanding, sorting, selecting, editing and emptying. Every result is
// read back from the real control.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::S;
using vt::T;

namespace {

constexpr int32_t kTree = 1;

// A scenario inside the start routine with a tree view (ID 1) on the form "main".
void scene(const std::function<void(HWND tree)> &body)
{
    // Runs the body with a fresh form and tree. The forms are closed here and not in the body, so
    // a body that returns early is still cleaned up after.
    vt::in_start([&] {
        VN_FORM(T("main"), T(""), T("Tree view"), 0, 0, 60, 30, T(""));
        // The tree is made with the plain Windows call, its ID passed as the menu handle, and the
        // exports then find it by form name and ID. TVS_EDITLABELS is needed by the label editing
        // test: without it the control does not let labels be edited.
        const HWND tree = CreateWindowExA(
            0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS, 4, 4, 240, 160,
            VN_HANDLE(T("main"), 0), reinterpret_cast<HMENU>(kTree), GetModuleHandleA(nullptr), nullptr);
        body(tree);
        vt::close_forms();
    });
}

// With the defaults the item goes to the root, after the last one there, without letters. The
// result is the item as a 32-bit number, or 0 if nothing was inserted.
int32_t add(const std::string &text, int32_t parent = 0, int32_t after = 0, const char *letters = "", int32_t image = 0,
            int32_t selected_image = 0)
{
    return VN_ADDTVITEM(T("main"), kTree, parent, after, T(text), image, selected_image, T(letters));
}

// The exports pass items as 32-bit numbers, while the control wants a pointer-sized handle. Going
// through INT_PTR extends the number's sign; next() narrows the other way.
HTREEITEM handle(int32_t item) { return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(item)); }

// Reads everything about an item from the control. The buffer is static and shared, so pszText in
// the returned structure is overwritten by the next call; a caller that wants to keep the text
// passes a string to receive a copy.
TVITEMA item_of(HWND tree, int32_t item, std::string *text = nullptr)
{
    static char buffer[512];
    // Keeps the text empty, and not that of an earlier item, if the message fails.
    buffer[0] = 0;
    TVITEMA read{};
    read.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
    read.hItem = handle(item);
    read.stateMask = static_cast<UINT>(-1);
    read.pszText = buffer;
    read.cchTextMax = sizeof buffer;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    // The text is taken through pszText and not from the buffer, because the control may point
    // that member at a text of its own.
    if (text)
        *text = read.pszText;
    return read;
}

std::string text_of(HWND tree, int32_t item)
{
    std::string text;
    item_of(tree, item, &text);
    return text;
}

// Asks the control itself for a neighbour, to have something to hold the exports against. The item
// does not matter for TVGN_ROOT and TVGN_CARET, so 0 is passed there; a result of 0 means there is
// none.
int32_t next(HWND tree, UINT relation, int32_t item)
{
    return static_cast<int32_t>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(handle(item))));
}

// The texts of the root items, or of an item's children, in order.
std::vector<std::string> children(HWND tree, int32_t parent = 0)
{
    std::vector<std::string> texts;
    // Starts at the first child, or at the first root item when the parent is 0, and follows the
    // siblings until 0 comes back. Deeper levels are not entered.
    for (int32_t item = parent ? next(tree, TVGN_CHILD, parent) : next(tree, TVGN_ROOT, 0); item;
         item = next(tree, TVGN_NEXT, item))
        texts.push_back(text_of(tree, item));
    return texts;
}

constexpr UINT kFocused = 0x0001; // TVIS_FOCUSED

} // namespace

TEST_CASE("outside a run the exports give their failure results")
{
    CHECK(add("x") == 0);
    CHECK(VN_GETTVROOT(T("main"), kTree) == 0);
    CHECK(VN_GETTVCOUNT(T("main"), kTree) == 0);
    // Here failure is -1, since 0 is a proper answer: the item does not have the focus.
    CHECK(VN_TVGETITEMFOCUS(T("main"), kTree, 5) == -1);
    // The old contents must not survive: a failing call still empties the text and sets both
    // images to 0. The last argument shows that a result may be left out by passing null.
    VNTEXT text = T("old");
    int32_t image = 4, selected = 4;
    CHECK(VN_GETTVITEM(T("main"), kTree, 5, &text, &image, &selected, nullptr) == 0);
    CHECK(S(text).empty());
    CHECK((image == 0 && selected == 0));
}

TEST_CASE("inserting: at the root and below, in order, with images and states by letters")
{
    scene([](HWND tree) {
        const int32_t a = add("a");
        const int32_t c = add("c");
        CHECK(a != 0);
        // Inserted last but placed after "a", so it ends up between "a" and "c".
        const int32_t b = add("b", 0, a);
        // TVI_FIRST is one of the control's special values, not an item. Narrowed to 32 bits, it
        // is still understood by the export and puts the item in front.
        add("first", 0, static_cast<int32_t>(reinterpret_cast<INT_PTR>(TVI_FIRST)));
        CHECK(children(tree) == std::vector<std::string>{"first", "a", "b", "c"});
        // The letters work in small as well: "{i}" makes the two image numbers count.
        const int32_t child = add("child", c, 0, "{i}", 3, 4);
        CHECK(children(tree, c) == std::vector<std::string>{"child"});
        TVITEMA read = item_of(tree, child);
        CHECK(read.iImage == 3);
        CHECK(read.iSelectedImage == 4);
        read = item_of(tree, b);
        CHECK(read.iImage == 0); // without {I} the images are not set
        CHECK(read.lParam == 0);

        const int32_t bold = add("bold", 0, 0, "{s}b");
        // Only these four states are looked at, and only bold may be set among them, so the "{s}"
        // itself adds none.
        CHECK((item_of(tree, bold).state & (TVIS_BOLD | TVIS_SELECTED | TVIS_EXPANDED | TVIS_CUT)) == TVIS_BOLD);
        const int32_t imaged = add("imaged", 0, 0, "{S}X38");
        // The state image sits in the bits of TVIS_STATEIMAGEMASK, from bit 12 up: a state of
        // 0x8000 gives 8.
        CHECK(((item_of(tree, imaged).state & TVIS_STATEIMAGEMASK) >> 12) == 8);

        // No text and no {I}: an item all the same, without text or image.
        const int32_t blank = add("", 0, 0, "", 5, 5);
        CHECK(blank != 0);
        CHECK(text_of(tree, blank).empty());
        CHECK(item_of(tree, blank).iImage == 0);

        // A text of any length is cut to 255 characters.
        const int32_t longest = add(std::string(1000, 'x'));
        // The buffer in item_of() holds 512 bytes, so the cut at 255 is not made by the reading.
        CHECK(text_of(tree, longest) == std::string(255, 'x'));

        CHECK(add("orphan", 12345) == 0); // a parent that is no item
        // The nine are first, a, b, c, child, bold, imaged, blank and the long one; the refused
        // orphan is not among them.
        CHECK(VN_GETTVCOUNT(T("main"), kTree) == 9);
    });
}

TEST_CASE("changing items: texts, images, states set and cleared, state images")
{
    scene([](HWND tree) {
        const int32_t parent = add("parent");
        // Gives the parent a child, so that there is something to expand.
        add("kid", parent);
        // Text, images and states in one call: "{I}" makes 6 and 7 count, "{S}" the states, which
        // are selected, bold, expanded and state image 2.
        VN_SETTVITEM(T("main"), kTree, parent, T("renamed"), 6, 7, T("{I}{S}SB+X2"));
        TVITEMA read = item_of(tree, parent);
        CHECK(text_of(tree, parent) == "renamed");
        CHECK(read.iImage == 6);
        CHECK(read.iSelectedImage == 7);
        CHECK((read.state & (TVIS_SELECTED | TVIS_BOLD | TVIS_EXPANDED)) ==
              (TVIS_SELECTED | TVIS_BOLD | TVIS_EXPANDED));
        CHECK(((read.state & TVIS_STATEIMAGEMASK) >> 12) == 2);

        VN_SETTVITEM(T("main"), kTree, parent, T(""), 0, 0, T("X5")); // no {S}: no state changes
        read = item_of(tree, parent);
        CHECK(((read.state & TVIS_STATEIMAGEMASK) >> 12) == 2);
        CHECK(text_of(tree, parent) == "renamed"); // an empty text leaves the text
        // With "{S}" the states that are not named are cleared: bold stays, while selected and
        // expanded go.
        VN_SETTVITEM(T("main"), kTree, parent, T(""), 0, 0, T("{S}B"));
        read = item_of(tree, parent);
        CHECK((read.state & (TVIS_SELECTED | TVIS_BOLD | TVIS_EXPANDED)) == TVIS_BOLD);
        CHECK(((read.state & TVIS_STATEIMAGEMASK) >> 12) == 2); // only "X" changes the state image
        // An "X" without a number takes the state image away.
        VN_SETTVITEM(T("main"), kTree, parent, T(""), 0, 0, T("{S}X"));
        CHECK((item_of(tree, parent).state & TVIS_STATEIMAGEMASK) == 0);
    });
}

TEST_CASE("VN_GETTVITEM: text, images and letters in order; failures leave empty texts and zeros")
{
    scene([](HWND tree) {
        const int32_t item = add("node", 0, 0, "{I}", 2, 3);
        add("kid", item);
        VN_SETTVITEM(T("main"), kTree, item, T(""), 0, 0, T("{S}B+X3"));
        VNTEXT text = T("old"), letters = T("old");
        int32_t image = -5, selected = -5;
        CHECK(VN_GETTVITEM(T("main"), kTree, item, &text, &image, &selected, &letters) != 0);
        CHECK(S(text) == "node");
        // The letters come back in a fixed order. The "C" was not among those set above, and the
        // image number follows its "X".
        CHECK(S(letters) == "B+CX3");
        CHECK(image == 2);
        CHECK(selected == 3);

        // Selected through the control itself, so the "S" read back below does not depend on the
        // library having set it.
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(handle(item)));
        text = letters = nullptr;
        CHECK(VN_GETTVITEM(T("main"), kTree, item, &text, &image, &selected, &letters) != 0);
        CHECK(S(letters).find('S') != std::string::npos);
        S(text);

        // Neither number is an item. The texts are filled again before each call, to show that a
        // failure empties them.
        for (int32_t missing : {0, 12345}) {
            INFO(missing);
            text = T("old");
            letters = T("old");
            CHECK(VN_GETTVITEM(T("main"), kTree, missing, &text, &image, &selected, &letters) == 0);
            CHECK(S(text).empty());
            CHECK(S(letters).empty());
            CHECK((image == 0 && selected == 0));
        }
    });
}

TEST_CASE("walking, counting, application values")
{
    scene([](HWND tree) {
        const int32_t one = add("one"), two = add("two"), three = add("three");
        const int32_t kid = add("kid", two), kid2 = add("kid2", two);
        // The functions share one signature and so fit one table. VN_CALL is part of the pointer
        // type, because the calling convention has to match. A 0 means there is no such neighbour.
        // "two" is still collapsed here, so the next visible item after it is "three" and not its
        // child.
        const struct {
            int32_t(VN_CALL *walk)(VNTEXT, int32_t, int32_t);
            int32_t from, expected;
        } walks[] = {
            {VN_GETTVNEXT, one, two},        {VN_GETTVNEXT, three, 0},  {VN_GETTVPREVIOUS, two, one},
            {VN_GETTVCHILD, two, kid},       {VN_GETTVCHILD, one, 0},   {VN_GETTVPARENT, kid2, two},
            {VN_GETTVPARENT, one, 0},        {VN_GETTVNEXTV, one, two}, {VN_GETTVNEXTV, two, three},
            {VN_GETTVPREVIOUSV, three, two},
        };
        for (const auto &each : walks)
            CHECK(each.walk(T("main"), kTree, each.from) == each.expected);
        CHECK(VN_GETTVROOT(T("main"), kTree) == one);
        CHECK(VN_GETTVFIRSTV(T("main"), kTree) == one);
        CHECK(VN_GETTVCOUNT(T("main"), kTree) == 5);
        // The control answers with the number of items that fit in its window, not with how many
        // there are, so the test compares with the control and not with a fixed number.
        CHECK(VN_GETTVCOUNTV(T("main"), kTree) == SendMessageA(tree, TVM_GETVISIBLECOUNT, 0, 0));

        VN_TVEXPAND(T("main"), kTree, two);
        CHECK(VN_GETTVNEXTV(T("main"), kTree, two) == kid);
        VN_TVCOLLAPSE(T("main"), kTree, two);
        CHECK(VN_GETTVNEXTV(T("main"), kTree, two) == three);

        VN_TVSELECT(T("main"), kTree, three);
        CHECK(VN_GETTVSEL(T("main"), kTree) == three);
        // Asked of the control as well, so a library that only remembered the selection would
        // fail.
        CHECK(next(tree, TVGN_CARET, 0) == three);

        CHECK(VN_GETTVLONG(T("main"), kTree, one) == 0);
        VN_SETTVLONG(T("main"), kTree, one, 77);
        CHECK(VN_GETTVLONG(T("main"), kTree, one) == 77);
        CHECK(item_of(tree, one).lParam == 77);
        CHECK(VN_GETTVLONG(T("main"), kTree, 12345) == 0);

        VN_TVCLEARCHILDREN(T("main"), kTree, two);
        CHECK(VN_GETTVCHILD(T("main"), kTree, two) == 0);
        // Of five items the two children of "two" are gone; "two" itself stays.
        CHECK(VN_GETTVCOUNT(T("main"), kTree) == 3);
    });
}

TEST_CASE("sorting children, scrolling an item to the top, deleting")
{
    scene([](HWND tree) {
        const int32_t root = add("root");
        // Added out of order, so that the sorted list cannot come from the order of insertion.
        for (const char *text : {"pear", "apple", "fig"})
            add(text, root);
        VN_TVSORTCHILDREN(T("main"), kTree, root);
        CHECK(children(tree, root) == std::vector<std::string>{"apple", "fig", "pear"});

        // Far more rows than the window shows, as the tree must have something to scroll.
        for (int i = 0; i < 60; ++i)
            add("row " + std::to_string(i));
        const int32_t row40 = VN_FINDLAST(T("main"), kTree); // no index search in a tree view
        CHECK(row40 == -1);
        int32_t target = VN_GETTVROOT(T("main"), kTree);
        // Forty steps from "root", which comes first, lead to "row 39". Twenty rows remain below
        // it, enough for it to reach the top of the window.
        for (int i = 0; i < 40; ++i)
            target = VN_GETTVNEXT(T("main"), kTree, target);
        VN_TVPOSTOP(T("main"), kTree, target);
        CHECK(VN_GETTVFIRSTV(T("main"), kTree) == target);

        VN_DELETEITEM(T("main"), kTree, root);
        // Deleting an item takes its children along: 64 items less "root" and its three children
        // leave 60.
        CHECK(VN_GETTVCOUNT(T("main"), kTree) == 60);
    });
}

TEST_CASE("states: focus and state images; a query answers for its own state only")
{
    scene([](HWND tree) {
        const int32_t item = add("item");
        const int32_t other = add("other");
        VN_TVSETITEMFOCUS(T("main"), kTree, item, 1);
        CHECK((item_of(tree, item).state & kFocused) != 0);
        CHECK(VN_TVGETITEMFOCUS(T("main"), kTree, item) == 1);
        VN_TVSETITEMFOCUS(T("main"), kTree, item, 0);
        CHECK(VN_TVGETITEMFOCUS(T("main"), kTree, item) == 0);

        // Selected, bold and with a state image, but not focused: the tree view reports every bit.
        VN_SETTVITEM(T("main"), kTree, other, T(""), 0, 0, T("{S}SBX4"));
        CHECK(VN_TVGETITEMFOCUS(T("main"), kTree, other) == 0);
        CHECK(VN_GETSELECT(T("main"), kTree, other) == 1);
        CHECK(VN_TVGETITEMSTATEIMG(T("main"), kTree, other) == 4);
        // "{S}" clears the selection and gives the focus, but without an "X" the state image stays
        // at 4.
        VN_SETTVITEM(T("main"), kTree, other, T(""), 0, 0, T("{S}F"));
        CHECK(VN_TVGETITEMFOCUS(T("main"), kTree, other) == 1);
        CHECK(VN_GETSELECT(T("main"), kTree, other) == 0);
        CHECK(VN_TVGETITEMSTATEIMG(T("main"), kTree, other) == 4);

        // VN_SETCOLOR gives the tree its text, line and background colours.
        VN_SETCOLOR(T("main"), kTree, 4, 14);
        CHECK(SendMessageA(tree, TVM_GETTEXTCOLOR, 0, 0) == static_cast<LRESULT>(VN_COLORVAL(4, 0)));
        CHECK(SendMessageA(tree, TVM_GETLINECOLOR, 0, 0) == static_cast<LRESULT>(VN_COLORVAL(4, 0)));
        CHECK(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(VN_COLORVAL(14, 0)));

        VN_TVSETITEMSTATEIMG(T("main"), kTree, item, 5);
        CHECK(VN_TVGETITEMSTATEIMG(T("main"), kTree, item) == 5);
        // The state image has four bits, so 15 is the highest. Neither 16 nor -1 may spill into
        // other bits or replace the 5.
        VN_TVSETITEMSTATEIMG(T("main"), kTree, item, 16); // out of range: nothing
        VN_TVSETITEMSTATEIMG(T("main"), kTree, item, -1);
        CHECK(VN_TVGETITEMSTATEIMG(T("main"), kTree, item) == 5);
        VN_TVSETITEMSTATEIMG(T("main"), kTree, item, 0);
        CHECK(VN_TVGETITEMSTATEIMG(T("main"), kTree, item) == 0);

        // Unknown items give -1, as 0 would mean not focused or without a state image.
        CHECK(VN_TVGETITEMFOCUS(T("main"), kTree, 0) == -1);
        CHECK(VN_TVGETITEMSTATEIMG(T("main"), kTree, 0) == -1);
        CHECK(VN_TVGETITEMFOCUS(T("main"), kTree, 12345) == -1);
        CHECK(VN_GETSELECT(T("main"), kTree, 12345) == -1);
    });
}

TEST_CASE("image lists: normal and state lists by number; undefined numbers change nothing")
{
    scene([](HWND tree) {
        // Neither number is defined yet, so the tree must still be without a list afterwards.
        VN_TVUSEIMAGELIST(T("main"), kTree, 2, 0);
        VN_TVUSEIMAGELIST(T("main"), kTree, 101, 0);
        CHECK(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0) == 0);
        VN_DEFIMAGELIST(2, 16, 4);
        VN_TVUSEIMAGELIST(T("main"), kTree, 2, 0);
        CHECK(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0) == reinterpret_cast<LRESULT>(VN_IMGLISTHANDLE(2)));
        // The last argument chooses the list: 0 the normal images, 1 the state images. The same
        // list may serve as both.
        VN_TVUSEIMAGELIST(T("main"), kTree, 2, 1);
        CHECK(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_STATE, 0) == reinterpret_cast<LRESULT>(VN_IMGLISTHANDLE(2)));
        // The tree view does not own the list: the library frees it.
        SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
        SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_STATE, 0);
    });
}

TEST_CASE("VN_CLEAR empties the whole tree however it is scrolled")
{
    scene([](HWND tree) {
        // Remembers the second child of "parent 20", which lies well down the tree and has
        // siblings on both sides.
        int32_t deep = 0;
        for (int i = 0; i < 30; ++i) {
            const int32_t parent = add("parent " + std::to_string(i));
            for (int k = 0; k < 3; ++k) {
                const int32_t kid = add("kid", parent);
                if (i == 20 && k == 1)
                    deep = kid;
            }
        }
        // A child of a collapsed parent is not visible and could not be the first visible item, so
        // the parent is expanded first.
        VN_TVEXPAND(T("main"), kTree, VN_GETTVPARENT(T("main"), kTree, deep));
        VN_TVPOSTOP(T("main"), kTree, deep);
        // Makes sure of the starting point: the first visible item is neither a root item nor the
        // first in the tree. Emptying that began at the visible part would leave items behind.
        CHECK(VN_GETTVFIRSTV(T("main"), kTree) == deep);
        VN_CLEAR(T("main"), kTree);
        CHECK(SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 0);
        CHECK(VN_GETTVROOT(T("main"), kTree) == 0);
    });
}

TEST_CASE("label editing keeps the edited text; the tree view takes the focus")
{
    scene([](HWND tree) {
        const int32_t item = add("before");
        // Takes the focus away from every window first, so that a focus found afterwards must come
        // from starting the edit.
        SetFocus(nullptr);
        VN_STARTTVEDIT(T("main"), kTree, item);
        CHECK(GetFocus() != nullptr);
        const auto edit = reinterpret_cast<HWND>(SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0));
        CHECK(edit != nullptr);
        if (!edit)
            return;
        // Stands in for typing. The text reaches the item only when the editing ends, which is why
        // it is read after VN_ENDTVEDIT.
        SetWindowTextA(edit, "after");
        VN_ENDTVEDIT(T("main"), kTree);
        CHECK(SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0) == 0);
        CHECK(text_of(tree, item) == "after");
    });
}

TEST_CASE("controls that are no tree views give the failure results and stay unchanged")
{
    scene([](HWND) {
        const HWND box = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, VN_HANDLE(T("main"), 0),
                                         reinterpret_cast<HMENU>(5), GetModuleHandleA(nullptr), nullptr);
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kept"));
        // A mark to look for at the end: a call that treated the list box as a tree view and
        // stored its 5 there would change the 9.
        SendMessageA(box, LB_SETITEMDATA, 0, 9);
        // 5 is a control of another class and 99 is no control at all; both must give the same
        // results.
        for (int32_t id : {5, 99}) {
            CHECK(VN_ADDTVITEM(T("main"), id, 0, 0, T("x"), 0, 0, T("")) == 0);
            VN_SETTVLONG(T("main"), id, 1, 5);
            CHECK(VN_GETTVLONG(T("main"), id, 1) == 0);
            CHECK(VN_GETTVROOT(T("main"), id) == 0);
            CHECK(VN_GETTVCOUNT(T("main"), id) == 0);
            CHECK(VN_GETTVSEL(T("main"), id) == 0);
            CHECK(VN_TVGETITEMFOCUS(T("main"), id, 1) == -1);
            CHECK(VN_TVGETITEMSTATEIMG(T("main"), id, 1) == -1);
            VN_TVEXPAND(T("main"), id, 1);
            VN_TVSORTCHILDREN(T("main"), id, 0);
        }
        CHECK(SendMessageA(box, LB_GETCOUNT, 0, 0) == 1);
        CHECK(SendMessageA(box, LB_GETITEMDATA, 0, 0) == 9);
    });
}
