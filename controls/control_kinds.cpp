// The kind table. Each kind's letters are rules read top to bottom: a rule applies when all its
// `with` letters and none of its `without` letters are in the text (and its fact holds); "set"
// replaces the style built so far, so the order of the rows matters only around those.
#include "controls/control_kinds.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>
#include <span>

#include "core/strings.h"

namespace vn {
namespace {

// What a rule may also need besides letters.
enum class Fact : uint8_t {
    any,
    caption_empty,
    caption_filled,
    caption_lines, // the caption holds the item delimiter
    no_mask,       // no VN_TEXT mask is pending
};

enum class Op : uint8_t {
    add,            // style |= bits
    set,            // style = bits
    drop,           // style &= ~bits
    add_ex,         // extended style |= bits
    pass,           // the list-view extended-style letter `bits` is handed on
    columns,        // the caption is the list view's column list
    thumb,          // trackbar thumb of 1 + digit `bits` / 2 character units, TBS_FIXEDLENGTH
    checkboxes,     // TVS_CHECKBOXES after creation
    exact_size,     // style |= bits, and the combo box is sized exactly after creation
    mask,           // the pending mask is applied as it is (and the masked-edit class used)
    read_only_mask, // the pending mask is applied in its read-only form
    client_size,    // the given size is the client size (canvas)
};

struct LetterRule {
    std::string_view with{};
    std::string_view without{};
    Fact fact = Fact::any;
    Op op = Op::add;
    DWORD bits = 0;
};

using Rules = std::span<const LetterRule>;

namespace rules {

constexpr LetterRule kPushButton[] = {
    {.with = "@", .op = Op::set, .bits = BS_DEFPUSHBUTTON},
    {.with = "O", .op = Op::set, .bits = BS_PUSHLIKE | BS_AUTORADIOBUTTON},
    {.with = "X", .op = Op::set, .bits = BS_PUSHLIKE | BS_AUTOCHECKBOX},
    {.with = "P", .bits = BS_BITMAP},
    {.with = "!", .without = "P", .bits = BS_ICON},
    {.with = "L", .bits = BS_LEFTTEXT},
    {.with = "2", .bits = BS_FLAT},
    {.with = "#", .op = Op::set, .bits = BS_OWNERDRAW},
    {.fact = Fact::caption_lines, .bits = BS_MULTILINE},
    {.with = "A", .bits = BS_NOTIFY},
};

constexpr LetterRule kGroupBox[] = {
    {.with = "A", .bits = BS_NOTIFY},
    {.with = "2", .bits = BS_FLAT},
    {.fact = Fact::caption_lines, .bits = BS_MULTILINE},
};

// Radio buttons and check boxes.
constexpr LetterRule kToggle[] = {
    {.with = "L", .bits = BS_LEFTTEXT},
    {.with = "A", .bits = BS_NOTIFY},
    {.with = "2", .bits = BS_FLAT},
    {.fact = Fact::caption_lines, .bits = BS_MULTILINE},
};

constexpr LetterRule kComboBox[] = {
    {.with = "E", .bits = CBS_DROPDOWN},
    {.without = "E", .bits = CBS_DROPDOWNLIST},
    {.with = "A", .bits = CBS_SORT},
    {.with = "V", .bits = WS_VSCROLL},
    {.without = "J", .op = Op::exact_size, .bits = CBS_NOINTEGRALHEIGHT},
    {.with = "O?", .bits = CBS_OWNERDRAWVARIABLE},
    {.with = "O", .without = "?", .bits = CBS_OWNERDRAWFIXED},
    {.with = "O$", .bits = CBS_HASSTRINGS},
};

constexpr LetterRule kListBox[] = {
    {.bits = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS},
    {.with = "M", .bits = LBS_MULTIPLESEL},
    {.with = "A", .bits = LBS_SORT},
    {.without = "J", .bits = LBS_NOINTEGRALHEIGHT},
    {.with = ">", .bits = WS_HSCROLL | LBS_MULTICOLUMN},
};

// A list box with "E" is a simple combo box.
constexpr LetterRule kSimpleCombo[] = {
    {.with = "A", .bits = CBS_SORT},
    {.without = "J", .op = Op::exact_size, .bits = CBS_NOINTEGRALHEIGHT},
};

// Both list forms: "V" keeps the vertical scroll bar; then the owner-drawn list of VN_ODLISTBOX.
constexpr LetterRule kListEnd[] = {
    {.without = ">V", .op = Op::drop, .bits = WS_VSCROLL},
    {.with = "&?", .op = Op::set, .bits = LBS_OWNERDRAWVARIABLE | LBS_NOTIFY},
    {.with = "&", .without = "?", .op = Op::set, .bits = LBS_OWNERDRAWFIXED | LBS_NOTIFY},
    {.with = "&$", .bits = LBS_HASSTRINGS},
    {.with = "&$A", .bits = LBS_SORT},
    {.with = "&#A", .without = "$", .bits = LBS_SORT}, // items carry data values only
    {.with = "&", .without = "$#?", .bits = LBS_NODATA},
    {.with = "&?A", .without = "$#", .bits = LBS_SORT},
    {.with = "&", .without = "J", .bits = LBS_NOINTEGRALHEIGHT},
    {.with = "&M", .bits = LBS_MULTIPLESEL},
    {.with = "&V", .bits = WS_VSCROLL},
};

// Property and file lists.
constexpr LetterRule kOwnList[] = {
    {.without = "J", .bits = LBS_NOINTEGRALHEIGHT},
    {.with = "A", .bits = LBS_SORT},
    {.with = "V", .without = ">", .bits = WS_VSCROLL},
};
constexpr LetterRule kFileList[] = {
    {.with = "M", .bits = LBS_MULTIPLESEL},
};

constexpr LetterRule kRichEditFirst[] = {
    {.with = "]", .bits = ES_SELECTIONBAR},
    {.with = "VA", .bits = ES_DISABLENOSCROLL},
    {.with = "BA", .bits = ES_DISABLENOSCROLL},
};

// Plain and rich edits.
constexpr LetterRule kEdit[] = {
    {.with = "M", .bits = ES_MULTILINE},
    {.with = "ME", .bits = ES_WANTRETURN},
    {.with = "M", .without = "E", .bits = ES_READONLY},
    {.with = "MV", .bits = ES_AUTOVSCROLL | WS_VSCROLL},
    {.with = "MB", .bits = ES_AUTOHSCROLL | WS_HSCROLL},
    {.with = "E", .without = "M", .op = Op::mask, .bits = ES_AUTOHSCROLL},
    {.without = "ME", .op = Op::read_only_mask, .bits = ES_READONLY},
    {.with = "C", .without = "ME", .bits = ES_CENTER},
    {.with = "N", .without = "M", .fact = Fact::no_mask, .bits = ES_NUMBER},
    {.with = "*", .without = "M", .fact = Fact::no_mask, .bits = ES_PASSWORD},
    {.with = "U", .bits = ES_UPPERCASE},
    {.with = "C", .bits = ES_CENTER},
    {.with = ">", .without = "C", .bits = ES_RIGHT},
};

constexpr LetterRule kLabel[] = {
    {.with = "C", .bits = SS_CENTER},
    {.without = "CL", .bits = SS_RIGHT}, // "L" is left-aligned, the value 0
    {.without = "_", .bits = SS_NOPREFIX},
    {.with = "O", .op = Op::set, .bits = SS_OWNERDRAW},
    {.with = "^", .without = "O", .bits = SS_CENTERIMAGE},
    {.with = "A", .bits = SS_NOTIFY},
};

constexpr LetterRule kPicture[] = {
    {.with = "P", .bits = SS_BITMAP},
    {.without = "P", .bits = SS_ICON},
    {.with = "C", .bits = SS_CENTERIMAGE},
    {.with = "A", .bits = SS_NOTIFY},
};

constexpr LetterRule kTabControl[] = {
    {.with = "M", .bits = TCS_MULTILINE},
    {.with = "B", .bits = TCS_BUTTONS | TCS_FOCUSONBUTTONDOWN},
    {.with = "B_", .bits = TCS_FLATBUTTONS},
    {.with = "=", .bits = TCS_FIXEDWIDTH},
    {.with = "=L", .bits = TCS_FORCEICONLEFT},
    {.with = "O", .bits = TCS_OWNERDRAWFIXED},
    {.with = "U", .bits = TCS_BOTTOM},
    {.with = "<", .without = "U", .bits = TCS_VERTICAL},
    {.with = ">", .without = "U<", .bits = TCS_VERTICAL | TCS_RIGHT},
    {.with = "!", .bits = TCS_TOOLTIPS},
};

constexpr LetterRule kProgressBar[] = {
    {.with = "-", .bits = PBS_SMOOTH},
    {.with = "V", .bits = PBS_VERTICAL},
};

constexpr LetterRule kTurtlePicture[] = {
    {.with = "+", .bits = 1},
};

// Icon view skips the rows marked "without P"; report view is a list view with a column list.
constexpr LetterRule kListView[] = {
    {.with = "P", .op = Op::set, .bits = LVS_ICON},
    {.without = "P", .fact = Fact::caption_empty, .op = Op::set, .bits = LVS_LIST},
    {.without = "P", .fact = Fact::caption_filled, .op = Op::set, .bits = LVS_REPORT},
    {.without = "P", .fact = Fact::caption_filled, .op = Op::columns},
    {.with = "#", .without = "P", .fact = Fact::caption_filled, .op = Op::pass, .bits = '#'},  // grid lines
    {.with = "-", .without = "P", .fact = Fact::caption_filled, .op = Op::pass, .bits = '-'},  // full-row select
    {.with = "IA", .without = "P", .fact = Fact::caption_filled, .op = Op::pass, .bits = 'P'}, // sub-item images
    {.with = "N", .without = "P", .fact = Fact::caption_filled, .bits = LVS_NOCOLUMNHEADER},
    {.with = "!", .without = "P", .fact = Fact::caption_filled, .op = Op::pass, .bits = 'U'}, // label tips
    {.with = "X", .without = "P", .op = Op::pass, .bits = 'X'},                               // check boxes
    {.with = "I", .without = "P", .bits = LVS_ALIGNLEFT},
    {.with = "O", .without = "P", .bits = LVS_OWNERDRAWFIXED},
    {.with = "?", .without = "P", .op = Op::pass, .bits = '?'}, // header drag and drop
    {.with = "E", .bits = LVS_EDITLABELS},
    {.without = "M", .bits = LVS_SINGLESEL},
    {.without = "V", .bits = LVS_NOSCROLL},
    {.without = "J", .bits = LVS_SHOWSELALWAYS},
    {.bits = LVS_SHAREIMAGELISTS},
};

constexpr LetterRule kTreeView[] = {
    {.with = "-", .bits = TVS_HASLINES},        {.with = "+", .bits = TVS_LINESATROOT},
    {.with = "X", .op = Op::checkboxes},        {.with = "E", .bits = TVS_EDITLABELS},
    {.without = "VB", .bits = TVS_NOSCROLL},    {.without = "!", .bits = TVS_NOTOOLTIPS},
    {.with = "N", .bits = TVS_DISABLEDRAGDROP},
};

// The digits are tested 1 to 9, so the highest one present wins.
constexpr LetterRule kTrackbar[] = {
    {.with = "=", .bits = TBS_AUTOTICKS},
    {.without = "=", .bits = TBS_NOTICKS},
    {.with = "B", .bits = TBS_BOTH},
    {.with = "L", .without = "B", .bits = TBS_LEFT},
    {.with = "U", .without = "B", .bits = TBS_TOP},
    {.with = "!", .bits = TBS_TOOLTIPS},
    {.with = "1", .op = Op::thumb, .bits = 1},
    {.with = "2", .op = Op::thumb, .bits = 2},
    {.with = "3", .op = Op::thumb, .bits = 3},
    {.with = "4", .op = Op::thumb, .bits = 4},
    {.with = "5", .op = Op::thumb, .bits = 5},
    {.with = "6", .op = Op::thumb, .bits = 6},
    {.with = "7", .op = Op::thumb, .bits = 7},
    {.with = "8", .op = Op::thumb, .bits = 8},
    {.with = "9", .op = Op::thumb, .bits = 9},
};

// The canvas's own style bits: 1 no erase, 8 DIB with 4 (24-bit), 2 (16-bit) or both, 16 second buffer.
constexpr LetterRule kCanvas[] = {
    {.with = "+", .bits = 1},
    {.with = "@", .bits = 8},
    {.with = "@#", .bits = 4},
    {.with = "@*", .without = "#", .bits = 2},
    {.with = "@", .without = "#*", .bits = 2 | 4},
    {.with = "&", .bits = 16},
    {.with = "<", .op = Op::client_size},
};

constexpr LetterRule kAnimation[] = {
    {.with = "A", .bits = ACS_AUTOPLAY},
    {.with = "C", .bits = ACS_CENTER},
    {.with = "I", .bits = ACS_TRANSPARENT},
};

constexpr LetterRule kDateTimePicker[] = {
    {.with = "4", .bits = DTS_TIMEFORMAT},
    {.with = "1", .without = "4", .bits = DTS_LONGDATEFORMAT},
    {.with = "2", .without = "41", .bits = DTS_SHORTDATEFORMAT},
    {.with = "3", .without = "412", .bits = DTS_SHORTDATECENTURYFORMAT},
    {.with = "X", .bits = DTS_SHOWNONE},
    {.with = "U", .bits = DTS_UPDOWN},
};

// The shape's own bits: the figure in bits 0..2, the line width code in bits 3 and 4, 64 opaque,
// 128 takes mouse clicks.
constexpr LetterRule kShape[] = {
    {.with = "V", .bits = 1},                     // vertical line
    {.with = "\\", .without = "V", .bits = 2},    // diagonal from top left
    {.with = "/", .without = "V\\", .bits = 3},   // diagonal from bottom left
    {.with = "[", .without = "V\\/(", .bits = 4}, // rectangle
    {.with = "[(", .without = "V\\/", .bits = 5}, // rounded rectangle
    {.with = "(", .without = "V\\/[", .bits = 6}, // ellipse
    {.with = "?", .without = "V\\/[(", .bits = 7},
    {.with = "4", .bits = 24},
    {.with = "3", .without = "4", .bits = 16},
    {.with = "2", .without = "43", .bits = 8},
    {.without = "I", .bits = 64},
    {.with = "A", .bits = 128},
};

constexpr LetterRule kRebar[] = {
    {.with = "A", .bits = RBS_AUTOSIZE},
    {.with = "[", .bits = RBS_BANDBORDERS},
    {.without = "?", .bits = RBS_FIXEDORDER},
    {.with = "V", .bits = RBS_VARHEIGHT},
    {.with = "N", .bits = CCS_NODIVIDER},
    {.with = "<", .bits = CCS_LEFT},
    {.with = ">", .without = "<", .bits = CCS_RIGHT},
    {.with = "B", .without = "<>", .bits = CCS_BOTTOM},
    {.with = "^", .without = "<>B", .bits = CCS_TOP},
    {.without = "<>B^", .bits = CCS_NORESIZE},
};

constexpr LetterRule kPager[] = {
    {.with = "V", .bits = PGS_VERT}, // the value 0
    {.without = "V", .bits = PGS_HORZ},
    {.with = "A", .bits = PGS_AUTOSCROLL},
};

constexpr LetterRule kMonthCalendar[] = {
    {.with = "?", .bits = MCS_DAYSTATE},    {.with = "M", .bits = MCS_MULTISELECT},
    {.with = "#", .bits = MCS_WEEKNUMBERS}, {.without = "@", .bits = MCS_NOTODAYCIRCLE},
    {.without = "_", .bits = MCS_NOTODAY},
};

// The letters of every kind, after its own.
constexpr LetterRule kCommon[] = {
    {.with = "I", .op = Op::add_ex, .bits = WS_EX_TRANSPARENT},
    {.op = Op::drop, .bits = WS_BORDER}, // a border comes from "F", "R", "Z" or "S" (kind 14 excepted)
    {.without = "H", .bits = WS_VISIBLE},
    {.with = "F", .bits = WS_BORDER},
    {.with = "R", .without = "F", .bits = WS_DLGFRAME},
    {.with = "Z", .without = "F", .bits = WS_THICKFRAME},
    {.with = "S", .without = "F", .op = Op::add_ex, .bits = WS_EX_CLIENTEDGE},
    {.with = "G", .bits = WS_GROUP},
    {.with = "T", .bits = WS_TABSTOP},
    {.with = "D", .bits = WS_DISABLED},
    {.bits = WS_CHILD},
};

} // namespace rules

enum Trait : uint32_t {
    kCaptionLines = 1, // delimiters in the caption become line breaks
    kOwnI = 2,         // "I" is the kind's own letter, not WS_EX_TRANSPARENT
    kKeepsBorder = 4,  // WS_BORDER always
    kNoCaption = 8,    // made with an empty window text
    kRichEditClass = 16,
    kMaskedCaption = 32, // a mask to apply fills the caption
};

struct KindEntry {
    ControlKind kind;
    std::string_view variant; // letters that select this entry of the kind (first match wins)
    std::string_view class_name;
    DWORD style = 0, ex_style = 0;
    std::array<Rules, 3> rules{};
    uint32_t traits = 0;
};

constexpr KindEntry kKinds[] = {
    {kPushButton, "", "BUTTON", 0, 0, {rules::kPushButton}, kCaptionLines},
    {kGroupBox, "", "BUTTON", BS_GROUPBOX, WS_EX_TRANSPARENT, {rules::kGroupBox}, kCaptionLines},
    {kRadioButton, "", "BUTTON", BS_AUTORADIOBUTTON, 0, {rules::kToggle}, kCaptionLines},
    {kCheckBox, "", "BUTTON", BS_AUTOCHECKBOX, 0, {rules::kToggle}, kCaptionLines},
    {kComboBox, "", "COMBOBOX", 0, 0, {rules::kComboBox}},
    {kListBox, "E", "COMBOBOX", CBS_SIMPLE | WS_VSCROLL, 0, {rules::kSimpleCombo, rules::kListEnd}},
    {kListBox, "", "LISTBOX", 0, 0, {rules::kListBox, rules::kListEnd}},
    {kEdit, "", "EDIT", 0, 0, {rules::kEdit}, kMaskedCaption},
    {kRichEdit, "", "", 0, 0, {rules::kRichEditFirst, rules::kEdit}, kRichEditClass},
    {kLabel, "", "STATIC", 0, 0, {rules::kLabel}},
    {kPicture, "", "STATIC", 0, 0, {rules::kPicture}},
    {kHorizontalScrollBar, "", "SCROLLBAR", SBS_HORZ, 0, {}},
    {kVerticalScrollBar, "", "SCROLLBAR", SBS_VERT, 0, {}},
    {kTabControl, "", "SysTabControl32", 0, 0, {rules::kTabControl}},
    {kProgressBar, "", "msctls_progress32", 0, 0, {rules::kProgressBar}, kKeepsBorder},
    {kUpDown, "", "msctls_updown32", 0, 0, {}},
    {kTurtlePicture, "", "VORNA40_TURTLE_32", 0, 0, {rules::kTurtlePicture}},
    {kDragHandles, "", "VORNA50_DRAGHANDLES_32", 0, 0, {}},
    {kListView, "", "SysListView32", 0, 0, {rules::kListView}, kOwnI | kNoCaption},
    {kTreeView, "", "SysTreeView32", TVS_HASBUTTONS, 0, {rules::kTreeView}},
    {kVerticalTrackbar, "", "msctls_trackbar32", TBS_VERT, 0, {rules::kTrackbar}},
    {kHorizontalTrackbar, "", "msctls_trackbar32", TBS_HORZ, 0, {rules::kTrackbar}},
    {kCanvas, "", "VORNA_CANVAS_32", 0, 0, {rules::kCanvas}},
    {kMciControl, "", "VORNA40_MCI_32", 0, 0, {}},
    {kAnimation, "", "SysAnimate32", 0, 0, {rules::kAnimation}, kOwnI},
    {kDateTimePicker, "", "SysDateTimePick32", 0, 0, {rules::kDateTimePicker}},
    {kShape, "", "VORNA40_SHAPE_32", 0, 0, {rules::kShape}, kOwnI},
    {kRebar, "", "ReBarWindow32", WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {rules::kRebar}},
    {kPager, "", "SysPager", WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {rules::kPager}},
    {kMonthCalendar, "", "SysMonthCal32", 0, 0, {rules::kMonthCalendar}},
    {kPropertyList, "", "VORNA_PLIST32", LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 0, {rules::kOwnList}},
    {kFileList,
     "",
     "VORNA_FLIST32",
     LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
     0,
     {rules::kOwnList, rules::kFileList}},
};

constexpr ConstructorLetters kConstructors[] = {
    {"VN_BUTTON", kPushButton, "", "GTDHZ-LXO@RSFA2", ""},
    {"VN_ODBUTTON", kPushButton, "", "AGTDHZFRS-I", "#"},
    {"VN_PBUTTON", kPushButton, "P", "GTDHZ-XO@FRSA2", ""},
    {"VN_IBUTTON", kPushButton, "!", "GTDHZ-XO@FRSA2", ""},
    {"VN_FRAME", kGroupBox, "", "GTDHZ-A2", ""},
    {"VN_RADIO", kRadioButton, "", "GTDHZFRS-LA2I", ""},
    {"VN_CHECKBOX", kCheckBox, "", "GTDHZFRS-LA2I", ""},
    {"VN_COMBOBOX", kComboBox, "", "GTDHZ-AEVJO?$", ""},
    {"VN_LISTBOX", kListBox, "", "GTDHZFRS-MAEV>J", ""},
    {"VN_ODLISTBOX", kListBox, "", "NGTDHZFRS-?$AJMV#", "&"},
    {"VN_TEXT", kEdit, "", "GTDHZFRS-ECBVMUN*>", ""},
    {"VN_RICHTEXT1", kRichEdit, "", "GTDHZS-EBVM]AC>", ""},
    {"VN_RICHTEXT2", kRichEdit, "", "GTDHZS-EBVM]AC>", ""},
    {"VN_LABEL", kLabel, "", "^GTDHZFRS-LCIAO_", ""},
    {"VN_PICTURE", kPicture, "P", "GTDHZFRS-+CA", ""},
    {"VN_ICON", kPicture, "", "GTDHZFRS-+A", ""},
    {"VN_HSCROLL", kHorizontalScrollBar, "", "GTDHZ-", ""},
    {"VN_VSCROLL", kVerticalScrollBar, "", "GTDHZ-", ""},
    {"VN_TABCONTROL", kTabControl, "", "GTDHZMRSFB_=LO<>U!", ""},
    {"VN_PROGRESSBAR", kProgressBar, "", "GTDH-V", ""},
    {"VN_UPDOWN", kUpDown, "", "GTDHS", ""},
    {"VN_TURTLEPICTURE", kTurtlePicture, "", "GTDHZSFRI+", ""},
    {"VN_HANDLECTRL", kDragHandles, "", "H", ""},
    {"VN_LISTVIEW", kListView, "", "GTDHZFRS-PIEMV#AXO?!NJ", ""},
    {"VN_TREEVIEW", kTreeView, "", "NBGTDHZFRSE-+VX!", ""},
    {"VN_VTRACKBAR", kVerticalTrackbar, "", "GTDHZ-=BFSRLU!123456789", ""},
    {"VN_HTRACKBAR", kHorizontalTrackbar, "", "GTDHZ-=BFSRLU!123456789", ""},
    {"VN_CANVAS", kCanvas, "", "GTDHZSFR+@#*&C<", ""},
    {"VN_GLCANVAS", kCanvas, "", "GTDHZSFR+@#*&C<", ""},
    {"VN_MCICONTROL", kMciControl, "", "GTFRDHZS", ""},
    {"VN_DBOX", kDialogBox, "", "GTDHZS", ""},
    {"VN_ANIMATE", kAnimation, "", "GTDHSFRAIC", ""},
    {"VN_DATETIME", kDateTimePicker, "", "GTDHR1234XU", ""},
    {"VN_SHAPE", kShape, "", "THV/\\[(234IA?", ""},
    {"VN_REBAR", kRebar, "", "TGFRZSDHA[?VB<>N^", ""},
    {"VN_PAGER", kPager, "", "DHAVTG", ""},
    {"VN_CALENDAR", kMonthCalendar, "", "GTDHRSF_?M#@", ""},
    {"VN_PLISTBOX", kPropertyList, "", "GTDHZFRSAJV>", ""},
    {"VN_FLISTBOX", kFileList, "", "GTDHZFRSAJV>M", ""},
};

bool has_all(std::string_view text, std::string_view letters) noexcept
{
    return std::all_of(letters.begin(), letters.end(), [&](char c) { return has_letter(text, c); });
}

bool has_none(std::string_view text, std::string_view letters) noexcept
{
    return std::none_of(letters.begin(), letters.end(), [&](char c) { return has_letter(text, c); });
}

const KindEntry *kind_entry(ControlKind kind, std::string_view letters) noexcept
{
    for (const KindEntry &entry : kKinds)
        if (entry.kind == kind && has_all(letters, entry.variant))
            return &entry;
    return nullptr;
}

// The read-only form of a mask: every placeholder shows as "P".
std::string read_only_mask(std::string_view mask)
{
    std::string result(mask);
    for (char &c : result)
        if (has_letter("X9A#NLP+UTY%$", c))
            c = 'P';
    return result;
}

// The frame that a border letter puts around a canvas whose given size is its client size.
SIZE canvas_border(std::string_view letters) noexcept
{
    if (has_letter(letters, 'F'))
        return {1, 1};
    SIZE border{0, 0};
    struct Frame {
        char letter;
        int x, y;
    };
    constexpr Frame kFrames[] = {
        {'R', SM_CXDLGFRAME, SM_CYDLGFRAME}, {'Z', SM_CXFRAME, SM_CYFRAME}, {'S', SM_CXEDGE, SM_CYEDGE}};
    for (const Frame &frame : kFrames)
        if (has_letter(letters, frame.letter)) {
            border.cx += GetSystemMetrics(frame.x);
            border.cy += GetSystemMetrics(frame.y);
        }
    return border;
}

struct Facts {
    bool caption_empty, caption_lines, no_mask;
    bool hold(Fact fact) const noexcept
    {
        switch (fact) {
        case Fact::any: return true;
        case Fact::caption_empty: return caption_empty;
        case Fact::caption_filled: return !caption_empty;
        case Fact::caption_lines: return caption_lines;
        case Fact::no_mask: return no_mask;
        }
        return false;
    }
};

void apply(const LetterRule &rule, const KindRequest &request, KindStyles &out)
{
    switch (rule.op) {
    case Op::add: out.style |= rule.bits; break;
    case Op::set: out.style = rule.bits; break;
    case Op::drop: out.style &= ~rule.bits; break;
    case Op::add_ex: out.ex_style |= rule.bits; break;
    case Op::pass: out.list_view_letters += static_cast<char>(rule.bits); break;
    case Op::columns: out.column_list = std::string(request.caption); break;
    case Op::thumb:
        out.thumb_units = 1.0F + static_cast<float>(rule.bits) / 2.0F;
        out.style |= TBS_FIXEDLENGTH;
        break;
    case Op::checkboxes: out.tree_checkboxes = true; break;
    case Op::exact_size:
        out.style |= rule.bits;
        out.exact_size = true;
        break;
    case Op::mask:
    case Op::read_only_mask:
        out.style |= rule.bits;
        if (!request.pending_mask.empty()) {
            out.mask = rule.op == Op::mask ? std::string(request.pending_mask) : read_only_mask(request.pending_mask);
            out.class_name = std::string(request.masked_edit_class);
        }
        break;
    case Op::client_size: {
        const SIZE border = canvas_border(request.letters);
        if (has_letter(request.letters, 'C')) {
            out.x -= border.cx;
            out.y -= border.cy;
        }
        out.width += 2 * border.cx;
        out.height += 2 * border.cy;
        break;
    }
    }
}

void apply_rules(Rules rules, std::string_view letters, const Facts &facts, const KindRequest &request, KindStyles &out)
{
    for (const LetterRule &rule : rules)
        if (has_all(letters, rule.with) && has_none(letters, rule.without) && facts.hold(rule.fact))
            apply(rule, request, out);
}

// A masked edit shows the literal parts of its mask in the text it is made with; a leading "?" of
// the mask is no position of the text.
std::string masked_caption(std::string_view caption, std::string_view mask)
{
    if (mask.starts_with('?'))
        mask.remove_prefix(1);
    std::string text(caption.substr(0, mask.size()));
    text.resize(mask.size(), ' ');
    for (size_t i = 0; i < mask.size(); ++i)
        if (!has_letter("X9#ANLP+%UYT?$", mask[i]))
            text[i] = mask[i];
    if (mask.starts_with("$ "))
        text.replace(0, 2, "$ ");
    if (mask.ends_with(" %"))
        text.replace(text.size() - 2, 2, " %");
    return text;
}

std::string with_line_breaks(std::string_view caption, char delimiter)
{
    std::string result;
    result.reserve(caption.size() + 8);
    for (char c : caption)
        if (c == delimiter)
            result += "\r\n";
        else
            result += c;
    return result;
}

} // namespace

KindStyles kind_styles(const KindRequest &request)
{
    KindStyles out;
    const KindEntry *entry = kind_entry(request.kind, request.letters);
    if (!entry)
        return out;
    out.known = true;
    out.class_name = std::string(entry->traits & kRichEditClass ? request.rich_edit_class : entry->class_name);
    out.style = entry->style;
    out.ex_style = entry->ex_style;
    out.x = request.x;
    out.y = request.y;
    out.width = request.width;
    out.height = request.height;
    const Facts facts{request.caption.empty(), has_letter(request.caption, request.delimiter),
                      request.pending_mask.empty()};
    for (Rules rules : entry->rules)
        apply_rules(rules, request.letters, facts, request, out);

    std::string letters(request.letters);
    if (entry->traits & kOwnI)
        std::erase(letters, 'I');
    apply_rules(rules::kCommon, letters, facts, request, out);
    if (entry->traits & kKeepsBorder)
        out.style |= WS_BORDER;

    if (entry->traits & kNoCaption)
        out.caption.clear();
    else if ((entry->traits & kMaskedCaption) && !out.mask.empty())
        out.caption = masked_caption(request.caption, out.mask);
    else if ((entry->traits & kCaptionLines) && facts.caption_lines)
        out.caption = with_line_breaks(request.caption, request.delimiter);
    else
        out.caption = std::string(request.caption);
    return out;
}

const ConstructorLetters *constructor_letters(std::string_view constructor) noexcept
{
    for (const ConstructorLetters &entry : kConstructors)
        if (entry.constructor == constructor)
            return &entry;
    return nullptr;
}

} // namespace vn
