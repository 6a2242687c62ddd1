// Layers, z-order and redrawing: whole layers of a form's controls shown and hidden at once, with
// the enabling option, the focus and the repainted area; the z-order and moving of controls; the
// repaint exports.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::form_window;
using vt::rect_in_parent;
using vt::S;
using vt::T;

namespace {

void in_main_form(const std::function<void()> &body)
{
    vt::Run run;
    run.start = [&] { VN_FORM(T("main"), T(""), T("Layers"), 2, 2, 50, 20, T("")); };
    vt::in_ready_form(run, body);
}

// A control the library knows, on the current layer (or the one given).
HWND control(int id, int x, int y, DWORD style = WS_VISIBLE | WS_TABSTOP, const char *class_name = "EDIT",
             HWND parent = nullptr)
{
    if (!parent)
        parent = form_window("MAIN");
    const HWND window =
        CreateWindowExA(0, class_name, "", WS_CHILD | style, x, y, 60, 20, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    VN_PUTONLAYER(T("main"), id);
    return window;
}

bool visible(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The IDs of the form's controls that have the visible style, in ID order of the given list.
std::vector<int> shown(const std::vector<int> &ids)
{
    std::vector<int> result;
    for (int id : ids)
        if (visible(VN_HANDLE(T("main"), id)))
            result.push_back(id);
    return result;
}

void show_all(const std::vector<int> &ids)
{
    for (int id : ids)
        ShowWindow(VN_HANDLE(T("main"), id), SW_SHOW);
}

// The controls below their parent's top child, in z-order.
std::vector<int> z_order(HWND parent)
{
    std::vector<int> ids;
    for (HWND window = GetWindow(parent, GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(window));
    return ids;
}

} // namespace

TEST_CASE("showing a layer: each action on layer 0, the group and the layers outside it")
{
    in_main_form([] {
        // IDs name their layer: 100 on layer 0, 101 on 1, 102 on 2, 103 on 3, 199 on 99; 190 on -1.
        const std::vector<int> ids = {100, 101, 102, 103, 199, 190};
        const int layers[] = {0, 1, 2, 3, 99, -1};
        for (size_t i = 0; i < ids.size(); ++i) {
            VN_SETLAYER(layers[i]);
            control(ids[i], 10, 10 + 22 * static_cast<int>(i));
        }
        VN_SETLAYER(0);
        const struct Case {
            int layer, mode;
            std::vector<int> hidden_before; // hidden before the call
            std::vector<int> expected;      // shown afterwards
        } cases[] = {
            {2, 0, {}, {102, 100, 190}},
            {2, 1, {}, {102, 190}},
            {2, 2, {100, 101, 102}, {102, 103, 199, 190}},
            {2, 3, {101}, {100, 103, 199, 190}},
            {3, 4, {100, 101, 102, 103, 199, 190}, {100, 101, 102, 103, 199}},
            {0, 1, {}, {100, 190}},
            {99, 0, {}, {100, 199, 190}},
            {2, 5, {101}, {100, 102, 103, 199, 190}},       // actions 5..31 change nothing
            {2, 31 + 64, {101}, {100, 102, 103, 199, 190}}, // bits above the option are not an action
            {100, 0, {101}, {100, 102, 103, 199, 190}},     // above the highest layer
            {-1, 0, {101}, {100, 102, 103, 199, 190}},
        };
        for (const Case &c : cases) {
            CAPTURE(c.layer);
            CAPTURE(c.mode);
            show_all(ids);
            for (int id : c.hidden_before)
                ShowWindow(VN_HANDLE(T("main"), id), SW_HIDE);
            VN_DISPLAYLAYER(T("main"), c.layer, c.mode);
            std::vector<int> expected = c.expected;
            std::vector<int> ordered;
            for (int id : ids)
                for (int want : expected)
                    if (want == id)
                        ordered.push_back(id);
            CHECK(shown(ids) == ordered);
        }
        VN_DISPLAYLAYER(T("nobody"), 1, 0);
        CHECK(IsWindow(form_window("MAIN")));
        vt::save_screenshot("layers.bmp", form_window("MAIN"));
    });
}

TEST_CASE("layer settings: the highest layer, the current layer, moving controls between layers, the group")
{
    in_main_form([] {
        VN_SETLAYER(500); // above the highest layer (99): 99
        control(1, 10, 10);
        VN_SETLAYER(-7); // below 0: 0
        control(2, 10, 40);
        VN_SETLAYER(5);
        control(3, 10, 70);
        const std::vector<int> ids = {1, 2, 3};
        VN_DISPLAYLAYER(T("main"), 99, 1);
        CHECK(shown(ids) == std::vector<int>{1});
        VN_DISPLAYLAYER(T("main"), 5, 0);
        CHECK(shown(ids) == std::vector<int>{2, 3});

        VN_SETONLAYER(T("main"), 3, 7);
        VN_SETONLAYER(T("main"), 2, 100); // above the highest layer: refused
        VN_SETONLAYER(T("main"), 2, -1);  // only 0 .. the highest layer
        VN_DISPLAYLAYER(T("main"), 7, 1);
        CHECK(shown(ids) == std::vector<int>{3});

        VN_DEFMAXLAYER(1000); // not below 1000: ignored
        VN_SETONLAYER(T("main"), 3, 150);
        VN_DISPLAYLAYER(T("main"), 7, 1);
        CHECK(shown(ids) == std::vector<int>{3});
        VN_DEFMAXLAYER(150); // raises the highest layer and the group's last
        VN_SETONLAYER(T("main"), 3, 150);
        VN_DISPLAYLAYER(T("main"), 150, 1);
        CHECK(shown(ids) == std::vector<int>{3});
        VN_DEFMAXLAYER(120); // never lowered
        VN_SETLAYER(140);
        control(4, 100, 10);
        VN_DISPLAYLAYER(T("main"), 140, 1);
        CHECK(shown({1, 2, 3, 4}) == std::vector<int>{4});

        // A group of layers 2..5: layer 99 and layer 140 lie outside it and keep their state.
        show_all({1, 2, 3, 4});
        VN_SETONLAYER(T("main"), 3, 4);
        VN_DEFLAYERGROUP(5, 3, 0);   // refused: first after last
        VN_DEFLAYERGROUP(2, 151, 0); // refused: beyond the highest layer
        VN_DEFLAYERGROUP(2, 5, 0);
        VN_DISPLAYLAYER(T("main"), 2, 1);
        CHECK(shown({1, 2, 3, 4}) == std::vector<int>{1, 4});
        VN_DEFLAYERGROUP(0, 0, 0); // 1 .. the highest layer
        VN_DISPLAYLAYER(T("main"), 4, 1);
        CHECK(shown({1, 2, 3, 4}) == std::vector<int>{3});

        // A foreign window gets its row on the current layer once; ID 0 is not a control.
        VN_SETLAYER(6);
        VN_PUTONLAYER(T("main"), 3); // has a row: its layer stays 4
        VN_PUTONLAYER(T("main"), 0);
        VN_DISPLAYLAYER(T("main"), 4, 1);
        CHECK(shown({1, 2, 3, 4}) == std::vector<int>{3});
        VN_SETLAYER(0);
    });
}

TEST_CASE("the enabling option disables what it hides and keeps what the application disabled")
{
    in_main_form([] {
        VN_SETLAYER(2);
        const HWND a = control(21, 10, 10), b = control(22, 10, 40), c = control(23, 10, 70);
        VN_SETLAYER(3);
        const HWND d = control(31, 100, 10);
        VN_SETLAYER(0);
        VN_DISABLEC(T("main"), 22); // visible: only the window is disabled
        VN_DISPLAYLAYER(T("main"), 3, 0x20);
        CHECK_FALSE(visible(a));
        CHECK_FALSE(IsWindowEnabled(a));
        CHECK_FALSE(IsWindowEnabled(b));
        CHECK(visible(d));
        CHECK(IsWindowEnabled(d));
        VN_DISABLEC(T("main"), 23); // hidden: the choice is kept
        VN_ENABLEC(T("main"), 21);  // hidden: enabled now, and kept so
        CHECK(IsWindowEnabled(a));
        VN_DISPLAYLAYER(T("main"), 2, 0x20);
        CHECK(visible(a));
        CHECK(IsWindowEnabled(a));
        CHECK_FALSE(IsWindowEnabled(b)); // disabled by the application before it was hidden
        CHECK_FALSE(IsWindowEnabled(c)); // disabled by the application while hidden
        CHECK_FALSE(IsWindowEnabled(d));
        // Without the option the enabled state is left alone.
        VN_DISPLAYLAYER(T("main"), 3, 0);
        VN_DISPLAYLAYER(T("main"), 2, 0);
        CHECK(IsWindowEnabled(a));
        CHECK_FALSE(IsWindowEnabled(d));
    });
}

TEST_CASE("the focus stays on a control that stays shown, else moves to the next tab stop")
{
    in_main_form([] {
        VN_SETLAYER(0);
        const HWND common = control(1, 10, 10);
        VN_SETLAYER(1);
        const HWND first = control(11, 10, 40);
        VN_SETLAYER(2);
        const HWND second = control(21, 10, 70);
        VN_SETLAYER(0);
        VN_DISPLAYLAYER(T("main"), 1, 0);
        SetFocus(first);
        VN_DISPLAYLAYER(T("main"), 1, 0); // nothing hidden that has it
        CHECK(vt::wait_until([&] { return GetFocus() == first; }));
        VN_DISPLAYLAYER(T("main"), 2, 0);
        CHECK(vt::wait_until([&] { return GetFocus() == second || GetFocus() == common; }));
        CHECK(IsWindowVisible(GetFocus()));

        // A focus in another form is not touched.
        VN_FORM(T("other"), T(""), T("Other"), 40, 2, 20, 6, T(""));
        const HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 5, 60, 20,
                                          form_window("OTHER"), reinterpret_cast<HMENU>(5), nullptr, nullptr);
        SetFocus(edit);
        VN_DISPLAYLAYER(T("main"), 1, 0);
        vt::settle();
        CHECK(GetFocus() == edit);
        DestroyWindow(form_window("OTHER"));
    });
}

TEST_CASE("the repainted area: the whole form, or with the group's redraw mode only what changed")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        VN_SETLAYER(1);
        control(11, 10, 10);
        VN_SETLAYER(2);
        control(21, 10, 40);
        VN_SETLAYER(0);
        vt::settle();
        const COLORREF face = vt::pixel(main, 300, 250);
        const COLORREF red = RGB(255, 0, 0);
        auto at_spot = [&](COLORREF colour) {
            return vt::wait_until([&] { return vt::pixel(main, 300, 250) == colour; });
        };
        auto mark = [&] {
            const HDC dc = GetDC(main);
            const HBRUSH brush = CreateSolidBrush(red);
            const RECT spot{290, 240, 310, 260};
            FillRect(dc, &spot, brush);
            DeleteObject(brush);
            ReleaseDC(main, dc);
            return at_spot(red);
        };
        CHECK(mark());
        VN_DISPLAYLAYER(T("main"), 1, 0); // the whole form is repainted
        CHECK(at_spot(face));

        VN_DEFLAYERGROUP(1, 99, 1);
        CHECK(mark());
        VN_DISPLAYLAYER(T("main"), 2, 0); // only the two controls' rectangles
        vt::settle();
        CHECK(vt::pixel(main, 300, 250) == red);
        VN_DISPLAYLAYER(T("main"), 2, 0); // nothing changed: the whole client area
        CHECK(at_spot(face));
        VN_DEFLAYERGROUP(1, 99, 0);
    });
}

TEST_CASE("z-order and moving by ID lists; the depth of one control")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        for (int id : {7, 9, 12, 14})
            control(id, 10 * id, 10);
        CHECK(z_order(main) == std::vector<int>{7, 9, 12, 14});
        VN_SETZORDER(T("main"), T("12, 7,,9"));
        CHECK(z_order(main) == std::vector<int>{12, 7, 9, 14});
        VN_SETZORDER(T("main"), T("14,55,9.4,0,12")); // 55 has no control; 0 ends the list
        CHECK(z_order(main) == std::vector<int>{14, 9, 12, 7});
        VN_SETZORDER(T("main"), T(""));
        VN_SETZORDER(T("nobody"), T("7"));
        CHECK(z_order(main) == std::vector<int>{14, 9, 12, 7});

        VN_SETDEPTH(T("main"), 7, T("f"));
        CHECK(z_order(main) == std::vector<int>{7, 14, 9, 12});
        VN_SETDEPTH(T("main"), 14, T("B"));
        CHECK(z_order(main) == std::vector<int>{7, 9, 12, 14});
        VN_SETDEPTH(T("main"), 7, T("12")); // right behind 12
        CHECK(z_order(main) == std::vector<int>{9, 12, 7, 14});
        VN_SETDEPTH(T("main"), 7, T("DB")); // not drag handles
        VN_SETDEPTH(T("main"), 7, T("x"));
        VN_SETDEPTH(T("main"), 7, T("55"));
        CHECK(z_order(main) == std::vector<int>{9, 12, 7, 14});

        const RECT seven = rect_in_parent(VN_HANDLE(T("main"), 7)), nine = rect_in_parent(VN_HANDLE(T("main"), 9));
        VN_MOVECONTROLS(T("main"), T("7,9,-1,12"), 5, -3);
        CHECK(rect_in_parent(VN_HANDLE(T("main"), 7)).left == seven.left + 5);
        CHECK(rect_in_parent(VN_HANDLE(T("main"), 7)).top == seven.top - 3);
        CHECK(rect_in_parent(VN_HANDLE(T("main"), 9)).left == nine.left + 5);
        CHECK(rect_in_parent(VN_HANDLE(T("main"), 12)).left == 120); // after the end of the list

        // A control inside a container moves within the container.
        const HWND panel = CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", "", WS_CHILD | WS_VISIBLE, 100, 100, 200, 100,
                                           main, reinterpret_cast<HMENU>(50), nullptr, nullptr);
        VN_SETFORMHANDLEEX(T("main"), panel, 1);
        const HWND inner = control(51, 20, 30, WS_VISIBLE, "STATIC", panel);
        VN_MOVECONTROLS(T("main"), T("51"), 10, 10);
        CHECK(rect_in_parent(inner).left == 30);
        CHECK(rect_in_parent(inner).top == 40);
    });
}

namespace {

struct Seen {
    int paints = 0;
    std::vector<WPARAM> redraw;
};
Seen g_seen;

LRESULT CALLBACK painted(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_PAINT)
        ++g_seen.paints;
    if (message == WM_SETREDRAW)
        g_seen.redraw.push_back(wparam);
    return DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

TEST_CASE("repaint exports: at once, later, and drawing switched off and on")
{
    WNDCLASSA info{};
    info.lpfnWndProc = painted;
    info.hInstance = GetModuleHandleA(nullptr);
    info.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    info.lpszClassName = "TestPainted";
    RegisterClassA(&info);
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND box = control(40, 10, 10, WS_VISIBLE, "TestPainted");
        vt::settle();
        g_seen = {};
        VN_REDRAWCONTROL(T("main"), 40);
        CHECK(g_seen.paints == 1); // at once
        VN_DELAYDRAWCLIENT(T("main"), 40);
        CHECK(g_seen.paints == 1);
        CHECK(GetUpdateRect(box, nullptr, FALSE));
        CHECK(vt::wait_until([&] { return g_seen.paints == 2; }));

        VN_SETREDRAWSTATE(T("main"), 40, 0);
        VN_SETREDRAWSTATE(T("main"), 40, 7);
        CHECK(g_seen.redraw == std::vector<WPARAM>{0, 1});

        ShowWindow(box, SW_HIDE);
        g_seen.paints = 0;
        VN_REDRAWCONTROL(T("main"), 40);
        VN_DELAYDRAWCLIENT(T("main"), 40);
        vt::settle();
        CHECK(g_seen.paints == 0); // only visible windows

        // The whole form at once, with its children: a mark on the form is painted over.
        const HDC dc = GetDC(main);
        const RECT spot{200, 200, 220, 220};
        FillRect(dc, &spot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(main, dc);
        CHECK(vt::wait_until([&] { return vt::pixel(main, 210, 210) == RGB(0, 0, 0); }));
        VN_REDRAWFORM(T("main"));
        CHECK(vt::wait_until([&] { return vt::pixel(main, 210, 210) != RGB(0, 0, 0); }));
        VN_REDRAWFORM(T(""));
        VN_REDRAWFORM(T("nobody"));
        VN_SETAUTOREDRAWSTATE(0);
        VN_SETAUTOREDRAWSTATE(1);
    });
}
