// Dragging items with the real mouse: drag lists that move their items, and tree view drags started
// from event 106, inside the tree or over the form, with state images, auto-scroll and the source
// destroyed half-way.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::list_box_items;
using vt::S;
using vt::T;

namespace {

constexpr int32_t kList = 10, kTree = 20, kTarget = 30;

// The centre of item i of a list box, in its client coordinates.
POINT item_centre(HWND list, int i)
{
    RECT box{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&box));
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

POINT tree_item_centre(HWND tree, int32_t item)
{
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    RECT box{};
    const auto handle = reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(item));
    std::memcpy(&box, &handle, sizeof handle);
    SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&box));
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// A press, moves in small steps to (x, y) (each one handled), and a release there.
void drag_to(HWND window, POINT from, POINT to, int steps = 6)
{
    vt::mouse_down(window, from.x, from.y);
    for (int i = 1; i <= steps; ++i)
        vt::mouse_move_to(window, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    vt::mouse_up(window, to.x, to.y);
    vt::settle();
}

int events_of(int32_t code, size_t from = 0)
{
    int n = 0;
    for (size_t i = from; i < vt::events().size(); ++i)
        n += vt::events()[i].code == code;
    return n;
}
int32_t last_value(int32_t code)
{
    for (size_t i = vt::events().size(); i-- > 0;)
        if (vt::events()[i].code == code)
            return vt::events()[i].value;
    return INT32_MIN;
}

void make_form() { VN_FORM(T("main"), T(""), T("Drag"), 2, 2, 60, 30, T("")); }

} // namespace

TEST_CASE("a drag list moves the dragged item to where it is dropped, keeping its text")
{
    vt::Run run;
    run.start = make_form;
    vt::in_ready_form(run, [] {
        VN_LISTBOX(kList, 1, 1, 20, 12, T("a|b|c|d|e|f|g"), T("^"));
        const HWND list = VN_HANDLE(T("main"), kList);
        REQUIRE(list != nullptr);
        vt::settle();

        // Item 5 dropped on index 2 goes to 2.
        size_t mark = vt::events().size();
        drag_to(list, item_centre(list, 5), item_centre(list, 2));
        CHECK(list_box_items(list) == std::vector<std::string>{"a", "b", "f", "c", "d", "e", "g"});
        CHECK(events_of(VNE_DRAG_QUERY, mark) == 1);
        CHECK(events_of(VNE_DROP, mark) == 1);
        CHECK(last_value(VNE_DROP) == 2);
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == 2);

        // Item 2 dropped on index 5 is inserted there and taken from 2: it ends before the item it
        // was dropped on, and stays selected.
        mark = vt::events().size();
        drag_to(list, item_centre(list, 2), item_centre(list, 5));
        CHECK(list_box_items(list) == std::vector<std::string>{"a", "b", "c", "d", "f", "e", "g"});
        CHECK(last_value(VNE_DROP) == 5);
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == 4);

        // Dropped outside the list: reselected at its old place, and event 109 tells the old index.
        RECT box{};
        GetClientRect(list, &box);
        mark = vt::events().size();
        drag_to(list, item_centre(list, 3), {box.right + 60, item_centre(list, 3).y});
        CHECK(list_box_items(list) == std::vector<std::string>{"a", "b", "c", "d", "f", "e", "g"});
        CHECK(events_of(VNE_DROP, mark) == 1);
        CHECK(last_value(VNE_DROP) == 3);
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == 3);
    });
}

namespace {

// What the drag handlers saw.
struct Seen {
    std::string letters = "F";
    int starts = 0;
    std::vector<int32_t> over;   // event 611 values
    std::vector<int32_t> states; // event 612 states
    bool draw_outside = true;    // VN_STARTDRAGDRAW outside event 612
    bool info_valid = false;     // VN_GETDRAGINFO inside event 109
    int32_t info_x = -1, info_y = -1, info_item = -1;
    std::string over_text;      // VN_ISDRAGOVER during event 611
    bool refuse_target = false; // the cancel flag of event 611
};
Seen g_seen;

vt::Run drag_run()
{
    vt::Run run;
    run.start = make_form;
    run.on_event = [](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (event.form != "MAIN")
            return;
        if (event.code == VNE_DRAG_QUERY && event.cid == kTree) {
            ++g_seen.starts;
            VN_STARTDRAG(1, 0, 4, 4, T(g_seen.letters));
        } else if (event.code == VNE_DRAG_OVER) {
            g_seen.over.push_back(value);
            g_seen.over_text = S(VN_ISDRAGOVER());
            cancel = g_seen.refuse_target && value == kTarget;
        } else if (event.code == VNE_DRAG_IMAGE_STATE) {
            int32_t dc = 0, left = 0, top = 0, right = 0, bottom = 0, state = 0;
            if (VN_STARTDRAGDRAW(reinterpret_cast<const int32_t *>(static_cast<INT_PTR>(value)), &dc, &left, &top,
                                 &right, &bottom, &state)) {
                g_seen.states.push_back(state);
                CHECK(dc != 0);
                CHECK(right - left == 15);
                VN_ENDDRAGDRAW();
            }
        } else if (event.code == VNE_DROP && event.cid == kTree) {
            int32_t x = 0, y = 0, item = 0;
            g_seen.info_valid = VN_GETDRAGINFO(&x, &y, &item) == 1;
            g_seen.info_x = x;
            g_seen.info_y = y;
            g_seen.info_item = item;
        }
    };
    return run;
}

// A tree of ten items beside a list box target, with image list 1 (16 x 16) for the drag image.
struct Scene {
    HWND tree = nullptr, target = nullptr;
    std::vector<int32_t> items;
};
Scene make_scene()
{
    Scene scene;
    VN_DEFIMAGELIST(1, 16, 4);
    VN_ADDPICTTOIMGLIST(1, VN_CREATEPICTURE(32, 16), RGB(255, 0, 255));
    VN_TREEVIEW(kTree, 1, 1, 20, 8, T("V"));
    VN_LISTBOX(kTarget, 30, 1, 20, 8, T("one|two|three"), T(""));
    scene.tree = VN_HANDLE(T("main"), kTree);
    scene.target = VN_HANDLE(T("main"), kTarget);
    for (int i = 0; i < 10; ++i)
        scene.items.push_back(VN_ADDTVITEM(T("main"), kTree, 0, 0, T("item " + std::to_string(i)), 0, 0, T("")));
    vt::settle();
    return scene;
}

// A press on a tree item and the first moves, queued together: the tree watches for the drag in a
// loop of its own inside the press, which only the queued moves can end.
void begin_tree_drag(HWND tree, POINT from, POINT step)
{
    vt::move_mouse(tree, from.x, from.y);
    vt::settle();
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    for (int i = 1; i <= 4; ++i)
        vt::move_mouse(tree, from.x + step.x * i, from.y + step.y * i);
    vt::settle();
}

// A drag from a tree item to a point of another window, in small steps.
void drag_item(const Scene &scene, int32_t item, HWND to_window, POINT to)
{
    const POINT from = tree_item_centre(scene.tree, item);
    begin_tree_drag(scene.tree, from, {4, 2});
    POINT screen = to;
    MapWindowPoints(to_window, scene.tree, &screen, 1);
    for (int i = 1; i <= 6; ++i)
        vt::mouse_move_to(scene.tree, from.x + 16 + (screen.x - from.x - 16) * i / 6,
                          from.y + 8 + (screen.y - from.y - 8) * i / 6);
    vt::mouse_up(scene.tree, screen.x, screen.y);
    vt::settle();
}

} // namespace

TEST_CASE("a tree item dragged over the form reports the controls it passes and the one it is dropped on")
{
    g_seen = {};
    g_seen.letters = "F[C]";
    vt::in_ready_form(drag_run(), [] {
        const Scene scene = make_scene();
        REQUIRE(scene.tree != nullptr);
        const size_t mark = vt::events().size();
        const POINT on_two = item_centre(scene.target, 1);
        drag_item(scene, scene.items[2], scene.target, on_two);
        REQUIRE(g_seen.starts == 1);
        // The application drew the three state frames, and only then could read their records.
        CHECK(g_seen.states == std::vector<int32_t>{1, 2, 3});
        CHECK(VN_STARTDRAGDRAW(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) == 0);
        // Moves over the form reported the control under the mouse; the drop the list box, once.
        CHECK_FALSE(g_seen.over.empty());
        CHECK(std::find(g_seen.over.begin(), g_seen.over.end(), kTarget) != g_seen.over.end());
        CHECK(g_seen.over_text == "F");
        CHECK(events_of(VNE_DROP, mark) == 1);
        CHECK(last_value(VNE_DROP) == kTarget);
        CHECK(g_seen.info_valid);
        CHECK(g_seen.info_x == on_two.x);
        CHECK(g_seen.info_y == on_two.y);
        CHECK(g_seen.info_item == 1);
        // After the drop: no drag, no capture, the tree's own procedure, no information.
        CHECK(S(VN_ISDRAGOVER()).empty());
        CHECK(GetCapture() == nullptr);
        int32_t x = 5, y = 5, item = 5;
        CHECK(VN_GETDRAGINFO(&x, &y, &item) == 0);
        CHECK(x == 0);
        CHECK(item == 0);
        CHECK(GetWindowLongPtrA(scene.tree, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ZSUBCLASSPROCDRAG));
        CHECK(VN_ISRIGHTDRAG() == 0);
    });
}

TEST_CASE("with both F and S the drag ranges over the screen and reports windows")
{
    g_seen = {};
    g_seen.letters = "FS";
    vt::in_ready_form(drag_run(), [] {
        const Scene scene = make_scene();
        REQUIRE(scene.tree != nullptr);
        const size_t mark = vt::events().size();
        drag_item(scene, scene.items[2], scene.target, item_centre(scene.target, 1));
        REQUIRE(g_seen.starts == 1);
        const auto target = static_cast<int32_t>(reinterpret_cast<INT_PTR>(scene.target));
        CHECK(g_seen.over_text == "S");
        CHECK(std::find(g_seen.over.begin(), g_seen.over.end(), target) != g_seen.over.end());
        CHECK(events_of(VNE_DROP, mark) == 1);
        CHECK(last_value(VNE_DROP) == target);
        CHECK(GetCapture() == nullptr);
    });
}

TEST_CASE("inside the tree a drag highlights the item under the mouse and drops on it; a destroyed source ends it")
{
    g_seen = {};
    g_seen.letters = "T";
    vt::in_ready_form(drag_run(), [] {
        Scene scene = make_scene();
        const size_t mark = vt::events().size();
        drag_item(scene, scene.items[1], scene.tree, tree_item_centre(scene.tree, scene.items[4]));
        CHECK(events_of(VNE_DROP, mark) == 1);
        CHECK(last_value(VNE_DROP) == scene.items[4]);
        CHECK(events_of(VNE_DRAG_OVER, mark) == 0);
        // No highlight is left behind, neither on the dragged item nor on those passed.
        for (const int32_t item : scene.items)
            CHECK((SendMessageA(scene.tree, TVM_GETITEMSTATE, static_cast<WPARAM>(item), TVIS_DROPHILITED) &
                   TVIS_DROPHILITED) == 0);

        // The source destroyed in the middle of a drag: the drag ends, and the next one works.
        const POINT from = tree_item_centre(scene.tree, scene.items[0]);
        begin_tree_drag(scene.tree, from, {4, 3});
        CHECK(vt::wait_until([&] { return GetCapture() == scene.tree; }));
        const int drops = events_of(VNE_DROP);
        DestroyWindow(scene.tree);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        vt::settle();
        CHECK(GetCapture() == nullptr);
        CHECK(events_of(VNE_DROP) == drops);
        scene = make_scene();
        const size_t again = vt::events().size();
        drag_item(scene, scene.items[1], scene.tree, tree_item_centre(scene.tree, scene.items[3]));
        CHECK(events_of(VNE_DROP, again) == 1);
        CHECK(last_value(VNE_DROP) == scene.items[3]);
    });
}

TEST_CASE("near the bottom edge an auto-scrolling drag scrolls the tree")
{
    g_seen = {};
    g_seen.letters = "A+++";
    vt::in_ready_form(drag_run(), [] {
        Scene scene = make_scene();
        for (int i = 10; i < 40; ++i)
            scene.items.push_back(VN_ADDTVITEM(T("main"), kTree, 0, 0, T("item " + std::to_string(i)), 0, 0, T("")));
        const auto first_visible = [&] { return SendMessageA(scene.tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0); };
        const LRESULT top = first_visible();
        const POINT from = tree_item_centre(scene.tree, scene.items[0]);
        RECT box{};
        GetClientRect(scene.tree, &box);
        begin_tree_drag(scene.tree, from, {4, 3});
        CHECK(vt::wait_until([&] { return GetCapture() == scene.tree; }));
        CHECK(g_seen.starts == 1);
        vt::mouse_move_to(scene.tree, from.x, box.bottom - 3);
        CHECK(vt::wait_until([&] { return first_visible() != top; }));
        vt::mouse_up(scene.tree, from.x, box.bottom - 3);
        vt::settle();
        CHECK(GetCapture() == nullptr);
    });
}
