// Notifications of the other common controls, turned into events: tabs, toolbars, date pickers,
// calendars, pagers, MCI controls, rich-edit links and tooltips; handlers that destroy the control
// or the form that raised their event.
//
// The bodies run inside event handlers, where no exception may be thrown: checks return their
// result instead, and a failed one ends the body.
#define DOCTEST_CONFIG_ASSERTS_RETURN_VALUES
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <vector>

#include "notifications_fixture.h"

using namespace notif;

TEST_CASE("tab changes: 520 with the new tab, then 530 with the old one and 6; a cancel puts the old tab back")
{
    bool refuse = false;
    in_main_form(
        [&](HWND main) {
            const HWND tabs = child(main, WC_TABCONTROLA, 70, 10, 10, 300, 100);
            for (const char *text : {"One", "Two", "Three"}) {
                TCITEMA item{};
                item.mask = TCIF_TEXT;
                item.pszText = const_cast<char *>(text);
                SendMessageA(tabs, TCM_INSERTITEMA, 9, reinterpret_cast<LPARAM>(&item));
            }
            vt::settle();
            auto click_tab = [&](int index) {
                RECT bounds{};
                SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&bounds));
                vt::click(tabs, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
            };

            size_t mark = vt::events().size();
            click_tab(1);
            CHECK(wait_for(VNE_CHANGE, 70, mark));
            auto raised = events_of({VNE_SEL_CHANGING, VNE_SEL_CHANGED, VNE_CHANGE}, mark);
            if (CHECK(raised.size() == 3)) {
                CHECK(same(raised[0], 70, VNE_SEL_CHANGING, 2));
                CHECK(same(raised[1], 70, VNE_SEL_CHANGED, 1));
                CHECK(same(raised[2], 70, VNE_CHANGE, 2));
            }

            mark = vt::events().size();
            refuse = true;
            click_tab(2);
            CHECK(wait_for(VNE_SEL_CHANGING, 70, mark));
            vt::settle();
            refuse = false;
            CHECK(SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == 1);
            CHECK(events_of({VNE_SEL_CHANGED, VNE_CHANGE}, mark).empty());

            // Without the announcing notification there is no old tab: a cancel leaves none selected.
            SendMessageA(tabs, TCM_SETCURSEL, 2, 0);
            NMHDR change{};
            mark = vt::events().size();
            refuse = true;
            CHECK(notify(main, tabs, TCN_SELCHANGE, change) == 0);
            refuse = false;
            raised = events_of({VNE_SEL_CHANGING}, mark);
            if (CHECK(raised.size() == 1))
                CHECK(raised[0].value == 3);
            CHECK(SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == -1);
            SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
            mark = vt::events().size();
            CHECK(notify(main, tabs, TCN_SELCHANGE, change) == 0);
            raised = events_of({VNE_SEL_CHANGED}, mark);
            if (CHECK(raised.size() == 1))
                CHECK(raised[0].value == 0);
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (refuse && event.cid == 70 && event.code == VNE_SEL_CHANGING)
                cancel = 1;
        });
}

TEST_CASE("toolbar clicks: under the toolbar's ID when it numbers its buttons from 1; drop-down answers")
{
    int32_t drop_value = 0, drop_cancel = 1;
    in_main_form(
        [&](HWND main) {
            const HWND numbered = toolbar(main, 80, {1, 2, 3}, 10);
            const HWND other = toolbar(main, 81, {101, 102}, 60);
            vt::settle();

            size_t mark = vt::events().size();
            POINT at = button_centre(numbered, 1);
            vt::click(numbered, at.x, at.y);
            const vt::Event *clicked = wait_for(VNE_CLICK, 80, mark);
            if (CHECK(clicked))
                CHECK(same(*clicked, 80, VNE_CLICK, 2));
            mark = vt::events().size();
            at = button_centre(other, 1);
            vt::click(other, at.x, at.y);
            clicked = wait_for(VNE_CLICK, 102, mark);
            if (CHECK(clicked))
                CHECK(same(*clicked, 102, VNE_CLICK, 0));

            // The drop-down arrow asks with event 520 (value 2, cancel 1 on entry).
            struct Answer {
                int32_t value, cancel;
                LRESULT result;
            };
            const Answer answers[] = {{2, 1, TBDDRET_DEFAULT},
                                      {2, 0, TBDDRET_TREATPRESSED},
                                      {1, 0, TBDDRET_NODEFAULT},
                                      {7, 0, TBDDRET_NODEFAULT}};
            for (const Answer &answer : answers) {
                drop_value = answer.value;
                drop_cancel = answer.cancel;
                NMTOOLBARA drop{};
                drop.iItem = 3;
                mark = vt::events().size();
                CHECK(notify(main, numbered, TBN_DROPDOWN, drop) == answer.result);
                const auto raised = events_of({VNE_SEL_CHANGING}, mark);
                if (CHECK(raised.size() == 1))
                    CHECK(same(raised[0], 3, VNE_SEL_CHANGING, 2));
            }
            drop_value = 2;
            drop_cancel = 1;
            const HWND drops = toolbar(main, 82, {1, 2}, 110, 1);
            vt::settle();
            RECT bounds{};
            SendMessageA(drops, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
            mark = vt::events().size();
            vt::click(drops, bounds.right - 4, (bounds.top + bounds.bottom) / 2);
            CHECK(wait_for(VNE_SEL_CHANGING, 1, mark));
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.code != VNE_SEL_CHANGING)
                return;
            CHECK(value == 2);
            CHECK(cancel == 1);
            value = drop_value;
            cancel = drop_cancel;
        });
}

TEST_CASE("date pickers, calendars, pagers and MCI controls")
{
    register_stand_in("VORNA40_MCI_32");
    in_main_form([](HWND main) {
        // A key that changes the picker's date is event 6 with value 0.
        const HWND picker = child(main, DATETIMEPICK_CLASSA, 100, 10, 10, 150, 24);
        vt::settle();
        size_t mark = vt::events().size();
        SetFocus(picker);
        vt::press_key(VK_UP);
        const vt::Event *changed = wait_for(VNE_CHANGE, 100, mark);
        if (CHECK(changed))
            CHECK(changed->value == 0);
        const HWND calendar = child(main, MONTHCAL_CLASSA, 101, 200, 10, 250, 200);
        NMSELCHANGE selection{};
        mark = vt::events().size();
        CHECK(notify(main, calendar, MCN_SELCHANGE, selection) == 0);
        auto raised = events_of({VNE_CHANGE}, mark);
        if (CHECK(raised.size() == 1))
            CHECK(same(raised[0], 101, VNE_CHANGE, 0));

        // A pager sizes its child (kept in its user data) and scrolls by one button.
        const HWND pager = child(main, WC_PAGESCROLLERA, 102, 10, 250, 200, 40, PGS_HORZ);
        const HWND inner = child(pager, "BUTTON", 103, 0, 0, 370, 30);
        SetWindowLongPtrA(pager, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(inner));
        SendMessageA(pager, PGM_SETBUTTONSIZE, 0, 17);
        mark = vt::events().size();
        NMPGCALCSIZE size{};
        size.dwFlag = PGF_CALCWIDTH;
        size.iWidth = size.iHeight = 1;
        CHECK(notify(main, pager, PGN_CALCSIZE, size) == 0);
        CHECK(size.iWidth == 370);
        CHECK(size.iHeight == 1);
        size.dwFlag = PGF_CALCHEIGHT;
        notify(main, pager, PGN_CALCSIZE, size);
        CHECK(size.iHeight == 30);
        alignas(NMHDR) NMPGSCROLL scroll{}; // a packed record, seen through its header
        scroll.iScroll = 1;
        notify(main, pager, PGN_SCROLL, scroll);
        const int scrolled = scroll.iScroll; // a packed field: no reference may bind to it
        CHECK(scrolled == 17);
        CHECK(vt::events().size() == mark); // not handled, and no event while notify events are off

        // The MCI control's codes carry one number after the header.
        const HWND mci = child(main, "VORNA40_MCI_32", 104, 300, 250, 20, 20);
        struct {
            NMHDR header;
            int32_t number;
        } message{{}, 12345};
        mark = vt::events().size();
        CHECK(notify(main, mci, 50, message) == 0);
        message.number = -6;
        notify(main, mci, 51, message);
        raised = events_of({VNE_MCI_NOTIFY, VNE_MCI_NOTIFY2}, mark);
        if (CHECK(raised.size() == 2)) {
            CHECK(same(raised[0], 104, VNE_MCI_NOTIFY, 12345));
            CHECK(same(raised[1], 104, VNE_MCI_NOTIFY2, -6));
        }
    });
}

TEST_CASE("rich-edit links are event 70 with their record; a cancel answers the control with 1")
{
    LoadLibraryA("riched20.dll");
    std::vector<VNRICHLINK> records;
    bool refuse = false;
    in_main_form(
        [&](HWND main) {
            const HWND rich = child(main, "RichEdit20A", 110, 10, 10, 300, 100, ES_MULTILINE, "see http://example.org");
            if (!CHECK(rich))
                return;
            struct Case {
                UINT message;
                WPARAM wparam;
                LPARAM lparam;
                int32_t kind, value;
            };
            const Case cases[] = {
                {WM_SETCURSOR, 1, 2, VNE_SET_CURSOR, 1},
                {WM_MOUSEMOVE, 0, MAKELPARAM(5, 6), VNE_MOUSE_MOVE, MAKELPARAM(5, 6)},
                {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8), VNE_CLICK, MAKELPARAM(7, 8)},
                {WM_LBUTTONUP, 0, 9, VNE_LBUTTON_UP, 9},
                {WM_RBUTTONUP, 0, 10, VNE_RBUTTON_UP, 10},
                {WM_LBUTTONDBLCLK, 0, 11, VNE_DBLCLICK, 11},
                {WM_KEYDOWN, VK_RETURN, 12, VNE_COMMAND, WM_KEYDOWN},
            };
            for (const Case &test : cases) {
                CAPTURE(test.message);
                for (bool cancelled : {false, true}) {
                    records.clear();
                    refuse = cancelled;
                    ENLINK link{};
                    link.msg = test.message;
                    link.wParam = test.wparam;
                    link.lParam = test.lparam;
                    link.chrg = {4, 22};
                    CHECK(notify(main, rich, EN_LINK, link) == (cancelled ? 1 : 0));
                    if (!CHECK(records.size() == 1))
                        continue;
                    const VNRICHLINK &record = records[0];
                    CHECK(record.kind == test.kind);
                    CHECK(record.value == test.value);
                    CHECK(record.window == value_of(rich));
                    CHECK(record.message == static_cast<int32_t>(test.message));
                    CHECK(record.wparam == static_cast<int32_t>(test.wparam));
                    CHECK(record.lparam == static_cast<int32_t>(test.lparam));
                    CHECK(record.start == 4);
                    CHECK(record.end == 22);
                }
            }
            refuse = false;
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.code != VNE_RICH_LINK)
                return;
            CHECK(event.cid == 110);
            records.push_back(*reinterpret_cast<const VNRICHLINK *>(static_cast<INT_PTR>(value)));
            cancel = refuse ? 1 : 0;
        });
}

TEST_CASE("tooltip text requests are event 8: for a control, a tab, a toolbar button or a plain tool")
{
    in_main_form([](HWND main) {
        const HWND button = child(main, "BUTTON", 120, 10, 10, 80, 24);
        const HWND tabs = child(main, WC_TABCONTROLA, 121, 10, 50, 200, 60);
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char *>("Tab");
        SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab)); // the mouse passes through the rest
        const HWND bar = toolbar(main, 122, {1, 2}, 120);
        const HWND plain_bar = toolbar(main, 123, {5, 6}, 160);
        const HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, main,
                                         nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!CHECK(tip))
            return;

        // A tool that is a window: the window's control ID.
        NMTTDISPINFOA request{};
        request.uFlags = TTF_IDISHWND;
        request.hdr.hwndFrom = tip;
        request.hdr.idFrom = reinterpret_cast<UINT_PTR>(button);
        request.hdr.code = TTN_NEEDTEXTA;
        size_t mark = vt::events().size();
        CHECK(SendMessageA(main, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request)) == 0);
        auto raised = events_of({VNE_TOOLTIP_TEXT}, mark);
        if (CHECK(raised.size() == 1))
            CHECK(same(raised[0], 120, VNE_TOOLTIP_TEXT, 0));

        // Otherwise the tool being shown says whose it is: the mouse rests on it.
        SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
        struct Case {
            HWND owner;
            UINT_PTR id;
            int32_t cid, value;
        };
        const Case cases[] = {{bar, 2, 122, 2}, {tabs, 1, 121, 2}, {plain_bar, 6, 6, 0}, {button, 9, 9, 0}};
        for (const Case &test : cases) {
            CAPTURE(test.id);
            TOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_SUBCLASS;
            tool.hwnd = test.owner;
            tool.uId = test.id;
            GetClientRect(test.owner, &tool.rect);
            tool.lpszText = const_cast<char *>("tip");
            SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
            vt::move_mouse(test.owner, 5, 5);
            vt::move_mouse(test.owner, 6, 6);
            CHECK(vt::wait_until([&] { return IsWindowVisible(tip) != FALSE; }));
            request = {};
            request.hdr.hwndFrom = tip;
            request.hdr.idFrom = test.id;
            request.hdr.code = TTN_NEEDTEXTA;
            mark = vt::events().size();
            SendMessageA(main, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
            raised = events_of({VNE_TOOLTIP_TEXT}, mark);
            if (CHECK(raised.size() == 1))
                CHECK(same(raised[0], test.cid, VNE_TOOLTIP_TEXT, test.value));
            SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
            vt::move_mouse(main, 500, 400);
            vt::wait_until([&] { return !IsWindowVisible(tip); });
        }
        DestroyWindow(tip);
    });
}

TEST_CASE("a handler may destroy the control that raised its event, or unload the whole form")
{
    register_stand_in("VORNA_FLIST32");
    HWND doomed = nullptr;
    bool unload = false;
    in_main_form(
        [&](HWND main) {
            // A list view destroyed in event 1 raises no click record.
            doomed = report_list(main, 130);
            vt::settle();
            const RECT first = item_bounds(doomed, 0);
            size_t mark = vt::events().size();
            vt::click(doomed, 20, (first.top + first.bottom) / 2);
            CHECK(vt::wait_until([&] { return !IsWindow(doomed); }));
            vt::settle();
            CHECK(events_of({VNE_LV_CLICK}, mark).empty());

            // A file list destroyed in event 2 is not asked to open its item.
            doomed = child(main, "VORNA_FLIST32", 131, 10, 10, 100, 100);
            g_stand_in.messages.clear();
            mark = vt::events().size();
            command(main, doomed, 131, LBN_DBLCLK);
            CHECK(g_stand_in.messages.empty());
            CHECK(events_of({VNE_FILE_OPENED}, mark).empty());

            // A tab control destroyed while it refuses a change.
            doomed = child(main, WC_TABCONTROLA, 132, 10, 10, 200, 60);
            NMHDR change{};
            notify(main, doomed, TCN_SELCHANGE, change);
            CHECK_FALSE(IsWindow(doomed));

            // The form itself, unloaded in a real click's event 1.
            const HWND button = child(main, "BUTTON", 133, 10, 10, 100, 30, BS_PUSHBUTTON, "Close");
            vt::settle();
            unload = true;
            vt::click(button, 20, 10);
            CHECK(vt::wait_until([&] { return !IsWindow(main); }));
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.form != "MAIN")
                return;
            const bool first = event.cid == 130 && event.code == VNE_CLICK;
            const bool second = event.cid == 131 && event.code == VNE_DBLCLICK;
            const bool third = event.cid == 132 && event.code == VNE_SEL_CHANGING;
            if ((first || second || third) && IsWindow(doomed)) {
                DestroyWindow(doomed);
                cancel = third ? 1 : 0;
            }
            if (unload && event.cid == 133 && event.code == VNE_CLICK)
                VN_UNLOADFORM(T("main"));
        });
}
