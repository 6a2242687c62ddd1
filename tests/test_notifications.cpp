// Commands and notifications of real controls, turned into events: clicks, keys, changes and
// focus; scroll bars, track bars and up-downs; timers; list views, tree views, tabs, toolbars and
// the other common controls; custom drawing and its record.
//
// The bodies run inside event handlers, where no exception may be thrown: checks return their
// result instead, and a failed one ends the body.
#define DOCTEST_CONFIG_ASSERTS_RETURN_VALUES
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"

using vt::T;

namespace {

using Handler = std::function<void(const vt::Event &, int32_t &value, int32_t &cancel)>;

HWND form_window(const std::string &name) { return VN_HANDLE(T(name), 0); }

HWND child(HWND parent, const char *kind, int id, int x, int y, int width, int height, DWORD style = 0,
           const char *text = "")
{
    return CreateWindowExA(0, kind, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// The handler of the running test, besides recording; set by in_main_form.
Handler g_handler;

// Runs a body in the ready event of a visible, active main form, with a handler for its events.
void in_main_form(const std::function<void(HWND)> &body, Handler handler = {}, const char *letters = "")
{
    vt::Run run;
    bool done = false;
    g_handler = std::move(handler);
    run.start = [&] { VN_FORM(T("main"), T(""), T("Main"), 0, 0, 80, 30, T(letters)); };
    run.on_event = [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (g_handler)
            g_handler(event, value, cancel);
        if (event.form == "MAIN" && event.code == VNE_READY && !done) {
            done = true;
            const HWND main = form_window("MAIN");
            SetForegroundWindow(main);
            body(main);
            if (IsWindow(main))
                VN_UNLOADFORM(T("main"));
        }
    };
    vt::run(run);
    g_handler = {};
}

// The events with these codes since `from`, in order.
std::vector<vt::Event> events_of(std::initializer_list<int32_t> codes, size_t from = 0)
{
    std::vector<vt::Event> found;
    for (size_t i = from; i < vt::events().size(); ++i)
        for (int32_t code : codes)
            if (vt::events()[i].code == code)
                found.push_back(vt::events()[i]);
    return found;
}

bool same(const vt::Event &event, int32_t cid, int32_t code, int32_t value)
{
    return event.form == "MAIN" && event.cid == cid && event.code == code && event.value == value;
}

// Waits for an event of this code and control since `from`; the first such event.
const vt::Event *wait_for(int32_t code, int32_t cid, size_t from)
{
    const vt::Event *found = nullptr;
    vt::wait_until([&] {
        for (size_t i = from; i < vt::events().size() && !found; ++i)
            if (vt::events()[i].code == code && vt::events()[i].cid == cid)
                found = &vt::events()[i];
        return found != nullptr;
    });
    return found;
}

POINT centre(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// A notification as a control would send it to the form; the form's answer.
template <class Record> LRESULT notify(HWND form, HWND from, UINT code, Record &record)
{
    auto &header = reinterpret_cast<NMHDR &>(record);
    header.hwndFrom = from;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    header.code = code;
    return SendMessageA(form, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&record));
}

LRESULT command(HWND form, HWND control, int id, int code)
{
    return SendMessageA(form, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// Stand-ins for the library's own classes and those of its sibling modules: only the class name
// matters to the translation. They answer the list-box queries and record the private messages.
struct StandIn {
    std::vector<std::pair<UINT, LPARAM>> messages;
} g_stand_in;

LRESULT CALLBACK stand_in_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case LB_GETCURSEL: return 4;
    case LB_GETCARETINDEX: return 7;
    case 1126:
    case 1128: g_stand_in.messages.emplace_back(message, lparam); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_stand_in(const char *name)
{
    WNDCLASSA kind{};
    kind.lpfnWndProc = stand_in_proc;
    kind.hInstance = GetModuleHandleA(nullptr);
    kind.lpszClassName = name;
    RegisterClassA(&kind);
}

} // namespace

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

namespace {

HWND report_list(HWND main, int id, DWORD style = 0)
{
    const HWND list = child(main, WC_LISTVIEWA, id, 10, 10, 300, 150, LVS_REPORT | WS_BORDER | style);
    const int widths[] = {100, 80};
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNA info{};
        info.mask = LVCF_WIDTH | LVCF_TEXT;
        info.cx = widths[column];
        info.pszText = const_cast<char *>(column ? "Second" : "First");
        SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&info));
    }
    for (int row = 0; row < 3; ++row) {
        const std::string text = "item " + std::to_string(row);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char *>(text.c_str());
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char *>("sub");
        SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
    return list;
}

RECT item_bounds(HWND list, int item)
{
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&bounds));
    return bounds;
}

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

} // namespace

TEST_CASE("list-view clicks: the item under the click, then the click record; right of the last column")
{
    std::vector<VNLVCLICK> records;
    in_main_form(
        [&](HWND main) {
            const HWND list = report_list(main, 60);
            vt::settle();
            const RECT second = item_bounds(list, 1);
            const int y = (second.top + second.bottom) / 2;

            size_t mark = vt::events().size();
            vt::click(list, 130, y);
            if (!CHECK(wait_for(VNE_LV_CLICK, 60, mark)))
                return;
            auto raised = events_of({VNE_CLICK, VNE_LV_CLICK}, mark);
            if (CHECK(raised.size() == 2)) {
                CHECK(same(raised[0], 60, VNE_CLICK, 1));
                CHECK(raised[1].code == VNE_LV_CLICK);
            }
            if (CHECK(records.size() == 1)) {
                const VNLVCLICK &click = records[0];
                CHECK(click.x == 130);
                CHECK(click.y == y);
                CHECK(click.column_x == 30);
                CHECK(click.item_y == y - second.top);
                CHECK(click.column == 1);
                CHECK(click.item == 1);
            }

            // Right of the last column: the first five fields are 0, the item is the hit test's.
            LVHITTESTINFO hit{};
            hit.pt = {250, y};
            const auto beyond =
                static_cast<int32_t>(SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            records.clear();
            mark = vt::events().size();
            vt::click(list, 250, y);
            if (!CHECK(wait_for(VNE_LV_CLICK, 60, mark)))
                return;
            if (CHECK(records.size() == 1)) {
                const VNLVCLICK &click = records[0];
                CHECK((click.x | click.y | click.column_x | click.item_y | click.column) == 0);
                CHECK(click.item == beyond);
            }

            records.clear();
            mark = vt::events().size();
            vt::click(list, 20, y);
            vt::click(list, 20, y);
            if (!CHECK(wait_for(VNE_LV_DBLCLICK, 60, mark)))
                return;
            raised = events_of({VNE_DBLCLICK, VNE_LV_DBLCLICK}, mark);
            if (CHECK(raised.size() == 2))
                CHECK(same(raised[0], 60, VNE_DBLCLICK, 1));
            if (CHECK(!records.empty())) {
                CHECK(records.back().column == 0);
                CHECK(records.back().column_x == 20);
                CHECK(records.back().item == 1);
            }

            // A click on the header is a column click: event 6 with the column.
            const auto header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
            mark = vt::events().size();
            vt::click(header, 150, 5);
            const vt::Event *column = wait_for(VNE_CHANGE, 60, mark);
            if (CHECK(column))
                CHECK(column->value == 1);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &) {
            if (event.code == VNE_LV_CLICK || event.code == VNE_LV_DBLCLICK) {
                VNLVCLICK copy{};
                std::memcpy(&copy, reinterpret_cast<const void *>(static_cast<INT_PTR>(value)), sizeof copy);
                records.push_back(copy);
            }
        });
}

TEST_CASE("list-view selection, label edits, drags, focus and untranslated notifications")
{
    bool refuse = false;
    int32_t notify_answer = 0;
    in_main_form(
        [&](HWND main) {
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
            if (CHECK(raised.size() == 3)) {
                CHECK(same(raised[0], 61, VNE_SEL_CHANGING, 2));
                CHECK(same(raised[1], 61, VNE_SEL_CHANGING, 2));
                CHECK(same(raised[2], 61, VNE_SEL_CHANGED, 2));
            }

            // A label edit may be refused at its start; an accepted one stores the new text.
            mark = vt::events().size();
            refuse = true;
            CHECK(SendMessageA(list, LVM_EDITLABELA, 0, 0) == 0);
            refuse = false;
            const auto edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 0, 0));
            raised = events_of({VNE_BEGIN_LABEL_EDIT}, mark);
            if (CHECK(raised.size() == 2))
                CHECK(same(raised[1], 61, VNE_BEGIN_LABEL_EDIT, 0));
            if (CHECK(edit)) {
                SetWindowTextA(edit, "renamed");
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
                select(-1, false);
                NMLISTVIEW drag{};
                drag.iItem = 1;
                mark = vt::events().size();
                CHECK(notify(main, list, code, drag) == 0);
                raised = events_of({VNE_DRAG_QUERY}, mark);
                if (CHECK(raised.size() == 1))
                    CHECK(same(raised[0], 61, VNE_DRAG_QUERY, 1));
                CHECK(item_state(list, 1, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED));
            }

            // The generic codes: focus in and out.
            const HWND other = child(main, "BUTTON", 62, 400, 10, 60, 24);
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
            VN_ALLOWNOTIFYEVENTS(1);
            notify_answer = 77;
            CHECK(notify(main, list, static_cast<UINT>(-199), unknown) == 77);
            notify_answer = 0;
            VN_ALLOWNOTIFYEVENTS(0);
            raised = events_of({VNE_NOTIFY}, mark);
            if (CHECK(raised.size() == 1))
                CHECK(same(raised[0], 61, VNE_NOTIFY, static_cast<int32_t>(reinterpret_cast<INT_PTR>(&unknown))));

            // A header without a window is not handled at all.
            NMHDR nobody{};
            mark = vt::events().size();
            CHECK(SendMessageA(main, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nobody)) == 0);
            CHECK(vt::events().size() == mark);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (refuse && (event.code == VNE_SEL_CHANGING || event.code == VNE_BEGIN_LABEL_EDIT))
                cancel = 1;
            if (event.code == VNE_NOTIFY && notify_answer) {
                value = notify_answer;
                cancel = 1;
            }
        });
}

TEST_CASE("list-view custom draw: items and sub-items are asked once event 315 is cancelled, and take the colours")
{
    std::vector<std::pair<int32_t, int32_t>> asked;
    int32_t selected_state = -1, foreground = 0, background = 0;
    bool colour = false;
    in_main_form(
        [&](HWND main) {
            CHECK(VN_BRUSHHANDLE(4) == nullptr); // palette colours are made when first used
            VN_COLOR(2, 3);
            foreground = VN_FG();
            background = VN_BG();
            const HWND list = report_list(main, 63, LVS_SHOWSELALWAYS);
            LVITEMA state{};
            state.stateMask = state.state = LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
            colour = true;
            InvalidateRect(list, nullptr, TRUE);
            UpdateWindow(list);
            vt::settle();
            colour = false;
            for (int item = 0; item < 3; ++item)
                for (int sub = 0; sub < 2; ++sub)
                    CHECK(std::count(asked.begin(), asked.end(), std::make_pair(item, sub)) >= 1);
            CHECK(selected_state == 1);
            CHECK(VN_FG() == foreground);
            CHECK(VN_BG() == background);
            CHECK(VN_COLORVAL(4, 0) == QBCOLOR(std::array<int32_t, 1>{4}.data()));

            // The background of item 1's first column is palette colour 4; item 0 keeps the window's.
            const RECT second = item_bounds(list, 1), first = item_bounds(list, 0);
            const int32_t four = 4;
            CHECK(vt::pixel(list, 90, (second.top + second.bottom) / 2) == QBCOLOR(&four));
            CHECK(vt::pixel(list, 90, (first.top + first.bottom) / 2) == GetSysColor(COLOR_WINDOW));
            vt::save_screenshot("notifications_list_draw.bmp", main);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid != 63 || !colour)
                return;
            if (event.code == VNE_CUSTOMDRAW_PREPAINT)
                cancel = 1;
            if (event.code != VNE_CUSTOMDRAW_ITEM)
                return;
            auto *record = reinterpret_cast<VNCUSTOMDRAW *>(static_cast<INT_PTR>(value));
            int32_t sub = -5;
            const int32_t item = VN_GETCDRAWITEM(record, &sub);
            asked.emplace_back(item, sub);
            if (item == 1 && sub == 0)
                VN_SETCDRAWITEM(record, -1, 15, 4);
            if (item == 2 && sub == 0)
                VN_GETCDRAWITEMSTATE(record, &selected_state, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr);
        });
}

namespace {

HTREEITEM add_tree_item(HWND tree, HTREEITEM parent, const char *text)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char *>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

int32_t value_of(const void *pointer) { return static_cast<int32_t>(reinterpret_cast<INT_PTR>(pointer)); }

std::string tree_text(HWND tree, HTREEITEM item)
{
    char text[64] = {};
    TVITEMA info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    return text;
}

bool expanded(HWND tree, HTREEITEM item)
{
    return SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED;
}

} // namespace

TEST_CASE("tree views: selection changes, expanding and collapsing by key, label edits and drags")
{
    bool refuse = false;
    in_main_form(
        [&](HWND main) {
            const HWND tree = child(main, WC_TREEVIEWA, 64, 10, 10, 200, 200,
                                    WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
            const HTREEITEM a = add_tree_item(tree, TVI_ROOT, "A");
            const HTREEITEM a1 = add_tree_item(tree, a, "A1");
            const HTREEITEM b = add_tree_item(tree, TVI_ROOT, "B");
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
            CHECK(vt::wait_until([&] { return !events_of({VNE_TV_EXPANDING}, mark).empty(); }));
            vt::settle();
            refuse = false;
            CHECK_FALSE(expanded(tree, a));
            vt::press_key(VK_ADD);
            CHECK(vt::wait_until([&] { return expanded(tree, a); }));
            vt::press_key(VK_SUBTRACT);
            CHECK(vt::wait_until([&] { return !expanded(tree, a); }));
            raised = events_of({VNE_TV_EXPANDING, VNE_TV_COLLAPSING}, mark);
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
                CHECK(vt::wait_until([&] { return tree_text(tree, b) == "renamed"; }));
            }
            NMTVDISPINFOA given_up{};
            given_up.item.mask = TVIF_TEXT;
            given_up.item.hItem = b;
            CHECK(notify(main, tree, TVN_ENDLABELEDITA, given_up) == 0);
            CHECK(tree_text(tree, b) == "renamed");

            // A drag with either button asks with event 106 for the item; the selection stays.
            for (UINT code : {TVN_BEGINDRAGA, TVN_BEGINRDRAGA}) {
                NMTREEVIEWA drag{};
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

namespace {

// A toolbar with text buttons of these command IDs; the first `drop_downs` have an arrow.
HWND toolbar(HWND main, int id, std::initializer_list<int> commands, int y, size_t drop_downs = 0)
{
    const HWND bar = CreateWindowExA(
        0, TOOLBARCLASSNAMEA, "",
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NOPARENTALIGN, 10, y, 400, 30, main,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(bar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SendMessageA(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    std::vector<TBBUTTON> buttons;
    std::vector<std::string> texts;
    for (int command : commands)
        texts.push_back("Button " + std::to_string(command));
    for (size_t i = 0; i < texts.size(); ++i) {
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = *(commands.begin() + i);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = static_cast<BYTE>(BTNS_BUTTON | BTNS_AUTOSIZE | (i < drop_downs ? BTNS_DROPDOWN : 0));
        button.iString = reinterpret_cast<INT_PTR>(texts[i].c_str());
        buttons.push_back(button);
    }
    SendMessageA(bar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    return bar;
}

POINT button_centre(HWND bar, int index)
{
    RECT bounds{};
    SendMessageA(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&bounds));
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

} // namespace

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

TEST_CASE("custom draw of tree views and toolbars: which items take the colours, fonts and drawing flags")
{
    struct Settings {
        int32_t font = -1, text = -1, back = -1, extra = -1, flags = 0;
        bool cancel = false;
    } settings;
    VNCUSTOMDRAW seen{};
    int32_t item_states[9] = {};
    in_main_form(
        [&](HWND main) {
            const HWND tree = child(main, WC_TREEVIEWA, 90, 10, 10, 200, 100, TVS_HASBUTTONS);
            const HTREEITEM root = add_tree_item(tree, TVI_ROOT, "root");
            const HTREEITEM leaf = add_tree_item(tree, root, "leaf");
            const HWND bar = toolbar(main, 91, {93, 94}, 150);
            HDC dc = CreateCompatibleDC(nullptr);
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
            draw.nmcd.uItemState = CDIS_CHECKED | CDIS_MARKED;
            draw.iLevel = 1;
            draw.clrText = draw.clrTextBk = RGB(1, 2, 3);
            CHECK(notify(main, tree, NM_CUSTOMDRAW, draw) == CDRF_NEWFONT);
            CHECK(seen.item == value_of(leaf));
            CHECK(seen.sub_item == 1);
            CHECK(seen.state == (CDIS_CHECKED | CDIS_MARKED));
            CHECK(draw.clrText == QBCOLOR(&one));
            CHECK(draw.clrTextBk == QBCOLOR(&two));
            CHECK(GetCurrentObject(dc, OBJ_FONT) == VN_FONTHANDLE(1));
            const int32_t expected_states[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
            CHECK(std::equal(std::begin(item_states), std::end(item_states), std::begin(expected_states)));

            // A selected or hot item keeps its highlight, unless the extra flags ask otherwise.
            for (UINT state : {CDIS_SELECTED, CDIS_FOCUS, CDIS_HOT, CDIS_INDETERMINATE}) {
                CAPTURE(state);
                for (int32_t flags : {0, 1}) {
                    settings = {-1, 1, 2, -1, flags, false};
                    draw.nmcd.uItemState = state;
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
                button.clrText = button.clrBtnFace = button.clrHighlightHotTrack = button.clrTextHighlight = none;
                CHECK(notify(main, bar, NM_CUSTOMDRAW, button) == test.result);
                CHECK(seen.item == 93);
                CHECK(seen.sub_item == 93 - 91 - 1);
                CHECK(button.clrText == test.text);
                CHECK(button.clrBtnFace == test.face);
                CHECK(button.clrHighlightHotTrack == test.hot);
                CHECK(button.clrTextHighlight == test.text_hot);
            }
            DeleteDC(dc);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.code == VNE_CUSTOMDRAW_PREPAINT && settings.cancel)
                cancel = 1;
            if (event.code != VNE_CUSTOMDRAW_ITEM)
                return;
            auto *record = reinterpret_cast<VNCUSTOMDRAW *>(static_cast<INT_PTR>(value));
            VN_SETCDRAWITEM(record, settings.font, settings.text, settings.back);
            VN_SETCDRAWITEMEX(record, settings.extra, settings.flags);
            VN_GETCDRAWITEMSTATE(record, &item_states[0], &item_states[1], &item_states[2], &item_states[3],
                                 &item_states[4], &item_states[5], &item_states[6], &item_states[7], &item_states[8]);
            seen = *record;
            if (settings.cancel)
                cancel = 1;
        });
}

TEST_CASE("the custom-draw record exports: unreadable records, and records not being drawn, are left alone")
{
    auto check = [] {
        int32_t sub = 5;
        CHECK(VN_GETCDRAWITEM(nullptr, &sub) == -1);
        CHECK(sub == -1);
        sub = 5;
        CHECK(VN_GETCDRAWITEM(reinterpret_cast<const VNCUSTOMDRAW *>(16), &sub) == -1);
        CHECK(sub == -1);
        VNCUSTOMDRAW kept{7, 8, -1, -1, -1, -1, 0, 0x155};
        CHECK(VN_GETCDRAWITEM(&kept, &sub) == 7);
        CHECK(sub == 8);
        int32_t bits[9];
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
            VirtualProtect(page, 4096, PAGE_READONLY, &old);
            CHECK(VN_GETCDRAWITEM(fixed, &sub) == 7);
            VN_GETCDRAWITEMSTATE(fixed, &bits[0], &bits[1], &bits[2], &bits[3], &bits[4], &bits[5], &bits[6], &bits[7],
                                 &bits[8]);
            CHECK(bits[0] == 9);
            VirtualFree(page, 0, MEM_RELEASE);
        }
        // Only the record of the item being drawn may be written: this one is not.
        VN_SETCDRAWITEM(&kept, 1, 2, 3);
        VN_SETCDRAWITEMEX(&kept, 4, 5);
        CHECK(kept.font == -1);
        CHECK(kept.text_color == -1);
        CHECK(kept.extra_color == -1);
        CHECK(kept.extra_flags == 0);
        VN_SETCDRAWITEM(nullptr, 1, 2, 3);
    };
    check(); // before any run
    vt::in_start(check);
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
