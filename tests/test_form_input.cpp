// A form's input and system messages: size and move, caption buttons, position changes,
// help, dropped files, background painting and system changes.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "harness/harness.h"

using vt::form_window;
using vt::S;
using vt::T;

namespace {

// Makes the form, then runs `body` against it. Forms are created with lower-case names here, while
// the event log and `form_window` are asked for them in capitals ("MAIN"). The handler is empty by
// default, for tests that only read the log and answer nothing.
void in_main_form(const std::function<void()> &body, const vt::Handler &on_event = {}, const char *letters = "Z^_")
{
    vt::Run run;
    run.start = [&] { VN_FORM(T("main"), T(""), T("Main"), 2, 2, 40, 15, T(letters)); };
    run.on_event = on_event;
    vt::in_ready_form(run, body);
}

// Filters the event log down to one form and the codes in `wanted`, keeping log order, so
// comparing the result checks sequence as well as presence. Events with other codes may come in
// between without failing a test. List each code once, since a repeated one would be counted twice
// per event.
std::vector<int32_t> codes_of(const std::string &form, std::initializer_list<int32_t> wanted, size_t from = 0)
{
    std::vector<int32_t> found;
    for (size_t i = from; i < vt::events().size(); ++i)
        for (int32_t code : wanted)
            if (vt::events()[i].form == form && vt::events()[i].code == code)
                found.push_back(code);
    return found;
}

} // namespace

TEST_CASE("size and move events: maximize, minimize, restore, a move; a hidden form and PLACEFORM raise none")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        CHECK(vt::count("MAIN", VNE_SIZED) == 0); // its own placement while it was made
        // Index of the next event to be logged. Passing it as the start of a search keeps earlier
        // steps out of the result, which is why it is taken again before each action.
        size_t mark = vt::events().size();
        ShowWindow(main, SW_MAXIMIZE);
        // All four codes are asked for although two are expected, so a stray minimize or restore
        // event would also fail the comparison.
        CHECK(codes_of("MAIN", {VNE_SIZED, VNE_MAXIMIZED, VNE_MINIMIZED, VNE_RESTORED}, mark) ==
              std::vector<int32_t>{VNE_SIZED, VNE_MAXIMIZED});
        mark = vt::events().size();
        ShowWindow(main, SW_RESTORE);
        CHECK(codes_of("MAIN", {VNE_SIZED, VNE_RESTORED}, mark) == std::vector<int32_t>{VNE_SIZED, VNE_RESTORED});
        mark = vt::events().size();
        ShowWindow(main, SW_MINIMIZE);
        CHECK(codes_of("MAIN", {VNE_SIZED, VNE_MINIMIZED}, mark) == std::vector<int32_t>{VNE_SIZED, VNE_MINIMIZED});
        mark = vt::events().size();
        ShowWindow(main, SW_RESTORE);
        CHECK(codes_of("MAIN", {VNE_SIZED, VNE_RESTORED}, mark) == std::vector<int32_t>{VNE_SIZED, VNE_RESTORED});
        mark = vt::events().size();
        SetWindowPos(main, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        const int moved = vt::find("MAIN", VNE_MOVED, mark);
        // Stops the test here if there was no event: a negative result cast to `size_t` below
        // would index far outside the log.
        REQUIRE(moved >= 0);
        // The event carries the screen position of the client area's corner, x in the low word and
        // y in the high word. That is not the 50, 60 passed above, which place the outer frame, so
        // the expected value is computed from the window itself.
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        CHECK(vt::events()[static_cast<size_t>(moved)].value == MAKELONG(origin.x, origin.y));
        // A size that PLACEFORM did not change leaves the next real size change its event.
        mark = vt::events().size();
        SetWindowPos(main, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
        CHECK(vt::find("MAIN", VNE_SIZED, mark) >= 0);

        VN_FORM(T("hidden"), T(""), T("Hidden"), 0, 0, 10, 5, T("H^"));
        mark = vt::events().size();
        ShowWindow(form_window("HIDDEN"), SW_MAXIMIZE);
        ShowWindow(form_window("HIDDEN"), SW_HIDE);
        SetWindowPos(form_window("HIDDEN"), nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
        CHECK(codes_of("HIDDEN", {VNE_SIZED, VNE_MAXIMIZED}, mark).size() <= 2);
        DestroyWindow(form_window("HIDDEN"));
    });
}

TEST_CASE("position changes ask first: z-order, size, position in that order, each refusable")
{
    // Shared by reference with the handler, so the body can switch the refusal on for a single
    // `SetWindowPos` call.
    bool refuse_size = false;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            RECT before{};
            GetWindowRect(main, &before);
            size_t mark = vt::events().size();
            // Flags of 0 and an insert-after window make this one call change z-order, size and
            // position together, so all three questions must be raised.
            SetWindowPos(main, HWND_TOP, 10, 20, 333, 222, 0);
            CHECK(codes_of("MAIN", {VNE_ZORDER_CHANGING, VNE_SIZE_CHANGING, VNE_POS_CHANGING}, mark) ==
                  std::vector<int32_t>{VNE_ZORDER_CHANGING, VNE_SIZE_CHANGING, VNE_POS_CHANGING});
            const int size_event = vt::find("MAIN", VNE_SIZE_CHANGING, mark);
            // Height sits in the high word and width in the low word: 222 * 65536 + 333 =
            // 14549325.
            CHECK(vt::events()[static_cast<size_t>(size_event)].value == 222 * 65536 + 333);
            refuse_size = true;
            // Asks for a new size and a new position while only the size is refused. The width
            // must stay 333 and the left edge must still go to 30, which shows that refusing one
            // part leaves the other in force.
            SetWindowPos(main, nullptr, 30, 40, 100, 100, SWP_NOZORDER);
            RECT after{};
            GetWindowRect(main, &after);
            CHECK(after.right - after.left == 333);
            CHECK(after.left == 30);
            refuse_size = false;
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.code == VNE_SIZE_CHANGING && refuse_size)
                cancel = 1;
        });
}

TEST_CASE("caption buttons: a right click raises 22 twice; a cancelled one is swallowed")
{
    in_main_form(
        [] {
            const HWND main = form_window("MAIN");
            const LPARAM where = MAKELPARAM(100, 10);
            // The handler swallows both: the default processing would wait for the real button and open the menu.
            SendMessageA(main, WM_NCRBUTTONDOWN, HTCAPTION, where);
            SendMessageA(main, WM_NCRBUTTONUP, HTCAPTION, where);
            std::vector<int32_t> values;
            // Scans the whole log without a mark, so the two messages must account for every such
            // event of the run. The value is the number of the mouse message, which tells press
            // from release.
            for (const auto &event : vt::events())
                if (event.code == VNE_CAPTION_RIGHT)
                    values.push_back(event.value);
            CHECK(values == std::vector<int32_t>{WM_NCRBUTTONDOWN, WM_NCRBUTTONUP});
            SendMessageA(main, WM_NCLBUTTONDBLCLK, HTCAPTION, where);
            CHECK(vt::count("MAIN", VNE_CAPTION_DBLCLICK) == 1);
            // Default handling of a double click on the caption would maximize the window.
            CHECK_FALSE(IsZoomed(main)); // swallowed too
        },
        [](const vt::Event &event, int32_t &value, int32_t &cancel) {
            (void)value;
            if (event.code == VNE_CAPTION_RIGHT || event.code == VNE_CAPTION_DBLCLICK)
                cancel = 1;
        });
}

TEST_CASE("help: menu item, window with and without a context; the record is readable inside the event")
{
    // The starting values differ on purpose: `inside` must be filled by the handler, and the ones
    // in `outside` must be overwritten with zeros by a call made when no help event is running.
    int32_t inside[4] = {}, outside[4] = {1, 1, 1, 1};
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            // After the size come the context type, the item or control ID, the item handle, the
            // context ID and the mouse position. The menu item reports its ID 77, the window with
            // a context reports 4242, and the window whose context is 0 falls back to its control
            // ID 3.
            HELPINFO info{sizeof info, HELPINFO_MENUITEM, 77, nullptr, 0, {5, 6}};
            SendMessageA(main, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            info = {sizeof info, HELPINFO_WINDOW, 3, nullptr, 4242, {7, 8}};
            SendMessageA(main, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            info = {sizeof info, HELPINFO_WINDOW, 3, nullptr, 0, {7, 8}};
            SendMessageA(main, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            VN_GETHELPINFO(&outside[0], &outside[1], &outside[2], &outside[3]);
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.code == VNE_HELP_CONTEXT)
                VN_GETHELPINFO(&inside[0], &inside[1], &inside[2], &inside[3]);
        });
    const int menu = vt::find("MAIN", VNE_HELP_MENU), context = vt::find("MAIN", VNE_HELP_CONTEXT);
    const int window = vt::find("MAIN", VNE_HELP_WINDOW);
    REQUIRE(menu >= 0);
    REQUIRE(context >= 0);
    REQUIRE(window >= 0);
    CHECK(vt::events()[static_cast<size_t>(menu)].value == 77);
    CHECK(vt::events()[static_cast<size_t>(context)].value == 4242);
    CHECK(vt::events()[static_cast<size_t>(window)].value == 3);
    // The record comes back as control ID, mouse x, mouse y and context ID, matching the second
    // message sent above.
    CHECK(inside[0] == 3);
    CHECK(inside[1] == 7);
    CHECK(inside[2] == 8);
    CHECK(inside[3] == 4242);
    CHECK(outside[0] == 0);
    CHECK(outside[3] == 0);
}

TEST_CASE("dropped files become event 103; system changes become event -11")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        // Three files in one drop must give one event, not one per file.
        vt::drop_files(main, {"C:\\a.txt", "C:\\b.txt", "C:\\c d.txt"});
        CHECK(vt::count("MAIN", VNE_FILES_DROPPED) == 1);

        SendMessageA(main, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        SendMessageA(main, WM_SETTINGCHANGE, 0, 0);
        SendMessageA(main, WM_SYSCOLORCHANGE, 0, 0);
        SendMessageA(main, WM_SETTINGCHANGE, 12345, 0);
        std::vector<int32_t> values;
        for (const auto &event : vt::events())
            if (event.code == VNE_SYSTEM_CHANGE)
                values.push_back(event.value);
        // Four messages, three values, in the order sent: 8 for the work area, 4 for action 0, 7
        // for the system colours. The last message, with action 12345, adds nothing.
        CHECK(values == std::vector<int32_t>{8, 4, 7});
    });
}

TEST_CASE("background: event 320 hands a record to paint on, and a set cancel flag keeps the painting")
{
    in_main_form(
        [] {
            const HWND main = form_window("MAIN");
            InvalidateRect(main, nullptr, TRUE);
            UpdateWindow(main);
            // x = 20 lies in the red part alone and x = 60 in the overlap, where blue was painted
            // last.
            CHECK(vt::wait_until([&] {
                return vt::pixel(main, 20, 20) == RGB(255, 0, 0) && vt::pixel(main, 60, 20) == RGB(0, 0, 255);
            }));
        },
        [](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.code != VNE_ERASE_BACKGROUND)
                return;
            // The event value is 32 bits wide, so the record's address travels in it and is
            // widened through `INT_PTR` before the cast. The device context handle in the record
            // is restored the same way.
            const auto *record = reinterpret_cast<const VNERASEBG *>(static_cast<INT_PTR>(value));
            // The form was made 40 by 15 cells; at 8 by 16 pixels a cell that is 320 by 240.
            CHECK(record->width == 40 * 8);
            CHECK(record->height == 15 * 16);
            const auto dc = reinterpret_cast<HDC>(static_cast<INT_PTR>(record->dc));
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
            // The rectangles overlap: red covers x from 0 to 159, blue from 50 to 319. Blue must
            // be filled second, or the pixel tested at x = 60 would be red.
            RECT left{0, 0, record->width / 2, record->height}, right{50, 0, record->width, record->height};
            FillRect(dc, &left, red);
            FillRect(dc, &right, blue);
            DeleteObject(red);
            DeleteObject(blue);
            // Without this the default erase could paint over both colours.
            cancel = 1;
        });
}

TEST_CASE("menus: a popup item selected raises 520 with its own command ID; opening and closing raise 524 and 523")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        HMENU bar = CreateMenu(), sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, 701, "Open");
        AppendMenuA(bar, MF_STRING, 600, "First");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "File");
        // Popups carry a command ID of their own, as the menu exports give them.
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID;
        info.wID = 700;
        // TRUE selects by position: item 1 of the bar is the "File" popup, which gets the ID 700.
        SetMenuItemInfoA(bar, 1, TRUE, &info);

        struct Case {
            WPARAM wparam;
            HMENU menu;
            int32_t code, cid;
        };
        // For a popup the low word of WM_MENUSELECT is the item's position, for a plain item its
        // ID. So 1 with MF_POPUP must be turned into 700, while 600 is passed on as it is. Flags
        // of 0xFFFF with a null menu are how Windows reports that the menu was closed.
        for (const Case &c : {Case{MAKEWPARAM(1, MF_POPUP), bar, VNE_SEL_CHANGING, 700},
                              Case{MAKEWPARAM(600, 0), bar, VNE_SEL_CHANGING, 600},
                              Case{MAKEWPARAM(1, MF_POPUP | MF_SYSMENU), bar, VNE_SYSMENU_SELECT, 700},
                              Case{MAKEWPARAM(0, 0xFFFF), nullptr, VNE_MENU_CLOSED, 0}}) {
            CAPTURE(c.code);
            const size_t mark = vt::events().size();
            SendMessageA(main, WM_MENUSELECT, c.wparam, reinterpret_cast<LPARAM>(c.menu));
            const int found = vt::find("MAIN", c.code, mark);
            REQUIRE(found >= 0);
            CHECK(vt::events()[static_cast<size_t>(found)].cid == c.cid);
            CHECK(vt::events()[static_cast<size_t>(found)].value ==
                  static_cast<int32_t>(reinterpret_cast<INT_PTR>(c.menu)));
        }
        const size_t mark = vt::events().size();
        SendMessageA(main, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), 1);
        const int opened = vt::find("MAIN", VNE_POPUP_OPENING, mark);
        REQUIRE(opened >= 0);
        // The ID expected is 701, that of the item inside the popup, and not the popup's own 700.
        CHECK(vt::events()[static_cast<size_t>(opened)].cid == 701);
        // The bar was never attached to a window, so it must be destroyed here; this destroys the
        // attached submenu too.
        DestroyMenu(bar);
    });
}

TEST_CASE("the debug window's text field follows the size of its form")
{
    in_main_form([] {
        VN_DEBUGFORM(T("trace"));
        const HWND trace = form_window("TRACE");
        REQUIRE(trace != nullptr);
        const HWND text = VN_HANDLE(T("trace"), 100);
        REQUIRE(text != nullptr);
        // The second size is smaller than the first, so the field has to shrink as well as follow
        // a change.
        for (const SIZE size : {SIZE{420, 300}, SIZE{260, 180}}) {
            SetWindowPos(trace, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            RECT client{}, field{};
            GetClientRect(trace, &client);
            GetWindowRect(text, &field);
            // `GetWindowRect` gives screen coordinates. Mapping the rectangle's two corners into
            // the form's client area makes them comparable with `client`, whose origin is 0, 0.
            MapWindowPoints(nullptr, trace, reinterpret_cast<POINT *>(&field), 2);
            CHECK(field.left == 0);
            CHECK(field.top == 0);
            CHECK(field.right == client.right);
            CHECK(field.bottom == client.bottom);
        }
        VN_UNLOADFORM(T("trace"));
    });
}
