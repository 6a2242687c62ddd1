// The MDI client: made in the frame's design routine, laid out, followed when the frame is sized,
// its children arranged, and the queries.
#include <doctest/doctest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::class_of;
using vt::form_window;
using vt::rect_in_parent;
using vt::S;
using vt::T;

namespace {

// GetClientRect puts left and top at 0, so right and bottom are the width and height. That lets a
// child that fills its parent be compared with it edge by edge.
RECT client_of(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

// Callback for EnumChildWindows, which also visits nested descendants. The LPARAM carries the
// address of the caller's int, which must start at 0.
BOOL CALLBACK count_clients(HWND window, LPARAM count)
{
    if (class_of(window) == "VORNA_MDICLIENT")
        ++*reinterpret_cast<int *>(count);
    // FALSE would end the enumeration at this window and leave a second client uncounted.
    return TRUE;
}

// A run with an MDI frame made in the start routine; its design routine asks for the client
// (twice, which must make one). The body runs in the frame's ready event.
void in_frame(const std::function<void()> &body, const vt::Handler &on_event = {},
              const std::function<void()> &before = {})
{
    vt::Run run;
    // `before` runs ahead of VN_FORM so that settings such as the default client ID are in force
    // when the frame's client is made. It is tested first because calling an empty std::function
    // throws.
    run.start = [&] {
        if (before)
            before();
        VN_FORM(T("frame"), T(""), T("Frame"), 1, 1, 60, 24, T("{MDI-P}Z^_"));
    };
    // Form names arrive in upper case here, although VN_FORM was given "frame".
    run.design = [&](const std::string &form) {
        if (form == "FRAME") {
            VN_MDICLIENT();
            VN_MDICLIENT();
        }
    };
    run.on_event = on_event;
    CHECK(vt::in_ready_form(run, body, "frame") == 0);
}

// The name doubles as the title. All children share one size, so they differ only in position
// until they are arranged.
void child(const char *name, float x, float y) { VN_FORM(T(name), T("frame"), T(name), x, y, 20, 8, T("{MDI-C}Z^_")); }

} // namespace

TEST_CASE("the client: one per frame, class, ID, style, layout, events; nothing for other forms")
{
    // Declared outside the body because the event check after the run still needs the value. By
    // then it serves only as a number to compare.
    HWND client = nullptr;
    in_frame(
        [&] {
            const HWND frame = form_window("FRAME");
            client = VN_MDICLIENTHANDLE(T("frame"));
            REQUIRE(client);
            CHECK(class_of(client) == "VORNA_MDICLIENT");
            CHECK(GetParent(client) == frame);
            CHECK(GetDlgCtrlID(client) == 25);
            CHECK(IsWindowVisible(client));
            CHECK((GetWindowLongA(client, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
            const LONG style = GetWindowLongA(client, GWL_STYLE);
            // Comparing with the full mask demands both bits; a plain non-zero test would pass
            // with just one of them.
            CHECK((style & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS)) == (WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
            int clients = 0;
            EnumChildWindows(frame, count_clients, reinterpret_cast<LPARAM>(&clients));
            CHECK(clients == 1);
            const RECT area = rect_in_parent(client), frame_area = client_of(frame);
            CHECK(area.left == 0);
            CHECK(area.top == 0);
            CHECK(area.right == frame_area.right);
            CHECK(area.bottom == frame_area.bottom);
            // 1 stands for a frame; the children test gets 2 for an MDI child and passes "mdi", so
            // the case of the type does not matter.
            CHECK(VN_ISFORM(T("frame"), T("MDI")) == 1);

            // An ordinary form has no client, and VN_MDICLIENT does nothing for it.
            VN_FORM(T("plain"), T(""), T("Plain"), 0, 0, 10, 5, T(""));
            CHECK(VN_MDICLIENTHANDLE(T("plain")) == nullptr);
            VN_SETFORMHANDLE(T("plain"), nullptr);
            // VN_MDICLIENT takes no form argument, so the plain form is selected first. Without
            // this the call would not exercise an ordinary form.
            VN_SETFORM(T("plain"), 0);
            VN_MDICLIENT();
            CHECK(VN_MDICLIENTHANDLE(T("plain")) == nullptr);
            CHECK(GetWindow(form_window("PLAIN"), GW_CHILD) == nullptr);
            DestroyWindow(form_window("PLAIN"));
            CHECK(VN_MDICLIENTHANDLE(T("nobody")) == nullptr);
            // No child has been made in this run, so the name is empty.
            CHECK(S(VN_ACTIVEMDICHILD()).empty());
        },
        {},
        [] {
            // Must be set before the frame is made, since the loading event checked below belongs
            // to the making of its client.
            VN_ALLOWLOADINGEVENT(1);
            VN_DEFMDIDEFAULTID(0); // ignored
            // Neither 0 nor a negative number replaces the default, which is why the body still
            // finds ID 25.
            VN_DEFMDIDEFAULTID(-3);
        });
    // The loading event comes first, then event 87 with the client, once.
    int loading = -1, created = -1, count = 0;
    // The positions in the recorded list stand for time: a smaller index means an earlier event.
    for (size_t i = 0; i < vt::events().size(); ++i) {
        const vt::Event &event = vt::events()[i];
        if (event.form == "FRAME" && event.cid == 25 && event.code == VNE_LOADING)
            loading = static_cast<int>(i);
        if (event.form == "FRAME" && event.cid == 25 && event.code == VNE_CREATED) {
            created = static_cast<int>(i);
            ++count;
            // An event value has 32 bits, so the handle is cut down the same way before the
            // comparison.
            CHECK(event.value == static_cast<int32_t>(reinterpret_cast<INT_PTR>(client)));
        }
    }
    // Needed beside the order check: with no loading event the index stays -1, which would still
    // be less than `created`.
    CHECK(loading >= 0);
    CHECK(loading < created);
    CHECK(count == 1);
}

TEST_CASE("another client ID for the next clients")
{
    in_frame([] { CHECK(GetDlgCtrlID(VN_MDICLIENTHANDLE(T("frame"))) == 40); }, {}, [] { VN_DEFMDIDEFAULTID(40); });
    // A new run starts from 25 again.
    in_frame([] { CHECK(GetDlgCtrlID(VN_MDICLIENTHANDLE(T("frame"))) == 25); });
}

TEST_CASE("children live in the client: the active child, arranging, and the client following the frame")
{
    in_frame(
        [] {
            const HWND frame = form_window("FRAME");
            const HWND client = VN_MDICLIENTHANDLE(T("frame"));
            child("one", 1, 1);
            child("two", 3, 2);
            child("three", 5, 3);
            const HWND one = form_window("ONE"), two = form_window("TWO"), three = form_window("THREE");
            REQUIRE(three);
            // The children name the frame as their parent form, yet their window parent is the
            // client.
            CHECK(GetParent(one) == client);
            CHECK(VN_ISFORM(T("two"), T("mdi")) == 2);
            // Polled instead of read once, so the activation may also arrive after VN_FORM has
            // returned. The child made last is the active one.
            CHECK(vt::wait_until([] { return S(VN_ACTIVEMDICHILD()) == "THREE"; }));
            SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(one), 0);
            CHECK(vt::wait_until([] { return S(VN_ACTIVEMDICHILD()) == "ONE"; }));

            const std::vector<HWND> children = {one, two, three};
            // Sorting by top + left orders the rectangles along the diagonal, so an index means a
            // place on screen and not a certain child. The checks therefore do not depend on which
            // child the arrangement puts first.
            auto rects = [&] {
                std::vector<RECT> result;
                for (HWND window : children)
                    result.push_back(rect_in_parent(window));
                std::sort(result.begin(), result.end(),
                          [](const RECT &a, const RECT &b) { return a.top + a.left < b.top + b.left; });
                return result;
            };
            // Read once for all the arrangements, as the frame keeps its size until MoveWindow
            // further down.
            const RECT area = client_of(client);

            VN_ARRANGEMDI(T("frame"), T("th")); // side by side
            std::vector<RECT> tiled = rects();
            // Ordered by left edge, so each window can be checked to start exactly where the one
            // before it ends.
            std::sort(tiled.begin(), tiled.end(), [](const RECT &a, const RECT &b) { return a.left < b.left; });
            for (size_t i = 0; i < tiled.size(); ++i) {
                CAPTURE(i);
                CHECK(tiled[i].top == 0);
                CHECK(tiled[i].bottom == area.bottom);
                CHECK(tiled[i].right - tiled[i].left == tiled[0].right - tiled[0].left);
                if (i > 0)
                    CHECK(tiled[i].left == tiled[i - 1].right);
            }
            // Whole-pixel widths for three children leave at most 2 pixels: a client 500 wide
            // would give 3 x 166 = 498.
            CHECK(area.right - tiled.back().right < 3); // what the equal widths leave over

            VN_ARRANGEMDI(T("frame"), T("TV")); // one below another
            tiled = rects();
            std::sort(tiled.begin(), tiled.end(), [](const RECT &a, const RECT &b) { return a.top < b.top; });
            for (size_t i = 0; i < tiled.size(); ++i) {
                CAPTURE(i);
                CHECK(tiled[i].left == 0);
                CHECK(tiled[i].right == area.right);
                if (i > 0)
                    CHECK(tiled[i].top == tiled[i - 1].bottom);
            }
            CHECK(area.bottom - tiled.back().bottom < 3);
            vt::save_screenshot("mdi_tiled.bmp", frame);

            VN_ARRANGEMDI(T("frame"), T("C")); // cascade: each one further right and down
            const std::vector<RECT> cascade = rects();
            for (size_t i = 1; i < cascade.size(); ++i) {
                CAPTURE(i);
                CHECK(cascade[i].left > cascade[i - 1].left);
                CHECK(cascade[i].top > cascade[i - 1].top);
                // Every step to the right must equal the first one; for i = 1 the comparison is
                // with itself.
                CHECK(cascade[i].left - cascade[i - 1].left == cascade[1].left - cascade[0].left);
            }
            vt::save_screenshot("mdi_cascade.bmp", frame);

            // Taken while the cascade stands, so an unwanted rearrangement by either call below
            // would show up as a changed rectangle.
            const std::vector<RECT> before = rects();
            VN_ARRANGEMDI(T("frame"), T("CT")); // no such arrangement
            VN_ARRANGEMDI(T("nobody"), T("C"));
            const std::vector<RECT> after = rects();
            for (size_t i = 0; i < before.size(); ++i)
                CHECK(EqualRect(&before[i], &after[i]));

            // Minimized children: "A" lines their icons up along the bottom of the client.
            ShowWindow(one, SW_MINIMIZE);
            ShowWindow(two, SW_MINIMIZE);
            // The icons are first scattered to different heights, so a common bottom edge can only
            // come from the arranging call. SWP_NOSIZE makes the two zero sizes ignored.
            SetWindowPos(one, nullptr, 150, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(two, nullptr, 30, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            VN_ARRANGEMDI(T("frame"), T("a"));
            const RECT icon_one = rect_in_parent(one), icon_two = rect_in_parent(two);
            CHECK(icon_one.bottom == area.bottom);
            CHECK(icon_two.bottom == area.bottom);
            // Either icon may take the first place, so only the smaller left edge is checked.
            CHECK(std::min(icon_one.left, icon_two.left) == 0);
            ShowWindow(one, SW_RESTORE);
            ShowWindow(two, SW_RESTORE);

            // The frame grows; its sized event places the client again.
            RECT outer{};
            GetWindowRect(frame, &outer);
            // The client is read straight afterwards without waiting, so the sized event and the
            // VN_RESIZEMDI call in the handler must have run before MoveWindow returns.
            MoveWindow(frame, outer.left, outer.top, outer.right - outer.left + 80, outer.bottom - outer.top + 48,
                       TRUE);
            const RECT grown = rect_in_parent(client), frame_area = client_of(frame);
            CHECK(grown.right == frame_area.right);
            CHECK(grown.bottom == frame_area.bottom);

            // Closing the active child makes another one active.
            SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(three), 0);
            CHECK(vt::wait_until([] { return S(VN_ACTIVEMDICHILD()) == "THREE"; }));
            VN_UNLOADFORM(T("three"));
            CHECK_FALSE(IsWindow(three));
            CHECK(vt::wait_until([] {
                const std::string active = S(VN_ACTIVEMDICHILD());
                // Which of the two remaining children follows is left open.
                return active == "ONE" || active == "TWO";
            }));
        },
        [](const vt::Event &event, int32_t &, int32_t &) {
            // All zeros with a last argument of 1 make the client fill the frame's client area.
            if (event.form == "FRAME" && event.code == VNE_SIZED)
                VN_RESIZEMDI(T("frame"), 0, 0, 0, 0, 1);
        });
}

TEST_CASE("placing the client in character units, rounded to the nearest pixel")
{
    in_frame([] {
        const HWND frame = form_window("FRAME");
        const HWND client = VN_MDICLIENTHANDLE(T("frame"));
        const RECT frame_area = client_of(frame);
        // 2 cell widths from the left edge, filling the rest.
        VN_RESIZEMDI(T("frame"), 2, 0, 0, 0, 1);
        RECT area = rect_in_parent(client);
        // A cell is 8 pixels wide here, so 2 x 8 = 16.
        CHECK(area.left == 16);
        CHECK(area.top == 0);
        CHECK(area.right == frame_area.right);
        CHECK(area.bottom == frame_area.bottom);

        // 0.5625 x 8 = 4.5 and 0.6875 x 8 = 5.5 go to the even neighbours 4 and 6.
        VN_RESIZEMDI(T("frame"), 0.5625f, 1, 20.6875f, 10, 0);
        area = rect_in_parent(client);
        CHECK(area.left == 4);
        CHECK(area.top == 16);
        // The width is rounded by itself: 20.6875 x 8 = 165.5 goes to the even 166. The height is
        // 10 rows x 16 = 160.
        CHECK(area.right - area.left == 166);
        CHECK(area.bottom - area.top == 160);

        // With this switch on, the first pair is read as row, column: row 2 x 16 = 32 from the
        // top, column 3 x 8 = 24 from the left.
        VN_SETROWCOL(1);
        VN_RESIZEMDI(T("frame"), 2, 3, 20, 10, 0); // row 2, column 3
        // Switched back at once, as the calls below give the column first again.
        VN_SETROWCOL(0);
        area = rect_in_parent(client);
        CHECK(area.left == 24);
        CHECK(area.top == 32);

        // Nothing for a form whose container 0 is no MDI client.
        VN_FORM(T("plain"), T(""), T("Plain"), 0, 0, 10, 5, T(""));
        const HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 30, 30, form_window("PLAIN"),
                                           reinterpret_cast<HMENU>(9), nullptr, nullptr);
        // Container 0 of the plain form now has a real window, but one of class STATIC. This tests
        // the check of the window's kind, not just a missing handle.
        VN_SETFORMHANDLE(T("plain"), panel);
        VN_RESIZEMDI(T("plain"), 2, 2, 5, 5, 0);
        // Had the call taken effect, the left edge would be at 2 x 8 = 16.
        CHECK(rect_in_parent(panel).left == 0);
        CHECK(VN_MDICLIENTHANDLE(T("plain")) == nullptr);
        // The panel is a child window of the form and is destroyed along with it.
        DestroyWindow(form_window("PLAIN"));
    });
}
