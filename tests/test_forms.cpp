// Forms: kinds and letters, windows, life events, modal forms, pages, MDI and closing.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::class_of;
using vt::ex_style_of;
using vt::form_window;
using vt::S;
using vt::style_of;
using vt::T;

namespace {

void form(const char *name, const char *parent, const char *caption, const char *letters, float x = 0, float y = 0,
          float width = 20, float height = 8)
{
    VN_FORM(T(name), T(parent), T(caption), x, y, width, height, T(letters));
}

// Runs a body inside an event of a visible main form, so nested loops and focus behave as in an application.
int32_t in_main_form(const std::function<void()> &body, const char *letters = "")
{
    vt::Run run;
    run.start = [&] { form("main", "", "Main", letters, 0, 0, 40, 15); };
    return vt::in_ready_form(run, body);
}

} // namespace

TEST_CASE("a plain form: created, ready, closed; the last form ends the run with 0")
{
    HWND made = nullptr;
    vt::Run run;
    run.start = [&] {
        form("main", "", "  Main form  ", "", 2, 3, 30, 10);
        made = form_window("MAIN");
        CHECK(made != nullptr);
        CHECK(IsWindowVisible(made));
        CHECK(class_of(made) == "VORNA_TYPE1_32");
        char caption[64] = {};
        GetWindowTextA(made, caption, sizeof caption);
        CHECK(std::string(caption) == "Main form");
        RECT client{}, outer{};
        GetClientRect(made, &client);
        GetWindowRect(made, &outer);
        CHECK(client.right == 30 * 8);
        CHECK(client.bottom == 10 * 16);
        CHECK(outer.left == 2 * 8);
        CHECK(outer.top == 3 * 16);
        CHECK((style_of(made) & (WS_CAPTION | WS_SYSMENU)) == (WS_CAPTION | WS_SYSMENU));
        CHECK(S(VN_CURRENTDFORM()) == "MAIN");
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form == "MAIN" && event.code == VNE_READY)
            VN_UNLOADFORM(T("main"));
    };
    CHECK(vt::run(run) == 0);
    const int created = vt::find("MAIN", VNE_CREATED), ready = vt::find("MAIN", VNE_READY);
    const int query = vt::find("MAIN", VNE_CLOSE_QUERY), destroyed = vt::find("MAIN", VNE_DESTROYED);
    CHECK(created >= 0);
    CHECK(created < ready);
    CHECK(ready < query);
    CHECK(query < destroyed);
    CHECK(destroyed < vt::find("{APP}", VNE_APP_END));
    CHECK(vt::events()[static_cast<size_t>(created)].value == static_cast<int32_t>(reinterpret_cast<INT_PTR>(made)));
    CHECK(vt::count("MAIN", VNE_CLOSE_QUERY) == 1);
    CHECK_FALSE(IsWindow(made));
}

TEST_CASE("letters make the styles, types and placements of forms")
{
    vt::in_start([] {
        form("parent", "", "Parent", "", 5, 5, 40, 20);
        const HWND parent = form_window("PARENT");

        form("nocap", "", "", "^_Z");
        const HWND nocap = form_window("NOCAP");
        CHECK((style_of(nocap) & (WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) == 0);
        CHECK((style_of(nocap) & WS_THICKFRAME) != 0);

        form("boxes", "", "Boxes", "n^_vbk=");
        const HWND boxes = form_window("BOXES");
        CHECK((style_of(boxes) & WS_SYSMENU) == 0);
        CHECK((style_of(boxes) & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN)) ==
              (WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN));
        CHECK((ex_style_of(boxes) & WS_EX_TOOLWINDOW) != 0);

        form("help", "", "Help", "?T");
        CHECK((ex_style_of(form_window("HELP")) & WS_EX_CONTEXTHELP) != 0);
        CHECK((ex_style_of(form_window("HELP")) & WS_EX_TOPMOST) != 0);

        form("noclose", "", "No close", "D");
        CHECK(class_of(form_window("NOCLOSE")) == "VORNA_TYPE2_32");

        form("popup", "", "", "SF");
        const HWND popup = form_window("POPUP");
        CHECK((style_of(popup) & (WS_DLGFRAME | WS_CHILD)) == 0);
        CHECK((style_of(popup) & (WS_POPUP | WS_BORDER)) == (WS_POPUP | WS_BORDER));

        // A page: a resizable child of its parent, centred in it, with a system menu.
        form("page", "parent", "Page", "PZC", 0, 0, 20, 10);
        const HWND page = form_window("PAGE");
        CHECK(GetParent(page) == parent);
        CHECK((style_of(page) & (WS_CHILD | WS_THICKFRAME | WS_SYSMENU)) == (WS_CHILD | WS_THICKFRAME | WS_SYSMENU));
        RECT client{}, outer{};
        GetClientRect(parent, &client);
        GetWindowRect(page, &outer);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&outer), 2);
        CHECK(std::abs((outer.left + outer.right) - client.right) <= 1);
        CHECK(std::abs((outer.top + outer.bottom) - client.bottom) <= 1);
        CHECK(S(VN_CURRENTDFORM()) == "POPUP"); // making a page leaves the current form as it was

        // Names are key forms: blanks out, upper case, 32 characters significant.
        form("my form", "", "Spaced", "H");
        CHECK(form_window("MyForm") != nullptr);
        CHECK(form_window("my form") == nullptr);
        form("abcdefghijklmnopqrstuvwxyz0123456789", "", "Long", "H");
        form("abcdefghijklmnopqrstuvwxyz012345XYZ", "", "Long too", "H");
        CHECK(FindWindowA(nullptr, "Long") != nullptr);
        CHECK(FindWindowA(nullptr, "Long too") == nullptr);

        // The same name again makes no second window.
        form("parent", "", "Again", "");
        CHECK(FindWindowA(nullptr, "Again") == nullptr);

        // Double buffering is one-shot.
        VN_USEDOUBLEBUFFER();
        form("buffered", "", "Buffered", "H");
        form("plain", "", "Plain", "H");
        CHECK((ex_style_of(form_window("BUFFERED")) & WS_EX_COMPOSITED) != 0);
        CHECK((ex_style_of(form_window("PLAIN")) & WS_EX_COMPOSITED) == 0);

        // A form with "O" is not made in the start routine.
        form("inside", "parent", "Inside", "O");
        CHECK(form_window("INSIDE") == nullptr);
        vt::close_forms();
    });
}

TEST_CASE("a pop-up moved into its parent is made from an event, and its flag reaches no other form")
{
    in_main_form([] {
        form("inside", "main", "Inside", "O", 1, 1, 10, 5);
        const HWND inside = form_window("INSIDE");
        REQUIRE(inside);
        CHECK(GetParent(inside) == form_window("MAIN"));
        CHECK((style_of(inside) & (WS_CHILD | WS_POPUP)) == WS_CHILD);
        form("after", "", "After", "");
        CHECK((style_of(form_window("AFTER")) & WS_CHILD) == 0);
        DestroyWindow(form_window("AFTER"));
    });
}

TEST_CASE("the first form is shown with the run's show command, the next normally")
{
    vt::Run run;
    run.show = SW_SHOWMAXIMIZED;
    run.start = [] {
        form("one", "", "One", "^Z");
        form("two", "", "Two", "^Z");
        CHECK(IsZoomed(form_window("ONE")));
        CHECK_FALSE(IsZoomed(form_window("TWO")));
        vt::close_forms();
    };
    vt::run(run);
}

TEST_CASE("closing: a refused close keeps the form; destruction asks again and cannot be refused")
{
    bool refuse = true;
    vt::Run run;
    run.start = [&] {
        form("keep", "", "Keep", "");
        VN_UNLOADFORM(T("keep"));
        CHECK(IsWindow(form_window("KEEP")));
        CHECK(vt::count("KEEP", VNE_CLOSE_QUERY) == 1);
        CHECK(vt::count("KEEP", VNE_DESTROYED) == 0);
        const HWND keep = form_window("KEEP");
        DestroyWindow(keep);
        CHECK_FALSE(IsWindow(keep));
        CHECK(vt::count("KEEP", VNE_CLOSE_QUERY) == 2);
        CHECK(vt::count("KEEP", VNE_DESTROYED) == 1);
        // Destroying a parent destroys its pages; each page is asked and destroyed.
        refuse = false;
        form("parent", "", "Parent", "", 0, 0, 40, 20);
        form("p1", "parent", "", "P");
        form("p2", "parent", "", "P");
        VN_SHOWPAGE(T("p1"));
        CHECK(IsWindowVisible(form_window("P1")));
        CHECK_FALSE(IsWindowVisible(form_window("P2")));
        VN_SHOWPAGE(T("p2"));
        CHECK_FALSE(IsWindowVisible(form_window("P1")));
        CHECK(IsWindowVisible(form_window("P2")));
        DestroyWindow(form_window("PARENT"));
        for (const char *page : {"P1", "P2"}) {
            CHECK(vt::count(page, VNE_CLOSE_QUERY) == 1);
            CHECK(vt::count(page, VNE_DESTROYED) == 1);
        }
    };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &cancel) {
        if (event.code == VNE_CLOSE_QUERY && refuse)
            cancel = 1;
    };
    CHECK(vt::run(run) == 0);
}

TEST_CASE("a modal form disables its parent and VN_FORM returns when it closes")
{
    bool parent_disabled = false, returned_after_close = false;
    vt::Run run;
    run.start = [] { form("main", "", "Main", ""); };
    run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form == "MAIN" && event.code == VNE_READY && vt::count("DIALOG", VNE_CREATED) == 0) {
            form("dialog", "main", "Dialog", "m"); // lower case works too
            returned_after_close = vt::count("DIALOG", VNE_DESTROYED) == 1;
            CHECK(IsWindowEnabled(form_window("MAIN")));
            VN_UNLOADFORM(T("main"));
        }
        if (event.form == "DIALOG" && event.code == VNE_READY) {
            parent_disabled = !IsWindowEnabled(form_window("MAIN"));
            VN_UNLOADFORM(T("dialog"));
        }
    };
    CHECK(vt::run(run) == 0);
    CHECK(parent_disabled);
    CHECK(returned_after_close);
}

TEST_CASE("a modal form that is destroyed, closes itself while made, or is refused ends or enters no loop")
{
    struct Case {
        const char *name;
        int way; // 0 destroyed without a close, 1 closed in its event 87, 2 closed in the design routine
    } cases[] = {{"gone", 0}, {"early", 1}, {"designed", 2}};
    for (const Case &item : cases) {
        CAPTURE(item.name);
        std::string upper_name = item.name;
        for (char &c : upper_name)
            c = static_cast<char>(toupper(c));
        bool returned = false;
        vt::Run run;
        run.start = [] { form("main", "", "Main", ""); };
        run.design = [&](const std::string &name) {
            if (item.way == 2 && name == upper_name)
                VN_UNLOADFORM(T(name));
        };
        run.on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.form == "MAIN" && event.code == VNE_READY && !returned) {
                form(item.name, "main", "Modal", "M");
                returned = true;
                CHECK(form_window(upper_name) == nullptr);
                CHECK(IsWindowEnabled(form_window("MAIN")));
                VN_UNLOADFORM(T("main"));
            }
            if (event.form == upper_name && event.code == VNE_CREATED && item.way == 1)
                VN_UNLOADFORM(T(upper_name));
            if (event.form == upper_name && event.code == VNE_READY && item.way == 0)
                DestroyWindow(form_window(upper_name));
        };
        CHECK(vt::run(run) == 0);
        CHECK(returned);
    }
}

TEST_CASE("a WM_QUIT that a nested loop takes still ends the main loop")
{
    vt::Run run;
    run.start = [] { form("main", "", "Main", ""); };
    run.on_event = [](const vt::Event &event, int32_t &, int32_t &) {
        if (event.form == "MAIN" && event.code == VNE_READY) {
            VN_UNLOADFORM(T("main"));
            VN_DOEVENTS(255); // takes the WM_QUIT the last close posted
        }
    };
    CHECK(vt::run(run) == 0);
    CHECK(vt::count("{APP}", VNE_APP_END) == 1);
}

TEST_CASE("MDI: a frame with a client takes MDI children; elsewhere the macro makes an ordinary form")
{
    in_main_form([] {
        form("frame", "", "Frame", "{MDI-P}Z", 0, 0, 60, 25);
        const HWND frame = form_window("FRAME");
        REQUIRE(frame);
        CHECK(class_of(frame) == "VORNA_TYPE4_32");
        CHECK_FALSE(IsWindowEnabled(frame) == FALSE); // the M of the macro does not make it modal
        CLIENTCREATESTRUCT info{nullptr, 1000};
        RECT client{};
        GetClientRect(frame, &client);
        const HWND mdi =
            CreateWindowExA(0, "VORNA_MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                            client.bottom, frame, reinterpret_cast<HMENU>(25), nullptr, &info);
        REQUIRE(mdi);
        VN_SETFORMHANDLE(T("frame"), mdi);
        form("child", "frame", "Child", "{MDI-C}", 2, 1, 20, 8);
        const HWND child = form_window("CHILD");
        REQUIRE(child);
        CHECK(class_of(child) == "VORNA_TYPE5_32");
        CHECK(GetParent(child) == mdi);
        CHECK((ex_style_of(child) & WS_EX_MDICHILD) != 0);
        RECT outer{};
        GetWindowRect(child, &outer);
        MapWindowPoints(nullptr, mdi, reinterpret_cast<POINT *>(&outer), 2);
        CHECK(outer.left == 2 * 8);
        CHECK(outer.top == 16);
        CHECK(vt::wait_until(
            [&] { return SendMessageA(mdi, WM_MDIGETACTIVE, 0, 0) == reinterpret_cast<LRESULT>(child); }));
        VN_UNLOADFORM(T("child"));
        CHECK_FALSE(IsWindow(child));
        CHECK(vt::count("CHILD", VNE_DESTROYED) == 1);

        form("loose", "main", "Loose", "{MDI-C}");
        CHECK(class_of(form_window("LOOSE")) == "VORNA_TYPE1_32");
        DestroyWindow(form_window("LOOSE"));
        DestroyWindow(frame);
    });
}

TEST_CASE("containers and the current control")
{
    in_main_form([] {
        const HWND main = form_window("MAIN");
        const HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main,
                                           reinterpret_cast<HMENU>(50), nullptr, nullptr);
        const HWND inner = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, panel,
                                           reinterpret_cast<HMENU>(7), nullptr, nullptr);
        CHECK(VN_HANDLE(T("main"), 7) == nullptr);
        VN_SETFORMHANDLEEX(T("main"), panel, 2);
        CHECK(VN_HANDLE(T("main"), 7) == inner);
        VN_SETFORMHANDLEEX(T("main"), GetDesktopWindow(), 2); // not inside the form: forgotten
        CHECK(VN_HANDLE(T("main"), 7) == nullptr);

        CHECK(VN_HANDLE(T(""), 7) == nullptr);
        VN_STARTCC(T("main"), 50);
        CHECK(VN_HANDLE(T(""), 99) == panel);
        VNTEXT name = nullptr;
        int32_t id = 0;
        VN_GETCC(&name, &id);
        CHECK(S(name) == "main");
        CHECK(id == 50);
        VN_STARTCC(T("nothing"), 1);
        CHECK(VN_HANDLE(T(""), 1) == nullptr);
        VN_ENDCC();
        CHECK(VN_HANDLE(T(""), 1) == panel);
        VN_ENDCC();
        VN_ENDCC(); // below level 1 only moves the depth
        name = nullptr;
        VN_GETCC(&name, &id);
        CHECK(S(name).empty());
        CHECK(id == 0);
        VN_STARTCC(T("main"), 50);
        CHECK(VN_HANDLE(T(""), 1) == nullptr); // depth is back at 0, not 1
        VN_ENDCC();
    });
}

TEST_CASE("messages and posted events reach forms by name")
{
    in_main_form([] {
        CHECK(VN_SENDMESSAGER(T("main"), 0, WM_GETTEXTLENGTH, 0, 0) == 4);
        VN_POSTEVENT(T("main"), 12, 34);
        VN_POSTEVENT(T("nowhere"), 1, 1);
        CHECK(vt::wait_until([] { return vt::count("MAIN", VNE_POSTED) == 1; }));
        const auto &posted = vt::events()[static_cast<size_t>(vt::find("MAIN", VNE_POSTED))];
        CHECK(posted.cid == 12);
        CHECK(posted.value == 34);
    });
}

TEST_CASE("names find their forms while slots are freed and taken again")
{
    CHECK(vt::in_start([] {
              form("alpha", "", "", "H");
              form("beta", "", "", "H");
              const HWND alpha = form_window("alpha"), beta = form_window(" Beta ");
              CHECK(alpha != nullptr);
              CHECK(beta != nullptr);
              CHECK(form_window("ALPHA") == alpha);
              DestroyWindow(alpha);
              CHECK(form_window("alpha") == nullptr);
              form("gamma", "", "", "H"); // takes alpha's slot
              CHECK(form_window("alpha") == nullptr);
              CHECK(form_window("gamma") != nullptr);
              VN_SETTEXT(T("gamma"), 0, T("Gamma"));
              CHECK(S(VN_GETTEXT(T("gamma"), 0)) == "Gamma");
              DestroyWindow(beta);
              form("alpha", "", "", "H"); // takes beta's slot
              const HWND again = form_window("alpha");
              CHECK(again != nullptr);
              CHECK(again != alpha);
              CHECK(form_window("beta") == nullptr);
              VN_SETTEXT(T("alpha"), 0, T("Again"));
              CHECK(S(VN_GETTEXT(T("alpha"), 0)) == "Again");
              vt::close_forms();
          }) == 0);
}

TEST_CASE("window placement exports: centring, system menu, tracking limits")
{
    in_main_form([] {
        form("small", "", "Small", "Z^", 0, 0, 20, 8);
        const HWND small = form_window("SMALL");
        VN_CENTERFORM(T(""), T("small"), 1);
        RECT area{}, outer{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        GetWindowRect(small, &outer);
        CHECK(std::abs((outer.left + outer.right) - (area.left + area.right)) <= 1);
        VN_CENTERFORM(T("main"), T("small"), 1);
        RECT main_rect{};
        GetWindowRect(form_window("MAIN"), &main_rect);
        GetWindowRect(small, &outer);
        CHECK(std::abs((outer.left + outer.right) - (main_rect.left + main_rect.right)) <= 1);

        VN_SETFORMSYSMENU(T("small"), T("x"), 0);
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STATE;
        GetMenuItemInfoA(GetSystemMenu(small, FALSE), SC_CLOSE, FALSE, &item);
        CHECK((item.fState & MFS_GRAYED) != 0);

        VN_SETFORMMINMAX(T("small"), 10, 5, 30, 10);
        ShowWindow(small, SW_MAXIMIZE);
        RECT client{};
        GetClientRect(small, &client);
        CHECK(client.right == 30 * 8);
        CHECK(client.bottom == 10 * 16);
        ShowWindow(small, SW_RESTORE);
        VN_SETFORMMINMAX(T("small"), 0, 5, 30, 10);
        ShowWindow(small, SW_MAXIMIZE);
        GetClientRect(small, &client);
        CHECK(client.right > 30 * 8);
        DestroyWindow(small);
    });
}

TEST_CASE("VN_FORM leaves the current colours, font and layer as they were before it")
{
    vt::Run run;
    run.start = [] {
        VN_COLOR(2, 3);
        VN_USEFONT(4);
        VN_FORM(T("main"), T(""), T("Main"), 0, 0, 20, 8, T(""));
        CHECK(VN_FG() == 2);
        CHECK(VN_BG() == 3);
        CHECK(VN_FONT() == 4);
        DestroyWindow(form_window("MAIN"));
    };
    run.design = [](const std::string &) {
        VN_COLOR(5, 6);
        VN_USEFONT(1);
    };
    vt::run(run);
}
