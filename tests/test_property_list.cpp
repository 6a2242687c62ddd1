// The property list: property items split and built, two-column drawing, the editors shown for a
// selected item and edited with real mouse and key input, button properties through event 82,
// and lists destroyed or emptied by the handlers of their own events.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::list_box_item;
using vt::S;
using vt::T;
using vt::text_of;

namespace {

constexpr int32_t kList = 20;
constexpr int kEdit = 101, kDigits = 102, kChoices = 103, kButton = 104;

// Items in the order of the rows: a heading, then one property of each kind.
const std::vector<std::string> kItems = {
    "General",         "Size{N}12",
    "Title{T}Hello",   "Mode{D}Fast[Slow;Fast;Medium]",
    "Tint{C}&H0000FF", "Log{F}C:\\x.txt[Text;*.txt]",
    "Back{E}-1",       "More{B}old",
};
enum Row { kHeading, kSize, kTitle, kMode, kTint, kLog, kBack, kMore };

std::function<void(const vt::Event &, int32_t &, int32_t &)> g_on_event;

void in_list(const std::function<void(HWND list)> &body)
{
    vt::Run run;
    run.start = [] { VN_FORM(T("main"), T(""), T("Properties"), 2, 2, 60, 24, T("")); };
    run.on_event = [](const vt::Event &event, int32_t &value, int32_t &cancel) {
        if (g_on_event)
            g_on_event(event, value, cancel);
    };
    vt::in_ready_form(run, [&] {
        std::string items;
        for (const std::string &item : kItems)
            items += item + "|";
        VN_PLISTBOX(kList, 1, 1, 40, 20, T(items), T("V"));
        const HWND list = VN_HANDLE(T("main"), kList);
        CHECK(list);
        if (!list)
            return;
        vt::settle();
        body(list);
        g_on_event = nullptr;
    });
}

RECT row(HWND list, int index)
{
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

bool shown(HWND window) { return window && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE); }

// A real click on a row's name column.
void click_row(HWND list, int index)
{
    const RECT rect = row(list, index);
    vt::click(list, rect.left + 8, (rect.top + rect.bottom) / 2);
}

// The codes of the list's events after a mark, from those asked for.
std::vector<int32_t> codes(std::initializer_list<int32_t> wanted, size_t from)
{
    std::vector<int32_t> found;
    for (size_t i = from; i < vt::events().size(); ++i)
        for (int32_t code : wanted)
            if (vt::events()[i].cid == kList && vt::events()[i].code == code)
                found.push_back(code);
    return found;
}

int value_of(int32_t code, size_t from)
{
    for (size_t i = from; i < vt::events().size(); ++i)
        if (vt::events()[i].cid == kList && vt::events()[i].code == code)
            return vt::events()[i].value;
    return -99;
}

// Closes every dialog box of this thread a moment after it opens, as a user pressing Cancel.
BOOL CALLBACK cancel_dialog(HWND window, LPARAM)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string_view(name) == "#32770")
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}
void CALLBACK cancel_dialogs(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), cancel_dialog, 0); }

} // namespace

TEST_CASE("property items split into name, type, value and list, and are built back")
{
    struct Split {
        const char *item, *name, *type, *value, *list;
    };
    const Split splits[] = {
        {"Size{n}12", "Size", "N", "12", ""},
        {"Mode{d}Fast[Slow;Fast]", "Mode", "D", "Fast", "Slow;Fast"},
        {"General", "General", "", "", ""},
        {"A{T}x[y]", "A", "T", "x[y]", ""}, // brackets belong to a text value
        {"Open{", "Open", "", "", ""},      // no "}": the name alone
        {"F{F}a.txt", "F", "F", "a.txt", ""},
        {"F{f}a[b]]c]", "F", "F", "a", "bc"}, // the list runs to the last character, "]" left out
    };
    for (const Split &split : splits) {
        CAPTURE(split.item);
        VNTEXT name = T("stale"), value = T("stale"), list = T("stale"), type = T("stale");
        VN_GETPLINFO(T(split.item), &name, &value, &list, &type);
        CHECK(S(name) == split.name);
        CHECK(S(type) == split.type);
        CHECK(S(value) == split.value);
        CHECK(S(list) == split.list);
    }
    struct Build {
        const char *name, *value, *list, *type;
        int32_t append;
        const char *built;
    };
    const Build builds[] = {
        {"Mode", "Fast", "Slow;Fast", "x", 0, "Mode"},
        {"Mode", "Fast", "Slow;Fast", "t", 0, "Mode{T}Fast"},
        {"  Mode ", "Fast", "Slow;Fast", "d", 0, "Mode{D}Fast[Slow;Fast]"},
        {"Tint", "&HFF", "dropped", "C", 1, "Tint{C}&HFF|"},
        {"Head", "", "", "", 1, "Head|"},
    };
    for (const Build &build : builds) {
        CAPTURE(build.built);
        CHECK(S(VN_DEFPLINFO(T(build.name), T(build.value), T(build.list), T(build.type), build.append)) ==
              build.built);
    }
    // Outside any event 82 the current property is empty.
    VN_SETCURRENTPROP(T("ignored"));
    CHECK(S(VN_GETCURRENTPROP()).empty());
    CHECK(S(VN_GETCURRENTPROPNAME()).empty());
    CHECK(VN_GETCURRENTPROPINDEX() == 0);
}

TEST_CASE("the list draws names and values in two columns; a click shows the item's editor over its value")
{
    in_list([](HWND list) {
        CHECK(SendMessageA(list, LB_GETCOUNT, 0, 0) == static_cast<LRESULT>(kItems.size()));
        // Item height: the font's height and a half.
        TEXTMETRICA metrics{};
        {
            HDC screen = GetDC(nullptr);
            const HGDIOBJ old = SelectObject(screen, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
            GetTextMetricsA(screen, &metrics);
            SelectObject(screen, old);
            ReleaseDC(nullptr, screen);
        }
        // Halves go to the even neighbour, as lrint does by default.
        CHECK(SendMessageA(list, LB_GETITEMHEIGHT, kSize, 0) == std::lrint(metrics.tmHeight * 1.5));
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        vt::settle();
        const RECT tint = row(list, kTint), heading = row(list, kHeading);
        const int half = (tint.right - tint.left + 1) / 2;
        // The colour swatch of &H0000FF (red in the lowest byte) in the value column, white around it.
        CHECK(vt::pixel(list, tint.left + half + 40, (tint.top + tint.bottom) / 2) == RGB(255, 0, 0));
        CHECK(vt::pixel(list, tint.left + half + 10, (tint.top + tint.bottom) / 2) == RGB(255, 255, 255));
        // The grey divider between the columns and the heading's blue-grey shade at its top.
        CHECK(vt::pixel(list, tint.left + half, (tint.top + tint.bottom) / 2) == RGB(128, 128, 128));
        CHECK(vt::pixel(list, heading.left + 3, heading.top) == RGB(196, 196, 228));
        vt::save_screenshot("property_list.bmp", GetParent(list));
        // An "E" value other than -1 is a swatch of that library colour.
        VN_DEFCOLOR(40, 0, 128, 255);
        VN_SETPLPROP(T("main"), kList, T("Back"), T("40"));
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        vt::settle();
        const RECT back = row(list, kBack);
        CHECK(vt::pixel(list, back.left + half + 40, (back.top + back.bottom) / 2) == RGB(0, 128, 255));

        // A click on the drop-down item: its editor, five rows tall, over the value column.
        size_t mark = vt::events().size();
        click_row(list, kMode);
        const HWND choices = GetDlgItem(list, kChoices);
        CHECK(vt::wait_until([&] { return shown(choices); }));
        CHECK(value_of(VNE_CHANGE, mark) == kMode);
        CHECK(codes({VNE_PLIST_EDITOR_SHOWN}, mark) == std::vector<int32_t>{VNE_PLIST_EDITOR_SHOWN});
        CHECK(!shown(GetDlgItem(list, kEdit)));
        CHECK(SendMessageA(choices, CB_GETCOUNT, 0, 0) == 3);
        CHECK(SendMessageA(choices, CB_GETCURSEL, 0, 0) == 1); // "Fast"
        RECT placed{};
        GetWindowRect(choices, &placed);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT *>(&placed), 2);
        const RECT mode = row(list, kMode);
        const int c = (mode.right - mode.left + 1) / 2;
        CHECK(placed.left == mode.left + c + 1);
        CHECK(placed.top == mode.top);
        // A value that is no choice selects the first.
        VN_SETPLPROP(T("main"), kList, T("mode"), T("Nowhere"));
        CHECK(list_box_item(list, kMode) == "Mode{D}Nowhere[Slow;Fast;Medium]");
        SendMessageA(list, 1126, 0, kMode);
        CHECK(SendMessageA(choices, CB_GETCURSEL, 0, 0) == 0);

        // Another item: the drop-down list is hidden (event 975) and the button shown at the right end.
        mark = vt::events().size();
        click_row(list, kMore);
        const HWND button = GetDlgItem(list, kButton);
        CHECK(vt::wait_until([&] { return shown(button); }));
        CHECK(!shown(choices));
        CHECK(codes({VNE_PLIST_EDITOR_HIDDEN, VNE_PLIST_EDITOR_SHOWN}, mark) ==
              std::vector<int32_t>{VNE_PLIST_EDITOR_HIDDEN, VNE_PLIST_EDITOR_SHOWN});
        GetWindowRect(button, &placed);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT *>(&placed), 2);
        CHECK(placed.right == row(list, kMore).right);
        vt::save_screenshot("property_list_button.bmp", GetParent(list));

        // A heading has no editor: every editor is hidden.
        click_row(list, kHeading);
        CHECK(vt::wait_until([&] { return !shown(button); }));

        // VN_SETPLPROP by index and by name; refused for an index past the end or another class.
        VN_SETPLPROP(T("main"), kList, T("#1"), T("99"));
        CHECK(list_box_item(list, kSize) == "Size{N}99");
        VN_SETPLPROP(T("main"), kList, T("TITLE"), T("New"));
        CHECK(list_box_item(list, kTitle) == "Title{T}New");
        VN_SETPLPROP(T("main"), kList, T("#8"), T("x"));
        VN_SETPLPROP(T("main"), kList, T("Nothing"), T("x"));
        CHECK(SendMessageA(list, LB_GETCOUNT, 0, 0) == static_cast<LRESULT>(kItems.size()));
        VN_LISTBOX(21, 42, 1, 10, 5, T("Size{N}1|"), T(""));
        VN_SETPLPROP(T("main"), 21, T("Size"), T("2"));
        CHECK(S(VN_GETITEMTEXT(T("main"), 21, 0)) == "Size{N}1");

        // Redrawing leaks nothing.
        const int objects = vt::gdi_objects();
        for (int i = 0; i < 5; ++i)
            RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        vt::settle();
        CHECK(vt::gdi_objects() == objects);
    });
}

TEST_CASE("a property rewritten while the list is hidden leaves no skipped erase behind")
{
    in_list([](HWND list) {
        // The rewrite's own erase is spared; a hidden list paints nothing, and the spared erase must
        // not be taken from the next, unrelated repaint (the list would keep stale pixels).
        ShowWindow(list, SW_HIDE);
        VN_SETPLPROP(T("main"), kList, T("#1"), T("42"));
        constexpr UINT kRedrawLock = 1125;
        CHECK(SendMessageA(list, kRedrawLock, 0, 0) == 0);
        ShowWindow(list, SW_SHOW);
        VN_SETPLPROP(T("main"), kList, T("#1"), T("43"));
        CHECK(SendMessageA(list, kRedrawLock, 0, 0) == 0);
    });
}

TEST_CASE("typing in an editor rewrites the item at every key; Enter and Escape report and hand back the focus")
{
    in_list([](HWND list) {
        click_row(list, kTitle);
        const HWND edit = GetDlgItem(list, kEdit);
        CHECK(vt::wait_until([&] { return shown(edit); }));
        CHECK(text_of(edit) == "Hello");
        size_t mark = vt::events().size();
        RECT placed{};
        GetClientRect(edit, &placed);
        vt::click(edit, placed.right - 2, placed.bottom / 2);
        CHECK(vt::wait_until([&] { return GetFocus() == edit; }));
        CHECK(value_of(VNE_PLIST_EDITOR_FOCUS, mark) == kTitle);
        mark = vt::events().size();
        vt::press_key(VK_END);
        vt::press_key('X');
        CHECK(vt::wait_until([&] { return list_box_item(list, kTitle) == "Title{T}Hellox"; }));
        vt::press_key('Y');
        CHECK(vt::wait_until([&] { return list_box_item(list, kTitle) == "Title{T}Helloxy"; }));
        // The item stays selected, the editor open, and no selection event is raised.
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == kTitle);
        CHECK(shown(edit));
        CHECK(codes({VNE_CHANGE}, mark).empty());

        // Enter reports 972 and gives the focus to the list, which hides the editor (971, 975).
        mark = vt::events().size();
        vt::press_key(VK_RETURN);
        CHECK(vt::wait_until([&] { return GetFocus() == list; }));
        CHECK(codes({VNE_PLIST_EDITOR_ENTER}, mark) == std::vector<int32_t>{VNE_PLIST_EDITOR_ENTER});

        // Space on the list hands the focus to the shown editor of the selected item.
        click_row(list, kTitle);
        CHECK(vt::wait_until([&] { return shown(edit) && GetFocus() == list; }));
        vt::press_key(VK_SPACE);
        CHECK(vt::wait_until([&] { return GetFocus() == edit; }));

        // The digits editor: Escape reports 973 first, then the editor is hidden (975); focus on the list.
        click_row(list, kSize);
        const HWND digits = GetDlgItem(list, kDigits);
        CHECK(vt::wait_until([&] { return shown(digits); }));
        vt::click(digits, 4, 4);
        CHECK(vt::wait_until([&] { return GetFocus() == digits; }));
        vt::press_key(VK_END);
        vt::press_key('7');
        CHECK(vt::wait_until([&] { return list_box_item(list, kSize) == "Size{N}127"; }));
        mark = vt::events().size();
        vt::press_key(VK_ESCAPE);
        CHECK(vt::wait_until([&] { return GetFocus() == list && !shown(digits); }));
        const auto seen = codes({VNE_PLIST_EDITOR_ESCAPE, VNE_PLIST_EDITOR_HIDDEN}, mark);
        CHECK((!seen.empty() && seen.front() == VNE_PLIST_EDITOR_ESCAPE));
        CHECK(std::find(seen.begin(), seen.end(), VNE_PLIST_EDITOR_HIDDEN) != seen.end());
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == -1);

        // Choosing in the drop-down list with the keyboard rewrites the value.
        click_row(list, kMode);
        const HWND choices = GetDlgItem(list, kChoices);
        CHECK(vt::wait_until([&] { return shown(choices); }));
        SetFocus(choices);
        vt::press_key(VK_DOWN);
        CHECK(vt::wait_until([&] { return list_box_item(list, kMode) == "Mode{D}Medium[Slow;Fast;Medium]"; }));

        // The mouse wheel scrolls the list away from the editor's row: the editor is hidden.
        RECT title = row(list, kTitle);
        vt::move_mouse(list, title.left + 8, title.top + 2);
        mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA), 0);
        CHECK(vt::wait_until([&] { return !shown(choices); }));
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == -1);
    });
}

TEST_CASE("button properties raise event 82; the handler hands back a value; colour and file dialogs cancelled")
{
    in_list([](HWND list) {
        struct Seen {
            int32_t value = -1;
            std::string name, current;
            int32_t index = -1;
        } seen;
        g_on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
            if (event.cid != kList || event.code != VNE_PLIST_BUTTON)
                return;
            seen = {event.value, S(VN_GETCURRENTPROPNAME()), S(VN_GETCURRENTPROP()), VN_GETCURRENTPROPINDEX()};
            VN_SETCURRENTPROP(T("chosen"));
        };
        const HWND button = GetDlgItem(list, kButton);
        auto press = [&](int index) {
            click_row(list, index);
            // Wait until the button sits on that row (it may still show on the row before).
            const bool open = vt::wait_until([&] {
                RECT placed{};
                GetWindowRect(button, &placed);
                MapWindowPoints(nullptr, list, reinterpret_cast<POINT *>(&placed), 2);
                return shown(button) && placed.top == row(list, index).top;
            });
            CHECK(open);
            if (!open)
                return false;
            seen = {};
            vt::click(button, 3, 3);
            return vt::wait_until([&] { return seen.value != -1; });
        };
        // "B": value 3, the current property is the item's, and the handler's value is stored.
        CHECK(press(kMore));
        CHECK(seen.value == 3);
        CHECK(seen.name == "More");
        CHECK(seen.current == "old");
        CHECK(seen.index == kMore);
        CHECK(vt::wait_until([&] { return list_box_item(list, kMore) == "More{B}chosen"; }));
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == kMore);
        CHECK(S(VN_GETCURRENTPROP()).empty());
        // "E": value 2.
        CHECK(press(kBack));
        CHECK(seen.value == 2);
        CHECK(seen.name == "Back");
        CHECK(vt::wait_until([&] { return list_box_item(list, kBack) == "Back{E}chosen"; }));

        // "C" and "F": value 0 and no current property; the dialogs are cancelled.
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, cancel_dialogs);
        CHECK(press(kTint));
        CHECK(seen.value == 0);
        CHECK(seen.name.empty());
        vt::settle();
        CHECK(list_box_item(list, kTint) == "Tint{C}&H0000FF"); // a cancelled colour keeps the value
        CHECK(press(kLog));
        CHECK(seen.value == 0);
        CHECK(vt::wait_until([&] { return list_box_item(list, kLog) == "Log{F}(None)[Text;*.txt]"; }));
        KillTimer(nullptr, timer);
    });
}

TEST_CASE("a list destroyed or emptied by the handler of its own event is not written to afterwards")
{
    struct Case {
        const char *name;
        int32_t code; // the event whose handler acts
        bool destroy; // else the list is emptied and given one other item
        int row;
        bool by_button;
    };
    const Case cases[] = {
        {"destroyed in 82", VNE_PLIST_BUTTON, true, kMore, true},
        {"emptied in 82", VNE_PLIST_BUTTON, false, kMore, true},
        {"destroyed in 970", VNE_PLIST_EDITOR_FOCUS, true, kTitle, false},
        {"emptied in 970", VNE_PLIST_EDITOR_FOCUS, false, kTitle, false},
        {"destroyed in 974", VNE_PLIST_EDITOR_SHOWN, true, kTitle, false},
        {"emptied in 975", VNE_PLIST_EDITOR_HIDDEN, false, kMore, false},
    };
    for (const Case &each : cases) {
        CAPTURE(each.name);
        in_list([&](HWND list) {
            bool acted = false;
            g_on_event = [&](const vt::Event &event, int32_t &, int32_t &) {
                if (acted || event.cid != kList || event.code != each.code)
                    return;
                acted = true;
                VN_SETCURRENTPROP(T("written"));
                if (each.destroy) {
                    DestroyWindow(list);
                } else {
                    SendMessageA(list, LB_RESETCONTENT, 0, 0);
                    for (int i = 0; i < 8; ++i)
                        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Other{T}kept"));
                }
            };
            if (each.code == VNE_PLIST_EDITOR_HIDDEN) {
                click_row(list, kTitle); // the editor that the click below hides
                CHECK(vt::wait_until([&] { return shown(GetDlgItem(list, kEdit)); }));
            }
            click_row(list, each.row);
            vt::wait_until([&] { return shown(GetDlgItem(list, kEdit)) || shown(GetDlgItem(list, kButton)) || acted; },
                           2000);
            if (!acted && IsWindow(list)) {
                const HWND editor = GetDlgItem(list, each.by_button ? kButton : kEdit);
                if (each.by_button) {
                    vt::click(editor, 3, 3);
                } else {
                    vt::click(editor, 4, 4);
                    vt::wait_until([&] { return acted; }, 2000);
                    vt::press_key('Z');
                }
            }
            CHECK(vt::wait_until([&] { return acted; }));
            vt::settle();
            if (each.destroy) {
                CHECK(!IsWindow(list));
                CHECK(VN_HANDLE(T("main"), kList) == nullptr);
            } else {
                CHECK(IsWindow(list));
                if (!IsWindow(list))
                    return;
                CHECK(SendMessageA(list, LB_GETCOUNT, 0, 0) == 8);
                for (int i = 0; i < 8; ++i)
                    CHECK(list_box_item(list, i) == "Other{T}kept");
            }
            CHECK(S(VN_GETCURRENTPROP()).empty());
        });
    }
}
