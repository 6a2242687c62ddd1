// Control text, check state, ranges, showing controls, edit limits, the MCI channel, user strings
// and component property texts, checked on real controls by asking them what they hold.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/harness.h"
#include "harness/message_spy.h"
#include "harness/window_queries.h"

using vt::form_window;
using vt::S;
using vt::Spy;
using vt::T;
using vt::text_of;

namespace {

void form(const char *name, const char *letters = "", const char *parent = "")
{
    VN_FORM(T(name), T(parent), T(name), 0, 0, 40, 20, T(letters));
}

HWND control(HWND parent, const char *class_name, int32_t id, DWORD style = 0, const char *text = "",
             DWORD ex_style = 0)
{
    return CreateWindowExA(ex_style, class_name, text, WS_CHILD | WS_VISIBLE | style, 4, 4, 120, 60, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// A scenario inside the start routine; the forms it leaves are closed afterwards.
void scene(const std::function<void()> &body)
{
    vt::in_start([&] {
        body();
        vt::close_forms();
    });
}

bool visible_bit(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// A stand-in for the multimedia module's control: it keeps each command as its text and answers
// WM_GETTEXT with a reply to the last one.
std::vector<std::string> g_commands;

LRESULT CALLBACK mci_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    static std::string reply;
    switch (message) {
    case WM_SETTEXT:
        g_commands.emplace_back(reinterpret_cast<const char *>(lparam));
        reply = "done: " + g_commands.back();
        return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(reply.size());
    case WM_GETTEXT: {
        const size_t n = std::min(reply.size(), static_cast<size_t>(wparam) - 1);
        reply.copy(reinterpret_cast<char *>(lparam), n);
        reinterpret_cast<char *>(lparam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

void register_mci_class()
{
    WNDCLASSA mci{};
    mci.lpfnWndProc = mci_proc;
    mci.hInstance = GetModuleHandleA(nullptr);
    mci.lpszClassName = "VORNA40_MCI_32";
    RegisterClassA(&mci);
}

} // namespace

TEST_CASE("outside a run every export is neutral")
{
    VN_SETTEXT(T("main"), 1, T("x"));
    CHECK(S(VN_GETTEXT(T("main"), 1)).empty());
    CHECK(S(VN_GETTEXT(T(""), 1)).empty());
    CHECK(VN_GETTEXTLEN(T("main"), 0) == 0);
    VN_SETUSERSTRING(T("main"), 1, T("x"));
    CHECK(S(VN_GETUSERSTRING(T("main"), 1)).empty());
    CHECK(S(VN_GETCMPTEXT(T("main"), 0, 1)).empty());
    VN_HIDEC(T("main"), INT_MIN, INT_MAX);
    VN_USEMCI(T("main"), 1);
    VN_SETMCI(T("play"));
    CHECK(S(VN_GETMCI()).empty());
    CHECK(VN_GETCHECK(T("main"), 1) == 0);
}

TEST_CASE("texts: captions, multi-line labels and buttons, edits that keep the delimiter, the length limit")
{
    scene([] {
        form("main");
        const HWND main = form_window("MAIN");
        const HWND label = control(main, "STATIC", 1);
        const HWND button = control(main, "BUTTON", 2, BS_PUSHBUTTON | BS_MULTILINE);
        const HWND edit = control(main, "EDIT", 3, ES_AUTOHSCROLL);

        VN_SETTEXT(T("main"), 1, T("one|two"));
        CHECK(text_of(label) == "one\r\ntwo");
        VN_SETTEXT(T("main"), 2, T("|ok|"));
        CHECK(text_of(button) == "\r\nok\r\n");
        VN_SETTEXT(T(" Main "), 3, T("one|two"));
        CHECK(text_of(edit) == "one|two");
        CHECK(S(VN_GETTEXT(T("main"), 3)) == "one|two");
        CHECK(VN_GETTEXTLEN(T("main"), 3) == 7);
        CHECK(S(VN_GETITEMTEXT(T("main"), 3, 5)) == "one|two"); // an item means nothing to an edit

        VN_SETTEXT(T("main"), 0, T("New caption"));
        CHECK(text_of(main) == "New caption");
        CHECK(S(VN_GETTEXT(T("main"), 0)) == "New caption");
        CHECK(VN_GETTEXTLEN(T("main"), 0) == 11);

        // With an empty form name the readers take the current control.
        VN_STARTCC(T("main"), 3);
        CHECK(S(VN_GETTEXT(T(""), 99)) == "one|two");
        VN_ENDCC();
        CHECK(S(VN_GETTEXT(T(""), 3)).empty());

        // Nobody there: nothing changes, nothing comes back.
        VN_SETTEXT(T("main"), 99, T("lost"));
        VN_SETTEXT(T("nowhere"), 3, T("lost"));
        CHECK(text_of(edit) == "one|two");
        CHECK(S(VN_GETTEXT(T("main"), 99)).empty());
        CHECK(VN_GETTEXTLEN(T("nowhere"), 0) == 0);

        // At most 65529 characters reach a window.
        const HWND big = control(main, "STATIC", 4);
        VN_SETTEXT(T("main"), 4, T(std::string(70000, 'a')));
        CHECK(GetWindowTextLengthA(big) == 65529);
        CHECK(VN_GETTEXTLEN(T("main"), 4) == 65529);
        CHECK(S(VN_GETTEXT(T("main"), 4)) == std::string(65529, 'a'));
        VN_SETTEXT(T("main"), 3, T(""));
        CHECK(S(VN_GETTEXT(T("main"), 3)).empty());
        CHECK(VN_GETTEXTLEN(T("main"), 3) == 0);
    });
}

TEST_CASE("a transparent label has its parent repaint under the new text; a plain one does not")
{
    scene([] {
        form("main");
        const HWND main = form_window("MAIN");
        control(main, "STATIC", 1, 0, "plain");
        control(main, "STATIC", 2, 0, "clear", WS_EX_TRANSPARENT);
        vt::settle();
        const int before = vt::count("MAIN", VNE_ERASE_BACKGROUND);
        VN_SETTEXT(T("main"), 1, T("changed"));
        CHECK(vt::count("MAIN", VNE_ERASE_BACKGROUND) == before); // nothing painted synchronously
        VN_SETTEXT(T("main"), 2, T("changed"));
        CHECK(vt::count("MAIN", VNE_ERASE_BACKGROUND) > before); // repainted at once, inside the call

        // For the eye: two-line captions, a check and a range.
        const HWND lines = control(main, "STATIC", 3);
        MoveWindow(lines, 4, 80, 150, 40, TRUE);
        VN_SETTEXT(T("main"), 3, T("first line|second line"));
        const HWND button = control(main, "BUTTON", 4, BS_PUSHBUTTON | BS_MULTILINE);
        MoveWindow(button, 160, 4, 140, 50, TRUE);
        VN_SETTEXT(T("main"), 4, T("Press|here"));
        const HWND box = control(main, "BUTTON", 5, BS_AUTOCHECKBOX, "checked");
        MoveWindow(box, 160, 70, 140, 20, TRUE);
        VN_SETCHECK(T("main"), 5, 1);
        const HWND progress = control(main, PROGRESS_CLASSA, 6);
        MoveWindow(progress, 4, 130, 296, 20, TRUE);
        VN_SETPBAR(T("main"), 6, 0, 200, 150);
        vt::settle();
        vt::save_screenshot("control_text.bmp", main);
    });
}

TEST_CASE("lists and combo boxes: the selected item, items by index, lengths and item data")
{
    scene([] {
        form("main");
        const HWND main = form_window("MAIN");
        const HWND list = control(main, "LISTBOX", 1, LBS_NOTIFY);
        for (const char *item : {"alpha", "beta", "gamma"})
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

        CHECK(S(VN_GETTEXT(T("main"), 1)).empty()); // no selection
        CHECK(VN_GETTEXTLEN(T("main"), 1) == 0);
        SendMessageA(list, LB_SETCURSEL, 1, 0);
        CHECK(S(VN_GETTEXT(T("main"), 1)) == "beta");
        CHECK(VN_GETTEXTLEN(T("main"), 1) == 4);
        CHECK(S(VN_GETITEMTEXT(T("main"), 1, 2)) == "gamma");
        CHECK(S(VN_GETITEMTEXT(T("main"), 1, -5)) == "alpha");
        CHECK(S(VN_GETITEMTEXT(T("main"), 1, 3)).empty());

        // Owner-drawn without strings: the items are data, given as number texts.
        const HWND data = control(main, "LISTBOX", 2, LBS_OWNERDRAWFIXED);
        SendMessageA(data, LB_ADDSTRING, 0, 1234);
        SendMessageA(data, LB_ADDSTRING, 0, -7);
        CHECK(S(VN_GETITEMTEXT(T("main"), 2, 0)) == " 1234");
        CHECK(S(VN_GETITEMTEXT(T("main"), 2, 1)) == "-7");
        SendMessageA(data, LB_SETCURSEL, 1, 0);
        CHECK(S(VN_GETTEXT(T("main"), 2)) == "-7");

        const HWND combo = control(main, "COMBOBOX", 3, CBS_DROPDOWN);
        for (const char *item : {"red", "green"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SetWindowTextA(combo, "typed here");
        CHECK(S(VN_GETTEXT(T("main"), 3)) == "typed here");
        CHECK(VN_GETTEXTLEN(T("main"), 3) == 10);
        CHECK(S(VN_GETITEMTEXT(T("main"), 3, 1)) == "green");
        CHECK(S(VN_GETITEMTEXT(T("main"), 3, -1)) == "red");
        CHECK(S(VN_GETITEMTEXT(T("main"), 3, 2)).empty());

        const HWND drawn = control(main, "COMBOBOX", 4, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
        SendMessageA(drawn, CB_ADDSTRING, 0, 77);
        CHECK(S(VN_GETITEMTEXT(T("main"), 4, 0)) == " 77");
    });
}

TEST_CASE("check state: buttons only")
{
    scene([] {
        form("main");
        const HWND main = form_window("MAIN");
        const HWND box = control(main, "BUTTON", 1, BS_AUTO3STATE);
        const HWND edit = control(main, "EDIT", 2);

        VN_SETCHECK(T("main"), 1, 5);
        CHECK(SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED);
        CHECK(VN_GETCHECK(T("main"), 1) == 1);
        SendMessageA(box, BM_SETCHECK, BST_INDETERMINATE, 0);
        CHECK(VN_GETCHECK(T("main"), 1) == 2);
        VN_SETCHECK(T("main"), 1, 0);
        CHECK(SendMessageA(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED);

        Spy spy(edit);
        VN_SETCHECK(T("main"), 2, 1);
        CHECK(VN_GETCHECK(T("main"), 2) == 0);
        CHECK(spy.seen.empty());
        CHECK(VN_GETCHECK(T("main"), 0) == 0);
    });
}

TEST_CASE("ranges of scroll bars, progress bars, up-downs and trackbars, and of the form's own bars")
{
    scene([] {
        form("main", "VB");
        const HWND main = form_window("MAIN");
        auto scroll_info = [](HWND window, int bar) {
            SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
            GetScrollInfo(window, bar, &info);
            return std::vector<int>{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos};
        };

        VN_SETVSCROLL(T("main"), 0, 0, 100, 10, 20);
        CHECK(scroll_info(main, SB_VERT) == std::vector<int>{0, 100, 20, 10});
        VN_SETHSCROLL(T("main"), 0, 5, 50, 7, 3);
        CHECK(scroll_info(main, SB_HORZ) == std::vector<int>{5, 50, 3, 7});
        VN_SETPBAR(T("main"), 0, 0, 10, 1); // the form has no such bar
        CHECK(scroll_info(main, SB_VERT) == std::vector<int>{0, 100, 20, 10});

        const HWND bar = control(main, "SCROLLBAR", 1, SBS_VERT);
        VN_SETVSCROLL(T("main"), 1, -5, 500, 250, 50);
        CHECK(scroll_info(bar, SB_CTL) == std::vector<int>{-5, 500, 50, 250});
        VN_SETHSCROLL(T("main"), 1, 0, 9, 4, 2); // the letter is not looked at for controls
        CHECK(scroll_info(bar, SB_CTL) == std::vector<int>{0, 9, 2, 4});

        const HWND progress = control(main, PROGRESS_CLASSA, 2);
        VN_SETPBAR(T("main"), 2, 0, 200, 50);
        CHECK(SendMessageA(progress, PBM_GETRANGE, TRUE, 0) == 0);
        CHECK(SendMessageA(progress, PBM_GETRANGE, FALSE, 0) == 200);
        CHECK(SendMessageA(progress, PBM_GETPOS, 0, 0) == 50);

        const HWND updown = control(main, UPDOWN_CLASSA, 3);
        VN_SETUPDOWN(T("main"), 3, -10, 10, 3);
        int low = 0, high = 0;
        SendMessageA(updown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        CHECK(low == -10);
        CHECK(high == 10);
        CHECK(SendMessageA(updown, UDM_GETPOS32, 0, 0) == 3);

        const HWND track = control(main, TRACKBAR_CLASSA, 4);
        VN_SETTBAR(T("main"), 4, 1, 20, 10);
        CHECK(SendMessageA(track, TBM_GETRANGEMIN, 0, 0) == 1);
        CHECK(SendMessageA(track, TBM_GETRANGEMAX, 0, 0) == 20);
        CHECK(SendMessageA(track, TBM_GETPOS, 0, 0) == 10);
        VN_SETPBAR(T("main"), 4, 5, 50, 25); // VN_SETPBAR on a trackbar sets the trackbar
        CHECK(SendMessageA(track, TBM_GETRANGEMIN, 0, 0) == 5);
        CHECK(SendMessageA(track, TBM_GETRANGEMAX, 0, 0) == 50);
        CHECK(SendMessageA(track, TBM_GETPOS, 0, 0) == 25);

        const HWND edit = control(main, "EDIT", 5);
        Spy spy(edit);
        VN_SETPBAR(T("main"), 5, 0, 10, 5);
        VN_SETVSCROLL(T("main"), 5, 0, 10, 5, 1);
        CHECK(spy.seen.empty());
    });
}

TEST_CASE("showing and hiding ranges of controls, to the ends of the ID range; the form's scroll bars")
{
    scene([] {
        form("main");
        const HWND main = form_window("MAIN");
        struct Placed {
            int32_t id;
            HWND window;
        };
        std::vector<Placed> placed;
        for (int32_t id : {INT_MIN, -1, 0, 1, 3, 4, 5, INT_MAX})
            placed.push_back({id, control(main, "STATIC", id)});
        // A control in a container of the form is found as well.
        const HWND box = control(main, "STATIC", 100);
        VN_SETFORMHANDLEEX(T("main"), box, 1);
        placed.push_back({6, control(box, "STATIC", 6)});
        auto hidden = [&] {
            std::vector<int32_t> ids;
            for (const Placed &each : placed)
                if (!visible_bit(each.window))
                    ids.push_back(each.id);
            return ids;
        };

        VN_HIDEC(T("main"), 5, 3);
        CHECK(hidden().empty());
        VN_HIDEC(T("main"), -1, 1);
        CHECK(hidden() == std::vector<int32_t>{-1, 1}); // 0 is skipped
        VN_HIDEC(T("main"), 3, 4);
        CHECK(hidden() == std::vector<int32_t>{-1, 1, 3, 4});

        const DWORD start = GetTickCount();
        VN_SHOWC(T("main"), INT_MIN, INT_MAX);
        CHECK(hidden().empty());
        VN_HIDEC(T("main"), 1, INT_MAX);
        CHECK(hidden() == std::vector<int32_t>{1, 3, 4, 5, INT_MAX, 6});
        CHECK_FALSE(visible_bit(box)); // the container's ID is in the range too
        VN_HIDEC(T("main"), INT_MIN, INT_MIN);
        VN_SHOWC(T("main"), INT_MAX, INT_MAX);
        CHECK(hidden() == std::vector<int32_t>{INT_MIN, 1, 3, 4, 5, 6});
        CHECK(GetTickCount() - start < 2000);

        auto bars = [&] { return GetWindowLongA(main, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL); };
        VN_SHOWFORMSCROLLBARS(T("main"), T(" vh "));
        CHECK(bars() == (WS_VSCROLL | WS_HSCROLL));
        VN_HIDEFORMSCROLLBARS(T("main"), T("V"));
        CHECK(bars() == WS_HSCROLL);
        VN_HIDEFORMSCROLLBARS(T("main"), T("X"));
        CHECK(bars() == WS_HSCROLL);
        VN_SHOWFORMSCROLLBARS(T("main"), T("hv"));
        VN_HIDEFORMSCROLLBARS(T("main"), T("b"));
        CHECK(bars() == 0);
    });
}

TEST_CASE("edit limits: clamped to 1..65530, and only edits take them")
{
    scene([] {
        form("main");
        const HWND main = form_window("MAIN");
        const HWND edit = control(main, "EDIT", 1);
        VN_SETEDITLEN(T("main"), 1, 0);
        CHECK(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0) == 1);
        VN_SETEDITLEN(T("main"), 1, 100000);
        CHECK(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0) == 65530);
        VN_SETEDITLEN(T("main"), 1, 20);
        CHECK(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0) == 20);

        const HWND combo = control(main, "COMBOBOX", 2, CBS_DROPDOWN);
        Spy spy(combo);
        VN_SETEDITLEN(T("main"), 2, 5);
        CHECK(spy.seen.empty());

        // No rich-edit module was loaded by the library: a rich edit made elsewhere keeps its limit.
        LoadLibraryA("riched20.dll");
        const HWND rich = control(main, "RichEdit20A", 3);
        CHECK(rich != nullptr);
        const LRESULT limit = SendMessageA(rich, EM_GETLIMITTEXT, 0, 0);
        VN_SETRICHTEXTLEN(T("main"), 3, 5);
        CHECK(SendMessageA(rich, EM_GETLIMITTEXT, 0, 0) == limit);
    });
}

TEST_CASE("the MCI channel talks only to an MCI control, by the form it was chosen on, while it exists")
{
    register_mci_class();
    g_commands.clear();
    vt::Run run;
    run.design = [](const std::string &name) {
        if (name == "PLAYER") {
            control(form_window("PLAYER"), "VORNA40_MCI_32", 30);
            VN_USEMCI(T("{ME}"), 30);
        }
    };
    run.start = [] {
        form("main");
        const HWND other = control(form_window("MAIN"), "EDIT", 30, 0, "untouched");
        form("player");
        // "{ME}" named the player while it was designed; now it names nothing, yet the choice holds.
        VN_SETMCI(T("play from 0"));
        CHECK(g_commands == std::vector<std::string>{"play from 0"});
        CHECK(S(VN_GETMCI()) == "done: play from 0");

        VN_USEMCI(T("main"), 30); // an edit: the choice is forgotten
        VN_SETMCI(T("stop"));
        CHECK(g_commands.size() == 1);
        CHECK(text_of(other) == "untouched");
        CHECK(S(VN_GETMCI()).empty());

        VN_USEMCI(T("player"), 30);
        VN_SETMCI(T("pause"));
        CHECK(g_commands.size() == 2);
        // Gone, and its ID taken by another kind of control: the commands reach neither.
        DestroyWindow(GetDlgItem(form_window("PLAYER"), 30));
        const HWND edit = control(form_window("PLAYER"), "EDIT", 30, 0, "plain edit");
        VN_SETMCI(T("eject"));
        CHECK(g_commands.size() == 2);
        CHECK(text_of(edit) == "plain edit");
        CHECK(S(VN_GETMCI()).empty());
        vt::close_forms();
    };
    vt::run(run);
}

TEST_CASE("user strings: rows 1..50 of each form, emptied with the form")
{
    scene([] {
        form("main");
        form("other");
        VN_SETUSERSTRING(T("main"), 1, T("first"));
        VN_SETUSERSTRING(T("main"), 50, T("last"));
        VN_SETUSERSTRING(T("other"), 1, T("elsewhere"));
        VN_SETUSERSTRING(T("main"), 0, T("no"));
        VN_SETUSERSTRING(T("main"), 51, T("no"));
        VN_SETUSERSTRING(T("nowhere"), 2, T("no"));
        CHECK(S(VN_GETUSERSTRING(T("main"), 1)) == "first");
        CHECK(S(VN_GETUSERSTRING(T(" MAIN "), 50)) == "last");
        CHECK(S(VN_GETUSERSTRING(T("other"), 1)) == "elsewhere");
        CHECK(S(VN_GETUSERSTRING(T("main"), 2)).empty());
        CHECK(S(VN_GETUSERSTRING(T("main"), 51)).empty());
        CHECK(S(VN_GETUSERSTRING(T("main"), 0)).empty());

        VN_STARTCC(T("other"), 0); // an empty form name: the current control, here a form
        VN_SETUSERSTRING(T(""), 2, T("current"));
        VN_ENDCC();
        CHECK(S(VN_GETUSERSTRING(T("other"), 2)) == "current");

        VN_UNLOADFORM(T("main"));
        form("main");
        CHECK(S(VN_GETUSERSTRING(T("main"), 1)).empty());
        CHECK(S(VN_GETUSERSTRING(T("main"), 50)).empty());
        CHECK(S(VN_GETUSERSTRING(T("other"), 1)) == "elsewhere");
    });
}

TEST_CASE("component property texts: fields of the rows, the separator removed, event 230 on the component")
{
    scene([] {
        form("main");
        form("part", "P", "main");
        const HWND part = form_window("PART");
        CHECK(part != nullptr);
        // A child form that the class aliases make a component control, with a control ID of its own.
        SetWindowLongA(part, GWL_ID, 77);
        VN_MATCHCLASS(T("VORNA_TYPE1_32"), T("VORNA_TYPE3_32"));

        VN_SETCMPTEXT(T("main"), 77, 51, T("two\1!"));
        const int raised = vt::find("PART", VNE_COMPONENT_PROPERTY);
        CHECK(raised >= 0);
        if (raised >= 0)
            CHECK(vt::events()[static_cast<size_t>(raised)].value == 51);
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 51)) == "two!");
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 1)).empty()); // field 1 of the same row, made empty
        VN_SETCMPTEXT(T("main"), 77, 1, T("one"));
        VN_SETCMPTEXT(T("main"), 77, 151, T("four")); // field 4: field 3 comes into being empty
        VN_SETCMPTEXT(T("main"), 77, 32768, T("end"));
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 1)) == "one");
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 51)) == "two!");
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 101)).empty());
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 151)) == "four");
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 201)).empty());
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 32768)) == "end");

        // The component form by its own name, ID 0: the same texts, and no event.
        const int events = vt::count("PART", VNE_COMPONENT_PROPERTY);
        VN_SETCMPTEXT(T("part"), 0, 2, T("by name"));
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 2)) == "by name");
        CHECK(vt::count("PART", VNE_COMPONENT_PROPERTY) == events);

        VN_SETCMPTEXT(T("main"), 77, 0, T("no"));
        VN_SETCMPTEXT(T("main"), 77, 32769, T("no"));
        CHECK(vt::count("PART", VNE_COMPONENT_PROPERTY) == events);
        CHECK(S(VN_GETCMPTEXT(T("main"), 77, 32769)).empty());
        CHECK(S(VN_GETUSERSTRING(T("part"), 1)).empty()); // a component's rows are not user strings

        // A plain form or control has no property texts.
        control(form_window("MAIN"), "EDIT", 5);
        VN_SETCMPTEXT(T("main"), 0, 1, T("no"));
        VN_SETCMPTEXT(T("main"), 5, 1, T("no"));
        CHECK(S(VN_GETCMPTEXT(T("main"), 0, 1)).empty());
        CHECK(S(VN_GETCMPTEXT(T("main"), 5, 1)).empty());
        CHECK(S(VN_GETUSERSTRING(T("main"), 1)).empty());
    });
}

TEST_CASE("a control found again after it was destroyed, renumbered, reordered or given a twin")
{
    scene([] {
        form("main");
        const HWND main = form_window("MAIN");
        auto found = [](int32_t id) { return VN_HANDLE(T("main"), id); };

        // Destroyed, and another control takes its ID.
        HWND first = control(main, "STATIC", 5, 0, "first");
        CHECK(S(VN_GETTEXT(T("main"), 5)) == "first");
        DestroyWindow(first);
        CHECK(found(5) == nullptr);
        const HWND second = control(main, "STATIC", 5, 0, "second");
        VN_SETTEXT(T("main"), 5, T("set"));
        CHECK(text_of(second) == "set");
        CHECK(found(5) == second);

        // Renumbered by hand: the old ID finds nothing, the new one finds it.
        SetWindowLongPtrA(second, GWLP_ID, 6);
        CHECK(found(5) == nullptr);
        CHECK(S(VN_GETTEXT(T("main"), 6)) == "set");

        // Two children share an ID: the first in Z order is found, as GetDlgItem finds it, also
        // after the twin is made, the first renumbered away and the order changed.
        const HWND a = control(main, "STATIC", 7, 0, "a");
        CHECK(found(7) == a);
        const HWND b = control(main, "STATIC", 7, 0, "b");
        CHECK(found(7) == GetDlgItem(main, 7));
        CHECK(found(7) == a);
        SetWindowLongPtrA(a, GWLP_ID, 8);
        CHECK(found(7) == b);
        CHECK(found(8) == a);

        VN_SETFORM(T("main"), 0);
        VN_BUTTON(9, 1, 1, 5, 1, T("one"), T(""));
        VN_BUTTON(9, 1, 3, 5, 1, T("two"), T(""));
        const HWND one = GetDlgItem(main, 9);
        CHECK(S(VN_GETTEXT(T("main"), 9)) == "one");
        HWND two = nullptr;
        for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgCtrlID(child) == 9 && child != one)
                two = child;
        REQUIRE(two != nullptr);
        SetWindowPos(two, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        CHECK(GetDlgItem(main, 9) == two);
        CHECK(S(VN_GETTEXT(T("main"), 9)) == "two");
        DestroyWindow(two);
        CHECK(found(9) == one);

        // A form of the same name made again: its own control is found.
        DestroyWindow(main);
        form("main");
        const HWND again = control(form_window("MAIN"), "STATIC", 6, 0, "again");
        CHECK(S(VN_GETTEXT(T("main"), 6)) == "again");
        CHECK(found(6) == again);
    });
}
