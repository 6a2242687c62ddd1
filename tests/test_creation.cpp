// The control creation road: the kind table that MAKECONTROL reads, and VN_CONTROLEX making every
// kind's class with its rows, colours, fonts and events; VN_UNLOADCONTROL and the creation settings.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/control_kinds.h" // a pure translation, compiled into this test
#include "harness/harness.h"

using vt::T;

namespace {

// Most expected masks in the kind table start from these two bits. The row whose "F" hides the
// control spells out WS_CHILD alone, and tests that want a hidden control pass WS_CHILD instead of
// this constant.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// ID 0 asks VN_HANDLE for the form itself rather than for one of its controls. The name doubles as
// the form's caption, and the size is in character units, so tests that depend on pixels call
// VN_DEFCHARSIZE first.
HWND make_form(const char *name, float width = 40, float height = 20)
{
    VN_FORM(T(name), T(""), T(name), 1, 1, width, height, T(""));
    return VN_HANDLE(T(name), 0);
}

// The styles come before the caption and the geometry, unlike in VN_CONTROLEX, so that short calls
// can leave the rest out. Position and size are in character units: with an 8 x 16 cell the
// default 10 by 2 is 80 by 32 pixels. The result is null when no control was made, which many
// checks rely on.
HWND control_ex(const char *form, int32_t id, std::string_view class_name, DWORD style, DWORD ex_style = 0,
                std::string_view caption = "", float x = 1, float y = 1, float width = 10, float height = 2)
{
    return VN_CONTROLEX(T(form), id, T(class_name), x, y, width, height, T(caption), static_cast<int32_t>(style),
                        static_cast<int32_t>(ex_style));
}

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
DWORD ex_style_of(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)); }

// GetWindowRect answers in screen coordinates, while the library places controls relative to the
// form's client area. A RECT is two consecutive POINTs, so a count of 2 maps both corners in one
// call; the null source window stands for the screen.
RECT rect_in_parent(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// What a constructor hands to MAKECONTROL for these letters, translated by the kind table.
vn::KindStyles translate(std::string_view constructor, std::string_view letters, std::string_view caption = "",
                         std::string_view mask = "", std::string_view rich_class = "RichEdit20A")
{
    // An unknown constructor name gives null. REQUIRE ends the test there, because the entry is
    // dereferenced on the next line.
    const vn::ConstructorLetters *entry = vn::constructor_letters(constructor);
    REQUIRE(entry != nullptr);
    // The string handed on is the entry's fixed prefix, the allowed letters in the order given,
    // then its fixed suffix. A letter outside the allowed set is dropped without an error, and the
    // comparison is case-sensitive. Order and repeats survive, so kind_styles has to settle
    // conflicts such as "@X" against "X@" itself.
    std::string kept(entry->before);
    for (char c : letters)
        if (entry->allowed.find(c) != std::string_view::npos)
            kept += c;
    kept += entry->after;
    vn::KindRequest request;
    request.kind = entry->kind;
    request.letters = kept;
    request.caption = caption;
    request.pending_mask = mask;
    // The masked class is offered in every request, but kind_styles picks it only where a mask
    // applies; an empty pending_mask leaves VN_TEXT with the plain EDIT class.
    request.masked_edit_class = "VORNA40_MASKEDIT32";
    // An empty class name here stands for a program without a rich-edit module.
    request.rich_edit_class = rich_class;
    // The canvas checks use this fixed rectangle in their arithmetic, for example a width of 82 as
    // 80 plus one pixel on each side. Changing it means changing those expected values too.
    request.x = 10;
    request.y = 20;
    request.width = 80;
    request.height = 24;
    return vn::kind_styles(request);
}

// The colours a form answers for a control's WM_CTLCOLORSTATIC.
struct Answer {
    COLORREF text, back;
};
// Sends the colour message by hand with a memory DC, so the answer does not depend on painting and
// can be had for hidden controls as well. The brush the form returns is ignored; what counts is
// the text and background colour left in the DC.
Answer ctlcolor(HWND form, HWND control)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Two marker colours that no test defines, so a colour the form leaves untouched cannot be
    // mistaken for one from a row.
    SetTextColor(dc, RGB(1, 1, 1));
    SetBkColor(dc, RGB(2, 2, 2));
    SendMessageA(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    // The colours live in the DC, so they have to be read before DeleteDC.
    const Answer answer{GetTextColor(dc), GetBkColor(dc)};
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return answer;
}

// Events 87 of controls (forms raise it too, with ID 0).
int controls_created()
{
    int n = 0;
    // The comparison adds 1 or 0 for each event. Excluding ID 0 leaves the forms out, while
    // negative IDs still count, which the control with ID -7 needs.
    for (const vt::Event &e : vt::events())
        n += e.code == VNE_CREATED && e.cid != 0;
    return n;
}

bool shows(HWND window, COLORREF colour, int x = 5, int y = 5)
{
    // Painting follows the creation of a window with some delay, so the pixel is polled for up to
    // 3000 ms instead of being read once. The position is relative to the given window; callers
    // choose a spot that no text or header covers.
    return vt::wait_until([&] { return vt::pixel(window, x, y) == colour; }, 3000);
}

} // namespace

// Works on the translation alone and makes no window. Each row goes through translate, and the
// resulting masks are compared for equality, so a surplus bit fails just as a missing one does.
TEST_CASE("the kind table: letters give the styles each kind promises")
{
    struct Case {
        const char *constructor, *letters, *caption;
        const char *class_name;
        DWORD style, ex_style;
    };
    // A row reads: constructor, letters, caption, then the expected class and masks. The caption
    // is filled in where it changes the result: "one|two" holds a delimiter and so adds
    // BS_MULTILINE to a button. The class can depend on the letters too: VN_LISTBOX with "E"
    // becomes a COMBOBOX with CBS_SIMPLE. Some letters count only beside another one: "#*" adds
    // nothing to a canvas, whereas "@#" and "@*" each add a bit for the second letter.
    const Case cases[] = {
        {"VN_BUTTON", "", "OK", "BUTTON", kShown | BS_PUSHBUTTON, 0},
        // "X" replaces "@" whatever the order of the letters.
        {"VN_BUTTON", "@X", "", "BUTTON", kShown | BS_PUSHLIKE | BS_AUTOCHECKBOX, 0},
        {"VN_BUTTON", "X@", "", "BUTTON", kShown | BS_PUSHLIKE | BS_AUTOCHECKBOX, 0},
        {"VN_BUTTON", "O2L", "", "BUTTON", kShown | BS_PUSHLIKE | BS_AUTORADIOBUTTON | BS_FLAT | BS_LEFTTEXT, 0},
        {"VN_ODBUTTON", "A", "", "BUTTON", kShown | BS_OWNERDRAW | BS_NOTIFY, 0},
        {"VN_ODBUTTON", "A", "one|two", "BUTTON", kShown | BS_OWNERDRAW | BS_NOTIFY | BS_MULTILINE, 0},
        {"VN_PBUTTON", "!", "", "BUTTON", kShown | BS_BITMAP, 0},
        {"VN_IBUTTON", "", "", "BUTTON", kShown | BS_ICON, 0},
        {"VN_FRAME", "A", "", "BUTTON", kShown | BS_GROUPBOX | BS_NOTIFY, WS_EX_TRANSPARENT},
        {"VN_RADIO", "LI", "", "BUTTON", kShown | BS_AUTORADIOBUTTON | BS_LEFTTEXT, WS_EX_TRANSPARENT},
        {"VN_CHECKBOX", "2", "a|b", "BUTTON", kShown | BS_AUTOCHECKBOX | BS_FLAT | BS_MULTILINE, 0},
        {"VN_COMBOBOX", "", "", "COMBOBOX", kShown | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, 0},
        {"VN_COMBOBOX", "EJAV", "", "COMBOBOX", kShown | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0},
        {"VN_COMBOBOX", "O?$J", "", "COMBOBOX", kShown | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 0},
        {"VN_COMBOBOX", "?$J", "", "COMBOBOX", kShown | CBS_DROPDOWNLIST, 0},
        // The list box's own WS_BORDER is dropped with every kind's; "V" keeps the scroll bar.
        {"VN_LISTBOX", "MA", "", "LISTBOX",
         kShown | LBS_NOTIFY | LBS_USETABSTOPS | LBS_MULTIPLESEL | LBS_SORT | LBS_NOINTEGRALHEIGHT, 0},
        {"VN_LISTBOX", "MAV", "", "LISTBOX",
         kShown | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_MULTIPLESEL | LBS_SORT | LBS_NOINTEGRALHEIGHT, 0},
        {"VN_LISTBOX", ">J", "", "LISTBOX",
         kShown | WS_VSCROLL | WS_HSCROLL | LBS_MULTICOLUMN | LBS_NOTIFY | LBS_USETABSTOPS, 0},
        {"VN_LISTBOX", "EA", "", "COMBOBOX", kShown | CBS_SIMPLE | CBS_SORT | CBS_NOINTEGRALHEIGHT, 0},
        {"VN_ODLISTBOX", "", "", "LISTBOX",
         kShown | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NODATA | LBS_NOINTEGRALHEIGHT, 0},
        {"VN_ODLISTBOX", "$AJ", "", "LISTBOX", kShown | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_HASSTRINGS | LBS_SORT, 0},
        {"VN_ODLISTBOX", "#A?MV", "", "LISTBOX",
         kShown | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | LBS_MULTIPLESEL | WS_VSCROLL,
         0},
        {"VN_TEXT", "", "", "EDIT", kShown | ES_READONLY, 0},
        {"VN_TEXT", "E", "", "EDIT", kShown | ES_AUTOHSCROLL, 0},
        {"VN_TEXT", "ME", "", "EDIT", kShown | ES_MULTILINE | ES_WANTRETURN, 0},
        {"VN_TEXT", "MVB", "", "EDIT",
         kShown | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | WS_HSCROLL, 0},
        {"VN_TEXT", "EN*U>", "", "EDIT", kShown | ES_AUTOHSCROLL | ES_NUMBER | ES_PASSWORD | ES_UPPERCASE | ES_RIGHT,
         0},
        {"VN_TEXT", "C>", "", "EDIT", kShown | ES_READONLY | ES_CENTER, 0},
        {"VN_TEXT", "e", "", "EDIT", kShown | ES_READONLY, 0}, // letters are case-sensitive
        {"VN_RICHTEXT2", "M]VA", "", "RichEdit20A",
         kShown | ES_MULTILINE | ES_READONLY | ES_SELECTIONBAR | ES_DISABLENOSCROLL | ES_AUTOVSCROLL | WS_VSCROLL, 0},
        {"VN_LABEL", "", "", "STATIC", kShown | SS_RIGHT | SS_NOPREFIX, 0},
        {"VN_LABEL", "L", "", "STATIC", kShown | SS_LEFT | SS_NOPREFIX, 0},
        {"VN_LABEL", "C_^A", "", "STATIC", kShown | SS_CENTER | SS_CENTERIMAGE | SS_NOTIFY, 0},
        {"VN_LABEL", "O^C", "", "STATIC", kShown | SS_OWNERDRAW, 0},
        {"VN_PICTURE", "C", "", "STATIC", kShown | SS_BITMAP | SS_CENTERIMAGE, 0},
        {"VN_ICON", "A", "", "STATIC", kShown | SS_ICON | SS_NOTIFY, 0},
        {"VN_HSCROLL", "", "", "SCROLLBAR", kShown | SBS_HORZ, 0},
        {"VN_VSCROLL", "G", "", "SCROLLBAR", kShown | SBS_VERT | WS_GROUP, 0},
        {"VN_TABCONTROL", "B_=L>", "", "SysTabControl32",
         kShown | TCS_BUTTONS | TCS_FOCUSONBUTTONDOWN | TCS_FLATBUTTONS | TCS_FIXEDWIDTH | TCS_FORCEICONLEFT |
             TCS_VERTICAL | TCS_RIGHT,
         0},
        {"VN_TABCONTROL", "_LU<M!O", "", "SysTabControl32",
         kShown | TCS_BOTTOM | TCS_MULTILINE | TCS_TOOLTIPS | TCS_OWNERDRAWFIXED, 0},
        {"VN_PROGRESSBAR", "-V", "", "msctls_progress32", kShown | WS_BORDER | PBS_SMOOTH | PBS_VERTICAL, 0},
        {"VN_UPDOWN", "S", "", "msctls_updown32", kShown, WS_EX_CLIENTEDGE},
        {"VN_LISTVIEW", "", "", "SysListView32",
         kShown | LVS_LIST | LVS_SINGLESEL | LVS_NOSCROLL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS, 0},
        {"VN_LISTVIEW", "PIXOMVJ", "", "SysListView32", kShown | LVS_ICON | LVS_SHAREIMAGELISTS, 0},
        {"VN_LISTVIEW", "NIOEMVJ", "Name||Size", "SysListView32",
         kShown | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_ALIGNLEFT | LVS_OWNERDRAWFIXED | LVS_EDITLABELS |
             LVS_SHAREIMAGELISTS,
         0},
        {"VN_TREEVIEW", "X-+", "", "SysTreeView32",
         kShown | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_NOSCROLL | TVS_NOTOOLTIPS, 0},
        {"VN_TREEVIEW", "BE!N", "", "SysTreeView32", kShown | TVS_HASBUTTONS | TVS_EDITLABELS | TVS_DISABLEDRAGDROP, 0},
        {"VN_HTRACKBAR", "19", "", "msctls_trackbar32", kShown | TBS_HORZ | TBS_NOTICKS | TBS_FIXEDLENGTH, 0},
        {"VN_VTRACKBAR", "=BLU!", "", "msctls_trackbar32", kShown | TBS_VERT | TBS_AUTOTICKS | TBS_BOTH | TBS_TOOLTIPS,
         0},
        {"VN_VTRACKBAR", "U", "", "msctls_trackbar32", kShown | TBS_VERT | TBS_NOTICKS | TBS_TOP, 0},
        {"VN_CANVAS", "+@&", "", "VORNA_CANVAS_32", kShown | 1 | 8 | 2 | 4 | 16, 0},
        {"VN_CANVAS", "@#", "", "VORNA_CANVAS_32", kShown | 8 | 4, 0},
        {"VN_CANVAS", "@*", "", "VORNA_CANVAS_32", kShown | 8 | 2, 0},
        {"VN_CANVAS", "#*", "", "VORNA_CANVAS_32", kShown, 0},
        {"VN_ANIMATE", "AICT", "", "SysAnimate32", kShown | ACS_AUTOPLAY | ACS_TRANSPARENT | ACS_CENTER | WS_TABSTOP,
         0},
        {"VN_DATETIME", "41XU", "", "SysDateTimePick32", kShown | DTS_TIMEFORMAT | DTS_SHOWNONE | DTS_UPDOWN, 0},
        {"VN_DATETIME", "23", "", "SysDateTimePick32", kShown | DTS_SHORTDATEFORMAT, 0},
        {"VN_DATETIME", "3", "", "SysDateTimePick32", kShown | DTS_SHORTDATECENTURYFORMAT, 0},
        {"VN_SHAPE", "[(4", "", "VORNA40_SHAPE_32", kShown | 5 | 24 | 64, 0},
        {"VN_SHAPE", "(I3", "", "VORNA40_SHAPE_32", kShown | 6 | 16, 0}, // "I" is the shape's: no WS_EX_TRANSPARENT
        {"VN_SHAPE", "V\\/2A", "", "VORNA40_SHAPE_32", kShown | 1 | 8 | 64 | 128, 0},
        {"VN_SHAPE", "?", "", "VORNA40_SHAPE_32", kShown | 7 | 64, 0},
        {"VN_REBAR", "", "", "ReBarWindow32",
         kShown | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_FIXEDORDER | CCS_NORESIZE, WS_EX_CONTROLPARENT},
        {"VN_REBAR", "?A[VN>B", "", "ReBarWindow32",
         kShown | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_AUTOSIZE | RBS_BANDBORDERS | RBS_VARHEIGHT | CCS_NODIVIDER |
             CCS_RIGHT,
         WS_EX_CONTROLPARENT},
        {"VN_REBAR", "?^", "", "ReBarWindow32", kShown | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CCS_TOP,
         WS_EX_CONTROLPARENT},
        {"VN_PAGER", "VA", "", "SysPager", kShown | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | PGS_VERT | PGS_AUTOSCROLL,
         WS_EX_CONTROLPARENT},
        {"VN_CALENDAR", "", "", "SysMonthCal32", kShown | MCS_NOTODAYCIRCLE | MCS_NOTODAY, 0},
        {"VN_CALENDAR", "@_?M#", "", "SysMonthCal32", kShown | MCS_DAYSTATE | MCS_MULTISELECT | MCS_WEEKNUMBERS, 0},
        {"VN_PLISTBOX", "V>", "", "VORNA_PLIST32",
         kShown | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, 0},
        {"VN_FLISTBOX", "MVJA", "", "VORNA_FLIST32",
         kShown | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_MULTIPLESEL | WS_VSCROLL | LBS_SORT, 0},
        // The common letters: "F" wins over "R", "Z" and "S"; without it they combine.
        {"VN_LABEL", "IHFRS", "", "STATIC", WS_CHILD | WS_BORDER | SS_RIGHT | SS_NOPREFIX, WS_EX_TRANSPARENT},
        {"VN_LABEL", "RZSGTD", "", "STATIC",
         kShown | WS_DLGFRAME | WS_THICKFRAME | WS_GROUP | WS_TABSTOP | WS_DISABLED | SS_RIGHT | SS_NOPREFIX,
         WS_EX_CLIENTEDGE},
    };
    for (const Case &c : cases) {
        // All rows share the same CHECK lines, so the constructor and letters are captured to tell
        // which row failed.
        CAPTURE(c.constructor);
        CAPTURE(c.letters);
        const vn::KindStyles made = translate(c.constructor, c.letters, c.caption);
        CHECK(made.known);
        CHECK(made.class_name == c.class_name);
        CHECK(made.style == c.style);
        CHECK(made.ex_style == c.ex_style);
    }
}

// Covers what kind_styles returns besides the style masks: the rewritten caption, the mask, the
// adjusted rectangle, and flags and values the caller has to act on once the window exists.
TEST_CASE("the kind table: captions, masks, list-view letters and the values for after creation")
{
    // Item delimiters become line breaks for buttons only.
    CHECK(translate("VN_RADIO", "", "one|two").caption == "one\r\ntwo");
    // An edit control's text belongs to the user, so the bar is an ordinary character there and
    // stays.
    CHECK(translate("VN_TEXT", "E", "one|two").caption == "one|two");

    // A report view: the caption is its column list, the window has no text, "I" is its own.
    const vn::KindStyles report = translate("VN_LISTVIEW", "#-IA!X?", "Name||Size");
    CHECK(report.column_list == "Name||Size");
    CHECK(report.caption.empty());
    // The letters come back rewritten for the report view rather than copied. Without a caption
    // there is no column list and "X?" is all that remains; with "P", which selects the icon view,
    // nothing remains even though a caption is given.
    CHECK(report.list_view_letters == "#-PUX?");
    // For other kinds, such as VN_LABEL and VN_RADIO, "I" gives WS_EX_TRANSPARENT; a zero here
    // shows that the list view does not inherit that meaning.
    CHECK(report.ex_style == 0);
    CHECK(translate("VN_LISTVIEW", "#-IA!X?", "").list_view_letters == "X?");
    CHECK(translate("VN_LISTVIEW", "P#-IA!X?", "Name").list_view_letters.empty());

    // The highest thumb digit wins; no digit, no fixed thumb.
    CHECK(translate("VN_HTRACKBAR", "19").thumb_units == doctest::Approx(5.5));
    // The same digits in the other order must give the same thumb, so neither the first nor the
    // last one wins by position. The expected values fit 1 + digit / 2: 9 gives 5.5 and 3 gives
    // 2.5.
    CHECK(translate("VN_HTRACKBAR", "91").thumb_units == doctest::Approx(5.5));
    CHECK(translate("VN_VTRACKBAR", "3").thumb_units == doctest::Approx(2.5));
    CHECK(translate("VN_VTRACKBAR", "=").thumb_units == 0);

    // "X" puts no TVS_CHECKBOXES into the style mask, as the "X-+" row of the kind table shows. It
    // is reported in this flag instead, so code that uses just the style would lose the check
    // boxes.
    CHECK(translate("VN_TREEVIEW", "X").tree_checkboxes);
    CHECK_FALSE(translate("VN_TREEVIEW", "").tree_checkboxes);
    // The flag is not a copy of the no-integral-height styles. A plain list box has it off
    // although list boxes without "J" carry LBS_NOINTEGRALHEIGHT; VN_LISTBOX "E" has it on because
    // it is really a combo box.
    CHECK(translate("VN_COMBOBOX", "").exact_size);
    CHECK_FALSE(translate("VN_COMBOBOX", "J").exact_size);
    CHECK(translate("VN_LISTBOX", "E").exact_size);
    CHECK_FALSE(translate("VN_LISTBOX", "").exact_size);

    // An editable single line applies the mask as it is, a read-only one shows every placeholder
    // as "P"; the literal parts of the mask appear in the text; a multi-line edit ignores the mask.
    const vn::KindStyles masked = translate("VN_TEXT", "EN*", "12", "999-99-9999");
    CHECK(masked.class_name == "VORNA40_MASKEDIT32");
    CHECK(masked.mask == "999-99-9999");
    // The caption fills the mask place by place: "12" takes the first two of the three leading
    // places, the third stays blank, and the dashes stand at their fixed positions with blanks
    // between them.
    CHECK(masked.caption == "12 -  -    ");
    CHECK(masked.style == (kShown | ES_AUTOHSCROLL)); // no ES_NUMBER or ES_PASSWORD with a mask
    const vn::KindStyles editable = translate("VN_TEXT", "E", "1234567", "?$ 99X.A %");
    CHECK(editable.mask == "?$ 99X.A %");
    // Literals use up the caption character at their position. The text places are "$", blank, 9,
    // 9, X, ".", A, blank and "%", so "1" and "2" are lost to "$" and the blank, "345" fills the
    // next three places, "6" is lost to the point and "7" lands on the "A".
    CHECK(editable.caption == "$ 345.7 %"); // the "?" takes no place in the text
    const vn::KindStyles read_only = translate("VN_TEXT", "", "1234567", "?$ 99X.A %");
    CHECK(read_only.mask == "?P PPP.P P");
    // Here "$" and "%" are placeholders too and have become "P". The first therefore shows "1"
    // instead of a dollar sign, and the last has no caption character left and shows a blank.
    CHECK(read_only.caption == "1 345.7  ");
    // With "M" the class stays EDIT, the returned mask is empty and the caption is passed through
    // unchanged, so a caller can tell from the result that the mask was not applied.
    const vn::KindStyles multi_line = translate("VN_TEXT", "ME", "12", "99");
    CHECK(multi_line.class_name == "EDIT");
    CHECK(multi_line.mask.empty());
    CHECK(multi_line.caption == "12");
    // A caption longer than the mask is cut to it: two places keep "a" and the blank after it.
    CHECK(translate("VN_TEXT", "E", "a long caption", "AA").caption == "a ");

    // A canvas whose given size is its client size grows by its frame; "C" keeps the client in place.
    const vn::KindStyles framed = translate("VN_CANVAS", "<F");
    // "<" says that the given size is the client's. The thin frame of "F" takes one pixel on each
    // side, so 80 x 24 becomes 82 x 26, and without "C" the top left corner stays at 10, 20.
    CHECK((framed.x == 10 && framed.y == 20 && framed.width == 82 && framed.height == 26));
    // The frame widths depend on system metrics, so the expected rectangle is computed rather than
    // written as numbers. Moving the corner out by one frame and growing the size by two leaves
    // the client area at exactly 10, 20 with 80 x 24.
    const int bx = GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXEDGE);
    const int by = GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYEDGE);
    const vn::KindStyles centred = translate("VN_CANVAS", "<CRS");
    CHECK((centred.x == 10 - bx && centred.y == 20 - by && centred.width == 80 + 2 * bx &&
           centred.height == 24 + 2 * by));
    // Without "<" the rectangle is taken as the outer one, and "C" on its own moves nothing.
    const vn::KindStyles plain = translate("VN_CANVAS", "CRS");
    CHECK((plain.x == 10 && plain.width == 80));

    // No rich-edit module: the kind is known but has no class; kinds without an entry are unknown.
    const vn::KindStyles no_module = translate("VN_RICHTEXT1", "M", "", "", "");
    // A caller can tell the two failures apart: a known kind with an empty class name lacks its
    // module, while known == false means the table has no entry.
    CHECK(no_module.known);
    CHECK(no_module.class_name.empty());
    // The cast can produce values that match no enumerator, such as -1, so kind_styles has to
    // answer for any integer and not just for the kinds it lists.
    for (int32_t kind : {0, 24, 31, 49, 52, -1}) {
        vn::KindRequest request;
        request.kind = static_cast<vn::ControlKind>(kind);
        CHECK_FALSE(vn::kind_styles(request).known);
    }
    CHECK(vn::constructor_letters("VN_NOSUCH") == nullptr);
}

// Takes each kind through both halves of the road: translate produces class and styles, then
// VN_CONTROLEX makes the window. The events are compared after the run, with the handles kept in
// made.
TEST_CASE("VN_CONTROLEX makes every kind's class with exactly the styles given, and raises event 87")
{
    // Classes that later issues or sibling modules register: no window, no event 87.
    const std::vector<std::string> absent = {"VORNA40_TURTLE_32", "VORNA50_DRAGHANDLES_32", "VORNA40_MCI_32",
                                             "RichEdit20A", "VORNA40_MASKEDIT32"};
    struct Made {
        std::string constructor;
        int32_t id;
        HWND window;
    };
    std::vector<Made> made;
    HWND form = nullptr;
    vt::in_start([&] {
        VN_DEFCHARSIZE(8, 16);
        form = make_form("Kinds", 90, 40);
        // Four of these 31 constructors lead to a class named in absent, which leaves the 27
        // windows expected at the end. The masked edit class in that list does not come up here,
        // as no mask is passed. A constructor added here changes that count.
        const char *constructors[] = {
            "VN_BUTTON",     "VN_FRAME",       "VN_RADIO",     "VN_CHECKBOX",      "VN_COMBOBOX",   "VN_LISTBOX",
            "VN_TEXT",       "VN_RICHTEXT2",   "VN_LABEL",     "VN_PICTURE",       "VN_HSCROLL",    "VN_VSCROLL",
            "VN_TABCONTROL", "VN_PROGRESSBAR", "VN_UPDOWN",    "VN_TURTLEPICTURE", "VN_HANDLECTRL", "VN_LISTVIEW",
            "VN_TREEVIEW",   "VN_VTRACKBAR",   "VN_HTRACKBAR", "VN_CANVAS",        "VN_MCICONTROL", "VN_ANIMATE",
            "VN_DATETIME",   "VN_SHAPE",       "VN_REBAR",     "VN_PAGER",         "VN_CALENDAR",   "VN_PLISTBOX",
            "VN_FLISTBOX"};
        int32_t id = 100;
        for (const char *constructor : constructors) {
            CAPTURE(constructor);
            const vn::KindStyles kind = translate(constructor, "TSG", "Caption");
            ++id;
            // The styles exactly as given: the append style is not added here.
            VN_APPENDSTYLE(WS_DISABLED);
            // The remainders by 6 and 5 spread the controls over a grid of 30 cells. IDs run from
            // 101 to 131, so the last shares its cell with the first. The farthest cell starts at
            // 70, 28 and ends at 82, 33, inside the 90 x 40 form.
            const HWND window = control_ex("Kinds", id, kind.class_name, kind.style, kind.ex_style, kind.caption,
                                           static_cast<float>(id % 6) * 14, static_cast<float>(id % 5) * 7, 12, 5);
            const bool expected = std::find(absent.begin(), absent.end(), kind.class_name) == absent.end();
            CHECK((window != nullptr) == expected);
            if (!window)
                continue;
            // The handles outlive the form in this list, but after the run they are compared as
            // numbers and no longer used as windows.
            made.push_back({constructor, id, window});
            CHECK(GetDlgCtrlID(window) == id);
            CHECK(GetParent(window) == form);
            CHECK(VN_HANDLE(T("Kinds"), id) == window);
            // Controls add bits of their own but keep every bit they were given.
            CHECK((style_of(window) & kind.style) == kind.style);
            // The append style set just before must not reach this window, as VN_CONTROLEX takes
            // the caller's mask as it stands.
            CHECK((style_of(window) & WS_DISABLED) == 0);
            CHECK((ex_style_of(window) & kind.ex_style) == kind.ex_style);
        }
        vt::settle();
        vt::save_screenshot("creation_kinds.bmp", form);
        // Unloading happens inside the run and after the screenshot, which needs the windows to be
        // alive.
        VN_UNLOADFORM(T("Kinds"));
    });
    CHECK(made.size() == 27);
    CHECK(controls_created() == static_cast<int>(made.size()));
    for (const Made &m : made) {
        CAPTURE(m.constructor);
        bool raised = false;
        // The event carries the handle cut to 32 bits, so the stored one is narrowed the same way
        // before comparing. Form names arrive in upper case: "Kinds" is reported as "KINDS".
        for (const vt::Event &e : vt::events())
            raised |= e.code == VNE_CREATED && e.form == "KINDS" && e.cid == m.id &&
                      e.value == static_cast<int32_t>(reinterpret_cast<INT_PTR>(m.window));
        CHECK(raised);
    }
}

TEST_CASE("VN_CONTROLEX: pixels rounded down, row/column order, the loading event and the form it acts on")
{
    vt::Run run;
    run.on_event = [](const vt::Event &e, int32_t &, int32_t &cancel) {
        // Controls below ID 10 and the form itself pass through untouched, so the checks below
        // apply just to the two controls made to test this event.
        if (e.code != VNE_LOADING || e.cid < 10)
            return;
        // The handler sees the caller's values in character units, before any conversion to
        // pixels.
        CHECK(VN_GETLOADVAL(T("W")) == doctest::Approx(10));
        CHECK(vt::S(VN_GETLOADSTR(T("T"))) == "given");
        CHECK(vt::S(VN_GETLOADSTR(T("P"))).empty());
        VN_SETLOADVAL(T("W"), 5);
        VN_SETLOADSTR(T("T"), T("changed"));
        // Both controls get the same changes. ID 11 also cancels, which must throw the changes
        // away and still make the control.
        cancel = e.cid == 11;
    };
    run.start = [] {
        VN_DEFCHARSIZE(8, 16);
        HWND form = make_form("Place");
        // floor (1.9 x 8), floor (0.99 x 16), floor (10.99 x 8), floor (1.5 x 16)
        HWND w = control_ex("Place", 1, "STATIC", kShown, 0, "", 1.9F, 0.99F, 10.99F, 1.5F);
        RECT r = rect_in_parent(w);
        // The products are 15.2, 15.84, 87.92 and 24. Width and height are rounded on their own:
        // rounding the right edge instead would give 103 - 15 = 88 pixels, not 87.
        CHECK((r.left == 15 && r.top == 15 && r.right - r.left == 87 && r.bottom - r.top == 24));

        // In this mode the first number is the row and the second the column: 2, 10 gives top 2 x
        // 16 = 32 and left 10 x 8 = 80. Width and height keep their order. The setting stays until
        // changed, so it is reset below.
        VN_SETROWCOL(1);
        w = control_ex("Place", 2, "BUTTON", kShown, 0, "OK", 2, 10, 8, 1);
        r = rect_in_parent(w);
        CHECK((r.left == 80 && r.top == 32 && r.right - r.left == 64 && r.bottom - r.top == 16));
        VN_SETROWCOL(0);

        // The handler's values replace the given ones unless it cancels.
        VN_ALLOWLOADINGEVENT(1);
        w = control_ex("Place", 10, "STATIC", kShown, 0, "given", 0, 4, 10, 1);
        char text[32] = {};
        GetWindowTextA(w, text, sizeof text);
        CHECK(std::string(text) == "changed");
        // The replaced width of 5 gives 5 x 8 = 40 pixels; the cancelled one further down keeps 10
        // x 8 = 80.
        CHECK(rect_in_parent(w).right - rect_in_parent(w).left == 40);
        w = control_ex("Place", 11, "STATIC", kShown, 0, "given", 0, 6, 10, 1);
        GetWindowTextA(w, text, sizeof text);
        CHECK(std::string(text) == "given");
        CHECK(rect_in_parent(w).right - rect_in_parent(w).left == 80);
        VN_ALLOWLOADINGEVENT(0);

        // Any case of the form name; an empty name is the current form; an unknown one makes nothing.
        w = control_ex("place", 3, "STATIC", kShown);
        CHECK(GetParent(w) == form);
        w = control_ex("", 4, "STATIC", kShown);
        CHECK(GetParent(w) == form);
        CHECK(control_ex("Nowhere", 5, "STATIC", kShown) == nullptr);
        // The ID is not checked.
        w = control_ex("Place", -7, "STATIC", kShown);
        CHECK(GetDlgCtrlID(w) == -7);
        VN_UNLOADFORM(T("Place"));
        CHECK(control_ex("", 6, "STATIC", kShown) == nullptr); // no current form
    };
    vt::run(run);
    CHECK(vt::count(VNE_LOADING) == 2);
    // The seven are IDs 1, 2, 10, 11, 3, 4 and -7. Calls that returned null must not have raised
    // the event.
    CHECK(controls_created() == 7);
    CHECK(vt::find("NOWHERE", VNE_CREATED) == -1);

    // Outside a run nothing is made and nothing is touched.
    CHECK(control_ex("Place", 1, "STATIC", kShown) == nullptr);
    VN_UNLOADCONTROL(T("Place"), 1);
    VN_DCHAR(T(";"));
    VN_SUBCLASS(2);
    VN_APPENDSTYLE(WS_BORDER);
}

// The letters set by VN_USEAUTOSIZE wait for the next creation. If a failed creation left them
// pending, they would attach to whatever control came next.
TEST_CASE("VN_CONTROLEX: the pending auto-size letters go to the control made, or are used up without one")
{
    vt::Run run;
    run.on_event = [](const vt::Event &e, int32_t &, int32_t &cancel) {
        if (e.code == VNE_AUTOSIZE_QUERY)
            cancel = 1;
    };
    run.start = [] {
        VN_DEFCHARSIZE(8, 16);
        HWND form = make_form("Sizes", 40, 10);
        VN_USEAUTOSIZE(T("H"));
        HWND listed = control_ex("Sizes", 1, "STATIC", kShown, 0, "", 0, 0, 20, 1);
        VN_USEAUTOSIZE(T("H"));
        CHECK(control_ex("Sizes", 2, "NO_SUCH_CLASS", kShown) == nullptr);
        // Made right after the failed creation and without letters of its own, so its width must
        // not follow the form.
        HWND unlisted = control_ex("Sizes", 3, "STATIC", kShown, 0, "", 0, 2, 20, 1);
        RECT r{};
        GetWindowRect(form, &r);
        // The form grows by 320 pixels. SetWindowPos sends the size messages before it returns, so
        // the control widths can be read straight away.
        SetWindowPos(form, nullptr, 0, 0, (r.right - r.left) + 320, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        const LONG listed_width = rect_in_parent(listed).right - rect_in_parent(listed).left;
        // Both controls start at 20 x 8 = 160 pixels. The check asks for growth, not for an exact
        // width.
        CHECK(listed_width > 160);
        CHECK(rect_in_parent(unlisted).right - rect_in_parent(unlisted).left == 160);
        VN_UNLOADFORM(T("Sizes"));
    };
    vt::run(run);
}

TEST_CASE("colours and fonts: a control takes the current ones, a form's own background shows")
{
    vt::in_start([] {
        VN_DEFCHARSIZE(8, 16);
        VN_DEFCOLOR(40, 20, 120, 200);
        VN_DEFCOLOR(41, 230, 90, 10);
        const COLORREF back = RGB(20, 120, 200), fore = RGB(230, 90, 10);

        // The form's own row has control ID 0: its background still answers WM_CTLCOLORDLG.
        VN_COLOR(-1, 40);
        HWND form = make_form("Painted");
        // The form is 40 x 20 characters, or 320 x 320 pixels, so this spot lies near its lower
        // right corner.
        CHECK(shows(form, back, 300, 280));

        VN_COLOR(41, 40);
        // The empty caption keeps the probed pixel free of text.
        HWND label = control_ex("Painted", 1, "STATIC", kShown | SS_LEFT, 0, "", 1, 1, 10, 2);
        HWND list_view = control_ex("Painted", 2, "SysListView32", kShown | LVS_REPORT, 0, "", 1, 4, 10, 4);
        HWND tree = control_ex("Painted", 3, "SysTreeView32", kShown, 0, "", 1, 9, 10, 4);
        HWND progress = control_ex("Painted", 4, "msctls_progress32", kShown | PBS_SMOOTH, 0, "", 14, 1, 20, 2);
        // The current colours stay in force until changed; -1 for both lets the next two controls
        // show what happens without any.
        VN_COLOR(-1, -1);
        HWND plain = control_ex("Painted", 5, "STATIC", kShown | SS_LEFT, 0, "", 14, 4, 10, 2);
        HWND plain_list = control_ex("Painted", 6, "SysListView32", kShown, 0, "", 14, 7, 10, 4);

        CHECK(shows(label, back));
        CHECK(shows(plain, GetSysColor(COLOR_BTNFACE)));
        CHECK(ctlcolor(form, label).text == fore);
        CHECK(ctlcolor(form, label).back == back);
        CHECK(ctlcolor(form, plain).back != back);

        // Controls that keep their colours inside were told them at creation.
        CHECK(SendMessageA(list_view, LVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(back));
        CHECK(SendMessageA(list_view, LVM_GETTEXTCOLOR, 0, 0) == static_cast<LRESULT>(fore));
        CHECK(SendMessageA(list_view, LVM_GETTEXTBKCOLOR, 0, 0) == static_cast<LRESULT>(back));
        // A report view has its column header at the top, so the probe goes to y = 40 in a control
        // 64 pixels high.
        CHECK(shows(list_view, back, 20, 40));
        CHECK(SendMessageA(plain_list, LVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
        CHECK(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(back));
        CHECK(SendMessageA(tree, TVM_GETTEXTCOLOR, 0, 0) == static_cast<LRESULT>(fore));
        CHECK(SendMessageA(tree, TVM_GETLINECOLOR, 0, 0) == static_cast<LRESULT>(fore));
        CHECK(shows(tree, back, 20, 20));
        // Wine's themed progress bar draws in its theme's colours, so ask it for them.
        CHECK(SendMessageA(progress, PBM_GETBARCOLOR, 0, 0) == static_cast<LRESULT>(fore));
        CHECK(SendMessageA(progress, PBM_GETBKCOLOR, 0, 0) == static_cast<LRESULT>(back));
        vt::save_screenshot("creation_colours.bmp", form);

        // The current font goes to the control; without one it keeps its own.
        VN_DEFFONT(120, T("Arial"), 14, T(""));
        VN_USEFONT(120);
        HWND with_font = control_ex("Painted", 7, "BUTTON", kShown, 0, "Font", 26, 4, 10, 2);
        CHECK(reinterpret_cast<HFONT>(SendMessageA(with_font, WM_GETFONT, 0, 0)) == VN_FONTHANDLE(120));
        // Without this the comparison above could pass with two null handles.
        CHECK(VN_FONTHANDLE(120) != nullptr);
        VN_USEFONT(-1);
        HWND without = control_ex("Painted", 8, "BUTTON", kShown, 0, "Font", 26, 7, 10, 2);
        CHECK(reinterpret_cast<HFONT>(SendMessageA(without, WM_GETFONT, 0, 0)) != VN_FONTHANDLE(120));
        VN_UNLOADFORM(T("Painted"));
    });
}

// The table holds one row per form or coloured control. These steps check that rows are returned
// after a failure, that a full table costs a control its colours but not its window, and that
// lookup compares both form slot and ID.
TEST_CASE("rows: a window that was not made gives its row back; huge IDs and ID 0 keep to their own rows")
{
    VNLIMITS limits{800, 700, 300, 0, 150, 200}; // 150 rows: one per form slot, none beyond
    vt::Run run;
    run.limits = &limits;
    run.start = [] {
        VN_DEFCHARSIZE(8, 16);
        VN_DEFCOLOR(40, 20, 120, 200);
        VN_DEFCOLOR(41, 230, 90, 10);
        const COLORREF back = RGB(20, 120, 200);
        HWND form = make_form("Rows", 60, 30);

        // Twice as many failures as there are rows, then a control that still finds one.
        VN_COLOR(-1, 40);
        // If each failure kept its row, the 150 rows would run out halfway through this loop and
        // the next control would appear without its colours.
        for (int32_t id = 1; id <= 300; ++id)
            CHECK(control_ex("Rows", id, "NO_SUCH_CLASS", kShown) == nullptr);
        HWND first = control_ex("Rows", 1, "STATIC", kShown | SS_LEFT, 0, "", 1, 1, 8, 2);
        CHECK(shows(first, back));

        // Fill the table (the form holds one row, the first control another); the next control is
        // still made, only without row and colours.
        for (int32_t id = 2; id <= 149; ++id)
            REQUIRE(control_ex("Rows", id, "STATIC", WS_CHILD) != nullptr);
        HWND rowless = control_ex("Rows", 150, "STATIC", kShown | SS_LEFT, 0, "", 1, 4, 8, 2);
        REQUIRE(rowless != nullptr);
        CHECK(shows(rowless, GetSysColor(COLOR_BTNFACE)));
        CHECK(ctlcolor(form, rowless).back != back);
        CHECK(shows(first, back));
        VN_UNLOADFORM(T("Rows"));

        // 5 and 5 + 2^29 give the same key form slot + 1000 x ID in 32 bits; the rows keep slot and
        // ID apart, so each hidden control answers with its own colours.
        form = make_form("Keys");
        VN_COLOR(-1, 40);
        HWND small = control_ex("Keys", 5, "STATIC", WS_CHILD);
        VN_COLOR(-1, 41);
        // 1000 x 2^29 is 125 x 2^32, a multiple of 2^32, so the added part vanishes in 32-bit
        // arithmetic and both IDs reach the same key.
        HWND huge = control_ex("Keys", 5 + (1 << 29), "STATIC", WS_CHILD);
        HWND largest = control_ex("Keys", INT32_MAX, "STATIC", WS_CHILD);
        // The three controls are hidden and do not paint, so the form is asked for their colours
        // directly.
        CHECK(ctlcolor(form, small).back == back);
        CHECK(ctlcolor(form, huge).back == RGB(230, 90, 10));
        CHECK(ctlcolor(form, largest).back == RGB(230, 90, 10));
        VN_UNLOADFORM(T("Keys"));

        // A control with ID 0 gets no row, so it cannot pass for the form's own row, even when a
        // free row comes before the form's.
        VN_COLOR(-1, -1);
        make_form("Before");
        control_ex("Before", 1, "STATIC", WS_CHILD);
        VN_COLOR(-1, 40);
        HWND after = make_form("After");
        // Unloading this form frees rows that lie ahead of the second form's row. A row wrongly
        // given to control 0 could then be found first and change the form's background to colour
        // 41.
        VN_UNLOADFORM(T("Before"));
        VN_COLOR(-1, 41);
        HWND zero = control_ex("After", 0, "STATIC", kShown | SS_LEFT, 0, "", 1, 1, 8, 2);
        REQUIRE(zero != nullptr);
        // Forces a repaint, so that the pixel shows the colour the form looks up now and not one
        // painted before control 0 existed.
        InvalidateRect(after, nullptr, TRUE);
        CHECK(shows(after, back, 300, 200));
        CHECK(shows(zero, GetSysColor(COLOR_BTNFACE)));
        VN_UNLOADFORM(T("After"));
    };
    vt::run(run);
}

// Covers plain unloading and unloading from inside the created event, while VN_CONTROLEX is still
// at work. The creation code must not use the window, the control's row or the form after raising
// that event without checking that they still exist.
TEST_CASE("VN_UNLOADCONTROL, also from the control's own event 87")
{
    vt::Run run;
    run.on_event = [](const vt::Event &e, int32_t &, int32_t &) {
        if (e.code != VNE_CREATED)
            return;
        if (e.cid == 20)
            VN_UNLOADCONTROL(T(e.form), e.cid);
        if (e.cid == 21)
            VN_UNLOADFORM(T(e.form));
    };
    run.start = [] {
        HWND form = make_form("Unload");
        HWND button = control_ex("Unload", 1, "BUTTON", kShown, 0, "Go");
        HWND bar = control_ex("Unload", 2, "msctls_statusbar32", kShown);
        REQUIRE(button != nullptr);
        REQUIRE(bar != nullptr);
        // None of these four calls matches a control, so form and button must both survive.
        VN_UNLOADCONTROL(T("Unload"), 0); // not the form
        VN_UNLOADCONTROL(T("Unload"), 99);
        VN_UNLOADCONTROL(T("Nowhere"), 1);
        VN_UNLOADCONTROL(T(""), 1); // no current control
        CHECK(IsWindow(form));
        CHECK(IsWindow(button));
        VN_UNLOADCONTROL(T("unload"), 1);
        CHECK_FALSE(IsWindow(button));
        CHECK(VN_HANDLE(T("Unload"), 1) == nullptr);
        VN_UNLOADCONTROL(T("Unload"), 2);
        CHECK_FALSE(IsWindow(bar));

        // The handler unloads the control it was told of, then the whole form.
        CHECK(control_ex("Unload", 20, "BUTTON", kShown) == nullptr);
        CHECK(VN_HANDLE(T("Unload"), 20) == nullptr);
        CHECK(control_ex("Unload", 21, "BUTTON", kShown) == nullptr);
        CHECK_FALSE(IsWindow(form));
        // The previous handler unloaded the form, so this call finds no parent and raises no
        // event.
        CHECK(control_ex("Unload", 22, "BUTTON", kShown) == nullptr);
    };
    vt::run(run);
    // IDs 1, 2, 20 and 21 were made, the last two just briefly; 22 was not.
    CHECK(controls_created() == 4);
}

TEST_CASE("VN_SUBCLASS: the mode the next controls are subclassed in")
{
    vt::in_start([] {
        VN_DEFCHARSIZE(8, 16);
        make_form("Modes", 40, 10);
        // Mode 2 raises every mouse-button event and event 88 at destruction; any value outside
        // 1..4 is mode 0, which raises neither.
        VN_SUBCLASS(2);
        // SS_NOTIFY matters here: a static control without it lets mouse clicks through to its
        // parent, and neither control would receive any.
        HWND two = control_ex("Modes", 1, "STATIC", kShown | SS_NOTIFY, 0, "", 1, 1, 8, 2);
        VN_SUBCLASS(7);
        HWND zero = control_ex("Modes", 2, "STATIC", kShown | SS_NOTIFY, 0, "", 12, 1, 8, 2);
        vt::click(two, 5, 5);
        vt::click(zero, 5, 5);
        // This wait ends with the first control's click. The settle after it gives a stray event
        // from the second control time to arrive, as the loop below could otherwise pass too
        // early.
        CHECK(vt::wait_until([] { return vt::count("MODES", VNE_LBUTTON_UP) >= 1; }));
        vt::settle();
        for (const vt::Event &e : vt::events())
            if (e.code == VNE_LBUTTON_DOWN || e.code == VNE_LBUTTON_UP)
                CHECK(e.cid == 1);
        // Both controls are unloaded one by one, so each has its own chance to raise the
        // destruction event, which is counted after the run.
        VN_UNLOADCONTROL(T("Modes"), 1);
        VN_UNLOADCONTROL(T("Modes"), 2);
        CHECK_FALSE(IsWindow(zero));
        VN_UNLOADFORM(T("Modes"));
    });
    int destroyed_one = 0, destroyed_two = 0;
    for (const vt::Event &e : vt::events())
        if (e.code == VNE_DESTROYED) {
            destroyed_one += e.cid == 1;
            destroyed_two += e.cid == 2;
        }
    CHECK(destroyed_one == 1);
    CHECK(destroyed_two == 0);
}

TEST_CASE("VN_DCHAR: the item delimiter, back to the bar for an empty text and at every start")
{
    // VN_WO adds up the items of its text, so a list split correctly gives the sum of both edge
    // metrics, and one taken as a single unknown item gives 0. That makes the sum a probe for the
    // current delimiter.
    const int32_t edges = GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CYEDGE);
    VN_DCHAR(T(";")); // before a run: nothing
    vt::in_start([&] {
        CHECK(VN_WO(T("3X|3Y")) == edges);
        VN_DCHAR(T(";,"));
        CHECK(VN_WO(T("3X;3Y")) == edges);
        CHECK(VN_WO(T("3X|3Y")) == 0);
        VN_DCHAR(T(""));
        CHECK(VN_WO(T("3X|3Y")) == edges);
        // Left in force on purpose: the second run must start with the bar again.
        VN_DCHAR(T("#"));
    });
    vt::in_start([&] { CHECK(VN_WO(T("3X|3Y")) == edges); });
}

TEST_CASE("check-box trees share the first one's state images, which outlive that tree")
{
    vt::in_start([] {
        make_form("Trees");
        // VN_TREEVIEW names no form and works on the current one, so the trees land on the form
        // just made. The third goes without "X" as a counterpart.
        VN_TREEVIEW(1, 1, 1, 10, 5, T("X"));
        VN_TREEVIEW(2, 12, 1, 10, 5, T("X"));
        VN_TREEVIEW(3, 24, 1, 10, 5, T(""));
        const HWND first = VN_HANDLE(T("Trees"), 1), second = VN_HANDLE(T("Trees"), 2);
        REQUIRE(first != nullptr);
        REQUIRE(second != nullptr);
        CHECK((style_of(first) & TVS_CHECKBOXES) != 0);
        CHECK((style_of(VN_HANDLE(T("Trees"), 3)) & TVS_CHECKBOXES) == 0);
        const auto states = [](HWND tree) {
            return reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_STATE, 0));
        };
        // The list has to exist before the comparison below, or two null handles would count as
        // shared.
        const HIMAGELIST shared = states(first);
        REQUIRE(shared != nullptr);
        CHECK(states(second) == shared);
        // The library owns the list: the tree that made it may go.
        VN_UNLOADCONTROL(T("Trees"), 1);
        // ImageList_GetImageCount gives 0 for a handle that is no longer a valid list, so a
        // positive count shows that destroying the first tree left the images alone.
        CHECK(ImageList_GetImageCount(shared) > 0);
        CHECK(states(second) == shared);
        VN_UNLOADFORM(T("Trees"));
    });
}
