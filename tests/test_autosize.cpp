// Auto-size lists: listed controls follow their form's client area, scaled or anchored by letters,
// when the handler of event 59 agrees.
#include <doctest/doctest.h>

#include "harness/harness.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using vt::T;

namespace {

// How the run answers event 59; the hook runs first and may act on the form.
int32_t g_answer = 1;
std::function<void(const vt::Event &)> g_on_autosize;

void in_run(const std::function<void()> &body)
{
    g_answer = 1;
    g_on_autosize = nullptr;
    vt::Run run;
    // Nothing may be thrown through the library, so failures are CHECKs, and the forms are closed
    // here whatever the body did (else the run would go on into its message loop).
    run.start = [&] {
        body();
        for (const char *name : {"main", "other"})
            VN_UNLOADFORM(T(name));
    };
    run.on_event = [](const vt::Event &event, int32_t &, int32_t &cancel) {
        if (event.code != VNE_AUTOSIZE_QUERY)
            return;
        if (g_on_autosize)
            g_on_autosize(event);
        cancel = g_answer;
    };
    vt::run(run);
}

HWND form_window(const char *name) { return VN_HANDLE(T(name), 0); }

HWND make_form(const char *name, const char *parent = "", const char *letters = "Z^")
{
    VN_FORM(T(name), T(parent), T(name), 1, 1, 30, 12, T(letters));
    return form_window(name);
}

HWND make_child(HWND parent, const char *class_name, int id, RECT area, DWORD style = 0)
{
    return CreateWindowExA(0, class_name, "", WS_CHILD | WS_VISIBLE | style, area.left, area.top,
                           area.right - area.left, area.bottom - area.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// The largest size a window procedure was asked to take, for controls that then change it.
SIZE g_largest_size{};
LRESULT CALLBACK record_sizes(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_WINDOWPOSCHANGING) {
        const auto &position = *reinterpret_cast<const WINDOWPOS *>(lparam);
        if (!(position.flags & SWP_NOSIZE) && position.cy > g_largest_size.cy)
            g_largest_size = {position.cx, position.cy};
    }
    const auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, "test.previous"));
    if (message == WM_NCDESTROY) {
        RemovePropA(window, "test.previous");
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcA(previous, window, message, wparam, lparam);
}

RECT rect(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

SIZE client_size(HWND form)
{
    RECT client{};
    GetClientRect(form, &client);
    return {client.right, client.bottom};
}

// Sizes a form's window so that its client area is width x height.
void size_client(HWND form, int width, int height)
{
    RECT outer{};
    GetWindowRect(form, &outer);
    const SIZE inner = client_size(form);
    SetWindowPos(form, nullptr, 0, 0, width + (outer.right - outer.left) - inner.cx,
                 height + (outer.bottom - outer.top) - inner.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CHECK(client_size(form).cx == width);
    CHECK(client_size(form).cy == height);
}

// A window's rectangle in a form's client coordinates.
RECT in_form(HWND form, HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&area), 2);
    return area;
}

std::string text(const RECT &area)
{
    return std::to_string(area.left) + "," + std::to_string(area.top) + " " + std::to_string(area.right - area.left) +
           "x" + std::to_string(area.bottom - area.top);
}

} // namespace

TEST_CASE("listed controls follow a 400 x 300 client area sized to 800 x 600, by their letters")
{
    struct Case {
        const char *letters;
        RECT moved_to; // where the application puts the control after listing it (empty: left alone)
        RECT expected; // after the form was sized
    };
    const RECT stays{};
    const RECT moved = rect(50, 40, 30, 30);
    const Case cases[] = {
        {"VH", stays, rect(20, 20, 200, 40)},
        {"hv", stays, rect(20, 20, 200, 40)}, // any case
        {"H", stays, rect(20, 10, 200, 20)},
        {"V", stays, rect(10, 20, 100, 40)},
        {"FL FR", stays, rect(10, 10, 500, 20)}, // the right gap of 290 kept
        {"FB", stays, rect(10, 310, 100, 20)},   // the bottom gap of 270 kept
        {"FR", stays, rect(410, 10, 100, 20)},
        {"FTFB", stays, rect(10, 10, 100, 320)},
        {"H FB", stays, rect(20, 310, 200, 20)},
        {"V FR", stays, rect(410, 20, 100, 40)},
        {"", stays, rect(10, 10, 100, 20)},
        {"XQ?", stays, rect(10, 10, 100, 20)}, // unknown letters are ignored
        // Moved and sized by the application after it was listed:
        {"", moved, rect(50, 40, 100, 20)},      // its current place, its listed size
        {"FL", moved, rect(10, 40, 100, 20)},    // back to the listed distance from the left edge
        {"CB", moved, rect(50, 50, 100, 20)},    // its current bottom edge (70)
        {"CR", moved, rect(-20, 40, 100, 20)},   // its current right edge (80)
        {"CL CR", moved, rect(50, 40, 30, 20)},  // both current edges
        {"V CT", moved, rect(50, 40, 100, 40)},  // current top, scaled height
        {"FT CB", moved, rect(50, 10, 100, 60)}, // listed top, current bottom
    };
    in_run([&] {
        const HWND main = make_form("main");
        size_client(main, 400, 300);
        std::vector<HWND> controls;
        for (const Case &c : cases) {
            const int id = 100 + static_cast<int>(controls.size());
            const HWND control = make_child(main, "STATIC", id, rect(10, 10, 100, 20));
            VN_ADDAUTOSIZE(T("main"), id, T(c.letters));
            if (!IsRectEmpty(&c.moved_to))
                SetWindowPos(control, nullptr, c.moved_to.left, c.moved_to.top, c.moved_to.right - c.moved_to.left,
                             c.moved_to.bottom - c.moved_to.top, SWP_NOZORDER | SWP_NOACTIVATE);
            controls.push_back(control);
        }
        vt::clear_events();
        size_client(main, 800, 600);
        CHECK(vt::count("MAIN", VNE_AUTOSIZE_QUERY) == 1);
        for (const vt::Event &event : vt::events())
            if (event.code == VNE_AUTOSIZE_QUERY) {
                CHECK(event.cid == 0);
                CHECK(event.value == 0);
            }
        for (size_t i = 0; i < controls.size(); ++i) {
            CAPTURE(cases[i].letters);
            CAPTURE(i);
            CHECK(text(in_form(main, controls[i])) == text(cases[i].expected));
        }

        // Scaling starts from the listed rectangle each time, so going back gives the halves.
        size_client(main, 200, 150);
        CHECK(text(in_form(main, controls[0])) == text(rect(5, 5, 50, 10)));
        // A real maximize and restore: the rounded proportions of whatever client area results.
        ShowWindow(main, SW_MAXIMIZE);
        const SIZE full = client_size(main);
        CHECK(full.cx > 400);
        const auto round_div = [](long a, long b) {
            return static_cast<int>(std::nearbyint(static_cast<double>(a) / static_cast<double>(b)));
        };
        CHECK(text(in_form(main, controls[0])) ==
              text(rect(round_div(full.cx * 10, 400), round_div(full.cy * 10, 300), round_div(full.cx * 100, 400),
                        round_div(full.cy * 20, 300))));
        ShowWindow(main, SW_RESTORE);
        CHECK(client_size(main).cx == 200);
        CHECK(text(in_form(main, controls[0])) == text(rect(5, 5, 50, 10)));
    });
}

TEST_CASE("nothing moves unless the handler of event 59 sets the cancel flag; an empty list raises no event 59")
{
    in_run([] {
        const HWND main = make_form("main");
        const HWND other = make_form("other");
        size_client(main, 400, 300);
        const HWND control = make_child(main, "BUTTON", 7, rect(10, 10, 100, 20));
        VN_ADDAUTOSIZE(T("main"), 7, T("VH"));
        g_answer = 0;
        vt::clear_events();
        size_client(main, 800, 600);
        size_client(other, 300, 200);
        CHECK(vt::count("MAIN", VNE_AUTOSIZE_QUERY) == 1);
        CHECK(vt::count("OTHER", VNE_AUTOSIZE_QUERY) == 0);
        CHECK(text(in_form(main, control)) == text(rect(10, 10, 100, 20)));
        // Asked again at the next size change, with the recorded proportions.
        g_answer = 1;
        size_client(main, 800, 601);
        CHECK(text(in_form(main, control)) == text(rect(20, 20, 200, 40)));
    });
}

TEST_CASE("a drop-down combo box keeps its list's height; two entries apply in order; dead windows are skipped")
{
    in_run([] {
        const HWND main = make_form("main");
        size_client(main, 400, 300);
        const HWND combo =
            make_child(main, "COMBOBOX", 1, rect(10, 10, 100, 200), CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT);
        RECT dropped{};
        SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        const int dropped_height = dropped.bottom - dropped.top;
        CHECK(dropped_height > in_form(main, combo).bottom); // more than the closed box
        VN_ADDAUTOSIZE(T("main"), 1, T("VH"));
        // The box keeps its own height and takes the rest as its list's, so the size it is asked
        // for shows what was listed.
        g_largest_size = {};
        const auto previous =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record_sizes)));
        SetPropA(combo, "test.previous", reinterpret_cast<HANDLE>(previous));

        const HWND twice = make_child(main, "STATIC", 2, rect(10, 10, 100, 20));
        VN_ADDAUTOSIZE(T("main"), 2, T("VH"));
        VN_ADDAUTOSIZE(T("main"), 2, T("")); // then: where it stands, with its listed size

        const HWND dies = make_child(main, "STATIC", 3, rect(10, 10, 100, 20));
        VN_ADDAUTOSIZE(T("main"), 3, T("VH"));
        const HWND last = make_child(main, "STATIC", 4, rect(10, 100, 100, 20));
        VN_ADDAUTOSIZE(T("main"), 4, T("VH"));
        DestroyWindow(dies);

        size_client(main, 800, 600);
        CHECK(g_largest_size.cx == 200);
        CHECK(g_largest_size.cy == 2 * dropped_height);
        CHECK(in_form(main, combo).left == 20);
        CHECK(in_form(main, combo).top == 20);
        CHECK(text(in_form(main, twice)) == text(rect(20, 20, 100, 20)));
        CHECK(text(in_form(main, last)) == text(rect(20, 200, 200, 40)));
    });
}

TEST_CASE("page forms of VN_USEAUTOSIZE, foreign windows, windows inside a container of the form")
{
    in_run([] {
        const HWND main = make_form("main");
        size_client(main, 400, 300);
        VN_USEAUTOSIZE(T("VH"));
        const HWND listed_page = make_form("page1", "main", "P");
        const HWND plain_page = make_form("page2", "main", "P"); // the flags were taken by page1
        CHECK(listed_page);
        CHECK(plain_page);
        const RECT listed_before = in_form(main, listed_page);
        const RECT plain_before = in_form(main, plain_page);
        // Any window: one without an ID, and one inside a panel of the form (listed in the
        // form's coordinates, moved in the panel's).
        const HWND foreign = make_child(main, "STATIC", 0, rect(40, 30, 60, 10));
        VN_ADDAUTOSIZEW(T("main"), foreign, T("H"));
        const HWND panel = make_child(main, "STATIC", 50, rect(50, 50, 300, 200));
        const HWND inner = make_child(panel, "STATIC", 51, rect(10, 10, 100, 20));
        VN_ADDAUTOSIZEW(T("main"), inner, T("VH"));

        size_client(main, 800, 600);
        const RECT listed_after = in_form(main, listed_page);
        CHECK(text(listed_after) ==
              text(rect(2 * listed_before.left, 2 * listed_before.top, 2 * (listed_before.right - listed_before.left),
                        2 * (listed_before.bottom - listed_before.top))));
        CHECK(text(in_form(main, plain_page)) == text(plain_before));
        CHECK(text(in_form(main, foreign)) == text(rect(80, 30, 120, 10)));
        CHECK(text(in_form(main, inner)) == text(rect(120, 120, 200, 40)));
        CHECK(text(in_form(main, panel)) == text(rect(50, 50, 300, 200)));
    });
}

TEST_CASE("refused entries: the form itself, its parent, ID 0, unknown forms, IDs and windows")
{
    in_run([] {
        const HWND main = make_form("main");
        const HWND page = make_form("page", "main", "P");
        size_client(main, 400, 300);
        make_child(main, "STATIC", 5, rect(10, 10, 100, 20));
        // Listing a form in its own list would size it again at every size change, without end.
        VN_ADDAUTOSIZEW(T("main"), main, T("VH"));
        VN_ADDAUTOSIZEW(T("page"), main, T("VH")); // the page's parent
        VN_ADDAUTOSIZE(T("main"), 0, T("VH"));
        VN_ADDAUTOSIZE(T("main"), 99, T("VH"));
        VN_ADDAUTOSIZE(T("nosuchform"), 5, T("VH"));
        VN_ADDAUTOSIZE(T(""), 5, T("VH"));
        VN_ADDAUTOSIZEW(T("main"), reinterpret_cast<HWND>(0x12345678), T("VH"));
        VN_ADDAUTOSIZEW(T("nosuchform"), page, T("VH"));
        vt::clear_events();
        size_client(main, 800, 600);
        size_client(page, 200, 100);
        CHECK(vt::count(VNE_AUTOSIZE_QUERY) == 0);
        CHECK(client_size(main).cx == 800);
        VN_UNLOADFORM(T("main"));

        // The slot's list goes with the form: a form made again in its place starts empty.
        const HWND again = make_form("main");
        size_client(again, 400, 300);
        make_child(again, "STATIC", 5, rect(10, 10, 100, 20));
        VN_ADDAUTOSIZE(T("main"), 5, T("VH"));
        VN_UNLOADFORM(T("main"));
        const HWND third = make_form("main");
        vt::clear_events();
        size_client(third, 500, 300);
        CHECK(vt::count(VNE_AUTOSIZE_QUERY) == 0);
    });
}

TEST_CASE("the handler of event 59 may unload the form, destroy listed controls or list more")
{
    in_run([] {
        const HWND main = make_form("main");
        size_client(main, 400, 300);
        const HWND first = make_child(main, "STATIC", 1, rect(10, 10, 100, 20));
        const HWND second = make_child(main, "STATIC", 2, rect(10, 40, 100, 20));
        const HWND third = make_child(main, "STATIC", 3, rect(10, 70, 100, 20));
        VN_ADDAUTOSIZE(T("main"), 1, T("VH"));
        VN_ADDAUTOSIZE(T("main"), 2, T("VH"));
        g_on_autosize = [&](const vt::Event &) {
            DestroyWindow(first);
            VN_ADDAUTOSIZE(T("main"), 3, T("VH"));
            g_on_autosize = nullptr;
        };
        size_client(main, 800, 600);
        CHECK_FALSE(IsWindow(first));
        CHECK(text(in_form(main, second)) == text(rect(20, 80, 200, 40)));
        // Listed during the event, at its current place: it takes part from the next change on.
        CHECK(text(in_form(main, third)) == text(rect(10, 70, 100, 20)));
        size_client(main, 400, 300);
        CHECK(text(in_form(main, third)) == text(rect(5, 35, 50, 10)));

        g_on_autosize = [](const vt::Event &event) { VN_UNLOADFORM(T(event.form)); };
        SetWindowPos(main, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
        CHECK_FALSE(IsWindow(main));
        CHECK_FALSE(form_window("main"));
    });
}

TEST_CASE("before and after a run: the exports do nothing, and flags given before a run are not kept")
{
    VN_USEAUTOSIZE(T("VH"));
    VN_ADDAUTOSIZE(T("main"), 1, T("VH"));
    VN_ADDAUTOSIZEW(T("main"), GetDesktopWindow(), T("VH"));
    in_run([] {
        const HWND main = make_form("main");
        const HWND page = make_form("page", "main", "P"); // would be listed with the flags of before
        CHECK(page);
        vt::clear_events();
        size_client(main, 500, 400);
        CHECK(vt::count(VNE_AUTOSIZE_QUERY) == 0);
        VN_USEAUTOSIZE(T("VH")); // left pending at the end of the run
    });
    in_run([] {
        const HWND main = make_form("main");
        make_form("page", "main", "P");
        vt::clear_events();
        size_client(main, 500, 400);
        CHECK(vt::count(VNE_AUTOSIZE_QUERY) == 0);
    });
    VN_ADDAUTOSIZE(T("main"), 1, T("VH"));
}
