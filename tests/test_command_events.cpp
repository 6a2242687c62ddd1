// Commands of real controls, turned into events: clicks, keys, changes and focus, class by class;
// the library's own lists that follow their events; scroll bars, track bars and up-downs; timers.
//
// The bodies run inside event handlers, where no exception may be thrown: checks return their
// result instead, and a failed one ends the body.
#define DOCTEST_CONFIG_ASSERTS_RETURN_VALUES
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "notifications_fixture.h"

using namespace notif;

TEST_CASE("a real click on a push button is event 1 with value 0; a notifying button reports its focus")
{
    in_main_form([](HWND main) {
        const HWND plain = child(main, "BUTTON", 10, 10, 10, 100, 30, BS_PUSHBUTTON, "Plain");
        const HWND notifying = child(main, "BUTTON", 11, 10, 60, 100, 30, BS_PUSHBUTTON | BS_NOTIFY, "Notify");
        vt::settle();
        size_t mark = vt::events().size();
        const POINT at = centre(plain);
        vt::click(plain, at.x, at.y);
        const vt::Event *clicked = wait_for(VNE_CLICK, 10, mark);
        if (!CHECK(clicked))
            return;
        CHECK(same(*clicked, 10, VNE_CLICK, 0));
        CHECK(events_of({VNE_ACTIVATE, VNE_DEACTIVATE}, mark).empty()); // no BS_NOTIFY, no focus codes

        mark = vt::events().size();
        vt::click(notifying, at.x, at.y);
        if (!CHECK(wait_for(VNE_CLICK, 11, mark)))
            return;
        const auto focus = events_of({VNE_ACTIVATE, VNE_CLICK}, mark);
        if (!CHECK(focus.size() == 2))
            return;
        CHECK(same(focus[0], 11, VNE_ACTIVATE, 0));
        mark = vt::events().size();
        vt::click(plain, at.x, at.y);
        if (!CHECK(wait_for(VNE_CLICK, 10, mark)))
            return;
        const auto blur = events_of({VNE_DEACTIVATE}, mark);
        if (!CHECK(blur.size() == 1))
            return;
        CHECK(same(blur[0], 11, VNE_DEACTIVATE, 0));
    });
}

TEST_CASE("command codes by class: each row's event and value, untranslated codes, menus, a gone window")
{
    register_stand_in("VORNA40_TURTLE_32");
    register_stand_in("VORNA_CANVAS_32");
    register_stand_in("VORNA40_SHAPE_32");
    register_stand_in("VORNA40_MASKEDIT32");
    LoadLibraryA("riched20.dll");
    in_main_form([](HWND main) {
        struct Row {
            const char *kind;
            DWORD style;
            int code;
            int32_t event, value;
        };
        // Lists and combo boxes hold items 0..4 with item 1 selected (the caret of the multiple
        // selection list box is on item 3).
        const Row rows[] = {
            {"BUTTON", 0, BN_CLICKED, VNE_CLICK, 0},
            {"BUTTON", 0, BN_DBLCLK, VNE_DBLCLICK, 0},
            {"BUTTON", 0, BN_SETFOCUS, VNE_ACTIVATE, 0},
            {"BUTTON", 0, BN_KILLFOCUS, VNE_DEACTIVATE, 0},
            {"EDIT", 0, EN_SETFOCUS, VNE_ACTIVATE, 0},
            {"EDIT", 0, EN_KILLFOCUS, VNE_DEACTIVATE, 0},
            {"EDIT", 0, EN_CHANGE, VNE_CHANGE, 0},
            {"EDIT", 0, EN_UPDATE, VNE_COMMAND, EN_UPDATE},
            {"VORNA40_MASKEDIT32", 0, EN_CHANGE, VNE_CHANGE, 0},
            {"RichEdit20A", 0, EN_KILLFOCUS, VNE_DEACTIVATE, 0},
            {"STATIC", 0, STN_CLICKED, VNE_CLICK, 0},
            {"STATIC", 0, STN_DBLCLK, VNE_DBLCLICK, 0},
            {"STATIC", 0, STN_DISABLE, VNE_STATIC_DISABLED, 0},
            {"STATIC", 0, STN_ENABLE, VNE_COMMAND, STN_ENABLE},
            {"COMBOBOX", CBS_DROPDOWN, CBN_DBLCLK, VNE_DBLCLICK, 1},
            {"COMBOBOX", CBS_DROPDOWN, CBN_SETFOCUS, VNE_ACTIVATE, 0},
            {"COMBOBOX", CBS_DROPDOWN, CBN_KILLFOCUS, VNE_DEACTIVATE, 0},
            {"COMBOBOX", CBS_DROPDOWN, CBN_SELCHANGE, VNE_CHANGE, 1},
            {"COMBOBOX", CBS_DROPDOWN, CBN_EDITCHANGE, VNE_CHANGE, -2},
            {"COMBOBOX", CBS_DROPDOWN, CBN_EDITUPDATE, VNE_CHANGE, -1},
            {"COMBOBOX", CBS_DROPDOWN, CBN_DROPDOWN, VNE_COMMAND, CBN_DROPDOWN},
            {WC_COMBOBOXEXA, CBS_DROPDOWNLIST, CBN_SELCHANGE, VNE_CHANGE, 1},
            {"LISTBOX", 0, LBN_DBLCLK, VNE_DBLCLICK, 1},
            {"LISTBOX", 0, LBN_SETFOCUS, VNE_ACTIVATE, 0},
            {"LISTBOX", 0, LBN_KILLFOCUS, VNE_DEACTIVATE, 0},
            {"LISTBOX", 0, LBN_SELCHANGE, VNE_CHANGE, 1},
            {"LISTBOX", LBS_MULTIPLESEL, LBN_DBLCLK, VNE_DBLCLICK, 3},
            {"LISTBOX", LBS_MULTIPLESEL, LBN_SELCHANGE, VNE_CHANGE, 3},
            {"VORNA40_TURTLE_32", 0, 9999, VNE_ERROR, 0},
            {"VORNA40_TURTLE_32", 0, 0, VNE_CLICK, 0},
            {"VORNA40_TURTLE_32", 0, 1, VNE_DBLCLICK, 0},
            {"VORNA40_TURTLE_32", 0, 7, VNE_ACTIVATE, 0},
            {"VORNA40_TURTLE_32", 0, 8, VNE_DEACTIVATE, 0},
            {"VORNA40_TURTLE_32", 0, 2, VNE_COMMAND, 2},
            {"VORNA_CANVAS_32", 0, 1, VNE_DBLCLICK, 0},
            {"VORNA40_SHAPE_32", 0, 9999, VNE_ERROR, 0},
            {PROGRESS_CLASSA, 0, 0, VNE_COMMAND, 0},
        };
        int id = 100;
        for (const Row &row : rows) {
            const std::string kind = row.kind;
            CAPTURE(kind);
            CAPTURE(row.code);
            const HWND control = child(main, row.kind, id, 300, 10, 120, 100, row.style);
            if (!CHECK(control))
                continue;
            UINT add = LB_ADDSTRING, select = LB_SETCURSEL;
            if (std::string(row.kind) == "COMBOBOX" || std::string(row.kind) == WC_COMBOBOXEXA)
                add = CB_ADDSTRING, select = CB_SETCURSEL;
            if (std::string(row.kind) == WC_COMBOBOXEXA) {
                for (const char *text : {"a", "b", "c"}) {
                    COMBOBOXEXITEMA item{};
                    item.mask = CBEIF_TEXT;
                    item.iItem = -1;
                    item.pszText = const_cast<char *>(text);
                    SendMessageA(control, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
                }
            } else {
                for (const char *text : {"a", "b", "c", "d", "e"})
                    SendMessageA(control, add, 0, reinterpret_cast<LPARAM>(text));
            }
            if (row.style & LBS_MULTIPLESEL) {
                SendMessageA(control, LB_SETSEL, TRUE, 1);
                SendMessageA(control, LB_SETCARETINDEX, 3, 0);
            } else {
                SendMessageA(control, select, 1, 0);
            }
            const size_t mark = vt::events().size();
            CHECK(command(main, control, id, row.code) == 0);
            const auto raised = events_of({row.event}, mark);
            if (CHECK(raised.size() == 1)) {
                CHECK(raised[0].cid == id);
                CHECK(raised[0].value == row.value);
            }
            DestroyWindow(control);
            ++id;
        }

        // Menu items and accelerators come without a control; a window that is gone gives event 1.
        size_t mark = vt::events().size();
        command(main, nullptr, 31, 0);
        command(main, nullptr, 32, 1);
        const HWND gone = child(main, "EDIT", 33, 0, 0, 10, 10);
        DestroyWindow(gone);
        command(main, gone, 33, EN_CHANGE);
        auto clicks = events_of({VNE_CLICK}, mark);
        if (!CHECK(clicks.size() == 3))
            return;
        CHECK(same(clicks[0], 31, VNE_CLICK, -1));
        CHECK(same(clicks[1], 32, VNE_CLICK, 1));
        CHECK(same(clicks[2], 33, VNE_CLICK, EN_CHANGE));
    });
}

TEST_CASE("typing and clicking in edits, list boxes, combo boxes and labels; command events switched off")
{
    in_main_form([](HWND main) {
        const HWND edit = child(main, "EDIT", 20, 10, 10, 150, 24, WS_BORDER);
        const HWND list = child(main, "LISTBOX", 21, 10, 50, 150, 100, LBS_NOTIFY | WS_BORDER);
        const HWND multiple = child(main, "LISTBOX", 22, 200, 50, 150, 100, LBS_NOTIFY | LBS_MULTIPLESEL | WS_BORDER);
        const HWND combo = child(main, "COMBOBOX", 23, 10, 170, 150, 120, CBS_DROPDOWNLIST);
        const HWND label = child(main, "STATIC", 24, 200, 10, 150, 24, SS_NOTIFY, "Label");
        for (const char *text : {"zero", "one", "two", "three"}) {
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            SendMessageA(multiple, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        vt::settle();

        size_t mark = vt::events().size();
        SetFocus(edit);
        vt::press_key('A');
        if (!CHECK(wait_for(VNE_CHANGE, 20, mark)))
            return;
        CHECK(events_of({VNE_ACTIVATE}, mark).size() == 1);
        auto untranslated = events_of({VNE_COMMAND}, mark);
        if (!CHECK(untranslated.size() == 1))
            return;
        CHECK(same(untranslated[0], 20, VNE_COMMAND, EN_UPDATE));

        VN_ALLOWCOMMANDEVENTS(0);
        mark = vt::events().size();
        vt::press_key('B');
        if (!CHECK(wait_for(VNE_CHANGE, 20, mark)))
            return;
        CHECK(events_of({VNE_COMMAND}, mark).empty());
        VN_ALLOWCOMMANDEVENTS(1);

        // A click selects an item; a double click in a multiple-selection list gives its caret.
        const int item_height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        mark = vt::events().size();
        vt::click(list, 20, item_height * 2 + item_height / 2);
        const vt::Event *changed = wait_for(VNE_CHANGE, 21, mark);
        if (!CHECK(changed))
            return;
        CHECK(changed->value == 2);
        mark = vt::events().size();
        vt::click(multiple, 20, item_height * 3 + item_height / 2);
        vt::click(multiple, 20, item_height * 3 + item_height / 2);
        const vt::Event *twice = wait_for(VNE_DBLCLICK, 22, mark);
        if (!CHECK(twice))
            return;
        CHECK(twice->value == 3);

        mark = vt::events().size();
        SetFocus(combo);
        vt::press_key(VK_DOWN);
        changed = wait_for(VNE_CHANGE, 23, mark);
        if (!CHECK(changed))
            return;
        CHECK(changed->value == 1);

        mark = vt::events().size();
        vt::click(label, 5, 5);
        CHECK(wait_for(VNE_CLICK, 24, mark));
    });
}

TEST_CASE("the file and property lists follow their events with messages of their own, unless cancelled")
{
    register_stand_in("VORNA_FLIST32");
    register_stand_in("VORNA_PLIST32");
    bool cancel_all = false;
    in_main_form(
        [&](HWND main) {
            const HWND files = child(main, "VORNA_FLIST32", 40, 10, 10, 100, 100);
            const HWND properties = child(main, "VORNA_PLIST32", 41, 120, 10, 100, 100);
            if (!CHECK(files))
                return;
            if (!CHECK(properties))
                return;
            for (bool cancelled : {false, true}) {
                CAPTURE(cancelled);
                cancel_all = cancelled;
                g_stand_in.messages.clear();
                size_t mark = vt::events().size();
                command(main, files, 40, LBN_DBLCLK);
                command(main, files, 40, LBN_SELCHANGE);
                command(main, properties, 41, LBN_SELCHANGE);
                command(main, properties, 41, LBN_DBLCLK);
                const auto raised = events_of({VNE_DBLCLICK, VNE_CHANGE, VNE_FILE_OPENED}, mark);
                std::vector<std::pair<int32_t, int32_t>> seen;
                for (const vt::Event &event : raised)
                    seen.emplace_back(event.cid * 1000 + event.code, event.value);
                std::vector<std::pair<int32_t, int32_t>> expected = {{40002, 4}, {40006, 4}, {41006, 4}, {41002, 4}};
                if (!cancelled)
                    expected.insert(expected.begin() + 1, {40075, 0});
                CHECK(seen == expected);
                const std::vector<std::pair<UINT, LPARAM>> sent =
                    cancelled ? std::vector<std::pair<UINT, LPARAM>>{}
                              : std::vector<std::pair<UINT, LPARAM>>{{1128, 4}, {1126, 4}};
                CHECK(g_stand_in.messages == sent);
            }
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (cancel_all && (event.cid == 40 || event.cid == 41))
                cancel = 1;
        });
}

TEST_CASE("scroll bars move by line and page within their range; the form's own bars report as -1 and -2")
{
    in_main_form(
        [](HWND main) {
            auto set_bar = [](HWND window, int bar, int low, int high, UINT page, int position) {
                SCROLLINFO info{sizeof info, SIF_ALL, low, high, page, position, 0};
                SetScrollInfo(window, bar, &info, TRUE);
            };
            auto position = [](HWND window, int bar) {
                SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
                GetScrollInfo(window, bar, &info);
                return info.nPos;
            };
            const HWND bar = child(main, "SCROLLBAR", 50, 10, 10, 300, 20, SBS_HORZ);
            set_bar(bar, SB_CTL, 0, 99, 1, 0);
            struct Step {
                WORD request;
                int32_t expected; // -1: no event and no move
            };
            // Page 1 stands for no page: a twentieth of the range, 5.
            const Step steps[] = {{SB_PAGEDOWN, 5}, {SB_LINEDOWN, 6}, {SB_LINEUP, 5},    {SB_PAGEUP, 0},
                                  {SB_LINEUP, -1},  {SB_TOP, -1},     {SB_ENDSCROLL, -1}};
            for (const Step &step : steps) {
                CAPTURE(step.request);
                const int before = position(bar, SB_CTL);
                const size_t mark = vt::events().size();
                SendMessageA(main, WM_HSCROLL, step.request, reinterpret_cast<LPARAM>(bar));
                const auto changes = events_of({VNE_CHANGE}, mark);
                if (step.expected < 0) {
                    CHECK(changes.empty());
                    CHECK(position(bar, SB_CTL) == before);
                } else if (CHECK(changes.size() == 1)) {
                    CHECK(same(changes[0], 50, VNE_CHANGE, step.expected));
                    CHECK(position(bar, SB_CTL) == step.expected);
                }
            }

            // A page of 10: the bar stops at 90, and that is what is reported, once.
            set_bar(bar, SB_CTL, 0, 99, 10, 85);
            size_t mark = vt::events().size();
            SendMessageA(main, WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar));
            SendMessageA(main, WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar));
            auto changes = events_of({VNE_CHANGE}, mark);
            if (CHECK(changes.size() == 1))
                CHECK(changes[0].value == 90);
            CHECK(position(bar, SB_CTL) == 90);

            // A bar that was never given a page moves by a twentieth too; extreme ranges do not overflow.
            const HWND raw = child(main, "SCROLLBAR", 51, 10, 40, 300, 20, SBS_HORZ);
            SetScrollRange(raw, SB_CTL, 0, 199, TRUE);
            mark = vt::events().size();
            SendMessageA(main, WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(raw));
            changes = events_of({VNE_CHANGE}, mark);
            if (CHECK(changes.size() == 1))
                CHECK(same(changes[0], 51, VNE_CHANGE, 10));
            set_bar(raw, SB_CTL, INT_MIN, INT_MAX, 1, INT_MAX);
            mark = vt::events().size();
            SendMessageA(main, WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(raw));
            CHECK(events_of({VNE_CHANGE}, mark).empty());
            SendMessageA(main, WM_HSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(raw));
            changes = events_of({VNE_CHANGE}, mark);
            if (CHECK(changes.size() == 1))
                CHECK(changes[0].value == position(raw, SB_CTL));

            // A real click on the right arrow is a line down.
            set_bar(bar, SB_CTL, 0, 99, 1, 20);
            mark = vt::events().size();
            RECT client{};
            GetClientRect(bar, &client);
            vt::click(bar, client.right - 5, client.bottom / 2);
            const vt::Event *clicked = wait_for(VNE_CHANGE, 50, mark);
            if (CHECK(clicked))
                CHECK(clicked->value == 21);

            // The form's own bars.
            set_bar(main, SB_VERT, 0, 50, 10, 0);
            set_bar(main, SB_HORZ, 0, 50, 10, 30);
            mark = vt::events().size();
            SendMessageA(main, WM_VSCROLL, SB_LINEDOWN, 0);
            SendMessageA(main, WM_HSCROLL, SB_PAGEUP, 0);
            changes = events_of({VNE_CHANGE}, mark);
            if (CHECK(changes.size() == 2)) {
                CHECK(same(changes[0], -1, VNE_CHANGE, 1));
                CHECK(same(changes[1], -2, VNE_CHANGE, 20));
            }
            CHECK(position(main, SB_VERT) == 1);
            CHECK(position(main, SB_HORZ) == 20);
        },
        {}, "VB");
}

TEST_CASE("track bars and up-downs report their position on every scroll message; other classes none")
{
    in_main_form([](HWND main) {
        const HWND track = child(main, TRACKBAR_CLASSA, 52, 10, 10, 200, 30);
        SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
        SendMessageA(track, TBM_SETPOS, TRUE, 10);
        const HWND updown = child(main, UPDOWN_CLASSA, 53, 10, 60, 20, 40);
        SendMessageA(updown, UDM_SETRANGE32, 0, 10);
        SendMessageA(updown, UDM_SETPOS32, 0, 3);
        vt::settle();

        size_t mark = vt::events().size();
        SetFocus(track);
        vt::press_key(VK_RIGHT);
        const vt::Event *moved = wait_for(VNE_CHANGE, 52, mark);
        if (CHECK(moved))
            CHECK(moved->value == 11);
        vt::settle();
        for (const vt::Event &event : events_of({VNE_CHANGE}, mark))
            CHECK(same(event, 52, VNE_CHANGE, 11)); // the move and the end of the move

        mark = vt::events().size();
        vt::click(updown, 10, 5); // the upper arrow
        moved = wait_for(VNE_CHANGE, 53, mark);
        if (CHECK(moved))
            CHECK(moved->value == 4);

        // A scroll message from a window of another class is left to the default processing.
        const HWND other = child(main, "STATIC", 54, 10, 120, 20, 20);
        mark = vt::events().size();
        SendMessageA(main, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(other));
        CHECK(events_of({VNE_CHANGE}, mark).empty());
    });
}

TEST_CASE("a form timer is event 7 with the timer's ID and value 0")
{
    in_main_form([](HWND main) {
        const size_t mark = vt::events().size();
        SetTimer(main, 33, 10, nullptr);
        const vt::Event *tick = wait_for(VNE_TIMER, 33, mark);
        KillTimer(main, 33);
        if (CHECK(tick))
            CHECK(same(*tick, 33, VNE_TIMER, 0));
    });
}
