// Control attributes by keyword, on real controls of every class group: what a set leaves in the
// control, what a get reads back, and the exact message a keyword sends (or that it sends none).
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/harness.h"
#include "harness/message_spy.h"

using vt::Spy;
using vt::T;

namespace {

HWND g_form = nullptr;
int32_t g_next_id = 100;

HWND make(const char *class_name, DWORD style = 0)
{
    return CreateWindowExA(0, class_name, "", WS_CHILD | WS_VISIBLE | style, 4, 4, 160, 60, g_form,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(++g_next_id)), GetModuleHandleA(nullptr),
                           nullptr);
}

int32_t get(HWND control, const char *keyword) { return VN_GETATTR(T("main"), GetDlgCtrlID(control), T(keyword)); }
void set(HWND control, const char *keyword, int32_t value)
{
    VN_SETATTR(T("main"), GetDlgCtrlID(control), T(keyword), value);
}

void add_strings(HWND control, UINT message, int n)
{
    for (int i = 0; i < n; ++i)
        SendMessageA(control, message, 0, reinterpret_cast<LPARAM>("item"));
}
void list_items(HWND control) { add_strings(control, LB_ADDSTRING, 12); }
void combo_items(HWND control) { add_strings(control, CB_ADDSTRING, 12); }
void tabs(HWND control)
{
    char text[] = "tab";
    TCITEMA item{TCIF_TEXT, 0, 0, text, 0, -1, 0};
    for (int i = 0; i < 3; ++i)
        SendMessageA(control, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}
void buttons(HWND control)
{
    SendMessageA(control, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON added[2] = {};
    added[0] = {0, 1, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    added[1] = {0, 2, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    SendMessageA(control, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(added));
}

// The class a stand-in masked edit registers: an edit by another name.
void register_masked_edit()
{
    WNDCLASSA edit{};
    GetClassInfoA(nullptr, "EDIT", &edit);
    edit.hInstance = GetModuleHandleA(nullptr);
    edit.lpszClassName = "VORNA40_MASKEDIT32";
    RegisterClassA(&edit);
}

enum Half { Whole, Low, High };

int32_t masked(LRESULT reply, Half half)
{
    const auto bits = static_cast<DWORD>(reply);
    return half == Low ? LOWORD(bits) : half == High ? HIWORD(bits) : static_cast<int32_t>(bits);
}

// A set, then the control asked directly with its own get message, then the library's get.
struct RoundTrip {
    const char *class_name;
    DWORD style;
    void (*fill)(HWND);
    const char *keyword;
    int32_t value;
    UINT ask;
    WPARAM ask_wparam;
    Half half;
};

const RoundTrip kRoundTrips[] = {
    {"EDIT", ES_MULTILINE, nullptr, "maxtext", 42, EM_GETLIMITTEXT, 0, Whole},
    {"EDIT", 0, nullptr, "LMARGIN", 5, EM_GETMARGINS, 0, Low},
    {"EDIT", 0, nullptr, "RMARGIN", 7, EM_GETMARGINS, 0, High},
    {"EDIT", 0, nullptr, "Modified", 1, EM_GETMODIFY, 0, Whole},
    {"VORNA40_MASKEDIT32", 0, nullptr, "MAXTEXT", 33, EM_GETLIMITTEXT, 0, Whole},
    {"VORNA40_MASKEDIT32", 0, nullptr, "RMARGIN", 6, EM_GETMARGINS, 0, High},
    {"RichEdit20A", ES_MULTILINE, nullptr, "MAXTEXT", 50, EM_GETLIMITTEXT, 0, Whole},
    {"BUTTON", BS_AUTOCHECKBOX, nullptr, "CHECK", 1, BM_GETCHECK, 0, Whole},
    {"LISTBOX", 0, list_items, "ISEL", 2, LB_GETCURSEL, 0, Whole},
    {"LISTBOX", 0, list_items, "TINDEX", 3, LB_GETTOPINDEX, 0, Whole},
    {"LISTBOX", 0, list_items, "IFOCUS", 4, LB_GETCARETINDEX, 0, Whole},
    {"COMBOBOX", CBS_DROPDOWNLIST, combo_items, "ISEL", 1, CB_GETCURSEL, 0, Whole},
    {"COMBOBOX", CBS_DROPDOWNLIST, combo_items, "DROPW", 300, CB_GETDROPPEDWIDTH, 0, Whole},
    {"COMBOBOX", CBS_DROPDOWNLIST, combo_items, "KEYMODE", 1, CB_GETEXTENDEDUI, 0, Whole},
    {PROGRESS_CLASSA, 0, nullptr, "POS", 40, PBM_GETPOS, 0, Whole},
    {UPDOWN_CLASSA, 0, nullptr, "POS", 4, UDM_GETPOS32, 0, Whole},
    {TRACKBAR_CLASSA, 0, nullptr, "POS", 30, TBM_GETPOS, 0, Whole},
    {TRACKBAR_CLASSA, 0, nullptr, "MIN", 5, TBM_GETRANGEMIN, 0, Whole},
    {TRACKBAR_CLASSA, 0, nullptr, "MAX", 50, TBM_GETRANGEMAX, 0, Whole},
    {TRACKBAR_CLASSA, 0, nullptr, "AJUMP", 3, TBM_GETLINESIZE, 0, Whole},
    {TRACKBAR_CLASSA, 0, nullptr, "PJUMP", 7, TBM_GETPAGESIZE, 0, Whole},
    {WC_TABCONTROLA, 0, tabs, "ISEL", 2, TCM_GETCURSEL, 0, Whole},
    {WC_TABCONTROLA, 0, tabs, "IFOCUS", 1, TCM_GETCURFOCUS, 0, Whole},
    {TOOLBARCLASSNAMEA, 0, nullptr, "IMCOLOR", 0x123456, TB_GETINSERTMARKCOLOR, 0, Whole},
    {WC_LISTVIEWA, LVS_REPORT, nullptr, "BCOLOR", 0x00CDEF12, LVM_GETBKCOLOR, 0, Whole},
    {WC_LISTVIEWA, LVS_REPORT, nullptr, "TCOLOR", 0x00102030, LVM_GETTEXTCOLOR, 0, Whole},
    {WC_LISTVIEWA, LVS_REPORT, nullptr, "TBCOLOR", 0x00405060, LVM_GETTEXTBKCOLOR, 0, Whole},
    {WC_TREEVIEWA, 0, nullptr, "IHEIGHT", 30, TVM_GETITEMHEIGHT, 0, Whole},
    {WC_TREEVIEWA, 0, nullptr, "INDENT", 40, TVM_GETINDENT, 0, Whole},
    {WC_TREEVIEWA, 0, nullptr, "BCOLOR", 0x00112233, TVM_GETBKCOLOR, 0, Whole},
    {WC_TREEVIEWA, 0, nullptr, "LCOLOR", 0x00445566, TVM_GETLINECOLOR, 0, Whole},
    {MONTHCAL_CLASSA, 0, nullptr, "FIRSTDAY", 3, MCM_GETFIRSTDAYOFWEEK, 0, Low},
    {MONTHCAL_CLASSA, 0, nullptr, "BCOLOR", 0x00778899, MCM_GETCOLOR, MCSC_BACKGROUND, Whole},
    {MONTHCAL_CLASSA, 0, nullptr, "TCOLOR", 0x00010203, MCM_GETCOLOR, MCSC_TEXT, Whole},
    {DATETIMEPICK_CLASSA, 0, nullptr, "BCOLOR", 0x00AABBCC, DTM_GETMCCOLOR, MCSC_BACKGROUND, Whole},
    {DATETIMEPICK_CLASSA, 0, nullptr, "TCOLOR", 0x00030405, DTM_GETMCCOLOR, MCSC_TEXT, Whole},
    {WC_PAGESCROLLERA, 0, nullptr, "BCOLOR", 0x00203040, PGM_GETBKCOLOR, 0, Whole},
    {WC_PAGESCROLLERA, 0, nullptr, "BSIZE", 20, PGM_GETBUTTONSIZE, 0, Whole},
    {WC_PAGESCROLLERA, 0, nullptr, "ESIZE", 4, PGM_GETBORDER, 0, Whole},
    {REBARCLASSNAMEA, 0, nullptr, "BCOLOR", 0x00506070, RB_GETBKCOLOR, 0, Whole},
    {REBARCLASSNAMEA, 0, nullptr, "TCOLOR", 0x00607080, RB_GETTEXTCOLOR, 0, Whole},
};

// The first message a call sends, with its parameters.
struct Sent {
    const char *class_name;
    DWORD style;
    const char *keyword;
    bool set;
    int32_t value;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

const Sent kSent[] = {
    {"BUTTON", 0, "CLICK", true, 9, BM_CLICK, 0, 0},
    {PROGRESS_CLASSA, 0, "BCOLOR", true, -1, CCM_SETBKCOLOR, 0, static_cast<LPARAM>(CLR_DEFAULT)},
    {PROGRESS_CLASSA, 0, "LCOLOR", true, 0xFF, PBM_SETBARCOLOR, 0, 0xFF},
    {PROGRESS_CLASSA, 0, "INCPOS", true, 5, PBM_DELTAPOS, 5, 0},
    {STATUSCLASSNAMEA, 0, "BCOLOR", true, -1, SB_SETBKCOLOR, 0, static_cast<LPARAM>(CLR_DEFAULT)},
    {STATUSCLASSNAMEA, 0, "BCOLOR", true, 0xFF00, SB_SETBKCOLOR, 0, 0xFF00},
    {ANIMATE_CLASSA, 0, "SEEK", true, 70000, ACM_PLAY, 1, static_cast<LPARAM>(0xFFFFFFFF)},
    {ANIMATE_CLASSA, 0, "SEEK", true, -5, ACM_PLAY, 1, 0},
    {ANIMATE_CLASSA, 0, "SEEK", true, 12, ACM_PLAY, 1, MAKELONG(12, 12)},
    {"RichEdit20A", ES_MULTILINE, "BCOLOR", true, -1, EM_SETBKGNDCOLOR, 1, 0},
    {"RichEdit20A", ES_MULTILINE, "BCOLOR", true, 0xFF, EM_SETBKGNDCOLOR, 0, 0xFF},
    {"RichEdit20A", ES_MULTILINE, "HIDESEL", true, 1, EM_HIDESELECTION, 1, 0},
    {"LISTBOX", 0, "COLWIDTH", true, 50, LB_SETCOLUMNWIDTH, 50, 0},
    {"LISTBOX", 0, "IFOCUS", true, 2, LB_SETCARETINDEX, 2, 1},
    {"LISTBOX", 0, "IFOCUS", false, 0, LB_GETCARETINDEX, 0, 0},
    {"COMBOBOX", CBS_DROPDOWN, "MAXTEXT", true, 9, CB_LIMITTEXT, 9, 0},
    {REBARCLASSNAMEA, 0, "SHOWITEM", true, 3, RB_SHOWBAND, 3, 1},
    {REBARCLASSNAMEA, 0, "HIDEITEM", true, 3, RB_SHOWBAND, 3, 0},
    {REBARCLASSNAMEA, 0, "MAXITEM", true, 2, RB_MAXIMIZEBAND, 2, 0},
    {TRACKBAR_CLASSA, 0, "POS", true, 30, TBM_SETPOS, 1, 30},
    {TRACKBAR_CLASSA, 0, "POS", false, 0, TBM_GETPOS, 0, 0},
    {TRACKBAR_CLASSA, 0, "TICUNITS", true, 5, TBM_SETTICFREQ, 5, 0},
    {"EDIT", 0, "LMARGIN", true, 0x12345, EM_SETMARGINS, EC_LEFTMARGIN, 0x2345},
    {"EDIT", 0, "RMARGIN", true, 7, EM_SETMARGINS, EC_RIGHTMARGIN, 0x70000},
    {"EDIT", 0, "UNDO", true, 0, EM_UNDO, 0, 0},
    {"EDIT", 0, "READONLY", true, 1, EM_SETREADONLY, 1, 0},
    {MONTHCAL_CLASSA, 0, "TCOLOR", false, 0, MCM_GETCOLOR, MCSC_TEXT, 0},
    {WC_LISTVIEWA, LVS_REPORT, "UPDATE", true, 4, LVM_UPDATE, 0, 0},
    {WC_TABCONTROLA, 0, "MINWIDTH", true, 40, TCM_SETMINTABWIDTH, 0, 40},
    {TOOLBARCLASSNAMEA, 0, "ASIZE", true, 0, TB_AUTOSIZE, 0, 0},
    {UPDOWN_CLASSA, 0, "POS", true, 4, UDM_SETPOS32, 0, 4},
};

// A form "main" for the body; every form left is closed afterwards, so that the run ends.
void scene(const std::function<void()> &body)
{
    vt::in_start([&] {
        VN_FORM(T("main"), T(""), T("Attributes"), 0, 0, 60, 30, T(""));
        g_form = VN_HANDLE(T("main"), 0);
        body();
        vt::close_forms();
    });
}

} // namespace

TEST_CASE("a set reaches the control and a get reads it back, for each class group")
{
    LoadLibraryA("riched20.dll");
    register_masked_edit();
    scene([] {
        for (const RoundTrip &trip : kRoundTrips) {
            const std::string what = std::string(trip.class_name) + " " + trip.keyword;
            CAPTURE(what);
            const HWND control = make(trip.class_name, trip.style);
            CHECK(control != nullptr);
            if (trip.fill)
                trip.fill(control);
            set(control, trip.keyword, trip.value);
            CHECK(masked(SendMessageA(control, trip.ask, trip.ask_wparam, 0), trip.half) == trip.value);
            CHECK(get(control, trip.keyword) == trip.value);
            DestroyWindow(control);
        }
    });
}

TEST_CASE("each keyword sends its message with the parameters shaped as its entry says")
{
    LoadLibraryA("riched20.dll");
    scene([] {
        for (const Sent &sent : kSent) {
            const std::string what =
                std::string(sent.class_name) + " " + sent.keyword + " " + std::to_string(sent.value);
            CAPTURE(what);
            const HWND control = make(sent.class_name, sent.style);
            std::vector<MSG> seen;
            {
                Spy spy(control);
                if (sent.set)
                    set(control, sent.keyword, sent.value);
                else
                    get(control, sent.keyword);
                seen = spy.seen;
            }
            CHECK_FALSE(seen.empty());
            if (!seen.empty()) {
                CHECK(seen[0].message == sent.message);
                CHECK(seen[0].wParam == sent.wparam);
                CHECK(seen[0].lParam == sent.lparam);
            }
            DestroyWindow(control);
        }
    });
}

TEST_CASE("read-only keywords, and results that are halves of the reply")
{
    LoadLibraryA("riched20.dll");
    scene([] {
        const HWND edit = make("EDIT", ES_MULTILINE);
        SetWindowTextA(edit, "one\r\ntwo\r\nthree");
        CHECK(get(edit, "lcount") == 3);
        CHECK(get(edit, "FVLINE") == 0);
        SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 9));
        CHECK(get(edit, "LMARGIN") == 3);
        CHECK(get(edit, "RMARGIN") == 9);
        set(edit, "READONLY", 1);
        CHECK((GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0);

        // A rich edit has the edit keywords too.
        const HWND rich = make("RichEdit20A", ES_MULTILINE);
        SetWindowTextA(rich, "one\rtwo");
        CHECK(get(rich, "LCOUNT") == 2);
        set(rich, "MODIFIED", 1);
        CHECK(SendMessageA(rich, EM_GETMODIFY, 0, 0) != 0);

        const HWND list = make("LISTBOX");
        list_items(list);
        CHECK(get(list, "ICOUNT") == 12);
        CHECK(get(list, "SCOUNT") == LB_ERR); // a single-selection list has no selection count

        const HWND tab = make(WC_TABCONTROLA);
        tabs(tab);
        CHECK(get(tab, "ICOUNT") == 3);
        CHECK(get(tab, "LCOUNT") == 1);

        const HWND bar = make(TOOLBARCLASSNAMEA);
        buttons(bar);
        CHECK(get(bar, "ICOUNT") == 2);

        const HWND view = make(WC_LISTVIEWA, LVS_REPORT);
        const auto header = static_cast<int32_t>(SendMessageA(view, LVM_GETHEADER, 0, 0));
        CHECK(header != 0);
        CHECK(get(view, "HEADER") == header);
        CHECK(get(view, "ICOUNT") == 0);
        // Colours are raw: -1 is CLR_NONE to a list view, not the default.
        set(view, "BCOLOR", -1);
        CHECK(SendMessageA(view, LVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(CLR_NONE));
        CHECK(get(view, "BCOLOR") == -1);

        const HWND updown = make(UPDOWN_CLASSA);
        set(updown, "BUDDY", static_cast<int32_t>(reinterpret_cast<INT_PTR>(edit)));
        CHECK(reinterpret_cast<HWND>(SendMessageA(updown, UDM_GETBUDDY, 0, 0)) == edit);
        CHECK(get(updown, "BUDDY") == static_cast<int32_t>(reinterpret_cast<INT_PTR>(edit)));

        // The month calendar's first day comes in the low word; the high word is a flag.
        const HWND calendar = make(MONTHCAL_CLASSA);
        set(calendar, "FIRSTDAY", 5);
        CHECK(get(calendar, "FIRSTDAY") == 5);
    });
}

TEST_CASE("nothing is sent for a keyword without a message, another class, or an unknown name")
{
    scene([] {
        auto silent = [](HWND control, const char *keyword, bool set_it) {
            const std::string what = keyword;
            CAPTURE(what);
            Spy spy(control);
            if (set_it)
                set(control, keyword, 1);
            else
                CHECK(get(control, keyword) == 0);
            CHECK(spy.seen.empty());
        };
        const HWND button = make("BUTTON");
        silent(button, "CLICK", false);
        silent(button, "POS", true);
        silent(button, "NOSUCH", false);
        const HWND list = make("LISTBOX");
        list_items(list);
        silent(list, "COLWIDTH", false);
        silent(list, " ISEL", false); // keywords are not trimmed
        silent(list, "ISEL ", true);
        const HWND label = make("STATIC");
        for (const char *keyword : {"CLICK", "CHECK", "POS", "BCOLOR", "ISEL", "LCOUNT", "MAXTEXT", "SEEK"}) {
            silent(label, keyword, false);
            silent(label, keyword, true);
        }
        CHECK(VN_GETATTR(T("main"), 9999, T("ICOUNT")) == 0);
        CHECK(VN_GETATTR(T("nowhere"), GetDlgCtrlID(list), T("ICOUNT")) == 0);
        VN_SETATTR(T("nowhere"), GetDlgCtrlID(list), T("ISEL"), 3);
        CHECK(SendMessageA(list, LB_GETCURSEL, 0, 0) == LB_ERR);
        // With an empty form name the current control is meant.
        VN_STARTCC(T("main"), GetDlgCtrlID(list));
        CHECK(VN_GETATTR(T(""), 0, T("ICOUNT")) == 12);
        VN_ENDCC();
    });
    CHECK(VN_GETATTR(T("main"), 1, T("ICOUNT")) == 0); // outside a run
}
