// Menus: items with their letters and text markers, menu bars of forms, the menu table, pop-up
// menus shown and chosen from, and the menu bars of MDI frames and children.
#include <doctest/doctest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::form_window;
using vt::S;
using vt::T;

namespace {

struct Item {
    int32_t ok = 0, id = 0;
    std::string text, letters;
    HMENU submenu = nullptr;
};

Item read_item(HMENU menu, int32_t item, bool by_position)
{
    Item out;
    out.id = item;
    VNTEXT text = nullptr, letters = nullptr;
    out.ok = VN_GETMENUITEM(menu, &out.id, &text, &letters, &out.submenu, by_position ? 1 : 0);
    out.text = S(text);
    out.letters = S(letters);
    return out;
}

UINT item_type(HMENU menu, UINT id)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoA(menu, id, FALSE, &info) ? info.fType : ~0u;
}

std::vector<vt::Event> clicks() { return vt::events_with(VNE_CLICK); }

// Runs a body in the ready event of a visible, active main form made after `before`.
void in_main_form(const std::function<void()> &body, const vt::Handler &on_event = {},
                  const std::function<void()> &before = {})
{
    vt::Run run;
    run.start = [&] {
        if (before)
            before();
        VN_FORM(T("main"), T(""), T("Main"), 2, 2, 50, 16, T(""));
    };
    run.on_event = on_event;
    CHECK(vt::in_ready_form(run, [&] {
              SetForegroundWindow(form_window("MAIN"));
              body();
          }) == 0);
}

// While a pop-up menu runs its own loop, a thread timer looks at the shown menu window and then
// acts on it; a last timer closes any menu left open so that no test can wait on a user.
struct PopupWatch {
    RECT shown{};
    bool seen = false;
    std::function<void()> act; // default: close the menu
};
PopupWatch *g_watch = nullptr;

void CALLBACK watch_popup(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND popup = FindWindowA("#32768", nullptr);
    if (!g_watch || !popup || !IsWindowVisible(popup))
        return;
    KillTimer(nullptr, timer);
    GetWindowRect(popup, &g_watch->shown);
    g_watch->seen = true;
    if (g_watch->act)
        g_watch->act();
    else
        EndMenu();
}

void CALLBACK close_any_menu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    EndMenu();
}

// Runs a call that shows a pop-up menu while the watch looks at it.
void while_watching(PopupWatch &watch, const std::function<void()> &show)
{
    g_watch = &watch;
    // The pointer stays clear of the menu, which it would otherwise select from.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    const UINT_PTR look = SetTimer(nullptr, 0, 30, watch_popup);
    const UINT_PTR guard = SetTimer(nullptr, 0, 8000, close_any_menu);
    show();
    KillTimer(nullptr, look);
    KillTimer(nullptr, guard);
    g_watch = nullptr;
}

POINT client_point(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

} // namespace

TEST_CASE("items: insertion by command ID, separators, letters, text markers, changes and deletion")
{
    vt::in_start([] {
        const HMENU menu = VN_DEFSUBMENU(100, T("First"), T(""));
        REQUIRE(IsMenu(menu));
        VN_ADDMENUITEM(menu, 110, 0, T("Open<R>Ctrl+O"), T(""));
        VN_ADDMENUITEM(menu, 120, 110, T("Save"), T("X"));
        VN_ADDMENUITEM(menu, 125, 999, T("Nowhere"), T("")); // no item 999: nothing inserted
        VN_ADDMENUITEM(menu, 130, 0, T("-"), T(""));
        VN_ADDMENUITEM(menu, 135, 130, T("-"), T(""));
        VN_ADDMENUITEM(menu, 136, 999, T("-"), T(""));
        VN_ADDMENUITEM(nullptr, 137, 0, T("Nothing"), T(""));
        REQUIRE(VN_GETMENUCOUNT(menu) == 5);
        const struct {
            int32_t id;
            const char *text, *letters;
        } expected[] = {{100, "First", ""},
                        {120, "Save", "X"},
                        {110, "Open\tCtrl+O", ""},
                        {135, "-", nullptr},
                        {130, "-", nullptr}};
        for (int32_t position = 0; position < 5; ++position) {
            const Item item = read_item(menu, position, true);
            CAPTURE(position);
            CHECK(item.ok == 1);
            CHECK(item.id == expected[position].id);
            CHECK(item.text == expected[position].text);
            if (expected[position].letters) // a separator's state is the system's
                CHECK(item.letters == expected[position].letters);
            CHECK(item.submenu == nullptr);
        }
        CHECK((item_type(menu, 130) & MFT_SEPARATOR) != 0);

        // Letters: upper-cased, except that only an upper-case "O" makes an owner-drawn item.
        const struct {
            const char *letters, *read;
        } letter_cases[] = {{"o", ""}, {"x", "X"}, {"O", "O"}, {"d", "D"}, {"h", "H"}, {"hdx", "XDH"}, {"OX", "OX"}};
        int32_t id = 200;
        for (const auto &entry : letter_cases) {
            CAPTURE(entry.letters);
            VN_ADDMENUITEM(menu, id, 0, T("Lettered"), T(entry.letters));        // appended
            VN_ADDMENUITEM(menu, id + 50, 100, T("Lettered"), T(entry.letters)); // inserted
            for (const int32_t made : {id, id + 50}) {
                const Item item = read_item(menu, made, false);
                CHECK(item.ok == 1);
                CHECK(item.letters == entry.read);
                // Owner-drawn items keep no text (the application draws them).
                CHECK(item.text == (std::string(entry.read).find('O') == 0 ? "" : "Lettered"));
            }
            ++id;
        }

        // Column breaks from the markers, on every road an item text takes.
        const struct {
            const char *text, *shown;
            UINT breaks;
        } markers[] = {{"A<N>B", "AB", MFT_MENUBREAK},
                       {"A<NB>B", "AB", MFT_MENUBARBREAK},
                       {"<N>A<NB>B<N>", "AB", MFT_MENUBARBREAK},
                       {"<R>x<R>", "\tx\t", 0},
                       {"<n>", "<n>", 0}};
        id = 300;
        for (const auto &entry : markers) {
            CAPTURE(entry.text);
            VN_ADDMENUITEM(menu, id, 0, T(entry.text), T(""));
            VN_ADDMENUITEM(menu, id + 50, 100, T(entry.text), T(""));
            VN_ADDMENUITEM(menu, id + 80, 0, T("Plain"), T(""));
            VN_SETMENUITEM(menu, id + 80, T(entry.text), T(""));
            for (const int32_t made : {id, id + 50, id + 80}) {
                CHECK(read_item(menu, made, false).text == entry.shown);
                CHECK((item_type(menu, static_cast<UINT>(made)) & (MFT_MENUBREAK | MFT_MENUBARBREAK)) == entry.breaks);
            }
            ++id;
        }

        // A change replaces text and letters; a missing item changes nothing.
        VN_SETMENUITEM(menu, 120, T("Saved"), T("D"));
        const Item saved = read_item(menu, 120, false);
        CHECK(saved.text == "Saved");
        CHECK(saved.letters == "D");
        const int32_t count = VN_GETMENUCOUNT(menu);
        VN_SETMENUITEM(menu, 999, T("Nothing"), T(""));
        VN_DELMENUITEM(menu, 120);
        CHECK(VN_GETMENUCOUNT(menu) == count - 1);
        CHECK(read_item(menu, 120, false).ok == 0);

        // An appended text keeps at most 127 characters.
        VN_ADDMENUITEM(menu, 400, 0, T(std::string(200, 'w')), T(""));
        CHECK(read_item(menu, 400, false).text == std::string(127, 'w'));

        // "P": an item with command ID 0 that receives its submenu later.
        const HMENU inner = VN_DEFSUBMENU(501, T("Inner"), T(""));
        VN_ADDMENUITEM(menu, 500, 0, T("More"), T("P"));
        const int32_t last = VN_GETMENUCOUNT(menu) - 1;
        CHECK(read_item(menu, last, true).id == 0);
        VN_SETSUBMENU(menu, 0, inner);
        const Item more = read_item(menu, last, true);
        CHECK(more.text == "More");
        CHECK(more.submenu == inner);

        // What cannot be read gives 0; with no menu or item nothing is written.
        Item none;
        none.id = 0;
        VNTEXT text = T("kept");
        CHECK(VN_GETMENUITEM(menu, &none.id, &text, nullptr, nullptr, 0) == 0);
        CHECK(S(text) == "kept");
        none.id = -1;
        CHECK(VN_GETMENUITEM(menu, &none.id, nullptr, nullptr, nullptr, 1) == 0);
        CHECK(read_item(menu, 9999, true).ok == 0);
        CHECK(read_item(nullptr, 0, true).ok == 0);
        CHECK(VN_GETMENUITEM(menu, nullptr, nullptr, nullptr, nullptr, 1) == 0);
        CHECK(VN_GETMENUCOUNT(nullptr) == 0);
        CHECK(VN_GETMENUCOUNT(reinterpret_cast<HMENU>(0x1234)) == 0);
        VN_DELMENU(menu);
        CHECK_FALSE(IsMenu(menu));
        CHECK_FALSE(IsMenu(inner)); // it hung below the menu
    });
}

TEST_CASE("pop-ups: the empty window menu, upper-cased letters, and what VN_DELMENU destroys")
{
    HMENU registered = nullptr, pending = nullptr;
    vt::in_start([&] {
        const HMENU window_menu = VN_DEFSUBMENU(1, T("  <<empty>> "), T("m"));
        CHECK(VN_GETMENUCOUNT(window_menu) == 0);
        const HMENU plain = VN_DEFSUBMENU(1, T("  <<empty>> "), T(""));
        REQUIRE(VN_GETMENUCOUNT(plain) == 1);
        CHECK(read_item(plain, 0, true).text == "  <<empty>> ");
        const HMENU lettered = VN_DEFSUBMENU(2, T("Item"), T("xmo"));
        const Item first = read_item(lettered, 0, true);
        CHECK(first.id == 2);
        CHECK(first.letters == "OX");

        // Only menus of the library's table are destroyed.
        const HMENU foreign = CreatePopupMenu();
        VN_DELMENU(foreign);
        CHECK(IsMenu(foreign));
        DestroyMenu(foreign);
        VN_DELMENU(plain);
        CHECK_FALSE(IsMenu(plain));
        VN_DELMENU(nullptr);

        // A submenu deleted with its item leaves no row behind (the clean-up runs fine after it).
        const HMENU parent = VN_DEFSUBMENU(10, T("Parent"), T(""));
        const HMENU child = VN_DEFSUBMENU(11, T("Child"), T(""));
        VN_SETSUBMENU(parent, 10, child);
        CHECK(read_item(parent, 10, false).submenu == child);
        VN_DELMENUITEM(parent, 10);
        CHECK_FALSE(IsMenu(child));

        registered = VN_DEFSUBMENU(20, T("Left alone"), T(""));
        pending = VN_DEFMAINMENU(21, T("Never taken"), T(""));
        CHECK(VN_DEFMAINMENU(22, T("Second"), T("")) == nullptr);
    });
    // The clean-up destroyed the menus of the table and the bar that no form took.
    CHECK_FALSE(IsMenu(registered));
    CHECK_FALSE(IsMenu(pending));
    // Outside a run nothing is made.
    CHECK(VN_DEFMAINMENU(1, T("Outside"), T("")) == nullptr);
    CHECK(VN_DEFSUBMENU(1, T("Outside"), T("")) == nullptr);
    VN_DOPOPUPMENU(T("main"), 0, 1, T("A|B"), T(""));
}

TEST_CASE("a full menu table leaves a new menu unregistered")
{
    const VNLIMITS limits{800, 700, 300, 1500, 150, 1};
    HMENU first = nullptr, second = nullptr;
    vt::Run run;
    run.limits = &limits;
    run.start = [&] {
        first = VN_DEFSUBMENU(1, T("One"), T(""));
        second = VN_DEFSUBMENU(2, T("Two"), T(""));
        CHECK(VN_GETMENUCOUNT(second) == 1); // it works, but the library does not know it
        VN_DELMENU(second);
        CHECK(IsMenu(second));
    };
    vt::run(run);
    CHECK_FALSE(IsMenu(first));
    CHECK(IsMenu(second));
    DestroyMenu(second);
}

TEST_CASE("menu bars: the next form takes the pending bar, an internal page leaves it, choices are click events")
{
    HMENU bar = nullptr, file = nullptr;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            REQUIRE(GetMenu(main) == bar);
            CHECK(VN_GETMENU(T("main"), 0) == bar);
            // An internal page has no menu: the next bar waits for the form after it.
            const HMENU next = VN_DEFMAINMENU(700, T("Next"), T(""));
            REQUIRE(next);
            VN_FORM(T("page"), T("main"), T(""), 0, 0, 10, 4, T("P"));
            CHECK(VN_GETMENU(T("page"), 0) == nullptr);
            VN_FORM(T("second"), T(""), T("Second"), 30, 2, 20, 6, T(""));
            CHECK(GetMenu(form_window("SECOND")) == next);
            CHECK(VN_DEFMAINMENU(701, T("Again"), T("")) != nullptr); // none waits now
            VN_UNLOADFORM(T("second"));
            SetForegroundWindow(main);
            vt::settle();

            // A command on the bar itself: a real click raises event 1 with value -1.
            VN_UPDATEMENU(T("main"));
            RECT help{};
            REQUIRE(GetMenuItemRect(main, bar, 1, &help));
            vt::clear_events();
            vt::click(nullptr, (help.left + help.right) / 2, (help.top + help.bottom) / 2);
            REQUIRE(vt::wait_until([] { return !clicks().empty(); }));
            CHECK(clicks()[0].form == "MAIN");
            CHECK(clicks()[0].cid == 150);
            CHECK(clicks()[0].value == -1);

            // A pull-down: the opening event 524 names it; keys then choose its second item.
            RECT pull{};
            REQUIRE(GetMenuItemRect(main, bar, 0, &pull));
            vt::clear_events();
            vt::click(nullptr, (pull.left + pull.right) / 2, (pull.top + pull.bottom) / 2);
            REQUIRE(vt::wait_until([] { return !clicks().empty(); }));
            CHECK(clicks()[0].cid == 102);
            CHECK(clicks()[0].value == -1);
            const int opened = vt::find("MAIN", 524);
            REQUIRE(opened >= 0);
            CHECK(vt::events()[static_cast<size_t>(opened)].value ==
                  static_cast<int32_t>(reinterpret_cast<INT_PTR>(file)));

            // Deleting the bar takes it off the form.
            VN_DELMENU(bar);
            CHECK_FALSE(IsMenu(bar));
            CHECK(GetMenu(main) == nullptr);
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == 524 && event.form == "MAIN") {
                vt::press_key(VK_DOWN);
                vt::press_key(VK_DOWN);
                vt::press_key(VK_RETURN);
            }
        },
        [&] {
            bar = VN_DEFMAINMENU(100, T("File"), T(""));
            VN_ADDMENUITEM(bar, 150, 0, T("Help"), T(""));
            file = VN_DEFSUBMENU(101, T("New"), T(""));
            VN_ADDMENUITEM(file, 102, 0, T("Open"), T(""));
            VN_SETSUBMENU(bar, 100, file);
        });
}

TEST_CASE("VN_POPUPMENU: position in character units, alignment, screen positions and the choice")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HMENU menu = VN_DEFSUBMENU(300, T("Alpha"), T(""));
        VN_ADDMENUITEM(menu, 301, 0, T("Beta"), T(""));
        const POINT at = client_point(main, VN_X(3.5f), VN_Y(2.5f));

        PopupWatch left;
        while_watching(left, [&] { VN_POPUPMENU(menu, T("main"), 3.5f, 2.5f, T("")); });
        REQUIRE(left.seen);
        CHECK(left.shown.left == at.x);
        CHECK(left.shown.top == at.y);

        // Far enough from the screen's left edge for the menu to end at the point.
        PopupWatch right;
        while_watching(right, [&] { VN_POPUPMENU(menu, T("main"), 30, 2.5f, T("R")); });
        REQUIRE(right.seen);
        CHECK(right.shown.right == client_point(main, VN_X(30), 0).x);

        PopupWatch centred;
        while_watching(centred, [&] { VN_POPUPMENU(menu, T("main"), 3.5f, 2.5f, T("Cr")); });
        REQUIRE(centred.seen);
        CHECK(std::abs((centred.shown.left + centred.shown.right) / 2 - at.x) <= 1);

        PopupWatch screen;
        while_watching(screen, [&] { VN_POPUPMENU(menu, T("main"), 20, 10, T("S")); });
        REQUIRE(screen.seen);
        CHECK(screen.shown.left == VN_X(20));
        CHECK(screen.shown.top == VN_Y(10));

        // Nothing for a form without window or a handle that is no menu.
        PopupWatch none;
        while_watching(none, [&] {
            VN_POPUPMENU(menu, T("nosuchform"), 1, 1, T(""));
            VN_POPUPMENU(nullptr, T("main"), 1, 1, T(""));
        });
        CHECK_FALSE(none.seen);

        // Keys choose the second item; the choice is the click event of the form.
        vt::clear_events();
        PopupWatch choose;
        choose.act = [] {
            vt::press_key(VK_DOWN);
            vt::press_key(VK_DOWN);
            vt::press_key(VK_RETURN);
        };
        while_watching(choose, [&] { VN_POPUPMENU(menu, T("main"), 1, 1, T("T")); });
        REQUIRE(vt::wait_until([] { return !clicks().empty(); }));
        CHECK(clicks()[0].form == "MAIN");
        CHECK(clicks()[0].cid == 301);
        CHECK(clicks()[0].value == -1);
        VN_DELMENU(menu);
    });
}

TEST_CASE("VN_DOPOPUPMENU: items from a list, the first empty item ends it, the menu is destroyed after")
{
    HMENU shown = nullptr;
    std::vector<Item> items;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            PopupWatch watch;
            while_watching(watch, [&] {
                VN_DOPOPUPMENU(T("main"), VN_SETMOUSEXY(40, 30), 500, T(" First | ,X| Second , d || Fourth "), T(""));
            });
            REQUIRE(watch.seen);
            const POINT at = client_point(main, 40, 30);
            CHECK(watch.shown.left == at.x);
            CHECK(watch.shown.top == at.y);
            REQUIRE(items.size() == 2);
            CHECK(items[0].id == 500);
            CHECK(items[0].text == "First");
            CHECK(items[1].id == 501);
            CHECK(items[1].text == "Second");
            CHECK(items[1].letters == "D");
            CHECK_FALSE(IsMenu(shown));

            // A choice made in it still arrives after the menu is gone.
            vt::clear_events();
            PopupWatch choose;
            choose.act = [] {
                vt::press_key(VK_DOWN);
                vt::press_key(VK_RETURN);
            };
            while_watching(choose, [&] { VN_DOPOPUPMENU(T("main"), 0, 800, T("One|Two"), T("")); });
            REQUIRE(vt::wait_until([] { return !clicks().empty(); }));
            CHECK(clicks()[0].cid == 800);

            // No item, no menu.
            PopupWatch none;
            while_watching(none, [&] { VN_DOPOPUPMENU(T("main"), 0, 900, T("|A|B"), T("")); });
            CHECK_FALSE(none.seen);
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == 524 && !shown) {
                shown = reinterpret_cast<HMENU>(static_cast<INT_PTR>(event.value));
                for (int32_t i = 0; i < VN_GETMENUCOUNT(shown); ++i)
                    items.push_back(read_item(shown, i, true));
            }
        });
}

TEST_CASE("MDI: the frame shows the active child's bar or its own, with the matching window menu")
{
    HMENU frame_bar = nullptr, frame_windows = nullptr, child_bar = nullptr, child_windows = nullptr;
    vt::Run run;
    bool done = false;
    run.start = [&] {
        // Built before the frame exists: the window menu goes with the bar to the frame.
        frame_bar = VN_DEFMAINMENU(10, T("Frame"), T(""));
        frame_windows = VN_DEFSUBMENU(0, T("<<EMPTY>>"), T("M"));
        VN_ADDMENUITEM(frame_bar, 20, 0, T("Window"), T(""));
        VN_SETSUBMENU(frame_bar, 20, frame_windows);
        VN_FORM(T("frame"), T(""), T("Frame"), 1, 1, 60, 24, T("{MDI-P}Z^_"));
    };
    run.design = [](const std::string &form) {
        if (form == "FRAME")
            VN_MDICLIENT();
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form != "FRAME" || event.code != VNE_READY || done)
            return;
        done = true;
        const HWND frame = form_window("FRAME");
        CHECK(GetMenu(frame) == frame_bar);

        // A child without a bar of its own: the frame keeps its bar. (Wine lists the children in a
        // window menu only from the first change of window menu on; the round below makes one.)
        VN_FORM(T("plain"), T("frame"), T("Plain child"), 1, 1, 20, 8, T("{MDI-C}Z^_"));
        vt::settle();
        CHECK(GetMenu(frame) == frame_bar);

        // A child with its own bar and window menu.
        child_bar = VN_DEFMAINMENU(30, T("Child"), T(""));
        child_windows = VN_DEFSUBMENU(0, T("<<EMPTY>>"), T("M"));
        VN_ADDMENUITEM(child_bar, 40, 0, T("Windows"), T(""));
        VN_SETSUBMENU(child_bar, 40, child_windows);
        VN_FORM(T("doc"), T("frame"), T("Doc"), 5, 5, 20, 8, T("{MDI-C}Z^_"));
        CHECK(vt::wait_until([&] { return GetMenu(frame) == child_bar; }));

        // The plain child active again: the frame's own bar.
        const HWND client = GetParent(form_window("PLAIN"));
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(form_window("PLAIN")), 0);
        CHECK(vt::wait_until([&] { return GetMenu(frame) == frame_bar; }));
        // The frame's window menu lists both children (after a separator).
        CHECK(vt::wait_until([&] { return VN_GETMENUCOUNT(frame_windows) == 3; }));
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(form_window("DOC")), 0);
        CHECK(vt::wait_until([&] { return GetMenu(frame) == child_bar; }));
        CHECK(vt::wait_until([&] { return VN_GETMENUCOUNT(child_windows) == 3; }));
        CHECK(read_item(child_windows, 2, true).text.find("Doc") != std::string::npos);

        // The child with the bar closes while active: its menus go, the frame's bar returns.
        VN_UNLOADFORM(T("doc"));
        CHECK(vt::wait_until([&] { return GetMenu(frame) == frame_bar; }));
        CHECK_FALSE(IsMenu(child_bar));
        CHECK_FALSE(IsMenu(child_windows));
        CHECK(IsMenu(frame_windows));
        VN_UNLOADFORM(T("frame"));
    };
    CHECK(vt::run(run) == 0);
    CHECK_FALSE(IsMenu(frame_bar));
}
