// The gallery end to end: the program runs as a user would run it; the test clicks and types in
// it from outside, reads what its windows show, and closes it.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "harness/harness.h"

namespace {

struct Found {
    int id;
    const char *class_name; // null: any
    HWND window;
};

BOOL CALLBACK find_id(HWND window, LPARAM found)
{
    auto *target = reinterpret_cast<Found *>(found);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (GetDlgCtrlID(window) != target->id || (target->class_name && lstrcmpiA(name, target->class_name) != 0))
        return TRUE;
    target->window = window;
    return FALSE;
}

// A control of the gallery by its control ID (and class), anywhere under the main form.
HWND control(HWND gallery, int id, const char *class_name = nullptr)
{
    Found found{id, class_name, nullptr};
    EnumChildWindows(gallery, find_id, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// The button of page n (1 = the first page).
HWND page_button(HWND gallery, int n) { return control(gallery, 900 + n); }

BOOL CALLBACK count_documents(HWND window, LPARAM count)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    *reinterpret_cast<int *>(count) += std::string(name) == "VORNA_TYPE5_32";
    return TRUE;
}

int documents_in(HWND frame)
{
    int count = 0;
    EnumChildWindows(frame, count_documents, reinterpret_cast<LPARAM>(&count));
    return count;
}

std::string text_of(HWND window)
{
    char text[256] = {};
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000, nullptr);
    return text;
}

// Runs a loop of our own while waiting, since the gallery is another process.
bool wait_for(const std::function<bool()> &condition, int timeout_ms = 10000)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (static_cast<int>(GetTickCount() - start) > timeout_ms)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
    return true;
}

// A left-button drag in another process: each step waits until that process has taken its input.
void drag_in(HANDLE process, HWND window, POINT from, POINT to)
{
    const auto idle = [&] { WaitForInputIdle(process, 5000); };
    vt::move_mouse(window, from.x, from.y);
    idle();
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    idle();
    for (int step = 1; step <= 3; ++step) {
        vt::move_mouse(window, from.x + (to.x - from.x) * step / 3, from.y + (to.y - from.y) * step / 3);
        idle();
    }
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    idle();
}

// The gallery running as a process of its own; ended (if it still runs) when this goes.
class Gallery {
public:
    Gallery()
    {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, sizeof path);
        std::string program = path;
        program = program.substr(0, program.find_last_of('\\') + 1) + "gallery.exe";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &process_) != 0;
        if (started_)
            WaitForInputIdle(process_.hProcess, 10000);
    }
    ~Gallery()
    {
        if (!started_)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    Gallery(const Gallery &) = delete;
    Gallery &operator=(const Gallery &) = delete;

    bool started() const { return started_; }
    HANDLE process() const { return process_.hProcess; }
    // Its exit code once it has ended (within 10 s); STILL_ACTIVE when it has not.
    DWORD exit_code() const
    {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    bool started_ = false;
    PROCESS_INFORMATION process_{};
};

void click_centre(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    vt::click(window, area.right / 2, area.bottom / 2);
}

RECT in_parent(HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&area), 2);
    return area;
}

} // namespace

TEST_CASE("the gallery answers real clicks and typing, and ends when it is closed")
{
    const Gallery app;
    REQUIRE(app.started());
    HWND gallery = nullptr;
    REQUIRE(wait_for([&] { return (gallery = FindWindowA("VORNA_TYPE1_32", "Vorna gallery")) != nullptr; }));
    HWND button = nullptr, label = nullptr, edit = nullptr, status = nullptr;
    REQUIRE(wait_for([&] {
        button = control(gallery, 10);
        label = control(gallery, 35);
        edit = control(gallery, 20);
        status = control(gallery, 90);
        return button && label && edit && status && IsWindowVisible(button);
    }));
    SetForegroundWindow(gallery);
    CHECK(text_of(label) == "0 clicks");

    RECT box{};
    GetClientRect(button, &box);
    vt::click(button, box.right / 2, box.bottom / 2);
    CHECK(wait_for([&] { return text_of(label) == "1 clicks"; }));
    vt::click(button, box.right / 2, box.bottom / 2);
    CHECK(wait_for([&] { return text_of(label) == "2 clicks"; }));
    CHECK(text_of(status) == "The button was pressed.");

    GetClientRect(edit, &box);
    vt::click(edit, 5, box.bottom / 2);
    for (BYTE key : {'H', 'I'})
        vt::press_key(key);
    CHECK(wait_for([&] { return text_of(status) == "You typed: hi"; }));

    vt::save_screenshot("gallery.bmp", gallery);

    // The layers page, and its MDI window.
    HWND layers_button = page_button(gallery, 2);
    REQUIRE(layers_button);
    click_centre(layers_button);
    HWND mdi_button = nullptr;
    CHECK(wait_for([&] { return (mdi_button = control(gallery, 70)) && IsWindowVisible(mdi_button); }));
    CHECK_FALSE(IsWindowVisible(button));
    // Screenshots once the windows have painted (the hidden screen starts black).
    const auto painted = [](HWND window) {
        RECT area{};
        GetClientRect(window, &area);
        return wait_for([&] { return vt::pixel(window, 3, 3) != RGB(0, 0, 0); });
    };
    painted(gallery);
    vt::save_screenshot("gallery_layers.bmp", gallery);
    if (mdi_button) {
        click_centre(mdi_button);
        HWND frame = nullptr;
        CHECK(wait_for([&] { return (frame = FindWindowA("VORNA_TYPE4_32", nullptr)) && IsWindowVisible(frame); }));
        if (frame) {
            CHECK(wait_for([&] { return documents_in(frame) == 3; }));
            painted(frame);
            vt::save_screenshot("gallery_mdi.bmp");
            PostMessageA(frame, WM_CLOSE, 0, 0);
            CHECK(wait_for([&] { return !IsWindow(frame); }));
        }
    }

    // The drawing page: its DIB canvas shows the gradient written into its back buffer.
    const HWND drawing_button = page_button(gallery, 3);
    REQUIRE(drawing_button);
    click_centre(drawing_button);
    HWND pixels = nullptr;
    CHECK(wait_for([&] {
        pixels = control(gallery, 11, "VORNA_CANVAS_32");
        return pixels && IsWindowVisible(pixels) && vt::pixel(pixels, 0, 0) == RGB(0, 0, 160);
    }));
    // Its gradients (navy at the left edge) and owner-drawn buttons (the 3-D button's darkest blue frame).
    const HWND drawing_page = pixels ? GetParent(pixels) : nullptr;
    const HWND gradients = control(drawing_page, 13, "VORNA_CANVAS_32"), button3d = control(drawing_page, 20);
    CHECK(wait_for([&] {
        return gradients && button3d && vt::pixel(gradients, 0, 5) == RGB(0, 0, 128) &&
               vt::pixel(button3d, 0, 0) == RGB(0, 0, 128);
    }));
    // A click on the shapes leaves a ring there and reports where, in the canvas's logical units.
    const HWND shapes = control(gallery, 10, "VORNA_CANVAS_32");
    REQUIRE(shapes);
    GetClientRect(shapes, &box);
    vt::click(shapes, box.right / 2, box.bottom - 5);
    CHECK(wait_for([&] { return text_of(status).rfind("Pressed at 16", 0) == 0; }));
    vt::save_screenshot("gallery_drawing.bmp", gallery);

    // The lists page: a search in the list box, a tree emptied and filled again.
    if (HWND lists_button = page_button(gallery, 8)) {
        click_centre(lists_button);
        HWND fruit = nullptr, tree = nullptr;
        CHECK(wait_for([&] { return (fruit = control(gallery, 201)) && IsWindowVisible(fruit); }));
        tree = control(gallery, 221);
        if (fruit && tree) {
            CHECK(SendMessageA(fruit, LB_GETCOUNT, 0, 0) == 23);
            click_centre(control(gallery, 203));
            CHECK(wait_for([&] { return text_of(status).find("Blackberry") != std::string::npos; }));
            CHECK(SendMessageA(fruit, LB_GETCURSEL, 0, 0) == 3);
            CHECK(SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 12);
            click_centre(control(gallery, 222));
            CHECK(wait_for([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 0; }));
            click_centre(control(gallery, 223));
            CHECK(wait_for([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 12; }));
            painted(gallery);
            vt::save_screenshot("gallery_lists.bmp", gallery);
        }
    }
    // The sprites page: the first ball (28 x 28 at 40, 60, red inside a darker ring) shows over the
    // scene, a click on it names it, and a step moves it on by (5, 3).
    if (HWND sprites_button = page_button(gallery, 9)) {
        click_centre(sprites_button);
        HWND scene = nullptr;
        CHECK(wait_for([&] {
            scene = control(gallery, 700, "VORNA_CANVAS_32");
            return scene && IsWindowVisible(scene) && vt::pixel(scene, 54, 74) == RGB(255, 0, 0);
        }));
        if (scene) {
            CHECK(vt::pixel(scene, 44, 74) == RGB(255, 0, 0));
            vt::click(scene, 54, 74);
            CHECK(wait_for([&] { return text_of(status) == "You clicked BALL."; }));
            click_centre(control(gallery, 702));
            CHECK(wait_for([&] { return vt::pixel(scene, 44, 74) != RGB(255, 0, 0); }));
            CHECK(vt::pixel(scene, 59, 77) == RGB(255, 0, 0));
            vt::click(scene, 20, 20);
            CHECK(wait_for([&] { return text_of(status) == "No sprite at 20, 20."; }));
            painted(gallery);
            vt::save_screenshot("gallery_sprites.bmp", gallery);
        }
    }
    // The designer page: handles around OK; in design mode a press on Cancel selects and drags it.
    if (HWND designer_button = page_button(gallery, 10)) {
        click_centre(designer_button);
        HWND mode = nullptr, ok = nullptr, cancel = nullptr, handles = nullptr;
        CHECK(wait_for([&] { return (mode = control(gallery, 300)) && IsWindowVisible(mode); }));
        ok = control(gallery, 310);
        cancel = control(gallery, 311);
        handles = control(gallery, 320, "VORNA50_DRAGHANDLES_32");
        if (mode && ok && cancel && handles) {
            const auto framed = [&](HWND target) {
                RECT frame = in_parent(handles), inner = in_parent(target);
                InflateRect(&inner, 8, 8);
                return IsWindowVisible(handles) && EqualRect(&frame, &inner);
            };
            CHECK(framed(ok));
            painted(gallery);
            vt::save_screenshot("gallery_designer.bmp", gallery);
            click_centre(mode);
            CHECK(wait_for([&] { return text_of(status).rfind("Design mode:", 0) == 0; }));
            const RECT before = in_parent(cancel);
            const POINT centre{(before.left + before.right) / 2, (before.top + before.bottom) / 2};
            drag_in(app.process(), GetParent(cancel), centre, {centre.x + 40, centre.y + 20});
            CHECK(wait_for([&] { return text_of(status).rfind("Placed at", 0) == 0; }));
            const RECT after = in_parent(cancel);
            CHECK(after.left > before.left);
            CHECK(after.left % 8 == 0);
            CHECK(after.top % 8 == 0);
            CHECK(after.right - after.left == before.right - before.left);
            CHECK(framed(cancel));
            painted(gallery);
            vt::save_screenshot("gallery_designer_drag.bmp", gallery);
            click_centre(mode);
            CHECK(wait_for([&] { return text_of(status).rfind("Design mode is off", 0) == 0; }));
            // The property list names the control pressed last; the splitter between the property
            // list and the file list gives the file list's room to the property list.
            const HWND properties = control(gallery, 330, "VORNA_PLIST32"), bar = control(gallery, 331),
                       files = control(gallery, 332, "VORNA_FLIST32");
            REQUIRE(properties);
            REQUIRE(bar);
            REQUIRE(files);
            // Read across the process boundary in UTF-16, which the system carries whole.
            wchar_t first[64] = {};
            SendMessageW(properties, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
            CHECK(std::wstring(first) == L"Control{T}Cancel");
            CHECK(SendMessageA(files, LB_GETCOUNT, 0, 0) > 0);
            const RECT files_before = in_parent(files), bar_before = in_parent(bar);
            const POINT grip{(bar_before.left + bar_before.right) / 2, (bar_before.top + bar_before.bottom) / 2};
            drag_in(app.process(), GetParent(bar), grip, {grip.x, grip.y + 30});
            CHECK(wait_for([&] { return in_parent(files).top == files_before.top + 30; }));
            CHECK(in_parent(files).bottom == files_before.bottom);
            CHECK(in_parent(properties).bottom == in_parent(bar).top);
            painted(gallery);
            vt::save_screenshot("gallery_designer_lists.bmp", gallery);
        }
    }
    // The print-preview page: the report's first page on the canvas, then its second; without a
    // printer, printing says so.
    if (HWND preview_button = page_button(gallery, 13)) {
        click_centre(preview_button);
        HWND page = nullptr;
        CHECK(wait_for([&] { return (page = control(gallery, 260, "VORNA_CANVAS_32")) && IsWindowVisible(page); }));
        const HWND next = control(gallery, 262), page_label = control(gallery, 264), print = control(gallery, 263);
        if (page && next && page_label && print) {
            RECT paper{};
            GetClientRect(page, &paper);
            // The coloured block of the page: 4 to 7.5 inches across, 1.5 to 4 inches down.
            const int x = paper.right * 400 / 850, y = paper.bottom * 275 / 1100;
            const auto shows = [&](COLORREF color) { return wait_for([&] { return vt::pixel(page, x, y) == color; }); };
            CHECK(text_of(page_label) == "Page 1 of 3");
            CHECK(shows(RGB(190, 40, 40)));
            click_centre(next);
            CHECK(wait_for([&] { return text_of(page_label) == "Page 2 of 3"; }));
            CHECK(shows(RGB(40, 70, 190)));
            vt::save_screenshot("gallery_print_preview.bmp", gallery);
            click_centre(print);
            CHECK(wait_for([&] { return text_of(status) == "No printer: nothing was printed."; }));
        }
    }
    PostMessageA(gallery, WM_CLOSE, 0, 0);
    CHECK(app.exit_code() == 0);
}

TEST_CASE("the gallery's menu bar and keys: F3 and the Pages menu switch pages, Ctrl+Q ends it")
{
    const Gallery app;
    REQUIRE(app.started());
    HWND gallery = nullptr, button = nullptr;
    REQUIRE(wait_for([&] { return (gallery = FindWindowA("VORNA_TYPE1_32", "Vorna gallery")) != nullptr; }));
    REQUIRE(wait_for([&] { return (button = control(gallery, 10)) && IsWindowVisible(button); }));
    SetForegroundWindow(gallery);
    CHECK(GetMenu(gallery) != nullptr);

    vt::press_key(VK_F3);
    HWND mdi_button = nullptr;
    CHECK(wait_for([&] { return (mdi_button = control(gallery, 70)) && IsWindowVisible(mdi_button); }));

    // The Pages menu sits on the bar just above the client area; its first item is the controls page.
    vt::click(gallery, 15, -GetSystemMetrics(SM_CYMENU) / 2);
    HWND popup = nullptr;
    CHECK(wait_for([&] { return (popup = FindWindowA("#32768", nullptr)) && IsWindowVisible(popup); }));
    vt::save_screenshot("gallery_menu.bmp", gallery);
    vt::press_key(VK_DOWN);
    vt::press_key(VK_RETURN);
    CHECK(wait_for([&] { return IsWindowVisible(button); }));

    keybd_event(VK_CONTROL, 0, 0, 0);
    vt::press_key('Q');
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    CHECK(app.exit_code() == 0);
}

TEST_CASE("the owner-draw page: items drawn by the renderers, a check list that answers clicks, an owner-drawn menu")
{
    const Gallery app;
    REQUIRE(app.started());
    HWND gallery = nullptr, owner_draw_button = nullptr;
    REQUIRE(wait_for([&] { return (gallery = FindWindowA("VORNA_TYPE1_32", "Vorna gallery")) != nullptr; }));
    REQUIRE(
        wait_for([&] { return (owner_draw_button = page_button(gallery, 11)) && IsWindowVisible(owner_draw_button); }));
    SetForegroundWindow(gallery);
    click_centre(owner_draw_button);
    HWND tasks = nullptr;
    CHECK(wait_for([&] { return (tasks = control(gallery, 401)) && IsWindowVisible(tasks); }));
    const HWND combo = control(gallery, 402), banner = control(gallery, 405), status = control(gallery, 90);
    REQUIRE(tasks);
    REQUIRE(combo);
    REQUIRE(banner);
    // The label's gradient macro runs from colour 1 at the left to colour 11 at the right.
    CHECK(wait_for([&] { return vt::pixel(banner, 0, 2) == RGB(0, 0, 128); }));
    RECT box{};
    GetClientRect(banner, &box);
    CHECK(vt::pixel(banner, box.right - 1, 2) == RGB(0, 255, 255));
    // The combo box's edit field has the green band.
    GetClientRect(combo, &box);
    CHECK(wait_for([&] { return vt::pixel(combo, 4, box.bottom / 2) == RGB(160, 255, 160); }));

    // A click on the second task checks it: a check box, and no highlight.
    const int item_height = static_cast<int>(SendMessageA(tasks, LB_GETITEMHEIGHT, 0, 0));
    GetClientRect(tasks, &box);
    vt::click(tasks, box.right / 2, item_height + item_height / 2);
    CHECK(wait_for([&] { return text_of(status) == "Checked: Draw the items"; }));
    CHECK(wait_for(
        [&] { return vt::pixel(tasks, box.right - 3, item_height + item_height / 2) == GetSysColor(COLOR_MENU); }));
    vt::save_screenshot("gallery_owner_draw.bmp", gallery);

    // The owner-drawn pop-up menu: shown, looked at, and its first item chosen with the keys.
    click_centre(control(gallery, 406));
    HWND popup = nullptr;
    CHECK(wait_for([&] { return (popup = FindWindowA("#32768", nullptr)) && IsWindowVisible(popup); }));
    vt::press_key(VK_DOWN);
    vt::press_key(VK_DOWN);
    // The picture once the menu shows its second item selected.
    const auto menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    wait_for([&] { return menu && (GetMenuState(menu, 1, MF_BYPOSITION) & MF_HILITE); });
    vt::save_screenshot("gallery_owner_draw_menu.bmp", gallery);
    vt::press_key(VK_RETURN);
    CHECK(wait_for([&] { return text_of(status) == "Menu item 2 chosen."; }));

    // The 3-D buttons: the flat one shows its yellow face; the square one pressed, then focused.
    const HWND square = control(gallery, 420), flat = control(gallery, 423);
    REQUIRE(square);
    REQUIRE(flat);
    CHECK(wait_for([&] { return vt::pixel(flat, 8, 5) == RGB(255, 255, 0); }));
    GetClientRect(square, &box);
    vt::move_mouse(square, box.right / 2, box.bottom / 2);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    wait_for([&] { return (SendMessageA(square, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; });
    vt::save_screenshot("gallery_owner_draw_pressed.bmp", gallery);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    CHECK(wait_for([&] { return text_of(status) == "Pressed: Square"; }));
    GUITHREADINFO focus{};
    focus.cbSize = sizeof focus;
    wait_for([&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(square, nullptr), &focus) && focus.hwndFocus == square;
    });
    vt::save_screenshot("gallery_owner_draw_focused.bmp", gallery);

    PostMessageA(gallery, WM_CLOSE, 0, 0);
    CHECK(app.exit_code() == 0);
}

namespace {

BOOL CALLBACK find_caption(HWND window, LPARAM found)
{
    auto *target = reinterpret_cast<std::pair<const char *, HWND> *>(found);
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (std::string(caption) != target->first)
        return TRUE;
    target->second = window;
    return FALSE;
}

// A control of the gallery by its caption.
HWND captioned(HWND gallery, const char *caption)
{
    std::pair<const char *, HWND> found{caption, nullptr};
    EnumChildWindows(gallery, find_caption, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

// A dialog of the gallery by its caption, once it is on screen.
HWND gallery_dialog(const char *caption)
{
    HWND dialog = nullptr;
    wait_for([&] { return (dialog = FindWindowA("#32770", caption)) && IsWindowVisible(dialog); });
    return dialog;
}

} // namespace

TEST_CASE("the dialogs page: the colour and find dialogs open over it and the status line tells the result")
{
    const Gallery app;
    REQUIRE(app.started());
    HWND gallery = nullptr;
    REQUIRE(wait_for([&] { return (gallery = FindWindowA("VORNA_TYPE1_32", "Vorna gallery")) != nullptr; }));
    SetForegroundWindow(gallery);
    HWND dialogs_button = nullptr, status = nullptr;
    REQUIRE(
        wait_for([&] { return (dialogs_button = captioned(gallery, "Dialogs")) && (status = control(gallery, 90)); }));
    click_centre(dialogs_button);
    HWND color_button = nullptr;
    REQUIRE(
        wait_for([&] { return (color_button = captioned(gallery, "Colour...")) && IsWindowVisible(color_button); }));

    wait_for([&] { return vt::pixel(color_button, 3, 3) != RGB(0, 0, 0); });
    vt::save_screenshot("gallery_dialogs_page.bmp", gallery);

    // The colour dialog starts at the page's colour; OK shows it in the status line.
    click_centre(color_button);
    const HWND color = gallery_dialog("Color");
    REQUIRE(color);
    CHECK(GetWindow(color, GW_OWNER) == gallery);
    // The screenshot once the dialog's buttons have painted their edges (the hidden screen starts black).
    const HWND ok = GetDlgItem(color, IDOK);
    RECT edge{};
    GetClientRect(ok, &edge);
    wait_for([&] {
        const COLORREF corner = vt::pixel(ok, edge.right - 1, edge.bottom - 1);
        return vt::pixel(color, 3, 3) != RGB(0, 0, 0) && GetRValue(corner) < 128 && corner != RGB(0, 0, 0);
    });
    vt::save_screenshot("gallery_dialogs.bmp");
    PostMessageA(color, WM_COMMAND, IDOK, 0);
    CHECK(wait_for([&] { return text_of(status) == "Colour chosen: red 64, green 128, blue 192."; }));

    // The find dialog stays open beside the page; Find Next and closing it reach the page.
    click_centre(control(gallery, 304));
    const HWND find = gallery_dialog("Find");
    REQUIRE(find);
    SendMessageA(GetDlgItem(find, 1152), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("needle"));
    PostMessageA(find, WM_COMMAND, IDOK, 0);
    CHECK(wait_for([&] { return text_of(status) == "Find next: \"needle\", searching down, whole words."; }));
    PostMessageA(find, WM_COMMAND, IDCANCEL, 0);
    CHECK(wait_for([&] { return text_of(status) == "The find dialog was closed."; }));
    CHECK(wait_for([&] { return !IsWindow(find); }));

    PostMessageA(gallery, WM_CLOSE, 0, 0);
    CHECK(app.exit_code() == 0);
}

TEST_CASE("the dialogs page: the system message box and the extended box answer real clicks")
{
    const Gallery app;
    REQUIRE(app.started());
    HWND gallery = nullptr, dialogs_button = nullptr, status = nullptr;
    REQUIRE(wait_for([&] { return (gallery = FindWindowA("VORNA_TYPE1_32", "Vorna gallery")) != nullptr; }));
    SetForegroundWindow(gallery);
    REQUIRE(
        wait_for([&] { return (dialogs_button = captioned(gallery, "Dialogs")) && (status = control(gallery, 90)); }));
    click_centre(dialogs_button);
    HWND extended = nullptr;
    REQUIRE(wait_for([&] { return (extended = captioned(gallery, "Extended box...")) && IsWindowVisible(extended); }));

    // The extended box: red 3-D buttons; a real click on "Later" gives 3.
    click_centre(extended);
    HWND box = nullptr;
    REQUIRE(wait_for([&] { return (box = FindWindowA(nullptr, "Extended message box")) && IsWindowVisible(box); }));
    const HWND later = GetDlgItem(box, 202);
    REQUIRE(later);
    wait_for([&] { return GetRValue(vt::pixel(later, 20, 4)) > 2 * GetGValue(vt::pixel(later, 20, 4)); });
    vt::save_screenshot("gallery_extended_box.bmp", box);
    click_centre(later);
    CHECK(wait_for([&] { return text_of(status) == "Extended box: 3."; }));
    CHECK(wait_for([&] { return !IsWindow(box); }));

    // The system box: No gives 0.
    click_centre(captioned(gallery, "Message box..."));
    HWND system_box = nullptr;
    REQUIRE(
        wait_for([&] { return (system_box = FindWindowA("#32770", "Vorna gallery")) && IsWindowVisible(system_box); }));
    click_centre(GetDlgItem(system_box, IDNO));
    CHECK(wait_for([&] { return text_of(status) == "Message box: 0."; }));

    PostMessageA(gallery, WM_CLOSE, 0, 0);
    CHECK(app.exit_code() == 0);
}
