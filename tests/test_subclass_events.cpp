// Control subclassing, the events' side: real mouse and key input in modes 1..4, the records of
// events 99, 750 and 800 and their exports, dialog codes, owner messages and edges, and handlers
// that unload what raised their event.
#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "test_subclass.h"

using namespace probes;

namespace {

int32_t packed(int x, int y) { return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (x & 0xFFFF)); }

// A point of a child window's client area in its parent's client coordinates, packed.
int32_t in_parent(HWND child, int x, int y)
{
    POINT at{x, y};
    MapWindowPoints(child, GetParent(child), &at, 1);
    return packed(at.x, at.y);
}

std::vector<int32_t> codes_of(int32_t cid, std::initializer_list<int32_t> codes, size_t from = 0)
{
    std::vector<int32_t> found;
    for (const vt::Event &event : events_of(cid, codes, from))
        found.push_back(event.code);
    return found;
}

// No message reached the probe's own procedure after its WM_NCDESTROY.
bool nothing_after_destruction(HWND window)
{
    bool destroyed = false;
    for (const Seen &entry : g_seen) {
        if (entry.window != window)
            continue;
        if (destroyed)
            return false;
        destroyed = entry.message == WM_NCDESTROY;
    }
    return true;
}

VNSUBCLASSRECORD *record_of(int32_t value) { return reinterpret_cast<VNSUBCLASSRECORD *>(static_cast<INT_PTR>(value)); }

} // namespace

TEST_CASE("real mouse input: mode 2 raises every button event in the form's coordinates, mode 1 only left down")
{
    bool keep_own = false, swallow = false;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND all = probe(main, 11, 16, 32, 100, 40);
            const HWND left = probe(main, 12, 16, 100, 100, 40);
            VN_SUBCLASSEX(all, 2);
            VN_SUBCLASSEX(left, 1);
            const std::initializer_list<int32_t> buttons = {VNE_MOUSE_POS_QUERY, VNE_LBUTTON_DOWN, VNE_LBUTTON_UP,
                                                            VNE_LBUTTON_DBLCLK,  VNE_RBUTTON_UP,   VNE_MBUTTON_UP};

            size_t mark = vt::events().size();
            vt::click(all, 5, 6);
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONUP) == 1; }));
            auto found = events_of(11, buttons, mark);
            REQUIRE(found.size() == 4);
            CHECK(codes_of(11, buttons, mark) ==
                  std::vector<int32_t>{VNE_MOUSE_POS_QUERY, VNE_LBUTTON_DOWN, VNE_MOUSE_POS_QUERY, VNE_LBUTTON_UP});
            CHECK(found[1].form == "MAIN");
            CHECK(found[1].value == in_parent(all, 5, 6));
            CHECK(found[3].value == in_parent(all, 5, 6));

            mark = vt::events().size();
            vt::click(all, 30, 9);
            vt::click(all, 30, 9); // at once and at the same place: a double click
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONDBLCLK) == 1; }));
            vt::right_click(all, 7, 8);
            CHECK(vt::wait_until([&] { return seen(all, WM_RBUTTONUP) == 1; }));
            vt::move_mouse(all, 9, 10);
            mouse_event(MOUSEEVENTF_MIDDLEDOWN, 0, 0, 0, 0);
            mouse_event(MOUSEEVENTF_MIDDLEUP, 0, 0, 0, 0);
            CHECK(vt::wait_until([&] { return seen(all, WM_MBUTTONUP) == 1; }));
            CHECK(codes_of(11, {VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_LBUTTON_DBLCLK, VNE_RBUTTON_UP, VNE_MBUTTON_UP},
                           mark) == std::vector<int32_t>{VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_LBUTTON_DBLCLK,
                                                         VNE_LBUTTON_UP, VNE_RBUTTON_UP, VNE_MBUTTON_UP});
            found = events_of(11, {VNE_RBUTTON_UP, VNE_MBUTTON_UP}, mark);
            REQUIRE(found.size() == 2);
            CHECK(found[0].value == in_parent(all, 7, 8));
            CHECK(found[1].value == in_parent(all, 9, 10));

            // Cancelling event 77 keeps the control's own coordinates; cancelling 89 swallows the press.
            keep_own = true;
            mark = vt::events().size();
            vt::click(all, 50, 4);
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONUP) == 4; }));
            found = events_of(11, {VNE_LBUTTON_DOWN}, mark);
            REQUIRE(found.size() == 1);
            CHECK(found[0].value == packed(50, 4));
            keep_own = false;
            swallow = true;
            const int downs = seen(all, WM_LBUTTONDOWN);
            vt::click(all, 70, 4);
            CHECK(vt::wait_until([&] { return seen(all, WM_LBUTTONUP) == 5; }));
            CHECK(seen(all, WM_LBUTTONDOWN) == downs);
            swallow = false;

            mark = vt::events().size();
            vt::click(left, 5, 6);
            CHECK(vt::wait_until([&] { return seen(left, WM_LBUTTONUP) == 1; }));
            vt::right_click(left, 5, 6);
            CHECK(vt::wait_until([&] { return seen(left, WM_RBUTTONUP) == 1; }));
            // Every button message asks event 77; only the press raises its button event in mode 1.
            CHECK(codes_of(12, buttons, mark) == std::vector<int32_t>{VNE_MOUSE_POS_QUERY, VNE_LBUTTON_DOWN,
                                                                      VNE_MOUSE_POS_QUERY, VNE_MOUSE_POS_QUERY});
            CHECK(events_of(12, {VNE_LBUTTON_DOWN}, mark)[0].value == in_parent(left, 5, 6));
        },
        [&](const vt::Event &event, int32_t &, int32_t &cancel) {
            if (event.code == VNE_MOUSE_POS_QUERY && keep_own)
                cancel = 1;
            if (event.code == VNE_LBUTTON_DOWN && event.cid == 11 && swallow)
                cancel = 1;
        });
}

TEST_CASE("event 99: the record and its exports, cancel and handled, nested records, and nothing outside the event")
{
    const VNSUBCLASSRECORD *kept = nullptr;
    VNSUBCLASSRECORD first{};
    HWND got_window = nullptr;
    int32_t got[3] = {}, wrong[4] = {1, 1, 1, 1};
    int32_t by_previous = 0, inner_answer = 0;
    HWND window = nullptr;
    in_main_form(
        [&] {
            window = probe(form_window("MAIN"), 7, 10, 10);
            VN_SUBCLASSEX(window, 1);
            CHECK(SendMessageA(window, kPing, 1, 0) == 1001); // nothing done: the previous procedure answers
            CHECK(first.message == static_cast<int32_t>(kPing));
            CHECK(first.wparam == 1);
            CHECK(first.lparam == 0);
            CHECK(first.window == static_cast<int32_t>(reinterpret_cast<INT_PTR>(window)));
            CHECK(first.previous == static_cast<int32_t>(kProbeProc));
            CHECK(first.handled == 0);
            CHECK(first.result == 0);

            CHECK(SendMessageA(window, kPing, 2, 0) == 5); // cancel 5, not handled
            g_seen.clear();
            CHECK(SendMessageA(window, kPing, 3, 0) == 77); // VN_SETSUBCLASSRVAL
            CHECK(seen(window, kPing) == 0);
            CHECK(SendMessageA(window, kPing, 4, 0) == 1004); // VN_SUBCLASSDEFAULT by the previous procedure
            CHECK(by_previous == 1004);
            CHECK(seen(window, kPing) == 1);
            CHECK(SendMessageA(window, kPing, 5, 0) == 0); // VN_SUBCLASSDEFAULT by DefWindowProcA
            CHECK(seen(window, kPing) == 1);
            CHECK(SendMessageA(window, kPing, 6, 0x55) == 1006);
            CHECK(got_window == window);
            CHECK(got[0] == static_cast<int32_t>(kPing));
            CHECK(got[1] == 6);
            CHECK(got[2] == 0x55);
            CHECK(wrong[0] == 0);
            CHECK(wrong[3] == 0);
            CHECK(SendMessageA(window, kPing, 8, 0) == 88); // the outer record answers after a nested event 99
            CHECK(inner_answer == 77);

            // Outside the event the kept address is no record.
            CHECK(VN_SUBCLASSDEFAULT(const_cast<VNSUBCLASSRECORD *>(kept), 0) == 0);
            HWND after = window;
            int32_t message = 1;
            VN_GETSUBCLASS(kept, &after, &message, nullptr, nullptr);
            CHECK(after == nullptr);
            CHECK(message == 0);

            const auto forwarded = events_of(7, {VNE_FORWARDED});
            REQUIRE(!forwarded.empty());
            CHECK(forwarded[0].form == "MAIN");
            DestroyWindow(window);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid != 7 || event.code != VNE_FORWARDED)
                return;
            VNSUBCLASSRECORD *record = record_of(value);
            if (record->message != static_cast<int32_t>(kPing))
                return;
            kept = record;
            switch (record->wparam) {
            case 1: first = *record; break;
            case 2: cancel = 5; break;
            case 3: VN_SETSUBCLASSRVAL(record, 77); break;
            case 4:
                by_previous = VN_SUBCLASSDEFAULT(record, 0);
                cancel = 9; // handled wins over cancel
                break;
            case 5: VN_SUBCLASSDEFAULT(record, 1); break;
            case 6: {
                VNSUBCLASSRECORD other = *record;
                HWND none = window;
                VN_GETSUBCLASS(&other, &none, &wrong[0], &wrong[1], &wrong[2]);
                wrong[3] = none ? 1 : 0;
                VN_SETSUBCLASSRVAL(&other, 3);
                CHECK(VN_SUBCLASSDEFAULT(&other, 0) == 0);
                VN_GETSUBCLASS(record, &got_window, &got[0], &got[1], &got[2]);
                break;
            }
            case 8:
                inner_answer = static_cast<int32_t>(SendMessageA(window, kPing, 3, 0));
                VN_SETSUBCLASSRVAL(record, 88);
                break;
            default: break;
            }
        });
    CHECK(events_of(7, {VNE_DESTROYED}).size() == 1);
}

TEST_CASE("modes 3 and 4 offer only WM_GETDLGCODE as event 99; event 63 gets its code and answers with cancel bits")
{
    int32_t answer = 0;
    std::vector<int32_t> forwarded; // the messages of every event 99
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND edit = make("EDIT", main, 8, 10, 10, 100, 24, 0, "text");
            const HWND quiet = probe(main, 13, 10, 50);
            VN_SUBCLASSEX(edit, 3);
            VN_SUBCLASSEX(quiet, 4);
            const auto code = CallWindowProcA(reinterpret_cast<WNDPROC>(GetClassLongPtrA(edit, GCLP_WNDPROC)), edit,
                                              WM_GETDLGCODE, 0, 0);
            CHECK((code & DLGC_HASSETSEL) != 0);
            SendMessageA(quiet, kPing, 1, 0);
            vt::click(quiet, 5, 5);
            CHECK(vt::wait_until([&] { return seen(quiet, WM_LBUTTONUP) == 1; }));
            SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"));
            SendMessageA(quiet, WM_GETDLGCODE, 0, 0);
            CHECK(!forwarded.empty());
            CHECK(std::count(forwarded.begin(), forwarded.end(), WM_GETDLGCODE) == int(forwarded.size()));

            const size_t mark = vt::events().size();
            CHECK(SendMessageA(edit, WM_GETDLGCODE, 0, 0) == code);
            CHECK(codes_of(8, {VNE_FORWARDED, VNE_DLGCODE_QUERY}, mark) ==
                  std::vector<int32_t>{VNE_FORWARDED, VNE_DLGCODE_QUERY});
            CHECK(events_of(8, {VNE_DLGCODE_QUERY}, mark)[0].value == code);
            answer = 0x400000 | 0x1234;
            CHECK(SendMessageA(edit, WM_GETDLGCODE, 0, 0) == 0x1234);
            answer = 0x100000;
            CHECK(SendMessageA(edit, WM_GETDLGCODE, 0, 0) == (code & ~DLGC_HASSETSEL));
            answer = 0;
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.code == VNE_DLGCODE_QUERY)
                cancel = answer;
            if (event.code == VNE_FORWARDED && (event.cid == 8 || event.cid == 13))
                forwarded.push_back(record_of(value)->message);
        });
}

TEST_CASE("control events of mode 2: size, move, sizing, capture, scrolling, keys, erasing, min/max and edges")
{
    bool cancel_all = false;
    VNERASEBG erase{};
    float minmax[4] = {};
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND window = probe(main, 14, 10, 10, 100, 40);
            VN_SUBCLASSEX(window, 2);
            size_t mark = vt::events().size();
            SetWindowPos(window, nullptr, 20, 30, 120, 50, SWP_NOZORDER);
            CHECK(codes_of(14, {VNE_SIZED, VNE_MOVED}, mark) == std::vector<int32_t>{VNE_MOVED, VNE_SIZED});
            CHECK(events_of(14, {VNE_MOVED}, mark)[0].value == packed(20, 30));
            RECT sizing{0, 0, 10, 10};
            SendMessageA(window, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&sizing));
            SetCapture(window);
            ReleaseCapture();
            SendMessageA(window, WM_HSCROLL, SB_LINEDOWN, 0);
            SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
            SendMessageA(window, WM_KEYDOWN, 'A', 0);
            CHECK(codes_of(14, {VNE_SIZING, VNE_CAPTURE_CHANGED, VNE_SCROLL, VNE_NAV_KEY}, mark) ==
                  std::vector<int32_t>{VNE_SIZING, VNE_CAPTURE_CHANGED, VNE_SCROLL, VNE_SCROLL});

            // Real keys reach an edit field: Enter and navigation keys raise 610 with the key.
            const HWND edit = make("EDIT", main, 15, 10, 100, 100, 24, ES_MULTILINE, "hello world");
            VN_SUBCLASSEX(edit, 2);
            SetFocus(edit);
            mark = vt::events().size();
            vt::press_key(VK_DOWN);
            vt::press_key('Q');
            vt::press_key(VK_HOME);
            vt::press_key(VK_RETURN);
            CHECK(vt::wait_until([&] { return events_of(15, {VNE_NAV_KEY}, mark).size() == 3; }));
            std::vector<int32_t> keys;
            for (const auto &event : events_of(15, {VNE_NAV_KEY}, mark))
                keys.push_back(event.value);
            CHECK(keys == std::vector<int32_t>{VK_DOWN, VK_HOME, VK_RETURN});

            // Cancelled events: the scroll and key repaint the control, the erase counts as done.
            cancel_all = true;
            ValidateRect(window, nullptr);
            SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
            CHECK(GetUpdateRect(window, nullptr, FALSE));
            HDC dc = GetDC(window);
            g_seen.clear();
            CHECK(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 1);
            CHECK(seen(window, WM_ERASEBKGND) == 0);
            CHECK(erase.dc == static_cast<int32_t>(reinterpret_cast<INT_PTR>(dc)));
            CHECK(erase.width == 120);
            CHECK(erase.height == 50);
            ReleaseDC(window, dc);

            // Event 750 after the control's own answer; the exports read and write character units.
            MINMAXINFO info{};
            info.ptMinTrackSize = {24, 32};
            info.ptMaxTrackSize = {240, 192};
            CHECK(SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)) == 0);
            CHECK(seen(window, WM_GETMINMAXINFO) == 1);
            CHECK(minmax[0] == VN_CX(24));
            CHECK(minmax[1] == VN_CY(32));
            CHECK(minmax[2] == VN_CX(240));
            CHECK(minmax[3] == VN_CY(192));
            CHECK(info.ptMinTrackSize.x == VN_X(2.5f));
            CHECK(info.ptMaxTrackSize.y == VN_Y(10.25f));
            float untouched = -1;
            VN_GETMINMAX(nullptr, &untouched, nullptr, nullptr, nullptr);
            VN_GETMINMAX(reinterpret_cast<MINMAXINFO *>(16), &untouched, nullptr, nullptr, nullptr);
            VN_SETMINMAX(reinterpret_cast<MINMAXINFO *>(16), 1, 1, 1, 1);
            CHECK(untouched == -1);

            // Edges: within two pixels of a side; a cancelled edge event answers the side's hit code.
            RECT area{};
            GetWindowRect(window, &area);
            const int mid_x = (area.left + area.right) / 2, mid_y = (area.top + area.bottom) / 2;
            struct EdgeCase {
                int x, y;
                int32_t event;
                LRESULT hit;
            };
            const EdgeCase edges[] = {{area.left + 1, mid_y, VNE_EDGE_LEFT, HTLEFT},
                                      {area.right - 2, mid_y, VNE_EDGE_RIGHT, HTRIGHT},
                                      {mid_x, area.top, VNE_EDGE_TOP, HTTOP},
                                      {mid_x, area.bottom - 1, VNE_EDGE_BOTTOM, HTBOTTOM}};
            for (const EdgeCase &edge : edges) {
                mark = vt::events().size();
                CHECK(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)) == edge.hit);
                const auto raised = events_of(14, {VNE_EDGE_LEFT, VNE_EDGE_RIGHT, VNE_EDGE_TOP, VNE_EDGE_BOTTOM}, mark);
                REQUIRE(raised.size() == 1);
                CHECK(raised[0].code == edge.event);
                CHECK(raised[0].value == packed(edge.x, edge.y));
            }
            mark = vt::events().size();
            CHECK(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(mid_x, mid_y)) == HTCLIENT);
            CHECK(events_of(14, {VNE_EDGE_LEFT, VNE_EDGE_RIGHT, VNE_EDGE_TOP, VNE_EDGE_BOTTOM}, mark).empty());
            cancel_all = false;
            CHECK(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(area.left, mid_y)) == HTCLIENT);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid != 14)
                return;
            if (event.code == VNE_ERASE_BACKGROUND)
                erase = *reinterpret_cast<const VNERASEBG *>(static_cast<INT_PTR>(value));
            if (event.code == VNE_MINMAX_QUERY) {
                auto *info = reinterpret_cast<MINMAXINFO *>(static_cast<INT_PTR>(value));
                VN_GETMINMAX(info, &minmax[0], &minmax[1], &minmax[2], &minmax[3]);
                VN_SETMINMAX(info, 2.5f, 1, 40, 10.25f);
            }
            if (cancel_all && event.code != VNE_FORWARDED)
                cancel = 1;
        });
}

TEST_CASE("edit focus records the selection, owner messages reflect, activation can eat a click, owner buttons")
{
    bool eat = false, keep_double = false;
    int32_t selection[2] = {-1, -1};
    int32_t reflect_to = 0;
    in_main_form(
        [&] {
            const HWND main = form_window("MAIN");
            const HWND edit = make("EDIT", main, 16, 10, 10, 150, 24, 0, "hello world");
            const HWND other = make("EDIT", main, 17, 10, 40, 150, 24, 0, "other");
            VN_SUBCLASSEX(edit, 2);
            SendMessageA(edit, EM_SETSEL, 1, 4);
            SetFocus(other);
            SetFocus(edit);
            CHECK(selection[0] == 1);
            CHECK(selection[1] == 4);
            DWORD start = 0, end = 0;
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            CHECK(start == 2); // the handler's VN_SETSELVAL
            CHECK(end == 5);
            SetFocus(other);
            CHECK(codes_of(16, {VNE_EDIT_FOCUS, VNE_EDIT_BLUR}) == std::vector<int32_t>{VNE_EDIT_FOCUS, VNE_EDIT_BLUR});
            CHECK(events_of(16, {VNE_EDIT_FOCUS})[0].form == "MAIN");

            // A control's owner-draw message goes to its parent under the ID the handler names.
            const HWND holder = probe(main, 18, 10, 80, 200, 60);
            const HWND inner = probe(holder, 19, 5, 5, 40, 20);
            VN_SUBCLASSEX(inner, 2);
            DRAWITEMSTRUCT item{};
            reflect_to = 55;
            CHECK(SendMessageA(inner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)) == 1);
            CHECK(seen(holder, WM_DRAWITEM) == 1);
            CHECK(g_seen.back().wparam == 55);
            CHECK(seen(inner, WM_DRAWITEM) == 0);
            reflect_to = 0;
            SendMessageA(inner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
            CHECK(seen(inner, WM_DRAWITEM) == 1);
            const auto reflected = events_of(19, {VNE_OWNER_MESSAGE});
            REQUIRE(reflected.size() == 2);
            CHECK(reflected[0].form.empty()); // the parent is no form

            // Mouse activation comes before the press; a cancelled one eats the click.
            const HWND window = probe(main, 20, 220, 10, 60, 30);
            VN_SUBCLASSEX(window, 2);
            size_t mark = vt::events().size();
            vt::click(window, 5, 5);
            CHECK(vt::wait_until([&] { return seen(window, WM_LBUTTONUP) == 1; }));
            auto found = events_of(20, {VNE_MOUSE_ACTIVATE, VNE_LBUTTON_DOWN}, mark);
            REQUIRE(found.size() == 2);
            CHECK(found[0].code == VNE_MOUSE_ACTIVATE);
            CHECK(found[0].value == VNE_LBUTTON_DOWN);
            eat = true;
            mark = vt::events().size();
            vt::click(window, 25, 5);
            CHECK(vt::wait_until([&] { return seen(window, WM_LBUTTONUP) == 2; }));
            CHECK(seen(window, WM_LBUTTONDOWN) == 1);
            CHECK(events_of(20, {VNE_LBUTTON_DOWN}, mark).empty());
            eat = false;

            // A double click on an owner-drawn button is a press again unless event 24 is cancelled.
            const HWND button = make("BUTTON", main, 21, 220, 60, 60, 30, BS_OWNERDRAW);
            VN_SUBCLASSEX(button, 2);
            mark = vt::events().size();
            SendMessageA(button, WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
            SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
            keep_double = true;
            SendMessageA(button, WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
            SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
            keep_double = false;
            CHECK(codes_of(21, {VNE_OWNERDRAW_DBLCLICK, VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_LBUTTON_DBLCLK}, mark) ==
                  std::vector<int32_t>{VNE_OWNERDRAW_DBLCLICK, VNE_LBUTTON_DOWN, VNE_LBUTTON_UP, VNE_OWNERDRAW_DBLCLICK,
                                       VNE_LBUTTON_DBLCLK, VNE_LBUTTON_UP});
        },
        [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
            if (event.cid == 16 && event.code == VNE_EDIT_FOCUS) {
                auto *record = reinterpret_cast<VNSELECTION *>(static_cast<INT_PTR>(value));
                VN_GETSELVAL(record, &selection[0], &selection[1]);
                VN_SETSELVAL(record, 2, 5);
            }
            if (event.code == VNE_OWNER_MESSAGE)
                value = reflect_to;
            if (event.code == VNE_MOUSE_ACTIVATE && eat)
                cancel = 1;
            if (event.code == VNE_OWNERDRAW_DBLCLICK && keep_double)
                cancel = 1;
        });
}

TEST_CASE("a handler may unload its own control or its form inside any event")
{
    struct Case {
        const char *name;
        int32_t mode;
        int32_t code;
        const char *kind;
        std::function<void(HWND)> trigger;
    };
    const auto send = [](UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
        return [=](HWND window) { SendMessageA(window, message, wparam, lparam); };
    };
    const Case cases[] = {
        {"forwarded", 2, VNE_FORWARDED, "VT_PROBE", send(kPing)},
        {"forwarded, nested default", 1, VNE_FORWARDED, "VT_PROBE", send(kPing, 1)},
        {"sized", 2, VNE_SIZED, "VT_PROBE",
         [](HWND window) { SetWindowPos(window, nullptr, 0, 0, 77, 33, SWP_NOMOVE | SWP_NOZORDER); }},
        {"moved", 4, VNE_MOVED, "VT_PROBE",
         [](HWND window) { SetWindowPos(window, nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"sizing", 2, VNE_SIZING, "VT_PROBE", send(WM_SIZING)},
        {"capture", 2, VNE_CAPTURE_CHANGED, "VT_PROBE",
         [](HWND window) {
             SetCapture(window);
             ReleaseCapture();
         }},
        {"position query", 2, VNE_MOUSE_POS_QUERY, "VT_PROBE", send(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2))},
        {"button", 1, VNE_LBUTTON_DOWN, "VT_PROBE", send(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2))},
        {"real click", 2, VNE_LBUTTON_UP, "VT_PROBE",
         [](HWND window) {
             vt::click(window, 3, 3);
             vt::wait_until([=] { return !IsWindow(window); });
         }},
        {"activation", 2, VNE_MOUSE_ACTIVATE, "VT_PROBE",
         send(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN))},
        {"owner double click", 2, VNE_OWNERDRAW_DBLCLICK, "BUTTON", send(WM_LBUTTONDBLCLK)},
        {"edit focus", 2, VNE_EDIT_FOCUS, "EDIT", [](HWND window) { SetFocus(window); }},
        {"edit blur", 2, VNE_EDIT_BLUR, "EDIT",
         [](HWND window) {
             SetFocus(window);
             SetFocus(GetParent(window));
         }},
        {"dialog code", 3, VNE_DLGCODE_QUERY, "EDIT", send(WM_GETDLGCODE)},
        {"dialog code forwarded", 4, VNE_FORWARDED, "EDIT", send(WM_GETDLGCODE)},
        {"erase", 2, VNE_ERASE_BACKGROUND, "VT_PROBE",
         [](HWND window) {
             HDC dc = CreateCompatibleDC(nullptr);
             SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
             DeleteDC(dc);
         }},
        {"scroll", 2, VNE_SCROLL, "VT_PROBE", send(WM_VSCROLL)},
        {"key", 2, VNE_NAV_KEY, "VT_PROBE", send(WM_KEYDOWN, VK_DOWN)},
        {"min/max", 2, VNE_MINMAX_QUERY, "VT_PROBE",
         [](HWND window) {
             MINMAXINFO info{};
             SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
         }},
        {"reflect", 2, VNE_OWNER_MESSAGE, "VT_PROBE",
         [](HWND window) {
             DRAWITEMSTRUCT item{};
             SendMessageA(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
         }},
        {"edge", 2, VNE_EDGE_LEFT, "VT_PROBE",
         [](HWND window) {
             RECT area{};
             GetWindowRect(window, &area);
             SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(area.left, area.top + 5));
         }},
        {"help", 0, VNE_HELP_CONTROL, "VT_PROBE",
         [](HWND window) {
             HELPINFO info{sizeof info, HELPINFO_WINDOW, 31, window, 0, {1, 2}};
             SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
         }},
        {"timer", 0, VNE_PRIVATE_TIMER, "VT_PROBE",
         [](HWND window) {
             SendMessageA(window, VNM_STARTPRIVATETIMER, 1, 0);
             vt::wait_until([=] { return !IsWindow(window); });
         }},
        {"destroyed", 2, VNE_DESTROYED, "VT_PROBE", [](HWND window) { DestroyWindow(window); }},
    };
    const Case *current = nullptr;
    bool whole_form = false;
    int32_t after_default = -1;
    in_main_form(
        [&] {
            for (const Case &entry : cases)
                for (const bool form : {false, true}) {
                    const std::string name = entry.name;
                    CAPTURE(name);
                    CAPTURE(form);
                    VN_FORM(T("victim"), T(""), T("Victim"), 2, 2, 30, 10, T(""));
                    const HWND owner = form_window("VICTIM");
                    REQUIRE(owner != nullptr);
                    const HWND window = make(entry.kind, owner, 31, 10, 10, 80, 30,
                                             std::string_view(entry.kind) == "BUTTON" ? BS_OWNERDRAW : 0);
                    VN_SUBCLASSEX(window, entry.mode);
                    current = &entry;
                    whole_form = form;
                    const size_t mark = vt::events().size();
                    entry.trigger(window);
                    current = nullptr;
                    CHECK(vt::find("VICTIM", entry.code, mark) >= 0);
                    CHECK_FALSE(IsWindow(window));
                    CHECK(nothing_after_destruction(window));
                    CHECK(IsWindow(owner) != form);
                    if (IsWindow(owner))
                        DestroyWindow(owner);
                }
            CHECK(after_default == 0);
        },
        [&](const vt::Event &event, int32_t &value, int32_t &) {
            if (!current || event.code != current->code || event.cid != 31)
                return;
            const Case &entry = *current;
            current = nullptr; // once
            if (whole_form)
                VN_UNLOADFORM(T("victim"));
            else
                DestroyWindow(VN_HANDLE(T("victim"), 31));
            if (std::string_view(entry.name) == "forwarded, nested default")
                after_default = VN_SUBCLASSDEFAULT(record_of(value), 0); // the window is gone: nothing done
        });
}
