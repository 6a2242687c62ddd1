// Message boxes: the system box with its text macros, driven by its buttons and by real keys; the
// extended box "{MSGBOX}" with its layout, default buttons, Escape, shapes and its events.
#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::form_window;
using vt::S;
using vt::T;
using vt::text_of;

namespace {

// Runs the body in the ready event of a visible main form; every extended box's ready event calls
// `on_box` with the box window.
std::function<void(HWND)> g_on_box;
std::function<void(const std::string &)> g_on_design;

void in_main_form(const std::function<void()> &body, const vt::Handler &on_event = {})
{
    vt::Run run;
    run.start = [] { VN_FORM(T("main"), T(""), T("Main"), 2, 2, 50, 16, T("")); };
    run.design = [](const std::string &form) {
        if (g_on_design)
            g_on_design(form);
    };
    run.on_event = [&](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (on_event)
            on_event(event, value, cancel);
        if (event.form == "{MSGBOX}" && event.code == VNE_READY && g_on_box)
            g_on_box(form_window("{MSGBOX}"));
    };
    CHECK(vt::in_ready_form(run, [&] {
              SetForegroundWindow(form_window("MAIN"));
              body();
          }) == 0);
    g_on_box = {};
    g_on_design = {};
}

// ---- The system box, found by its caption from a timer while it runs its own loop ----

std::function<void(HWND)> g_on_system_box;
std::string g_box_caption;

void CALLBACK look_for_box(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND box = FindWindowA("#32770", g_box_caption.c_str());
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    g_on_system_box(box);
}

int32_t system_box(const std::string &text, const std::string &caption, const std::string &buttons,
                   std::function<void(HWND)> drive)
{
    g_box_caption = caption;
    g_on_system_box = std::move(drive);
    SetTimer(nullptr, 0, 20, look_for_box);
    return VN_MSGBOX(T("main"), T(text), T(caption), T(buttons));
}

// The box's static text and icon controls.
struct BoxParts {
    std::string text;
    HWND icon = nullptr;
    HICON shown = nullptr; // what the icon control shows
    int32_t default_button = 0;
};
BoxParts box_parts(HWND box)
{
    BoxParts parts;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (std::string(name) == "Button" && (style & 0x0F) == BS_DEFPUSHBUTTON)
            parts.default_button = GetDlgCtrlID(child);
        if (std::string(name) != "Static")
            continue;
        if ((style & SS_TYPEMASK) == SS_ICON) {
            parts.icon = child;
            parts.shown = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        } else if (!text_of(child).empty())
            parts.text = text_of(child);
    }
    return parts;
}

void click_button(HWND box, int id) { PostMessageA(GetDlgItem(box, id), BM_CLICK, 0, 0); }

} // namespace

TEST_CASE("the system box: macros, buttons and their results")
{
    in_main_form([] {
        // Two lines, the question icon, Yes/No/Cancel with No as default; Enter (a real key) chooses it.
        BoxParts parts;
        CHECK(system_box("Line 1|Line 2{?}{2}", "Title", "ync", [&](HWND box) {
                  parts = box_parts(box);
                  SetForegroundWindow(box);
                  vt::press_key(VK_RETURN);
              }) == 0);
        CHECK(parts.text == "Line 1\r\nLine 2");
        CHECK(parts.default_button == IDNO);
        CHECK(parts.shown == LoadIconA(nullptr, IDI_QUESTION));

        // Every keyword and every button's result.
        struct Case {
            const char *keyword;
            int button;
            int32_t result;
        };
        // The caption is cut to 127 characters.
        std::string shown_caption;
        g_box_caption = std::string(127, 'c');
        g_on_system_box = [&](HWND box) {
            shown_caption = text_of(box);
            click_button(box, IDOK);
        };
        SetTimer(nullptr, 0, 20, look_for_box);
        CHECK(VN_MSGBOX(T("main"), T("long caption"), T(std::string(200, 'c')), T("ok")) == 1);
        CHECK(shown_caption == std::string(127, 'c'));

        const Case cases[] = {{"ync", IDYES, 1},     {"YNC", IDCANCEL, -1}, {"yn", IDNO, 0},      {"OK", IDOK, 1},
                              {"okc", IDCANCEL, -1}, {"RC", IDRETRY, 1},    {"ari", IDABORT, -1}, {"ARI", IDIGNORE, 0},
                              {"ARI", IDRETRY, 1},   {"what", IDOK, 1}};
        for (const Case &c : cases) {
            CAPTURE(c.keyword);
            CAPTURE(c.button);
            bool had_button = false;
            CHECK(system_box("Choose", "Keywords", c.keyword, [&](HWND box) {
                      had_button = GetDlgItem(box, c.button) != nullptr;
                      click_button(box, c.button);
                  }) == c.result);
            CHECK(had_button);
        }

        // "{I}" is no macro; the icon macros and the default-button macros: the later one wins.
        CHECK(system_box("A{I}{S}{!}B{3}{1}", "Kept", "YNC", [&](HWND box) {
                  parts = box_parts(box);
                  click_button(box, IDYES);
              }) == 1);
        CHECK(parts.text == "A{I}B");
        CHECK(parts.default_button == IDCANCEL); // "{3}" comes after "{1}" in the order of the macros
        CHECK(parts.shown == LoadIconA(nullptr, IDI_EXCLAMATION));

        // An image-library icon macro while the library is not loaded is removed and shows no icon.
        CHECK(system_box("No library{C3}", "Icons", "OK", [&](HWND box) {
                  parts = box_parts(box);
                  click_button(box, IDOK);
              }) == 1);
        CHECK(parts.text == "No library");
        CHECK(!parts.shown);
    });
}

TEST_CASE("the system box shows the image library's and the library's own icons over the standard ones")
{
    in_main_form([] {
        VN_LOADIMAGELIB(T("VNIMGLIB.DLL"));
        BoxParts parts;
        COLORREF seen = 0;
        CHECK(system_box("Green{S}{C3}", "Library icon", "OK", [&](HWND box) {
                  parts = box_parts(box);
                  vt::wait_until([&] { return IsWindowVisible(parts.icon) != 0; });
                  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                  seen = vt::pixel(parts.icon, 8, 8);
                  click_button(box, IDOK);
              }) == 1);
        CHECK(parts.text == "Green");
        CHECK(seen == RGB(0, 255, 0)); // icon 2003 of the stand-in is plain green

        const HMODULE own = GetModuleHandleA("vorna45.dll");
        CHECK(system_box("Own{C3}{E3}", "Own icon", "OK", [&](HWND box) {
                  parts = box_parts(box);
                  click_button(box, IDOK);
              }) == 1);
        CHECK(parts.shown == LoadIconA(own, MAKEINTRESOURCEA(1002)));
    });
}

// ---- The extended box ----

namespace {

struct Layout {
    bool visible[3] = {};
    float column[3] = {};
    std::string text[3];
    int32_t default_button = 0;
};

Layout read_layout(HWND box)
{
    Layout layout;
    for (int k = 0; k < 3; ++k) {
        const HWND button = GetDlgItem(box, 200 + k);
        REQUIRE(button);
        layout.visible[k] = IsWindowVisible(button) != 0;
        layout.text[k] = text_of(button);
        float x = 0, y = 0, width = 0, height = 0;
        VN_GETSIZEC(T("{MSGBOX}"), 200 + k, &x, &y, &width, &height);
        layout.column[k] = x;
        if ((GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            layout.default_button = 200 + k;
    }
    return layout;
}

int32_t box_ex(const std::string &b1, const std::string &b2, const std::string &b3, const std::string &style,
               std::function<void(HWND)> drive, const std::string &picture = "")
{
    g_on_box = std::move(drive);
    return VN_MSGBOXEX(T("main"), T("The message|in two lines"), T("Extended"), T(b1), T(b2), T(b3), T(picture),
                       T(style), 0, 0);
}

// Half a character cell of the box's columns in either direction.
bool near_column(float seen, float expected) { return seen > expected - 0.5f && seen < expected + 0.5f; }

} // namespace

TEST_CASE("the extended box: layout, default buttons, keys and results")
{
    in_main_form([] {
        // No button texts: one "OK" in the place of button 3, the default; Enter chooses it.
        Layout layout;
        std::string message;
        CHECK(box_ex("", "", "", "", [&](HWND box) {
                  layout = read_layout(box);
                  message = text_of(GetDlgItem(box, 100));
                  SetForegroundWindow(box);
                  vt::press_key(VK_RETURN);
              }) == 3);
        CHECK(!layout.visible[0]);
        CHECK(!layout.visible[1]);
        CHECK(layout.visible[2]);
        CHECK(layout.text[2] == "OK");
        CHECK(near_column(layout.column[2], 28));
        CHECK(layout.default_button == 202);
        CHECK(message == "The message\r\nin two lines");

        // One button given as button 1 is centred.
        CHECK(box_ex("Only", "", "", "", [&](HWND box) {
                  layout = read_layout(box);
                  click_button(box, 200);
              }) == 1);
        CHECK(near_column(layout.column[0], 14.5f));
        CHECK(layout.default_button == 200);

        // Two buttons with the default digit 2: the focus moves to button 2 and Space presses it.
        HWND focus = nullptr, second = nullptr;
        CHECK(box_ex("First", "Second", "", "2", [&](HWND box) {
                  layout = read_layout(box);
                  second = GetDlgItem(box, 201);
                  SetForegroundWindow(box);
                  vt::wait_until([&] { return GetFocus() == second; });
                  focus = GetFocus();
                  vt::press_key(VK_SPACE);
              }) == 2);
        CHECK(near_column(layout.column[0], 7.75f));
        CHECK(near_column(layout.column[1], 21.25f));
        CHECK(focus == second);

        // Three buttons with the default digit 3 (the smaller digit wins when several are given).
        CHECK(box_ex("A", "B", "C", "3", [&](HWND box) {
                  SetForegroundWindow(box);
                  second = GetDlgItem(box, 202);
                  vt::wait_until([&] { return GetFocus() == second; });
                  focus = GetFocus();
                  click_button(box, 202);
              }) == 3);
        CHECK(focus == second);
        CHECK(box_ex("A", "B", "C", "31", [&](HWND box) {
                  layout = read_layout(box);
                  click_button(box, 201);
              }) == 2);
        CHECK(layout.default_button == 200);

        // Escape without "E" does not close; with "E" it gives -1. Closing by any other way gives 0.
        CHECK(box_ex("Yes", "No", "", "", [&](HWND box) {
                  SetForegroundWindow(box);
                  vt::press_key(VK_ESCAPE);
                  vt::settle();
                  CHECK(IsWindow(box));
                  VN_UNLOADFORM(T("{MSGBOX}"));
              }) == 0);
        CHECK(box_ex("Yes", "No", "", "e", [&](HWND box) {
                  SetForegroundWindow(box);
                  vt::press_key(VK_ESCAPE);
              }) == -1);
    });
}

TEST_CASE("the extended box hands every event to the application and stays one at a time")
{
    bool box_alive_at_click = false;
    std::vector<std::string> designs;
    g_on_design = [&](const std::string &form) { designs.push_back(form); };
    int32_t nested = 99;
    in_main_form(
        [&] {
            CHECK(box_ex("Go", "", "", "", [&](HWND box) {
                      nested = VN_MSGBOXEX(T("main"), T("again"), T(""), T(""), T(""), T(""), T(""), T(""), 0, 0);
                      click_button(box, 200);
                  }) == 1);
            // The application's routines are back in their slots: a second box works as the first.
            CHECK(box_ex("", "Two", "", "", [&](HWND box) { click_button(box, 201); }) == 2);
            // And its form is the current one again.
            VN_BUTTON(9, 1, 1, 8, 1.5f, T("After"), T(""));
            CHECK(GetDlgItem(form_window("main"), 9) != nullptr);
        },
        [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.form == "{MSGBOX}" && event.cid == 200 && event.code == VNE_CLICK)
                box_alive_at_click = IsWindow(form_window("{MSGBOX}")) != 0;
        });
    CHECK(nested == 0);
    CHECK(box_alive_at_click);
    CHECK(vt::count("{MSGBOX}", VNE_READY) == 2);
    CHECK(vt::count("{MSGBOX}", VNE_DESTROYED) == 2);
    CHECK(std::count(designs.begin(), designs.end(), "{MSGBOX}") == 2);
    CHECK(std::count(designs.begin(), designs.end(), "MAIN") == 1);
}

TEST_CASE("the extended box: shapes, text field, picture and tiling")
{
    in_main_form([] {
        // 3-D buttons are owner-drawn in the button colour (4, dark red); "E" makes Escape give -1.
        vt::clear_events();
        DWORD type = 0;
        COLORREF face = 0;
        CHECK(box_ex("Yes", "No", "", "E{BC4}{BTC15}", [&](HWND box) {
                  const HWND button = GetDlgItem(box, 200);
                  type = GetWindowLongA(button, GWL_STYLE) & 0x0F;
                  SetForegroundWindow(box);
                  vt::wait_until([] { return vt::count("{MSGBOX}", VNE_OWNERDRAW) > 0; });
                  vt::settle();
                  RECT area{};
                  GetClientRect(button, &area);
                  face = vt::pixel(button, area.right / 2, 4);
                  vt::save_screenshot("msgbox_3d.bmp", box);
                  vt::press_key(VK_ESCAPE);
              }) == -1);
        CHECK(type == BS_OWNERDRAW);
        CHECK(vt::count("{MSGBOX}", VNE_OWNERDRAW) > 0);
        CHECK(GetRValue(face) > 2 * GetGValue(face)); // a shade of the red face, not the system's grey
        CHECK(GetRValue(face) > 2 * GetBValue(face));

        // The shapes: owner-drawn buttons with a window region for ellipses and round rectangles; a
        // button-colour macro wins over them all.
        struct Shape {
            const char *style;
            DWORD type;
            int region;
        };
        const Shape shapes[] = {
            {"", BS_DEFPUSHBUTTON, ERROR},           {"{O}", BS_OWNERDRAW, ERROR},
            {"{OE}", BS_OWNERDRAW, COMPLEXREGION},   {"{ORR}", BS_OWNERDRAW, COMPLEXREGION},
            {"{ORRD}", BS_OWNERDRAW, COMPLEXREGION}, {"{OE}{BC2}", BS_OWNERDRAW, ERROR},
        };
        for (const Shape &shape : shapes) {
            CAPTURE(std::string(shape.style));
            int region = -2;
            DWORD button_type = 0;
            CHECK(box_ex("Shape", "", "", shape.style, [&](HWND box) {
                      const HWND button = GetDlgItem(box, 200);
                      button_type = GetWindowLongA(button, GWL_STYLE) & 0x0F;
                      const HRGN probe = CreateRectRgn(0, 0, 0, 0);
                      region = GetWindowRgn(button, probe);
                      DeleteObject(probe);
                      click_button(box, 200);
                  }) == 1);
            CHECK(button_type == shape.type);
            CHECK(region == shape.region);
        }

        // "T": a read-only multi-line edit; without it a label.
        std::string kind;
        LONG style = 0;
        CHECK(box_ex("OK", "", "", "T", [&](HWND box) {
                  char name[32] = {};
                  const HWND message = GetDlgItem(box, 100);
                  GetClassNameA(message, name, sizeof name);
                  kind = name;
                  style = GetWindowLongA(message, GWL_STYLE);
                  click_button(box, 200);
              }) == 1);
        CHECK(kind == "Edit");
        CHECK((style & ES_READONLY) != 0);
        CHECK((style & ES_MULTILINE) != 0);

        // A picture moves the message to the picture's width + 2.
        VN_LOADIMAGELIB(T("VNIMGLIB.DLL"));
        const std::string logo = S(VN_LOADPICTURE(T("%LOGO")));
        REQUIRE(!logo.empty());
        float picture_width = 0, message_column = 0;
        CHECK(box_ex(
                  "OK", "", "", "",
                  [&](HWND box) {
                      float x = 0, y = 0, height = 0;
                      CHECK(GetDlgItem(box, 120) != nullptr);
                      VN_GETSIZEC(T("{MSGBOX}"), 120, &x, &y, &picture_width, &height);
                      VN_GETSIZEC(T("{MSGBOX}"), 100, &message_column, &y, &x, &height);
                      click_button(box, 200);
                  },
                  logo) == 1);
        CHECK(picture_width > 0);
        CHECK(near_column(message_column, picture_width + 2));

        // "{TP}": the picture tiles the background instead of being shown.
        COLORREF left = 0, right = 0;
        bool has_picture = true;
        CHECK(box_ex(
                  "OK", "", "", "{TP}",
                  [&](HWND box) {
                      has_picture = GetDlgItem(box, 120) != nullptr;
                      RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                      vt::settle();
                      RECT client{};
                      GetClientRect(box, &client);
                      // Below the buttons: tiles of 8 x 8, red in columns 0..3 and blue in 4..7.
                      left = vt::pixel(box, 16 + 1, client.bottom - 3);
                      right = vt::pixel(box, 16 + 5, client.bottom - 3);
                      vt::save_screenshot("msgbox_tiled.bmp", box);
                      click_button(box, 200);
                  },
                  logo) == 1);
        CHECK(!has_picture);
        CHECK(left == RGB(255, 0, 0));
        CHECK(right == RGB(0, 0, 255));

        CHECK(box_ex(
                  "Save", "Discard", "Cancel", "2C",
                  [&](HWND box) {
                      vt::settle();
                      vt::save_screenshot("msgbox.bmp", box);
                      click_button(box, 202);
                  },
                  logo) == 3);
    });
}
