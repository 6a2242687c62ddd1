// Control lists and kind names: a form's controls walked without their IDs, the kind word of every
// window class, and moving a control to another form.
#include <doctest/doctest.h>

#include "harness/harness.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using vt::S;
using vt::T;

namespace {

void in_run(const std::function<void()> &body)
{
    vt::in_start([&] {
        body();
        // Nothing may be thrown through the library, so failures are CHECKs and the forms close here.
        for (const char *name : {"child2", "child1", "frame", "page", "other", "main"})
            VN_UNLOADFORM(T(name));
    });
}

HWND make_form(const char *name, const char *parent = "", const char *letters = "")
{
    VN_FORM(T(name), T(parent), T(name), 1, 1, 40, 16, T(letters));
    return VN_HANDLE(T(name), 0);
}

HWND make_child(HWND parent, const char *class_name, int id, DWORD style = 0, int x = 0, int y = 0)
{
    return CreateWindowExA(0, class_name, "", WS_CHILD | WS_VISIBLE | style, x, y, 60, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

std::vector<HWND> listed()
{
    std::vector<HWND> windows;
    for (int32_t n = 1; n <= VN_GETCLISTCOUNT(); ++n)
        windows.push_back(VN_GETCLISTHANDLE(n));
    return windows;
}

std::string decimal(HWND window) { return std::to_string(reinterpret_cast<INT_PTR>(window)); }

// An export that a later part of the library brings, 0 while this build lacks it.
template <class Function> Function optional_export(const char *name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("vorna45.dll"), name)));
}
using SubclassEx = void(VN_CALL *)(HWND window, int32_t mode);

LRESULT CALLBACK plain_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcA(window, message, wparam, lparam);
}

void register_class(const char *name)
{
    WNDCLASSA info{};
    info.lpfnWndProc = plain_window;
    info.hInstance = GetModuleHandleA(nullptr);
    info.lpszClassName = name;
    RegisterClassA(&info);
}

} // namespace

TEST_CASE("the control list: class filters, entries in order, IDs, kind words, bounds and its end")
{
    in_run([] {
        const HWND main = make_form("main");
        const HWND push = make_child(main, "BUTTON", 1, BS_PUSHBUTTON);
        const HWND check = make_child(main, "BUTTON", 2, BS_AUTOCHECKBOX);
        const HWND list = make_child(main, "LISTBOX", 3);
        const HWND radio = make_child(main, "BUTTON", 4, BS_AUTORADIOBUTTON);
        // A panel of the form with a control inside, and a page form with a control of its own.
        const HWND panel = make_child(main, "STATIC", 50);
        const HWND inner = make_child(panel, "BUTTON", 51, BS_PUSHBUTTON);
        const HWND page = make_form("page", "main", "P");
        CHECK(page);
        const HWND page_button = make_child(page, "BUTTON", 60);

        VN_STARTCLIST(T("main"), T("button"));
        CHECK(listed() == std::vector<HWND>{push, check, radio, inner});
        CHECK(VN_GETCLISTID(1) == 1);
        CHECK(VN_GETCLISTID(2) == 2);
        CHECK(VN_GETCLISTID(4) == 51);
        CHECK(S(VN_GETCLISTCLASS(2, 1)) == "CHECKBOX");
        CHECK(S(VN_GETCLISTCLASS(2, 0)) == "BUTTON");
        CHECK(S(VN_GETCLISTCLASS(2, 2)) == "BUTTON"); // only 1 translates
        CHECK(S(VN_GETCLISTCLASS(3, 1)) == "RADIO");
        for (int32_t outside : {0, -1, 5, 1000}) {
            CAPTURE(outside);
            CHECK(VN_GETCLISTHANDLE(outside) == nullptr);
            CHECK(VN_GETCLISTID(outside) == 0);
            CHECK(S(VN_GETCLISTCLASS(outside, 1)).empty());
        }

        // Every class: the page form is listed as a form with ID 0, its own control is not.
        VN_STARTCLIST(T(" Main "), T(""));
        const std::vector<HWND> all = listed();
        CHECK(all.size() == 7);
        CHECK(std::find(all.begin(), all.end(), list) != all.end());
        CHECK(std::find(all.begin(), all.end(), page_button) == all.end());
        const auto at = std::find(all.begin(), all.end(), page);
        CHECK(at != all.end());
        if (at != all.end()) {
            const int32_t n = static_cast<int32_t>(at - all.begin()) + 1;
            CHECK(VN_GETCLISTID(n) == 0);
            CHECK(S(VN_GETCLISTCLASS(n, 1)) == "FORM");
            CHECK(S(VN_GETCLISTCLASS(n, 0)) == "VORNA_TYPE1_32");
        }
        // The same form by its window handle in decimal.
        VN_STARTCLIST(T("#" + decimal(main)), T(""));
        CHECK(listed() == all);
        VN_STARTCLIST(T("#" + decimal(main)), T("listbox"));
        CHECK(listed() == std::vector<HWND>{list});

        // A failed start leaves no list behind; the end frees it.
        for (const char *form : {"", "nosuchform", "#0", "#abc", "#12345678"}) {
            CAPTURE(form);
            VN_STARTCLIST(T("main"), T(""));
            CHECK(VN_GETCLISTCOUNT() == 7);
            VN_STARTCLIST(T(form), T(""));
            CHECK(VN_GETCLISTCOUNT() == 0);
            CHECK(VN_GETCLISTHANDLE(1) == nullptr);
        }
        VN_STARTCLIST(T("main"), T("nosuchclass"));
        CHECK(VN_GETCLISTCOUNT() == 0);
        VN_STARTCLIST(T("main"), T(""));
        VN_ENDCLIST();
        CHECK(VN_GETCLISTCOUNT() == 0);
        CHECK(VN_GETCLISTHANDLE(1) == nullptr);
        CHECK(VN_GETCLISTID(1) == 0);
        CHECK(S(VN_GETCLISTCLASS(1, 1)).empty());
        VN_ENDCLIST(); // twice is harmless
    });
}

TEST_CASE("MDI child forms by the filter MDIFORM: by the frame's name, or by the client's handle")
{
    in_run([] {
        const HWND frame = make_form("frame", "", "{MDI-P}Z");
        CLIENTCREATESTRUCT info{nullptr, 1000};
        const HWND client = CreateWindowExA(0, "VORNA_MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                            300, 200, frame, reinterpret_cast<HMENU>(25), nullptr, &info);
        CHECK(client);
        VN_SETFORMHANDLE(T("frame"), client);
        const HWND first = make_form("child1", "frame", "{MDI-C}");
        const HWND second = make_form("child2", "frame", "{MDI-C}");
        make_child(first, "BUTTON", 5); // a child form's controls are not MDI forms
        CHECK(GetParent(first) == client);

        VN_STARTCLIST(T("frame"), T("mdiform"));
        const std::vector<HWND> children = listed();
        CHECK(children.size() == 2);
        CHECK(std::find(children.begin(), children.end(), first) != children.end());
        CHECK(std::find(children.begin(), children.end(), second) != children.end());
        for (int32_t n = 1; n <= 2; ++n) {
            CHECK(VN_GETCLISTID(n) == 0);
            CHECK(S(VN_GETCLISTCLASS(n, 1)) == "MDICHILDFORM");
        }
        VN_STARTCLIST(T("#" + decimal(client)), T("MDIFORM"));
        CHECK(listed().size() == 2);
        CHECK(S(VN_GETCLASS(T("frame"), 0, 1)) == "MDIPARENTFORM");
        CHECK(S(VN_GETCLASS(T("child1"), 0, 1)) == "MDICHILDFORM");
        CHECK(S(VN_GETCLASS(T("child1"), 0, 0)) == "VORNA_TYPE5_32");

        // A form without an MDI client has no MDI forms to list.
        make_form("other");
        VN_STARTCLIST(T("other"), T("MDIFORM"));
        CHECK(VN_GETCLISTCOUNT() == 0);
        VN_ENDCLIST();
    });
}

TEST_CASE("kind words of the window classes and styles, with class aliases")
{
    LoadLibraryA("riched20.dll");
    LoadLibraryA("riched32.dll");
    register_class("VORNA40_MASKEDIT32");
    register_class("VORNA40_SHAPE_32");
    register_class("My Own Class");
    struct Case {
        const char *class_name;
        DWORD style;
        const char *word;
    };
    const Case cases[] = {
        {"BUTTON", BS_PUSHBUTTON, "BUTTON"},
        {"BUTTON", BS_DEFPUSHBUTTON, "BUTTON"},
        {"BUTTON", BS_CHECKBOX, "CHECKBOX"},
        {"BUTTON", BS_AUTOCHECKBOX | BS_LEFTTEXT, "CHECKBOX"},
        {"BUTTON", BS_RADIOBUTTON, "RADIO"},
        {"BUTTON", BS_AUTORADIOBUTTON, "RADIO"},
        {"BUTTON", BS_GROUPBOX, "FRAME"},
        {"BUTTON", BS_AUTO3STATE, "BUTTON"},
        {"BUTTON", BS_OWNERDRAW, "BUTTON"},
        {"STATIC", SS_LEFT, "LABEL"},
        {"STATIC", SS_ICON | SS_CENTERIMAGE, "ICON"},
        {"STATIC", SS_BITMAP, "PICTURE"},
        {"STATIC", SS_ETCHEDFRAME, "LABEL"},
        {"EDIT", 0, "TEXT"},
        {"RichEdit20A", 0, "RICHTEXT2"},
        {"RICHEDIT", 0, "RICHTEXT1"},
        {"VORNA40_MASKEDIT32", 0, "MASKEDIT"},
        {"VORNA40_SHAPE_32", 0, "SHAPE"},
        {"LISTBOX", 0, "LISTBOX"},
        {"COMBOBOX", CBS_DROPDOWN, "COMBOBOX"},
        {"SCROLLBAR", SBS_VERT, "SCROLLBAR"},
        {PROGRESS_CLASSA, 0, "PROGRESSBAR"},
        {TRACKBAR_CLASSA, 0, "TRACKBAR"},
        {STATUSCLASSNAMEA, 0, "STATUSBAR"},
        {UPDOWN_CLASSA, 0, "UPDOWN"},
        {REBARCLASSNAMEA, 0, "REBAR"},
        {WC_TABCONTROLA, 0, "TABCONTROL"},
        {WC_LISTVIEWA, 0, "LISTVIEW"},
        {WC_TREEVIEWA, 0, "TREEVIEW"},
        {WC_PAGESCROLLERA, 0, "PAGER"},
        {DATETIMEPICK_CLASSA, 0, "DATETIME"},
        {MONTHCAL_CLASSA, 0, "CALENDAR"},
        {ANIMATE_CLASSA, 0, "ANIMATE"},
        {WC_HEADERA, 0, "HEADER"},
        {TOOLBARCLASSNAMEA, 0, "TOOLBAR"},
        {TOOLTIPS_CLASSA, 0, "TOOLTIP"},
        {"#32770", 0, "DIALOG"},
        {"My Own Class", 0, "MY OWN CLASS"},
    };
    in_run([&] {
        const HWND main = make_form("main");
        std::vector<HWND> made;
        for (const Case &c : cases) {
            const HWND window = make_child(main, c.class_name, 100 + static_cast<int>(made.size()), c.style);
            CAPTURE(c.class_name);
            CHECK(window);
            made.push_back(window);
        }
        for (size_t i = 0; i < made.size(); ++i) {
            const int id = 100 + static_cast<int>(i);
            CAPTURE(cases[i].class_name);
            CAPTURE(cases[i].style);
            CHECK(S(VN_GETCLASS(T("main"), id, 1)) == cases[i].word);
            char name[64] = {};
            GetClassNameA(made[i], name, sizeof name);
            CHECK(S(VN_GETCLASS(T("main"), id, 0)) == CharUpperA(name));
        }
        // A dialog inside a form has an ID of its own, which the list does not give.
        const HWND dialog = made[made.size() - 2];
        VN_STARTCLIST(T("main"), T("#32770"));
        CHECK(listed() == std::vector<HWND>{dialog});
        CHECK(VN_GETCLISTID(1) == 0);
        CHECK(GetDlgCtrlID(dialog) != 0);

        // A class alias of VN_MATCHCLASS reads as the class it stands for.
        WNDCLASSA button{};
        GetClassInfoA(nullptr, "BUTTON", &button);
        button.hInstance = GetModuleHandleA(nullptr);
        button.lpszClassName = "FancyButton";
        RegisterClassA(&button);
        VN_MATCHCLASS(T("FancyButton"), T("BUTTON"));
        make_child(main, "FancyButton", 300, BS_AUTOCHECKBOX);
        CHECK(S(VN_GETCLASS(T("main"), 300, 1)) == "CHECKBOX");
        CHECK(S(VN_GETCLASS(T("main"), 300, 0)) == "BUTTON");

        CHECK(S(VN_GETCLASS(T("main"), 0, 1)) == "FORM");
        CHECK(S(VN_GETCLASS(T("main"), 999, 1)).empty());
        CHECK(S(VN_GETCLASS(T("nosuchform"), 0, 1)).empty());
    });
}

TEST_CASE("VN_CHANGEPARENT moves a control with a row into another form; refusals leave it")
{
    const auto subclass = optional_export<SubclassEx>("VN_SUBCLASSEX");
    in_run([&] {
        const HWND main = make_form("main", "", "Z");
        const HWND other = make_form("other");
        const HWND control = make_child(main, "BUTTON", 7, BS_PUSHBUTTON, 10, 10);
        const HWND foreign = make_child(main, "BUTTON", 8, BS_PUSHBUTTON, 10, 40); // no row: not moved
        VN_ADDAUTOSIZE(T("main"), 7, T("VH"));
        if (subclass)
            subclass(control, 0);

        // Refused: the same form under another spelling, the form itself, unknown forms and IDs.
        VN_CHANGEPARENT(T("main"), 7, T(" MAIN "));
        VN_CHANGEPARENT(T("main"), 0, T("other"));
        VN_CHANGEPARENT(T("main"), 7, T("nosuchform"));
        VN_CHANGEPARENT(T("nosuchform"), 7, T("other"));
        VN_CHANGEPARENT(T("main"), 99, T("other"));
        VN_CHANGEPARENT(T("main"), 8, T("other"));
        CHECK(GetParent(control) == main);
        CHECK(GetParent(foreign) == main);
        CHECK(GetParent(main) == nullptr);

        VN_CHANGEPARENT(T("main"), 7, T("other"));
        if (!subclass) {
            MESSAGE("VN_SUBCLASSEX is not in this build: no control has a row, so none moves");
            CHECK(GetParent(control) == main);
            return;
        }
        CHECK(GetParent(control) == other);
        CHECK(VN_HANDLE(T("other"), 7) == control);
        CHECK(VN_HANDLE(T("main"), 7) == nullptr);
        CHECK(GetDlgCtrlID(control) == 7);
        // The old form no longer moves it when it is sized.
        vt::clear_events();
        RECT before{};
        GetWindowRect(control, &before);
        SetWindowPos(main, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
        RECT after{};
        GetWindowRect(control, &after);
        CHECK(EqualRect(&before, &after));
        CHECK(vt::count("MAIN", VNE_AUTOSIZE_QUERY) == 0);
    });
}

TEST_CASE("events of a control inside a panel of the form carry the form's name")
{
    const auto subclass = optional_export<SubclassEx>("VN_SUBCLASSEX");
    if (!subclass) {
        MESSAGE("VN_SUBCLASSEX is not in this build: no control raises events of its own yet");
        return;
    }
    in_run([&] {
        const HWND main = make_form("main");
        const HWND panel = make_child(main, "STATIC", 50);
        const HWND inner = make_child(panel, "BUTTON", 51);
        subclass(inner, 0);
        SendMessageA(inner, 32872, 1, 0); // the control's private timer, one tick
        CHECK(vt::wait_until([] { return vt::count(VNE_PRIVATE_TIMER) > 0; }));
        const int at = vt::find("MAIN", VNE_PRIVATE_TIMER);
        CHECK(at >= 0);
        if (at >= 0)
            CHECK(vt::events()[static_cast<size_t>(at)].cid == 51);
        SendMessageA(inner, 32873, 0, 0);
    });
}

TEST_CASE("before and after a run the exports give nothing")
{
    VN_STARTCLIST(T("#" + decimal(GetDesktopWindow())), T(""));
    CHECK(VN_GETCLISTCOUNT() == 0);
    CHECK(VN_GETCLISTHANDLE(1) == nullptr);
    CHECK(S(VN_GETCLISTCLASS(1, 1)).empty());
    CHECK(S(VN_GETCLASS(T("main"), 0, 1)).empty());
    VN_CHANGEPARENT(T("main"), 1, T("other"));
    in_run([] {
        make_form("main");
        VN_STARTCLIST(T("main"), T("")); // left open at the end of the run
    });
    CHECK(VN_GETCLISTCOUNT() == 0);
    VN_ENDCLIST();
}
