// Notifications of list views and tree views, turned into events: clicks and their records,
// selection changes, expanding and collapsing, label edits, drags, focus and the codes no event
// stands for; the custom drawing of list views, tree views and toolbars, and its record.
//
// The bodies run inside event handlers, where no exception may be thrown: checks return their
// result instead, and a failed one ends the body.
#define DOCTEST_CONFIG_ASSERTS_RETURN_VALUES
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "harness/window_queries.h"
#include "notifications_fixture.h"

using namespace notif;

namespace {

// Reads the label of column 0, since the zeroed LVITEMA leaves iSubItem at 0. The buffer starts
// zeroed, so a query that writes nothing yields an empty string, and a label longer than 63
// characters comes back cut.
std::string item_text(HWND list, int item)
{
    char text[64] = {};
    LVITEMA info{};
    info.iItem = item;
    info.pszText = text;
    info.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&info));
    return text;
}

UINT item_state(HWND list, int item, UINT mask)
{
    return static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, item, mask));
}

// The answer is masked a second time, so the result depends on TVIS_EXPANDED alone, whatever other
// state bits the control returns with it.
bool expanded(HWND tree, HTREEITEM item)
{
    return SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED;
}

} // namespace

// The body drives the list with simulated mouse clicks, while the event handler at the end stores
// each click record. Both share the records vector, which is cleared before a new click so that
// its size counts that click alone.
TEST_CASE("list-view clicks: the item under the click, then the click record; right of the last column")
{
    std::vector<VNLVCLICK> records;
    in_main_form(
        [&](HWND main) {
            const HWND list = report_list(main, 60);
            vt::settle();
            const RECT second = item_bounds(list, 1);
            // The middle of item 1's row, so the clicks stay clear of the row borders.
            const int y = (second.top + second.bottom) / 2;

            // The number of events so far. Waiting and filtering start from this mark, so events
            // raised by earlier steps are not counted; it has to be taken before the click.
            size_t mark = vt::events().size();
            vt::click(list, 130, y);
            if (!CHECK(wait_for(VNE_LV_CLICK, 60, mark)))
                return;
            // The filter keeps the order of arrival, so the indexes also prove that the plain
            // click comes before the record click. The value of the second event is an address and
            // is therefore not compared.
            auto raised = events_of({VNE_CLICK, VNE_LV_CLICK}, mark);
            if (CHECK(raised.size() == 2)) {
                CHECK(same(raised[0], 60, VNE_CLICK, 1));
                CHECK(raised[1].code == VNE_LV_CLICK);
            }
            if (CHECK(records.size() == 1)) {
                const VNLVCLICK &click = records[0];
                CHECK(click.x == 130);
                CHECK(click.y == y);
                // Relative to the column: column 1 starts at 100, so a click at x 130 gives 130 -
                // 100 = 30. The next check does the same for the row, measured from the top of
                // item 1.
                CHECK(click.column_x == 30);
                CHECK(click.item_y == y - second.top);
                CHECK(click.column == 1);
                CHECK(click.item == 1);
            }

            // Right of the last column: the first five fields are 0, the item is the hit test's.
            LVHITTESTINFO hit{};
            hit.pt = {250, y};
            // The control's own answer for the same point is taken as the expected item, so the
            // test does not assume whether a point beyond the columns still belongs to a row.
            const auto beyond =
                static_cast<int32_t>(SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            records.clear();
            mark = vt::events().size();
            vt::click(list, 250, y);
            if (!CHECK(wait_for(VNE_LV_CLICK, 60, mark)))
                return;
            if (CHECK(records.size() == 1)) {
                const VNLVCLICK &click = records[0];
                // Joined with OR, the five fields give 0 only if every one of them is 0.
                CHECK((click.x | click.y | click.column_x | click.item_y | click.column) == 0);
                CHECK(click.item == beyond);
            }

            records.clear();
            mark = vt::events().size();
            // Two clicks at one point make the double click. The first may leave a single-click
            // record of its own, which is why the checks below look at records.back() instead of
            // expecting a size of 1.
            vt::click(list, 20, y);
            vt::click(list, 20, y);
            if (!CHECK(wait_for(VNE_LV_DBLCLICK, 60, mark)))
                return;
            raised = events_of({VNE_DBLCLICK, VNE_LV_DBLCLICK}, mark);
            if (CHECK(raised.size() == 2))
                CHECK(same(raised[0], 60, VNE_DBLCLICK, 1));
            if (CHECK(!records.empty())) {
                CHECK(records.back().column == 0);
                // Column 0 starts at the left edge, so here the offset within the column equals
                // the x of the click.
                CHECK(records.back().column_x == 20);
                CHECK(records.back().item == 1);
            }

            // A click on the header is a column click: event 6 with the column.
            const auto header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
            mark = vt::events().size();
            // The header is a window of its own with its own coordinates. An x of 150 lies beyond
            // the 100 pixels of column 0, hence column 1 in the event's value.
            vt::click(header, 150, 5);
            const vt::Event *column = wait_for(VNE_CHANGE, 60, mark);
            if (CHECK(column))
                CHECK(column->value == 1);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &) {
            if (event.code == VNE_LV_CLICK || event.code == VNE_LV_DBLCLICK) {
                // The event's value is the address of the record as a 32-bit integer. The contents
                // are copied while the event is being handled, because the body reads them after
                // the handler has returned.
                VNLVCLICK copy{};
                std::memcpy(&copy, reinterpret_cast<const void *>(static_cast<INT_PTR>(value)), sizeof copy);
                records.push_back(copy);
            }
        });
}

// Body and handler work together through two variables. The body raises refuse, or sets
// notify_answer, just before a message and resets it right after; SendMessage returns once the
// message is handled, so the setting reaches only the events of that step.
TEST_CASE("list-view selection, label edits, drags, focus and untranslated notifications")
{
    bool refuse = false;
    // 0 lets an untranslated notification pass; any other number makes the handler cancel the
    // event and hand that number back as the answer.
    int32_t notify_answer = 0;
    in_main_form(
        [&](HWND main) {
            // LVS_EDITLABELS is needed for the label edits below: without it LVM_EDITLABELA would
            // fail by itself, and a refusal could not be told from that.
            const HWND list = report_list(main, 61, LVS_EDITLABELS | LVS_SHOWSELALWAYS);
            vt::settle();

            // Selecting is event 520 (which may refuse it), unselecting 530.
            auto select = [&](int item, bool on) {
                LVITEMA state{};
                state.stateMask = LVIS_SELECTED;
                state.state = on ? LVIS_SELECTED : 0;
                SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
            };
            size_t mark = vt::events().size();
            refuse = true;
            select(2, true);
            refuse = false;
            CHECK((item_state(list, 2, LVIS_SELECTED) & LVIS_SELECTED) == 0);
            select(2, true);
            CHECK((item_state(list, 2, LVIS_SELECTED) & LVIS_SELECTED) != 0);
            select(2, false);
            auto raised = events_of({VNE_SEL_CHANGING, VNE_SEL_CHANGED}, mark);
            // Three calls give three events: the refused selection raises 520 and nothing else,
            // the accepted one raises 520 again, and only the unselecting raises 530.
            if (CHECK(raised.size() == 3)) {
                CHECK(same(raised[0], 61, VNE_SEL_CHANGING, 2));
                CHECK(same(raised[1], 61, VNE_SEL_CHANGING, 2));
                CHECK(same(raised[2], 61, VNE_SEL_CHANGED, 2));
            }

            // A label edit may be refused at its start; an accepted one stores the new text.
            mark = vt::events().size();
            refuse = true;
            // The message answers with the handle of the edit control, so 0 means that no edit was
            // started.
            CHECK(SendMessageA(list, LVM_EDITLABELA, 0, 0) == 0);
            refuse = false;
            const auto edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 0, 0));
            raised = events_of({VNE_BEGIN_LABEL_EDIT}, mark);
            // Index 0 is the refused attempt and index 1 the accepted one; both raise the event.
            if (CHECK(raised.size() == 2))
                CHECK(same(raised[1], 61, VNE_BEGIN_LABEL_EDIT, 0));
            if (CHECK(edit)) {
                SetWindowTextA(edit, "renamed");
                // The key goes to the window with the focus, so the edit control must have it for
                // Enter to end the edit and accept the text. The key is handled later, hence the
                // wait for the label.
                SetFocus(edit);
                vt::press_key(VK_RETURN);
                CHECK(vt::wait_until([&] { return item_text(list, 0) == "renamed"; }));
            }
            // An edit given up has no text: the label stays.
            NMLVDISPINFOA given_up{};
            given_up.item.mask = LVIF_TEXT;
            given_up.item.iItem = 0;
            CHECK(notify(main, list, LVN_ENDLABELEDITA, given_up) == 0);
            CHECK(item_text(list, 0) == "renamed");

            // The start of a drag selects and focuses the item, then asks with event 106.
            for (UINT code : {LVN_BEGINDRAG, LVN_BEGINRDRAG}) {
                // Clears the selection in every row, so that the state check at the end of the
                // second pass cannot succeed on what the first pass selected.
                select(-1, false);
                NMLISTVIEW drag{};
                drag.iItem = 1;
                mark = vt::events().size();
                // The notification is sent directly with a filled-in item, so no mouse movement is
                // needed to start a drag.
                CHECK(notify(main, list, code, drag) == 0);
                raised = events_of({VNE_DRAG_QUERY}, mark);
                if (CHECK(raised.size() == 1))
                    CHECK(same(raised[0], 61, VNE_DRAG_QUERY, 1));
                CHECK(item_state(list, 1, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED));
            }

            // The generic codes: focus in and out.
            const HWND other = child(main, "BUTTON", 62, 400, 10, 60, 24);
            // The focus is moved off the list before the mark is taken. If the list already had
            // it, the SetFocus below would change nothing and no focus event would follow.
            SetFocus(other);
            mark = vt::events().size();
            SetFocus(list);
            SetFocus(other);
            raised = events_of({VNE_ACTIVATE, VNE_DEACTIVATE}, mark);
            if (CHECK(raised.size() == 2)) {
                CHECK(same(raised[0], 61, VNE_ACTIVATE, 0));
                CHECK(same(raised[1], 61, VNE_DEACTIVATE, 0));
            }

            // An unknown code is event 10 only while allowed; its cancel answers with the value.
            NMHDR unknown{};
            mark = vt::events().size();
            CHECK(notify(main, list, static_cast<UINT>(-199), unknown) == 0);
            CHECK(events_of({VNE_NOTIFY}, mark).empty());
            // Switched on for one notification only and off again afterwards, so that other
            // untranslated codes do not turn into event 10. The handler cancels that event with
            // 77, and 77 has to come back as the result of the message.
            VN_ALLOWNOTIFYEVENTS(1);
            notify_answer = 77;
            CHECK(notify(main, list, static_cast<UINT>(-199), unknown) == 77);
            notify_answer = 0;
            VN_ALLOWNOTIFYEVENTS(0);
            raised = events_of({VNE_NOTIFY}, mark);
            // One event for two notifications: the first was sent while such events were not
            // allowed.
            if (CHECK(raised.size() == 1))
                CHECK(same(raised[0], 61, VNE_NOTIFY, static_cast<int32_t>(reinterpret_cast<INT_PTR>(&unknown))));

            // A header without a window is not handled at all.
            NMHDR nobody{};
            mark = vt::events().size();
            CHECK(SendMessageA(main, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nobody)) == 0);
            CHECK(vt::events().size() == mark);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            // Limited to the two codes the test refuses, so that other events raised while the
            // flag is up go through unchanged.
            if (refuse && (event.code == VNE_SEL_CHANGING || event.code == VNE_BEGIN_LABEL_EDIT))
                cancel = 1;
            if (event.code == VNE_NOTIFY && notify_answer) {
                value = notify_answer;
                cancel = 1;
            }
        });
}

// The handler cancels every event of control 64 while refuse is set, without looking at the code.
// The flag must therefore be up only around the step that is to be refused.
TEST_CASE("tree views: selection changes, expanding and collapsing by key, label edits and drags")
{
    bool refuse = false;
    in_main_form(
        [&](HWND main) {
            const HWND tree = child(main, WC_TREEVIEWA, 64, 10, 10, 200, 200,
                                    WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
            const HTREEITEM a = add_tree_item(tree, TVI_ROOT, "A");
            // A gets a child because an item without one has nothing to expand; B serves as the
            // other item for the selection changes and the label edit.
            const HTREEITEM a1 = add_tree_item(tree, a, "A1");
            const HTREEITEM b = add_tree_item(tree, TVI_ROOT, "B");
            // Gives the tree a selected item before the mark, so that the change to B below has an
            // old item to report.
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
            vt::settle();

            // Event 520 for the new item may refuse the change; else 530 follows for the old one.
            size_t mark = vt::events().size();
            refuse = true;
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
            refuse = false;
            CHECK(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == reinterpret_cast<LRESULT>(a));
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
            CHECK(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == reinterpret_cast<LRESULT>(b));
            auto raised = events_of({VNE_SEL_CHANGING, VNE_SEL_CHANGED}, mark);
            // The refused attempt raises 520 for B and leaves A selected. The accepted one raises
            // 520 for B and then 530 with A, the item that lost the selection.
            if (CHECK(raised.size() == 3)) {
                CHECK(same(raised[0], 64, VNE_SEL_CHANGING, value_of(b)));
                CHECK(same(raised[1], 64, VNE_SEL_CHANGING, value_of(b)));
                CHECK(same(raised[2], 64, VNE_SEL_CHANGED, value_of(a)));
            }

            // Keys expand (510) and collapse (500); a cancelled expansion keeps the item closed.
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
            SetFocus(tree);
            mark = vt::events().size();
            refuse = true;
            vt::press_key(VK_ADD);
            // Key presses are handled later than they are sent. The refusal may be lifted only
            // after the event has arrived and its handling has settled; lifted earlier, the key
            // could still expand the item.
            CHECK(vt::wait_until([&] { return !events_of({VNE_TV_EXPANDING}, mark).empty(); }));
            vt::settle();
            refuse = false;
            CHECK_FALSE(expanded(tree, a));
            vt::press_key(VK_ADD);
            CHECK(vt::wait_until([&] { return expanded(tree, a); }));
            vt::press_key(VK_SUBTRACT);
            CHECK(vt::wait_until([&] { return !expanded(tree, a); }));
            raised = events_of({VNE_TV_EXPANDING, VNE_TV_COLLAPSING}, mark);
            // Two presses of plus and one of minus: the refused expansion, the accepted expansion
            // and the collapse, each raised with A as its value.
            if (CHECK(raised.size() == 3)) {
                CHECK(same(raised[0], 64, VNE_TV_EXPANDING, value_of(a)));
                CHECK(same(raised[1], 64, VNE_TV_EXPANDING, value_of(a)));
                CHECK(same(raised[2], 64, VNE_TV_COLLAPSING, value_of(a)));
            }

            // Label edits: event 20 may refuse; an accepted edit is stored, one given up is not.
            mark = vt::events().size();
            refuse = true;
            CHECK(SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(b)) == 0);
            refuse = false;
            const auto edit =
                reinterpret_cast<HWND>(SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(b)));
            raised = events_of({VNE_BEGIN_LABEL_EDIT}, mark);
            if (CHECK(raised.size() == 2))
                CHECK(same(raised[1], 64, VNE_BEGIN_LABEL_EDIT, value_of(b)));
            if (CHECK(edit)) {
                SetWindowTextA(edit, "renamed");
                SetFocus(edit);
                vt::press_key(VK_RETURN);
                CHECK(vt::wait_until([&] { return vt::tree_item_text(tree, b) == "renamed"; }));
            }
            // As with the list view, the null text of the zeroed structure stands for a cancelled
            // edit.
            NMTVDISPINFOA given_up{};
            given_up.item.mask = TVIF_TEXT;
            given_up.item.hItem = b;
            CHECK(notify(main, tree, TVN_ENDLABELEDITA, given_up) == 0);
            CHECK(vt::tree_item_text(tree, b) == "renamed");

            // A drag with either button asks with event 106 for the item; the selection stays.
            for (UINT code : {TVN_BEGINDRAGA, TVN_BEGINRDRAGA}) {
                NMTREEVIEWA drag{};
                // The dragged item is deliberately not the selected one, so the check after the
                // loop can show that the selection did not move to it, unlike in a list view.
                drag.itemNew.hItem = a1;
                drag.ptDrag = {20, 20};
                mark = vt::events().size();
                CHECK(notify(main, tree, code, drag) == 0);
                raised = events_of({VNE_DRAG_QUERY}, mark);
                if (CHECK(raised.size() == 1))
                    CHECK(same(raised[0], 64, VNE_DRAG_QUERY, value_of(a1)));
            }
            CHECK(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) != reinterpret_cast<LRESULT>(a1));

            // Actions other than collapse and expand raise nothing but are answered.
            NMTREEVIEWA other{};
            // The two flags make 0x2 | 0x4000 = 0x4002, which is equal to neither TVE_EXPAND nor
            // TVE_COLLAPSE, although the expand bit is set.
            other.action = TVE_EXPAND | TVE_EXPANDPARTIAL;
            other.itemNew.hItem = a;
            mark = vt::events().size();
            CHECK(notify(main, tree, TVN_ITEMEXPANDINGA, other) == 0);
            CHECK(events_of({VNE_TV_EXPANDING, VNE_TV_COLLAPSING}, mark).empty());
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (refuse && event.cid == 64)
                cancel = 1;
        });
}

// The body forces one repaint while colour is set. The handler then asks for item drawing, notes
// each item and sub-item it is called for, and colours a single cell, which is verified by reading
// pixels.
TEST_CASE("list-view custom draw: items and sub-items are asked once event 315 is cancelled, and take the colours")
{
    std::vector<std::pair<int32_t, int32_t>> asked;
    // selected_state starts at -1 so that a state that was never read differs from both 0 and 1.
    int32_t selected_state = -1, foreground = 0, background = 0;
    bool colour = false;
    in_main_form(
        [&](HWND main) {
            CHECK(VN_BRUSHHANDLE(4) == nullptr); // palette colours are made when first used
            // The current colours are read back and kept, then compared after the repaint to show
            // that colouring an item does not change them.
            VN_COLOR(2, 3);
            foreground = VN_FG();
            background = VN_BG();
            const HWND list = report_list(main, 63, LVS_SHOWSELALWAYS);
            LVITEMA state{};
            state.stateMask = state.state = LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
            // Set after the selection and right before the repaint, so the handler ignores earlier
            // drawing. UpdateWindow has the invalid area painted before it returns.
            colour = true;
            InvalidateRect(list, nullptr, TRUE);
            UpdateWindow(list);
            vt::settle();
            colour = false;
            // Three items with two columns give six pairs. Each must occur at least once rather
            // than exactly once, since a list may be painted more than one time.
            for (int item = 0; item < 3; ++item)
                for (int sub = 0; sub < 2; ++sub)
                    CHECK(std::count(asked.begin(), asked.end(), std::make_pair(item, sub)) >= 1);
            CHECK(selected_state == 1);
            CHECK(VN_FG() == foreground);
            CHECK(VN_BG() == background);
            // QBCOLOR takes the address of a colour number. The temporary array provides one that
            // lives until the end of the whole expression.
            CHECK(VN_COLORVAL(4, 0) == QBCOLOR(std::array<int32_t, 1>{4}.data()));

            // The background of item 1's first column is palette colour 4; item 0 keeps the window's.
            const RECT second = item_bounds(list, 1), first = item_bounds(list, 0);
            const int32_t four = 4;
            // An x of 90 is still inside column 0, close to its right end. Item 0 is read at the
            // same x as a comparison, since its colours were not set.
            CHECK(vt::pixel(list, 90, (second.top + second.bottom) / 2) == QBCOLOR(&four));
            CHECK(vt::pixel(list, 90, (first.top + first.bottom) / 2) == GetSysColor(COLOR_WINDOW));
            vt::save_screenshot("notifications_list_draw.bmp", main);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid != 63 || !colour)
                return;
            // Cancelling this event is what makes the control ask for its items; without it no
            // VNE_CUSTOMDRAW_ITEM would follow.
            if (event.code == VNE_CUSTOMDRAW_PREPAINT)
                cancel = 1;
            if (event.code != VNE_CUSTOMDRAW_ITEM)
                return;
            auto *record = reinterpret_cast<VNCUSTOMDRAW *>(static_cast<INT_PTR>(value));
            // A start value that no sub-item has, so a call that fails to store the sub-item would
            // show up in the list of pairs.
            int32_t sub = -5;
            const int32_t item = VN_GETCDRAWITEM(record, &sub);
            asked.emplace_back(item, sub);
            if (item == 1 && sub == 0)
                VN_SETCDRAWITEM(record, -1, 15, 4);
            // Only the first of the nine states is wanted; null is passed for the rest.
            if (item == 2 && sub == 0)
                VN_GETCDRAWITEMSTATE(record, &selected_state, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr);
        });
}

// No control paints here. The body sends custom-draw notifications with structures it fills in
// itself, the handler applies the current settings to the record, and the checks read the answer
// and the colours left in the structure.
TEST_CASE("custom draw of tree views and toolbars: which items take the colours, fonts and drawing flags")
{
    // What the handler applies at the next notification. A value of -1 leaves that font or colour
    // alone, and cancel holds for both drawing stages, with a different meaning in each. Settings
    // must be in place before notify is called.
    struct Settings {
        int32_t font = -1, text = -1, back = -1, extra = -1, flags = 0;
        bool cancel = false;
    } settings;
    // A copy of the last record, taken inside the handler so the body can examine it afterwards.
    VNCUSTOMDRAW seen{};
    int32_t item_states[9] = {};
    in_main_form(
        [&](HWND main) {
            const HWND tree = child(main, WC_TREEVIEWA, 90, 10, 10, 200, 100, TVS_HASBUTTONS);
            const HTREEITEM root = add_tree_item(tree, TVI_ROOT, "root");
            const HTREEITEM leaf = add_tree_item(tree, root, "leaf");
            const HWND bar = toolbar(main, 91, {93, 94}, 150);
            // A memory device context is enough: nothing is drawn, but the chosen font is selected
            // into it and can be queried there.
            HDC dc = CreateCompatibleDC(nullptr);
            // Named constants, because QBCOLOR needs the address of a colour number.
            const int32_t one = 1, two = 2, three = 3;

            // The first stage asks for the items only when event 315 is cancelled.
            NMTVCUSTOMDRAW draw{};
            draw.nmcd.dwDrawStage = CDDS_PREPAINT;
            draw.nmcd.hdc = dc;
            CHECK(notify(main, tree, NM_CUSTOMDRAW, draw) == CDRF_DODEFAULT);
            settings.cancel = true;
            CHECK(notify(main, tree, NM_CUSTOMDRAW, draw) == CDRF_NOTIFYITEMDRAW);
            settings.cancel = false;

            // A plain tree item takes the colours and the font; the record names it and its level.
            settings = {1, 1, 2, -1, 0, false};
            draw = {};
            draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.nmcd.hdc = dc;
            draw.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(leaf);
            // Neither of these two states is a highlight, so the colours still apply.
            draw.nmcd.uItemState = CDIS_CHECKED | CDIS_MARKED;
            draw.iLevel = 1;
            // Starts from a colour that the settings do not use, so that a replaced colour can be
            // told from an untouched one.
            draw.clrText = draw.clrTextBk = RGB(1, 2, 3);
            CHECK(notify(main, tree, NM_CUSTOMDRAW, draw) == CDRF_NEWFONT);
            CHECK(seen.item == value_of(leaf));
            // For a tree view the sub-item field carries the level of the item, here the iLevel of
            // 1 set above.
            CHECK(seen.sub_item == 1);
            CHECK(seen.state == (CDIS_CHECKED | CDIS_MARKED));
            CHECK(draw.clrText == QBCOLOR(&one));
            CHECK(draw.clrTextBk == QBCOLOR(&two));
            CHECK(GetCurrentObject(dc, OBJ_FONT) == VN_FONTHANDLE(1));
            // The outputs follow the CDIS bits from the lowest up: CDIS_CHECKED is 0x8, bit 3, and
            // CDIS_MARKED is 0x80, bit 7, so the entries at 3 and 7 are 1.
            const int32_t expected_states[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
            CHECK(std::equal(std::begin(item_states), std::end(item_states), std::begin(expected_states)));

            // A selected or hot item keeps its highlight, unless the extra flags ask otherwise.
            for (UINT state : {CDIS_SELECTED, CDIS_FOCUS, CDIS_HOT, CDIS_INDETERMINATE}) {
                CAPTURE(state);
                // Each state is tried without and with extra flag 1: with 0 both colours stay at
                // RGB(1, 2, 3), with 1 they become palette colours 1 and 2.
                for (int32_t flags : {0, 1}) {
                    settings = {-1, 1, 2, -1, flags, false};
                    draw.nmcd.uItemState = state;
                    // Both colours are reset in each pass because the structure is reused;
                    // otherwise the result of the previous pass would remain in it.
                    draw.clrText = draw.clrTextBk = RGB(1, 2, 3);
                    notify(main, tree, NM_CUSTOMDRAW, draw);
                    CHECK(draw.clrText == (flags ? QBCOLOR(&one) : RGB(1, 2, 3)));
                    CHECK(draw.clrTextBk == (flags ? QBCOLOR(&two) : RGB(1, 2, 3)));
                }
            }
            // A cancelled event 316 leaves the drawing to the control.
            settings = {-1, 1, 2, -1, 0, true};
            draw.nmcd.uItemState = 0;
            draw.clrText = RGB(1, 2, 3);
            CHECK(notify(main, tree, NM_CUSTOMDRAW, draw) == CDRF_DODEFAULT);
            CHECK(draw.clrText == RGB(1, 2, 3));

            // Toolbar buttons: the face, the hot-tracking colours and the flags the extra bits add.
            struct Case {
                Settings settings;
                UINT state;
                LRESULT result;
                COLORREF text, face, hot, text_hot;
            };
            const COLORREF none = RGB(9, 9, 9);
            // In order: no extra colour, so just text and face change; extra colour 3 with flags 2
            // and 8, where the highlighted text takes the text colour; extra colour 3 without a
            // text colour, so the highlighted text becomes 0; and a hot button without flag 1,
            // which keeps all four colours.
            const Case cases[] = {
                {{-1, 1, 2, -1, 0, false}, 0, CDRF_NEWFONT, QBCOLOR(&one), QBCOLOR(&two), none, none},
                {{-1, 1, 2, 3, 2 | 8, false},
                 0,
                 CDRF_NEWFONT | TBCDRF_HILITEHOTTRACK | TBCDRF_NOEDGES | TBCDRF_NOOFFSET,
                 QBCOLOR(&one),
                 QBCOLOR(&two),
                 QBCOLOR(&three),
                 QBCOLOR(&one)},
                {{-1, -1, -1, 3, 4, false},
                 0,
                 CDRF_NEWFONT | TBCDRF_HILITEHOTTRACK | TBCDRF_NOETCHEDEFFECT,
                 none,
                 none,
                 QBCOLOR(&three),
                 0},
                {{-1, 1, 2, 3, 0, false}, CDIS_HOT, CDRF_NEWFONT, none, none, none, none},
            };
            for (const Case &test : cases) {
                settings = test.settings;
                NMTBCUSTOMDRAW button{};
                button.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
                button.nmcd.hdc = dc;
                button.nmcd.dwItemSpec = 93;
                button.nmcd.uItemState = test.state;
                // All four colours start as none, so a field that the case expects to stay
                // untouched is recognised by that value.
                button.clrText = button.clrBtnFace = button.clrHighlightHotTrack = button.clrTextHighlight = none;
                CHECK(notify(main, bar, NM_CUSTOMDRAW, button) == test.result);
                CHECK(seen.item == 93);
                // For a toolbar the sub-item is the button's identifier less that of the toolbar
                // less one: 93 - 91 - 1 = 1, the second field of the record for the first button.
                CHECK(seen.sub_item == 93 - 91 - 1);
                CHECK(button.clrText == test.text);
                CHECK(button.clrBtnFace == test.face);
                CHECK(button.clrHighlightHotTrack == test.hot);
                CHECK(button.clrTextHighlight == test.text_hot);
            }
            DeleteDC(dc);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            // At this stage a cancel means that the items are to be asked for; at the item stage
            // below it means that the control draws the item itself.
            if (event.code == VNE_CUSTOMDRAW_PREPAINT && settings.cancel)
                cancel = 1;
            if (event.code != VNE_CUSTOMDRAW_ITEM)
                return;
            auto *record = reinterpret_cast<VNCUSTOMDRAW *>(static_cast<INT_PTR>(value));
            VN_SETCDRAWITEM(record, settings.font, settings.text, settings.back);
            VN_SETCDRAWITEMEX(record, settings.extra, settings.flags);
            VN_GETCDRAWITEMSTATE(record, &item_states[0], &item_states[1], &item_states[2], &item_states[3],
                                 &item_states[4], &item_states[5], &item_states[6], &item_states[7], &item_states[8]);
            // Copied after the setters have run and before the handler returns, as the record is
            // reached through the address in the event's value.
            seen = *record;
            if (settings.cancel)
                cancel = 1;
        });
}

// The same checks run twice, once before any run and once inside a start handler, so the exports
// must behave alike in both situations.
TEST_CASE("the custom-draw record exports: unreadable records, and records not being drawn, are left alone")
{
    auto check = [] {
        int32_t sub = 5;
        CHECK(VN_GETCDRAWITEM(nullptr, &sub) == -1);
        CHECK(sub == -1);
        // Set to 5 again, otherwise the -1 left by the call before would satisfy the next check.
        // Address 16 is not null but cannot be read, so a plain null test would not be enough
        // there.
        sub = 5;
        CHECK(VN_GETCDRAWITEM(reinterpret_cast<const VNCUSTOMDRAW *>(16), &sub) == -1);
        CHECK(sub == -1);
        // Item 7 and sub-item 8, font and colours unset, no extra flags. The state 0x155 is 1 0101
        // 0101 in binary, so bits 0, 2, 4, 6 and 8 are set and the nine outputs alternate,
        // starting with 1.
        VNCUSTOMDRAW kept{7, 8, -1, -1, -1, -1, 0, 0x155};
        CHECK(VN_GETCDRAWITEM(&kept, &sub) == 7);
        CHECK(sub == 8);
        int32_t bits[9];
        // 9 is neither 0 nor 1, so an output that was not written stays recognisable.
        std::fill(std::begin(bits), std::end(bits), 9);
        VN_GETCDRAWITEMSTATE(&kept, &bits[0], &bits[1], &bits[2], &bits[3], &bits[4], &bits[5], &bits[6], &bits[7],
                             &bits[8]);
        const int32_t expected[9] = {1, 0, 1, 0, 1, 0, 1, 0, 1};
        CHECK(std::equal(std::begin(bits), std::end(bits), std::begin(expected)));
        std::fill(std::begin(bits), std::end(bits), 9);
        VN_GETCDRAWITEMSTATE(nullptr, &bits[0], &bits[1], &bits[2], &bits[3], &bits[4], &bits[5], &bits[6], &bits[7],
                             &bits[8]);
        CHECK(bits[0] == 9);
        // A record that can be read but not written gives its item, but no state.
        void *page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        CHECK(page);
        if (page) {
            auto *fixed = static_cast<VNCUSTOMDRAW *>(page);
            *fixed = kept;
            DWORD old = 0;
            // Made read-only after the record has been stored, as the assignment above still needs
            // write access.
            VirtualProtect(page, 4096, PAGE_READONLY, &old);
            CHECK(VN_GETCDRAWITEM(fixed, &sub) == 7);
            VN_GETCDRAWITEMSTATE(fixed, &bits[0], &bits[1], &bits[2], &bits[3], &bits[4], &bits[5], &bits[6], &bits[7],
                                 &bits[8]);
            // The 9 from the fill before the null call is still there, so neither call has written
            // to the outputs.
            CHECK(bits[0] == 9);
            // MEM_RELEASE requires a size of 0 and frees the whole reservation.
            VirtualFree(page, 0, MEM_RELEASE);
        }
        // Only the record of the item being drawn may be written: this one is not.
        VN_SETCDRAWITEM(&kept, 1, 2, 3);
        VN_SETCDRAWITEMEX(&kept, 4, 5);
        CHECK(kept.font == -1);
        CHECK(kept.text_color == -1);
        CHECK(kept.extra_color == -1);
        CHECK(kept.extra_flags == 0);
        // There is no result to compare; the call just has to return.
        VN_SETCDRAWITEM(nullptr, 1, 2, 3);
    };
    check(); // before any run
    vt::in_start(check);
}
