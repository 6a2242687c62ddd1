// Control constructors on real windows: the kind each one makes and the letters it keeps, its
// follow-ups read back from the control, the loading event, item lists, drag lists, rebar bands,
// the print abort form's button and the sibling modules. Built twice: here next to stand-ins of the
// sibling modules, and as test_constructors_alone in a folder where none of them is found.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "harness/checks.h"
#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::class_of;
using vt::control;
using vt::list_box_items;
using vt::rect_in_parent;
using vt::S;
using vt::style_of;
using vt::T;
using vt::text_of;

namespace {

void on_main_form(const std::function<void(HWND form)> &body, vt::Handler handler = {})
{
    vt::on_main_form(70, 34, body, std::move(handler));
}

bool created_event(int32_t id, HWND window)
{
    for (const vt::Event &event : vt::events())
        if (event.form == "MAIN" && event.code == VNE_CREATED && event.cid == id &&
            event.value == static_cast<int32_t>(reinterpret_cast<INT_PTR>(window)))
            return true;
    return false;
}

bool module_mapped(const char *name) { return GetModuleHandleA(name) != nullptr; }

} // namespace

TEST_CASE("outside a run the constructors and loaders do nothing")
{
    VN_BUTTON(1, 0, 0, 5, 1, T("x"), T(""));
    VN_ADDITEMS(T("main"), 1, T("a|b"));
    VN_LOADMASKEDITLIB(T("other.dll"), T("OTHER"));
    VN_PRELOADGL();
    VN_GLCANVAS(2, 0, 0, 5, 5, T(""));
    VN_RICHTEXT2(3, 0, 0, 5, 5, T(""));
    VN_ADDRBFORM(T("main"), 1, 5, 1, T("page"), T(""), -1, -1, T(""), T(""));
    CHECK_FALSE(module_mapped("vorna5gl.dll"));
    CHECK_FALSE(module_mapped("vorna4me.dll"));
}

#ifndef VT_WITHOUT_SIBLING_MODULES

namespace {

// A check on a style: the bits under mask must equal value.
struct Bits {
    DWORD mask = 0, value = 0;
};
constexpr Bits with(DWORD bits) { return {bits, bits}; }
constexpr Bits without(DWORD bits) { return {bits, 0}; }
constexpr Bits button_type(DWORD type) { return {BS_TYPEMASK, type}; }

struct KindCase {
    const char *name;
    std::function<void(int32_t id)> make;
    const char *class_name; // empty: the class is registered by a later part of the library
    std::vector<Bits> style;
    const char *text = nullptr; // the window text, when it matters
};

} // namespace

TEST_CASE("each constructor makes its kind from the letters it keeps")
{
    using Make = std::function<void(int32_t)>;
    auto caption = [](auto constructor, const char *text, const char *letters) -> Make {
        return [=](int32_t id) { constructor(id, 1, 1, 12, 3, T(text), T(letters)); };
    };
    auto letters_only = [](auto constructor, const char *letters) -> Make {
        return [=](int32_t id) { constructor(id, 1, 1, 12, 3, T(letters)); };
    };
    const std::vector<KindCase> cases{
        // "#" is not among a push button's letters; the owner-drawn button adds it itself.
        {"button", caption(VN_BUTTON, "Go", "@#"), "Button", {button_type(BS_DEFPUSHBUTTON)}, "Go"},
        {"owner-drawn button",
         caption(VN_ODBUTTON, "Draw", "A@"),
         "Button",
         {button_type(BS_OWNERDRAW), with(BS_NOTIFY)}},
        {"picture button", caption(VN_PBUTTON, "pic", "2"), "Button", {with(BS_BITMAP | BS_FLAT)}, ""},
        {"icon button", caption(VN_IBUTTON, "ico", ""), "Button", {with(BS_ICON), without(BS_BITMAP)}, ""},
        {"frame", caption(VN_FRAME, "Box", "L"), "Button", {button_type(BS_GROUPBOX), without(BS_LEFTTEXT)}, "Box"},
        {"radio", caption(VN_RADIO, "R", "L"), "Button", {button_type(BS_AUTORADIOBUTTON), with(BS_LEFTTEXT)}, "R"},
        {"check box", caption(VN_CHECKBOX, "C", "@"), "Button", {button_type(BS_AUTOCHECKBOX)}, "C"},
        {"combo box", caption(VN_COMBOBOX, "", "E"), "ComboBox", {{3, CBS_DROPDOWN}}},
        {"list box", caption(VN_LISTBOX, "", "M"), "ListBox", {with(LBS_MULTIPLESEL), without(LBS_OWNERDRAWFIXED)}},
        {"owner-drawn list box",
         caption(VN_ODLISTBOX, "", ""),
         "ListBox",
         {with(LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_NOTIFY)}},
        {"edit", caption(VN_TEXT, "abc", "E"), "Edit", {with(ES_AUTOHSCROLL), without(ES_READONLY)}, "abc"},
        // Letters are case-sensitive: "e" is dropped, so the edit is read-only.
        {"edit, lower case", caption(VN_TEXT, "abc", "e"), "Edit", {with(ES_READONLY)}, "abc"},
        {"rich edit", letters_only(VN_RICHTEXT2, "E"), "RichEdit20A", {with(ES_MULTILINE | ES_WANTRETURN)}},
        {"label", caption(VN_LABEL, "one|two", "L"), "Static", {without(SS_RIGHT)}, "one\r\ntwo"},
        {"picture", caption(VN_PICTURE, "pic", "C"), "Static", {{SS_TYPEMASK, SS_BITMAP}, with(SS_CENTERIMAGE)}, ""},
        {"icon", caption(VN_ICON, "ico", "C"), "Static", {{SS_TYPEMASK, SS_ICON}, without(SS_CENTERIMAGE)}, ""},
        {"horizontal scroll bar", letters_only(VN_HSCROLL, ""), "ScrollBar", {without(SBS_VERT)}},
        {"vertical scroll bar", letters_only(VN_VSCROLL, ""), "ScrollBar", {with(SBS_VERT)}},
        {"progress bar", letters_only(VN_PROGRESSBAR, "V"), "msctls_progress32", {with(PBS_VERTICAL)}},
        {"tree view", letters_only(VN_TREEVIEW, "+"), "SysTreeView32", {with(TVS_LINESATROOT)}},
        {"horizontal trackbar",
         letters_only(VN_HTRACKBAR, "="),
         "msctls_trackbar32",
         {with(TBS_AUTOTICKS), without(TBS_VERT)}},
        {"vertical trackbar", letters_only(VN_VTRACKBAR, ""), "msctls_trackbar32", {with(TBS_VERT | TBS_NOTICKS)}},
        {"rebar", [](int32_t id) { VN_REBAR(id, 0, 0, 60, 3, 0, T("?")); }, "ReBarWindow32", {without(RBS_FIXEDORDER)}},
        {"pager", letters_only(VN_PAGER, "V"), "SysPager", {with(PGS_VERT)}},
        {"MCI control", letters_only(VN_MCICONTROL, ""), "VORNA40_MCI_32", {}},
        {"OpenGL canvas", letters_only(VN_GLCANVAS, ""), "VNGLCANVAS32", {}},
        // The canvas upper-cases its letters: a 16-bit DIB canvas with one buffer ("&" itself is dropped).
        {"canvas", letters_only(VN_CANVAS, "{dib}{16}&+"), "VORNA_CANVAS_32", {{0x1F, 8 | 2 | 1}}},
        {"shape", caption(VN_SHAPE, "", "["), "VORNA40_SHAPE_32", {{0xFF, 4 | 0x40}}},
        {"property list", caption(VN_PLISTBOX, "", ""), "VORNA_PLIST32", {}},
        {"file list", caption(VN_FLISTBOX, "", ""), "VORNA_FLIST32", {}},
        {"turtle picture", caption(VN_TURTLEPICTURE, "", ""), "VORNA40_TURTLE_32", {}},
    };
    on_main_form([&](HWND) {
        int32_t id = 10;
        for (const KindCase &kind : cases) {
            CAPTURE(kind.name);
            ++id;
            kind.make(id);
            const HWND window = control(id);
            if (!*kind.class_name) {
                // Its class comes with a later part of the library: no window, no event 87.
                CHECK(window == nullptr);
                CHECK(vt::count_for(id, VNE_CREATED) == 0);
                continue;
            }
            CHECK_OR_CONTINUE(window != nullptr);
            CHECK(class_of(window) == kind.class_name);
            for (const Bits &bits : kind.style)
                CHECK((style_of(window) & bits.mask) == bits.value);
            if (kind.text)
                CHECK(text_of(window) == kind.text);
            CHECK(created_event(id, window));
        }
        // The dialog-box kind loads its module and makes no window.
        VN_DBOX(99, 0, 0, 5, 5, T(""));
        CHECK(module_mapped("vorna4bx.dll"));
        CHECK(control(99) == nullptr);
        CHECK(vt::count_for(99, VNE_CREATED) == 0);
    });
}

TEST_CASE("item lists: one item per piece before a delimiter, numbers for owner-drawn lists without texts")
{
    on_main_form([](HWND) {
        struct ListCase {
            const char *items;
            std::vector<std::string> expected;
        };
        const std::vector<ListCase> cases{
            {"a|b|c", {"a", "b", "c"}}, {"a|b|", {"a", "b"}}, {"a||b", {"a", "", "b"}},
            {"abc", {"abc"}},           {"|", {""}},          {"", {}}, // an empty list adds no item
        };
        int32_t id = 20;
        for (const ListCase &list : cases) {
            CAPTURE(list.items);
            VN_LISTBOX(++id, 1, 1, 10, 6, T(list.items), T(""));
            CHECK(list_box_items(control(id)) == list.expected);
        }

        // A combo box, and items added later to a list that has some.
        VN_COMBOBOX(30, 20, 1, 10, 6, T("x|y"), T(""));
        CHECK(SendMessageA(control(30), CB_GETCOUNT, 0, 0) == 2);
        VN_LISTBOX(36, 32, 1, 10, 6, T("u|v|w"), T("E")); // a simple combo box
        CHECK(class_of(control(36)) == "ComboBox");
        CHECK(SendMessageA(control(36), CB_GETCOUNT, 0, 0) == 3);
        VN_ADDITEMS(T("main"), 21, T("d|e"));
        CHECK(list_box_items(control(21)) == std::vector<std::string>{"a", "b", "c", "d", "e"});
        VN_ADDITEMS(T("main"), 21, T(""));
        CHECK(list_box_items(control(21)).size() == 6);

        // Another delimiter: "|" is then part of an item.
        VN_DCHAR(T(";"));
        VN_LISTBOX(31, 1, 8, 10, 6, T("p|q;r"), T(""));
        CHECK(list_box_items(control(31)) == std::vector<std::string>{"p|q", "r"});
        VN_DCHAR(T(""));

        // Owner-drawn: "#" keeps numbers as item data (rounded), "$" keeps the texts.
        VN_ODLISTBOX(32, 20, 8, 10, 6, T("10|20.6|x"), T("#"));
        const HWND numbers = control(32);
        CHECK_OR_RETURN(numbers != nullptr);
        CHECK(SendMessageA(numbers, LB_GETCOUNT, 0, 0) == 3);
        CHECK(SendMessageA(numbers, LB_GETITEMDATA, 0, 0) == 10);
        CHECK(SendMessageA(numbers, LB_GETITEMDATA, 1, 0) == 21);
        CHECK(SendMessageA(numbers, LB_GETITEMDATA, 2, 0) == 0);
        VN_ODLISTBOX(33, 30, 8, 10, 6, T("10|20"), T("$"));
        CHECK(list_box_items(control(33)) == std::vector<std::string>{"10", "20"});
        VN_COMBOBOX(34, 40, 8, 10, 6, T("7|8"), T("O"));
        CHECK(SendMessageA(control(34), CB_GETITEMDATA, 1, 0) == 8);

        // Other classes, unknown forms and IDs take nothing and nothing breaks.
        VN_LABEL(35, 1, 20, 10, 1, T("label"), T(""));
        VN_ADDITEMS(T("main"), 35, T("a|b"));
        CHECK(text_of(control(35)) == "label");
        VN_ADDITEMS(T("nosuchform"), 21, T("z"));
        VN_ADDITEMS(T("main"), 999, T("z"));
        CHECK(list_box_items(control(21)).size() == 6);
    });
}

namespace {

// Records the drags that the form's lists begin (the first drag-list notification of each).
UINT g_drag_message = 0;
WNDPROC g_form_procedure = nullptr;
std::vector<WPARAM> g_drag_notices;

LRESULT CALLBACK drag_spy(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == g_drag_message && message &&
        reinterpret_cast<const DRAGLISTINFO *>(lparam)->uNotification == DL_BEGINDRAG)
        g_drag_notices.push_back(wparam);
    return CallWindowProcA(g_form_procedure, window, message, wparam, lparam);
}

} // namespace

TEST_CASE("drag lists: ^ makes one unless the list is sorted, multi-column, multiple-selection or a combo box")
{
    on_main_form([](HWND form) {
        g_drag_message = RegisterWindowMessageA("commctrl_DragListMsg");
        g_drag_notices.clear();
        g_form_procedure =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(drag_spy)));
        VN_LISTBOX(41, 1, 1, 10, 6, T("a|b"), T("^"));
        VN_LISTBOX(42, 12, 1, 10, 6, T("a|b"), T("A^"));
        VN_LISTBOX(43, 24, 1, 10, 6, T("a|b"), T("M^"));
        VN_ODLISTBOX(44, 36, 1, 10, 6, T("a|b"), T("$^"));
        VN_LISTBOX(45, 48, 1, 10, 6, T("a|b"), T(""));
        for (int32_t id = 41; id <= 45; ++id) {
            SendMessageA(control(id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
            SendMessageA(control(id), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        }
        SetWindowLongPtrA(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_form_procedure));
        CHECK(g_drag_notices == std::vector<WPARAM>{41, 44});
        // The items went in whether the drag list came before them or after.
        CHECK(list_box_items(control(41)).size() == 2);
        CHECK(list_box_items(control(44)).size() == 2);
    });
}

TEST_CASE("follow-ups: the progress range, and the given size restored by ] and +")
{
    on_main_form([](HWND) {
        VN_PROGRESSBAR(51, 1, 1, 20, 1, T(""));
        PBRANGE range{};
        SendMessageA(control(51), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        CHECK(range.iLow == 0);
        CHECK(range.iHigh == 100);
        CHECK(SendMessageA(control(51), PBM_GETPOS, 0, 0) == 0);

        // Creation rounds to the nearest pixel (halves to even); the restored size is rounded down.
        VN_DEFCHARSIZE(7, 15);
        struct SizeCase {
            std::function<void(int32_t id, const char *letters)> make;
            const char *restoring, *plain;
        };
        const std::vector<SizeCase> cases{
            {[](int32_t id, const char *letters) { VN_RICHTEXT2(id, 0.5f, 6.5f, 10.5f, 2.5f, T(letters)); }, "]", ""},
            {[](int32_t id, const char *letters) { VN_PICTURE(id, 0.5f, 6.5f, 10.5f, 2.5f, T(""), T(letters)); }, "+",
             ""},
            {[](int32_t id, const char *letters) { VN_ICON(id, 0.5f, 6.5f, 10.5f, 2.5f, T(""), T(letters)); }, "+", ""},
        };
        int32_t id = 52;
        for (const SizeCase &size : cases) {
            size.make(++id, size.restoring);
            const RECT restored = rect_in_parent(control(id));
            CHECK(restored.left == 3);
            CHECK(restored.top == 97);
            CHECK(restored.right - restored.left == 73);
            CHECK(restored.bottom - restored.top == 37);
            size.make(++id, size.plain);
            const RECT made = rect_in_parent(control(id));
            CHECK(made.left == 4);
            CHECK(made.top == 98);
        }
    });
}

TEST_CASE("follow-ups reach only the window the call made, and nothing waits for the next control")
{
    on_main_form([](HWND form) {
        // Progress-bar messages are dialog messages to a form: an ID of 0 must not send them there.
        SendMessageA(form, DM_SETDEFID, 7, 0);
        VN_PROGRESSBAR(0, 1, 1, 10, 1, T(""));
        CHECK(LOWORD(SendMessageA(form, DM_GETDEFID, 0, 0)) == 7);

        // A mask of an edit that was not made does not turn a later single-line rich edit into a masked edit.
        VN_TEXT(0, 1, 1, 10, 1, T(""), T("E{999}"));
        VN_RICHTEXT2(61, 1, 3, 10, 1, T("1E"));
        CHECK(class_of(control(61)) == "RichEdit20A");

        // The OpenGL class of a canvas that was not made is not used by the next control.
        VN_GLCANVAS(0, 1, 5, 10, 4, T(""));
        VN_BUTTON(62, 1, 10, 10, 1, T("plain"), T(""));
        CHECK(class_of(control(62)) == "Button");
    });
}

TEST_CASE("rich edit: version 2, event mask, single line, and the first one decides the version")
{
    on_main_form([](HWND) {
        VN_RICHTEXT2(71, 1, 1, 20, 4, T("@?"));
        const HWND linked = control(71);
        CHECK_OR_RETURN(linked != nullptr);
        const auto mask = SendMessageA(linked, EM_GETEVENTMASK, 0, 0);
        CHECK((mask & ENM_LINK) != 0);
        CHECK((mask & ENM_CHANGE) != 0);
        CHECK((style_of(linked) & ES_MULTILINE) != 0);

        VN_RICHTEXT2(72, 1, 6, 20, 1, T("1"));
        CHECK((style_of(control(72)) & ES_MULTILINE) == 0);
        CHECK((SendMessageA(control(72), EM_GETEVENTMASK, 0, 0) & (ENM_LINK | ENM_CHANGE)) == 0);

        VN_RICHTEXT1(73, 1, 8, 20, 4, T(""));
        CHECK(class_of(control(73)) == "RichEdit20A");
    });
}

TEST_CASE("masked edit: the mask and text mode reach the module's control; a missing module is tried again")
{
    on_main_form([](HWND) {
        vt::clear_events();
        VN_LOADMASKEDITLIB(T("nosuchmodule.dll"), T(""));
        VN_TEXT(81, 1, 1, 20, 1, T("12"), T("E{999-99-9999}"));
        CHECK(control(81) == nullptr);
        CHECK(vt::count_for(81, VNE_CREATED) == 0);
        CHECK_FALSE(module_mapped("vorna4me.dll"));

        VN_LOADMASKEDITLIB(T("vorna4me.dll"), T(""));
        VN_SETTEXTMODE(3);
        VN_TEXT(82, 1, 3, 20, 1, T("12"), T("E{999-99-9999}"));
        const HWND masked = control(82);
        CHECK_OR_RETURN(masked != nullptr);
        CHECK(class_of(masked) == "VORNA40_MASKEDIT32");
        const auto *mask = static_cast<const char *>(GetPropA(masked, "STANDIN_MASK"));
        CHECK_OR_RETURN(mask != nullptr);
        CHECK(std::string(mask) == "999-99-9999");
        CHECK(GetPropA(masked, "STANDIN_BUFFER") == reinterpret_cast<HANDLE>(1));
        CHECK(GetPropA(masked, "STANDIN_MODE") == reinterpret_cast<HANDLE>(4));
        CHECK(text_of(masked) == "12 -  -    ");
        CHECK(created_event(82, masked));

        // Without a mask the same constructor makes a plain edit.
        VN_TEXT(83, 1, 5, 20, 1, T("plain"), T("E[3]"));
        CHECK(class_of(control(83)) == "Edit");
        CHECK(SendMessageA(control(83), EM_GETLIMITTEXT, 0, 0) == 3);
        CHECK(text_of(control(83)) == "pla");
        VN_SETTEXTMODE(0);
    });
}

TEST_CASE("canvas letters: only the macros set the buffer bits (seen through the OpenGL canvas)")
{
    on_main_form([](HWND) {
        struct CanvasCase {
            const char *letters;
            DWORD bits; // the canvas style bits 1, 2, 4, 8, 16
        };
        const std::vector<CanvasCase> cases{
            {"{dib}{16}&", 8 | 2}, // the "&" given directly is dropped
            {"{DIB}{24}{DBUF}+", 8 | 4 | 16 | 1},
            {"{DIB}", 8 | 6},
            {"@#*", 0},         // bare letters are dropped: bitmaps compatible with the screen
            {"{24}{DBUF}", 16}, // a depth without "{DIB}" means nothing
        };
        int32_t id = 90;
        for (const CanvasCase &canvas : cases) {
            CAPTURE(canvas.letters);
            VN_GLCANVAS(++id, 1, 1, 10, 5, T(canvas.letters));
            CHECK_OR_CONTINUE(control(id) != nullptr);
            CHECK((style_of(control(id)) & 0x1F) == canvas.bits);
        }
    });
}

TEST_CASE("pager: border, button size and background from the letters and current colours")
{
    on_main_form([](HWND) {
        struct PagerCase {
            const char *letters;
            int32_t border, button; // button -1: not set, as a pager without letters
        };
        VN_PAGER(100, 1, 1, 20, 2, T(""));
        const auto default_button = SendMessageA(control(100), PGM_GETBUTTONSIZE, 0, 0);
        const std::vector<PagerCase> cases{
            {"M+3", 6, 3 * VN_X(1)}, {"w", 5, -1}, {"MWN", 0, -1}, {"V29", 1, 9 * VN_Y(0.5f)}, {"", 1, -1},
        };
        int32_t id = 100;
        for (const PagerCase &pager : cases) {
            CAPTURE(pager.letters);
            VN_PAGER(++id, 1, 4, 20, 2, T(pager.letters));
            CHECK(SendMessageA(control(id), PGM_GETBORDER, 0, 0) == pager.border);
            CHECK(SendMessageA(control(id), PGM_GETBUTTONSIZE, 0, 0) ==
                  (pager.button < 0 ? default_button : pager.button));
        }
        VN_COLOR(-1, 4);
        VN_PAGER(110, 1, 8, 20, 2, T(""));
        VN_COLOR(-1, -1);
        CHECK(static_cast<COLORREF>(SendMessageA(control(110), PGM_GETBKCOLOR, 0, 0)) == VN_COLORVAL(4, 0));
    });
}

namespace {

REBARBANDINFOA band_info(HWND rebar, int index, char *text, int room)
{
    REBARBANDINFOA band{};
    band.cbSize = 80;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_TEXT;
    band.lpText = text;
    band.cch = static_cast<UINT>(room);
    SendMessageA(rebar, RB_GETBANDINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
    return band;
}

bool is_page_of(HWND page, HWND rebar) { return page && GetParent(page) == rebar; }

} // namespace

TEST_CASE("rebar bands: a page form inside the rebar, its band from the letters")
{
    on_main_form([](HWND) {
        VN_REBAR(120, 0, 0, 60, 3, 0, T("?"));
        const HWND rebar = control(120);
        CHECK_OR_RETURN(rebar != nullptr);
        VN_ADDRBFORM(T("main"), 120, 12, 2, T("page1"), T("First"), -1, -1, T(""), T("sk.|"));
        const HWND page = VN_HANDLE(T("page1"), 0);
        CHECK(is_page_of(page, rebar));
        CHECK((style_of(page) & (WS_CHILD | WS_CLIPCHILDREN)) == (WS_CHILD | WS_CLIPCHILDREN));
        CHECK_OR_RETURN(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0) == 1);
        char text[32] = {};
        const REBARBANDINFOA first = band_info(rebar, 0, text, sizeof text);
        CHECK(first.hwndChild == page);
        CHECK(std::string(text) == "First");
        CHECK(first.wID == 0 + 120 + 1);
        CHECK((first.fStyle & (RBBS_BREAK | RBBS_FIXEDSIZE | RBBS_GRIPPERALWAYS)) ==
              (RBBS_BREAK | RBBS_FIXEDSIZE | RBBS_GRIPPERALWAYS));
        CHECK((first.fStyle & RBBS_NOGRIPPER) == 0);
        CHECK(first.cyMinChild == static_cast<UINT>(VN_Y(2)));
        CHECK(first.cxMinChild == static_cast<UINT>(VN_X(12)));

        VN_ADDRBFORM(T("main"), 120, 8, 2, T("page2"), T(""), -1, -1, T(""), T("?"));
        CHECK_OR_RETURN(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0) == 2);
        const REBARBANDINFOA second = band_info(rebar, 1, text, sizeof text);
        CHECK(second.wID == 1 + 120 + 1);
        CHECK((second.fStyle & (RBBS_FIXEDSIZE | RBBS_BREAK)) == 0);
        CHECK((second.fStyle & RBBS_NOGRIPPER) != 0);
        // The current form stays the rebar's form.
        CHECK(S(VN_CURRENTDFORM()) == "MAIN");
    });
}

TEST_CASE("rebar bands: a refused page form adds no band and does not capture the next form")
{
    on_main_form([](HWND) {
        VN_REBAR(130, 0, 0, 60, 3, 0, T(""));
        const HWND rebar = control(130);
        CHECK_OR_RETURN(rebar != nullptr);

        // Not a rebar: nothing, no form.
        VN_BUTTON(131, 1, 5, 10, 1, T("b"), T(""));
        VN_ADDRBFORM(T("main"), 131, 10, 2, T("lost"), T(""), -1, -1, T(""), T(""));
        CHECK(VN_HANDLE(T("lost"), 0) == nullptr);

        // A name VN_FORM refuses, then an unrelated form: the latter is no page of the rebar.
        VN_ADDRBFORM(T("main"), 130, 10, 2, T("[refused]"), T(""), -1, -1, T(""), T(""));
        CHECK(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0) == 0);
        VN_FORM(T("other"), T(""), T("Other"), 30, 2, 20, 8, T(""));
        const HWND other = VN_HANDLE(T("other"), 0);
        CHECK_OR_RETURN(other != nullptr);
        CHECK((style_of(other) & WS_CHILD) == 0);
        CHECK(GetWindow(other, GW_OWNER) == nullptr); // not owned by the rebar's form either

        // A form of that name already exists: it is not taken into the rebar.
        VN_ADDRBFORM(T("main"), 130, 10, 2, T("other"), T(""), -1, -1, T(""), T(""));
        CHECK(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0) == 0);
        CHECK(GetParent(other) != rebar);
        VN_UNLOADFORM(T("other"));
    });
}

TEST_CASE("the loading event: the texts it offers, the values it takes back, letters as passed")
{
    struct Seen {
        int32_t id;
        std::string image, text, letters;
    };
    std::vector<Seen> seen;
    auto handler = [&](const vt::Event &event, int32_t &, int32_t &cancel) {
        if (event.code != VNE_LOADING || event.form != "MAIN")
            return;
        seen.push_back({event.cid, S(VN_GETLOADSTR(T("I"))), S(VN_GETLOADSTR(T("T"))), S(VN_GETLOADSTR(T("P")))});
        if (event.cid == 141) { // caption, letters and geometry replaced
            VN_SETLOADSTR(T("T"), T("Changed"));
            VN_SETLOADSTR(T("P"), T("@"));
            VN_SETLOADVAL(T("W"), 30);
        }
        if (event.cid == 142) { // the same, but cancelled: the constructor's own values stay
            VN_SETLOADSTR(T("T"), T("Changed"));
            cancel = 1;
        }
        if (event.cid == 145) // "^" given by the handler is in the letters as passed
            VN_SETLOADSTR(T("P"), T("^"));
    };
    on_main_form(
        [&](HWND form) {
            VN_ALLOWLOADINGEVENT(1);
            VN_BUTTON(141, 1, 1, 10, 1, T("Given"), T("T"));
            VN_BUTTON(142, 1, 3, 10, 1, T("Given"), T("T"));
            VN_PICTURE(143, 1, 5, 10, 3, T("pic"), T("C"));
            VN_REBAR(144, 0, 20, 60, 3, 7, T("A"));
            g_drag_message = RegisterWindowMessageA("commctrl_DragListMsg");
            g_drag_notices.clear();
            g_form_procedure =
                reinterpret_cast<WNDPROC>(SetWindowLongPtrA(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(drag_spy)));
            VN_LISTBOX(145, 30, 1, 10, 6, T("a|b"), T(""));
            SendMessageA(control(145), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
            SendMessageA(control(145), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
            SetWindowLongPtrA(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_form_procedure));
            VN_RICHTEXT2(146, 30, 10, 10, 4, T("E"));
            VN_DBOX(147, 0, 0, 1, 1, T("G"));
            VN_ALLOWLOADINGEVENT(0);

            CHECK(text_of(control(141)) == "Changed");
            CHECK((style_of(control(141)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            CHECK((style_of(control(141)) & WS_TABSTOP) == 0);
            const RECT wide = rect_in_parent(control(141));
            CHECK(wide.right - wide.left == VN_X(30));
            CHECK(text_of(control(142)) == "Given");
            CHECK(g_drag_notices == std::vector<WPARAM>{145});
        },
        handler);
    REQUIRE(seen.size() == 7);
    CHECK(seen[0].image.empty());
    CHECK(seen[0].text == "Given");
    CHECK(seen[0].letters == "T");
    CHECK(seen[2].image == "pic"); // a picture's name is the "I" text
    CHECK(seen[2].text.empty());
    CHECK(seen[2].letters == "C");
    CHECK(seen[3].image == " 7");  // a rebar's image-list number, as decimal text
    CHECK(seen[5].letters == "E"); // a rich edit's own "M" is added after the event
    CHECK(seen[6].id == 147);      // the dialog box kind raises it, though it makes no window
}

TEST_CASE("the print abort form gets its Cancel button")
{
    on_main_form([](HWND) {
        VN_FORM(T("{ABORTDLG}"), T("main"), T("Printing"), 0, 0, 30, 6, T("CN"));
        const HWND abort = VN_HANDLE(T("{ABORTDLG}"), 0);
        CHECK_OR_RETURN(abort != nullptr);
        const HWND cancel = GetDlgItem(abort, 2);
        CHECK_OR_RETURN(cancel != nullptr);
        CHECK(class_of(cancel) == "Button");
        CHECK(text_of(cancel) == "Cancel");
        CHECK((style_of(cancel) & WS_TABSTOP) != 0);
        const RECT area = rect_in_parent(cancel);
        CHECK(std::abs(area.left - VN_X(10)) <= 1);
        CHECK(std::abs(area.top - VN_Y(3.5f)) <= 1);
        CHECK(std::abs(area.right - area.left - VN_X(10)) <= 1);
        VN_UNLOADFORM(T("{ABORTDLG}"));
    });
}

namespace {
using StandInCalls = LONG(WINAPI *)(LONG);
} // namespace

TEST_CASE("sibling modules: loaded once, INITGLCLASS once, FREEGLCLASS and release at the end of the run")
{
    // The test keeps its own reference to read the stand-in's counters after the run.
    const HMODULE opengl = LoadLibraryA("vorna5gl.dll");
    REQUIRE(opengl != nullptr);
    const auto calls =
        reinterpret_cast<StandInCalls>(reinterpret_cast<void *>(GetProcAddress(opengl, "STANDIN_CALLS")));
    REQUIRE(static_cast<bool>(calls));
    HWND survivor = nullptr;
    on_main_form([&](HWND) {
        VN_PRELOADGL();
        CHECK(calls(0) == 1);
        VN_GLCANVAS(151, 1, 1, 10, 5, T(""));
        VN_GLCANVAS(152, 12, 1, 10, 5, T(""));
        CHECK(calls(0) == 1);
        CHECK(class_of(control(152)) == "VNGLCANVAS32");
        VN_MCICONTROL(153, 1, 8, 10, 3, T(""));
        CHECK(module_mapped("vorna4mm.dll"));
        VN_DBOX(154, 0, 0, 1, 1, T(""));
        VN_DBOX(155, 0, 0, 1, 1, T(""));
        CHECK(module_mapped("vorna4bx.dll"));
        // A masked edit that outlives its form keeps its module mapped.
        VN_TEXT(156, 1, 12, 10, 1, T(""), T("E{99}"));
        survivor = control(156);
        CHECK_OR_RETURN(survivor != nullptr);
        SetParent(survivor, nullptr);
    });
    CHECK(calls(1) == 1);
    CHECK_FALSE(module_mapped("vorna4mm.dll"));
    CHECK_FALSE(module_mapped("vorna4bx.dll"));
    CHECK(module_mapped("vorna4me.dll"));
    CHECK(SendMessageA(survivor, WM_GETTEXTLENGTH, 0, 0) == 2);
    DestroyWindow(survivor);
    FreeLibrary(opengl);
    CHECK_FALSE(module_mapped("vorna5gl.dll"));

    // A second run loads them again.
    on_main_form([](HWND) {
        VN_MCICONTROL(161, 1, 1, 10, 3, T(""));
        CHECK(class_of(control(161)) == "VORNA40_MCI_32");
    });
}

#else // VT_WITHOUT_SIBLING_MODULES

namespace {

std::string upper_class(HWND window)
{
    std::string name = class_of(window);
    for (char &c : name)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

TEST_CASE("without the sibling modules no control is made and nothing breaks")
{
    char found[MAX_PATH];
    for (const char *name : {"vorna4me.dll", "vorna4mm.dll", "vorna4bx.dll", "vorna5gl.dll"})
        REQUIRE(SearchPathA(nullptr, name, nullptr, MAX_PATH, found, nullptr) == 0);

    on_main_form([](HWND) {
        VN_ALLOWLOADINGEVENT(1);
        VN_MCICONTROL(1, 1, 1, 10, 3, T(""));
        VN_GLCANVAS(2, 1, 5, 10, 3, T(""));
        VN_PRELOADGL();
        VN_DBOX(3, 0, 0, 1, 1, T(""));
        VN_TEXT(4, 1, 9, 10, 1, T("12"), T("E{99}"));
        VN_TEXT(4, 1, 9, 10, 1, T("12"), T("E{99}"));
        VN_ALLOWLOADINGEVENT(0);
        for (int32_t id = 1; id <= 4; ++id) {
            CAPTURE(id);
            CHECK(control(id) == nullptr);
            CHECK(vt::count_for(id, VNE_CREATED) == 0);
        }
        // A missing module raises no loading event; the dialog box and the edit raise theirs first.
        CHECK(vt::count_for(1, VNE_LOADING) == 0);
        CHECK(vt::count_for(2, VNE_LOADING) == 0);
        CHECK(vt::count_for(3, VNE_LOADING) == 1);
        CHECK(vt::count_for(4, VNE_LOADING) == 2);

        // Nothing is left pending: the next edit and the next canvas-free control are plain.
        VN_TEXT(5, 1, 11, 10, 1, T("x"), T("E"));
        CHECK(class_of(control(5)) == "Edit");
    });
}

TEST_CASE("a version-2 rich edit falls back to version 1 when its module cannot be loaded")
{
    // Next to this program the version-2 module refuses to load and a stand-in takes the place of
    // version 1. Wine prefers its own modules unless told otherwise.
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS);
    for (const char *name : {"riched20", "riched32"})
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>("native"), 7);
    RegCloseKey(key);
    REQUIRE(LoadLibraryA("RICHED20.DLL") == nullptr);

    on_main_form([](HWND) {
        VN_RICHTEXT2(11, 1, 1, 20, 4, T("@?"));
        const HWND rich = control(11);
        CHECK_OR_RETURN(rich != nullptr);
        CHECK(upper_class(rich) == "RICHEDIT");
        const auto mask = SendMessageA(rich, EM_GETEVENTMASK, 0, 0);
        CHECK((mask & ENM_LINK) == 0);
        CHECK((mask & ENM_CHANGE) != 0);
        CHECK(created_event(11, rich));
    });
}

#endif
