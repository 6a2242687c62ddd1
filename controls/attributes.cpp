// Control attributes by keyword: for each class group, which message sets an attribute, which
// reads it, where the value goes and which half of the reply is the result.
#include "controls/attributes.h"

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <span>

#include "core/edge.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/strings.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr UINT kNone = 0; // no message for this direction

// What a message parameter carries. On a get the value is 0, so "Value" sends 0 there.
enum class Param : uint8_t {
    Zero,
    One,
    Two,
    Value,
    LowWord,      // the value's low 16 bits
    HighWord,     // the value's low 16 bits, in the high half
    DefaultColor, // DEFAULTCOLORVALUE: -1 becomes CLR_DEFAULT
    SingleFrame,  // the value clamped to 0..65535 in both halves: from and to frame
    SystemColor,  // 1 for -1 (use the system colour), else 0
    UnlessSystem, // 0 for -1, else the value
};

// Whether the parameters go with both messages or with the set message only (the get then sends 0, 0).
enum class Scope : uint8_t { Both, SetOnly };
enum class Half : uint8_t { Whole, Low, High };

struct Keyword {
    std::string_view name;
    UINT set, get;
    Param wparam = Param::Zero, lparam = Param::Zero;
    Scope scope = Scope::Both;
    Half result = Half::Whole;
};

using enum Param;
constexpr Scope kSetOnly = Scope::SetOnly;

// clang-format off
constexpr Keyword kMonthCalendar[] = {
    // keyword      set                        get                        wParam  lParam
    {"BCOLOR",   MCM_SETCOLOR,            MCM_GETCOLOR,            Zero,  Value},  // MCSC_BACKGROUND
    {"TCOLOR",   MCM_SETCOLOR,            MCM_GETCOLOR,            One,   Value},  // MCSC_TEXT
    {"FIRSTDAY", MCM_SETFIRSTDAYOFWEEK,   MCM_GETFIRSTDAYOFWEEK,   Zero,  Value, Scope::Both, Half::Low},
};

constexpr Keyword kDateTimePicker[] = { // the colours of its drop-down calendar
    {"BCOLOR",   DTM_SETMCCOLOR,          DTM_GETMCCOLOR,          Zero,  Value},
    {"TCOLOR",   DTM_SETMCCOLOR,          DTM_GETMCCOLOR,          One,   Value},
};

constexpr Keyword kButton[] = {
    {"CLICK",    BM_CLICK,                kNone},
    {"CHECK",    BM_SETCHECK,             BM_GETCHECK,             Value},
};

constexpr Keyword kList[] = {
    {"ISEL",     LB_SETCURSEL,            LB_GETCURSEL,            Value},
    {"ICOUNT",   kNone,                   LB_GETCOUNT},
    {"IFOCUS",   LB_SETCARETINDEX,        LB_GETCARETINDEX,        Value, One,   kSetOnly},
    {"TINDEX",   LB_SETTOPINDEX,          LB_GETTOPINDEX,          Value},
    {"SCOUNT",   kNone,                   LB_GETSELCOUNT},
    {"COLWIDTH", LB_SETCOLUMNWIDTH,       kNone,                   Value},
};

constexpr Keyword kComboBox[] = {
    {"ISEL",     CB_SETCURSEL,            CB_GETCURSEL,            Value},
    {"ICOUNT",   kNone,                   CB_GETCOUNT},
    {"DROPPED",  CB_SHOWDROPDOWN,         CB_GETDROPPEDSTATE,      Value},
    {"DROPW",    CB_SETDROPPEDWIDTH,      CB_GETDROPPEDWIDTH,      Value},
    {"KEYMODE",  CB_SETEXTENDEDUI,        CB_GETEXTENDEDUI,        Value},
    {"TINDEX",   CB_SETTOPINDEX,          CB_GETTOPINDEX,          Value},
    {"MAXTEXT",  CB_LIMITTEXT,            kNone,                   Value},
};

constexpr Keyword kPager[] = {
    {"BCOLOR",   PGM_SETBKCOLOR,          PGM_GETBKCOLOR,          Zero,  Value},
    {"ESIZE",    PGM_SETBORDER,           PGM_GETBORDER,           Zero,  Value},
    {"BSIZE",    PGM_SETBUTTONSIZE,       PGM_GETBUTTONSIZE,       Zero,  Value},
    {"POS",      PGM_SETPOS,              PGM_GETPOS,              Zero,  Value},
};

constexpr Keyword kRebar[] = {
    {"ICOUNT",   kNone,                   RB_GETBANDCOUNT},
    {"BCOLOR",   RB_SETBKCOLOR,           RB_GETBKCOLOR,           Zero,  Value},
    {"TCOLOR",   RB_SETTEXTCOLOR,         RB_GETTEXTCOLOR,         Zero,  Value},
    {"TOOLTIP",  kNone,                   RB_GETTOOLTIPS},
    {"SHOWITEM", RB_SHOWBAND,             kNone,                   Value, One},   // band index, shown
    {"HIDEITEM", RB_SHOWBAND,             kNone,                   Value, Zero},  // band index, hidden
    {"MAXITEM",  RB_MAXIMIZEBAND,         kNone,                   Value},
    {"MINITEM",  RB_MINIMIZEBAND,         kNone,                   Value},
};

constexpr Keyword kTrackbar[] = { // wParam 1 on a set: redraw
    {"POS",      TBM_SETPOS,              TBM_GETPOS,              One,   Value, kSetOnly},
    {"MIN",      TBM_SETRANGEMIN,         TBM_GETRANGEMIN,         One,   Value, kSetOnly},
    {"MAX",      TBM_SETRANGEMAX,         TBM_GETRANGEMAX,         One,   Value, kSetOnly},
    {"TOOLTIP",  kNone,                   TBM_GETTOOLTIPS},
    {"AJUMP",    TBM_SETLINESIZE,         TBM_GETLINESIZE,         Zero,  Value},
    {"PJUMP",    TBM_SETPAGESIZE,         TBM_GETPAGESIZE,         Zero,  Value},
    {"TICUNITS", TBM_SETTICFREQ,          kNone,                   Value},
};

constexpr Keyword kStatusBar[] = {
    {"BCOLOR",   SB_SETBKCOLOR,           kNone,                   Zero,  DefaultColor},
};

constexpr Keyword kAnimation[] = { // played once, from and to the same frame: that frame shows
    {"SEEK",     ACM_PLAY,                kNone,                   One,   SingleFrame},
};

constexpr Keyword kUpDown[] = {
    {"POS",      UDM_SETPOS32,            UDM_GETPOS32,            Zero,  Value},
    {"BUDDY",    UDM_SETBUDDY,            UDM_GETBUDDY,            Value},
};

constexpr Keyword kProgressBar[] = {
    {"INCPOS",   PBM_DELTAPOS,            kNone,                   Value},
    {"POS",      PBM_SETPOS,              PBM_GETPOS,              Value},
    {"BCOLOR",   CCM_SETBKCOLOR,          kNone,                   Zero,  DefaultColor},
    {"LCOLOR",   PBM_SETBARCOLOR,         kNone,                   Zero,  DefaultColor},
};

constexpr Keyword kTabControl[] = {
    {"IFOCUS",   TCM_SETCURFOCUS,         TCM_GETCURFOCUS,         Value},
    {"ISEL",     TCM_SETCURSEL,           TCM_GETCURSEL,           Value},
    {"IMGLIST",  kNone,                   TCM_GETIMAGELIST},
    {"ICOUNT",   kNone,                   TCM_GETITEMCOUNT},
    {"LCOUNT",   kNone,                   TCM_GETROWCOUNT},
    {"TOOLTIP",  kNone,                   TCM_GETTOOLTIPS},
    {"MINWIDTH", TCM_SETMINTABWIDTH,      kNone,                   Zero,  Value},
};

constexpr Keyword kToolbar[] = {
    {"ASIZE",    TB_AUTOSIZE,             kNone},
    {"ICOUNT",   kNone,                   TB_BUTTONCOUNT},
    {"IMCOLOR",  TB_SETINSERTMARKCOLOR,   TB_GETINSERTMARKCOLOR,   Zero,  Value},
    {"LCOUNT",   kNone,                   TB_GETROWS},
    {"TOOLTIP",  kNone,                   TB_GETTOOLTIPS},
};

constexpr Keyword kEdit[] = {
    {"MAXTEXT",  EM_LIMITTEXT,            EM_GETLIMITTEXT,         Value},
};

constexpr Keyword kRichEdit[] = {
    {"BCOLOR",   EM_SETBKGNDCOLOR,        kNone,                   SystemColor, UnlessSystem},
    {"MAXTEXT",  EM_LIMITTEXT,            EM_GETLIMITTEXT,         Value},
    {"HIDESEL",  EM_HIDESELECTION,        kNone,                   Value},
};

// Searched after the edit's and the rich edit's own entries.
constexpr Keyword kCommonEdit[] = {
    {"FVLINE",   kNone,                   EM_GETFIRSTVISIBLELINE},
    {"LCOUNT",   kNone,                   EM_GETLINECOUNT},
    {"LMARGIN",  EM_SETMARGINS,           EM_GETMARGINS,           One,   LowWord,  kSetOnly, Half::Low},  // EC_LEFTMARGIN
    {"RMARGIN",  EM_SETMARGINS,           EM_GETMARGINS,           Two,   HighWord, kSetOnly, Half::High}, // EC_RIGHTMARGIN
    {"READONLY", EM_SETREADONLY,          kNone,                   Value},
    {"UNDOABLE", kNone,                   EM_CANUNDO},
    {"UNDO",     EM_UNDO,                 kNone},
    {"MODIFIED", EM_SETMODIFY,            EM_GETMODIFY,            Value},
};

constexpr Keyword kListView[] = {
    {"BCOLOR",   LVM_SETBKCOLOR,          LVM_GETBKCOLOR,          Zero,  Value},
    {"TCOLOR",   LVM_SETTEXTCOLOR,        LVM_GETTEXTCOLOR,        Zero,  Value},
    {"EDIT",     kNone,                   LVM_GETEDITCONTROL},
    {"TOOLTIP",  kNone,                   LVM_GETTOOLTIPS},
    {"TBCOLOR",  LVM_SETTEXTBKCOLOR,      LVM_GETTEXTBKCOLOR,      Zero,  Value},
    {"PCOUNT",   kNone,                   LVM_GETCOUNTPERPAGE},
    {"HEADER",   kNone,                   LVM_GETHEADER},
    {"ICOUNT",   kNone,                   LVM_GETITEMCOUNT},
    {"SCOUNT",   kNone,                   LVM_GETSELECTEDCOUNT},
    {"SMARK",    LVM_SETSELECTIONMARK,    LVM_GETSELECTIONMARK,    Zero,  Value},
    {"TINDEX",   kNone,                   LVM_GETTOPINDEX},
    {"UPDATE",   LVM_UPDATE,              kNone},                  // item 0
};

constexpr Keyword kTreeView[] = {
    {"BCOLOR",   TVM_SETBKCOLOR,          TVM_GETBKCOLOR,          Zero,  Value},
    {"TCOLOR",   TVM_SETTEXTCOLOR,        TVM_GETTEXTCOLOR,        Zero,  Value},
    {"LCOLOR",   TVM_SETLINECOLOR,        TVM_GETLINECOLOR,        Zero,  Value},
    {"TOOLTIP",  kNone,                   TVM_GETTOOLTIPS},
    {"EDIT",     kNone,                   TVM_GETEDITCONTROL},
    {"IMGLIST",  kNone,                   TVM_GETIMAGELIST},       // TVSIL_NORMAL
    {"IHEIGHT",  TVM_SETITEMHEIGHT,       TVM_GETITEMHEIGHT,       Value},
    {"IMCOLOR",  TVM_SETINSERTMARKCOLOR,  TVM_GETINSERTMARKCOLOR,  Zero,  Value},
    {"INDENT",   TVM_SETINDENT,           TVM_GETINDENT,           Value},
};
// clang-format on

// A class group: its upper-case class names, its keywords, and whether the common edit keywords follow.
struct Group {
    std::span<const std::string_view> classes;
    std::span<const Keyword> keywords;
    bool common_edit = false;
    bool masked_edit = false; // the masked-edit class (set at run time) belongs here too
};

constexpr std::string_view kRichEditClasses[] = {"RICHEDIT", "RICHEDIT20A"};
constexpr std::string_view kListViewClasses[] = {"SYSLISTVIEW32"};
constexpr std::string_view kTreeViewClasses[] = {"SYSTREEVIEW32"};
constexpr std::string_view kListClasses[] = {"LISTBOX", "VORNA_PLIST32", "VORNA_FLIST32"};
constexpr std::string_view kTabClasses[] = {"SYSTABCONTROL32"};
constexpr std::string_view kToolbarClasses[] = {"TOOLBARWINDOW32"};
constexpr std::string_view kComboClasses[] = {"COMBOBOX"};
constexpr std::string_view kButtonClasses[] = {"BUTTON"};
constexpr std::string_view kEditClasses[] = {"EDIT"};
constexpr std::string_view kProgressClasses[] = {"MSCTLS_PROGRESS32"};
constexpr std::string_view kUpDownClasses[] = {"MSCTLS_UPDOWN32"};
constexpr std::string_view kTrackbarClasses[] = {"MSCTLS_TRACKBAR32"};
constexpr std::string_view kAnimationClasses[] = {"SYSANIMATE32"};
constexpr std::string_view kStatusClasses[] = {"MSCTLS_STATUSBAR32"};
constexpr std::string_view kPagerClasses[] = {"SYSPAGER"};
constexpr std::string_view kRebarClasses[] = {"REBARWINDOW32"};
constexpr std::string_view kPickerClasses[] = {"SYSDATETIMEPICK32"};
constexpr std::string_view kCalendarClasses[] = {"SYSMONTHCAL32"};

// Tested in this order.
constexpr Group kGroups[] = {
    {kRichEditClasses, kRichEdit, true},
    {kListViewClasses, kListView},
    {kTreeViewClasses, kTreeView},
    {kListClasses, kList},
    {kTabClasses, kTabControl},
    {kToolbarClasses, kToolbar},
    {kComboClasses, kComboBox},
    {kButtonClasses, kButton},
    {kEditClasses, kEdit, true, true},
    {kProgressClasses, kProgressBar},
    {kUpDownClasses, kUpDown},
    {kTrackbarClasses, kTrackbar},
    {kAnimationClasses, kAnimation},
    {kStatusClasses, kStatusBar},
    {kPagerClasses, kPager},
    {kRebarClasses, kRebar},
    {kPickerClasses, kDateTimePicker},
    {kCalendarClasses, kMonthCalendar},
};

const Group *group_of(std::string_view class_name) noexcept
{
    for (const Group &group : kGroups) {
        for (std::string_view name : group.classes)
            if (name == class_name)
                return &group;
        if (group.masked_edit && class_name == masked_edit_class())
            return &group;
    }
    return nullptr;
}

const Keyword *find_keyword(std::span<const Keyword> keywords, std::string_view name) noexcept
{
    for (const Keyword &keyword : keywords)
        if (keyword.name == name)
            return &keyword;
    return nullptr;
}

int32_t parameter(Param param, int32_t value) noexcept
{
    switch (param) {
    case Zero: return 0;
    case One: return 1;
    case Two: return 2;
    case Value: return value;
    case LowWord: return value & 0xFFFF;
    case HighWord: return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFF) << 16);
    case DefaultColor: return DEFAULTCOLORVALUE(value);
    case SingleFrame: {
        const auto frame = static_cast<uint32_t>(std::clamp(value, 0, 0xFFFF));
        return static_cast<int32_t>(frame | frame << 16);
    }
    case SystemColor: return value == -1 ? 1 : 0;
    case UnlessSystem: return value == -1 ? 0 : value;
    }
    return 0;
}

// The set message with the value, or the get message with the value cleared to 0.
UINT ATTRMSGSELECT(bool set, UINT get_message, UINT set_message, int32_t &value) noexcept
{
    if (set)
        return set_message;
    value = 0;
    return get_message;
}

} // namespace

int32_t DEFAULTCOLORVALUE(int32_t color) noexcept { return color == -1 ? static_cast<int32_t>(CLR_DEFAULT) : color; }

int32_t CONTROLATTRIBUTE(std::string_view form, int32_t id, std::string_view keyword, bool set, int32_t value)
{
    const std::string name = upper(keyword);
    const HWND window = CONTROLHANDLE(form, id, true);
    if (!window)
        return 0;
    const Group *group = group_of(WINDOWCLASSNAME(window));
    if (!group)
        return 0;
    const Keyword *entry = find_keyword(group->keywords, name);
    if (!entry && group->common_edit)
        entry = find_keyword(kCommonEdit, name);
    if (!entry)
        return 0;
    const UINT message = ATTRMSGSELECT(set, entry->get, entry->set, value);
    if (message == kNone)
        return 0;
    const bool carried = set || entry->scope == Scope::Both;
    const int32_t wparam = carried ? parameter(entry->wparam, value) : 0;
    const int32_t lparam = carried ? parameter(entry->lparam, value) : 0;
    const auto reply = static_cast<DWORD>(SendMessageA(window, message, static_cast<WPARAM>(wparam), lparam));
    switch (entry->result) {
    case Half::Low: return LOWORD(reply);
    case Half::High: return HIWORD(reply);
    case Half::Whole: break;
    }
    return static_cast<int32_t>(reply);
}

} // namespace vn

using namespace vn;

VN_EXPORT(int32_t) VN_GETATTR(VNTEXT form, int32_t id, VNTEXT keyword)
{
    TextArg name(form), key(keyword);
    return guarded(0, [&] { return CONTROLATTRIBUTE(name.view(), id, key.view(), false, 0); });
}

VN_EXPORT(void) VN_SETATTR(VNTEXT form, int32_t id, VNTEXT keyword, int32_t value)
{
    TextArg name(form), key(keyword);
    guarded([&] { CONTROLATTRIBUTE(name.view(), id, key.view(), true, value); });
}
