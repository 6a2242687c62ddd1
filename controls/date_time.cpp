// The date and time picker and the month calendar: their constructors (the picker's display
// format), the exports that set and read dates, times and ranges, and the calendar colours.
// Dates cross the interface as separate numbers, and the reading exports write 16-bit values.
#include "controls/date_time.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "controls/common_controls.h"
#include "controls/creation.h"
#include "core/edge.h"
#include "core/form_table.h"
#include "core/lookup.h"
#include "core/ole_text.h"
#include "core/runtime.h"
#include "core/strings.h"
#include "resources/color_table.h"
#include "vorna.h"

namespace vn {
namespace {

constexpr std::string_view kPickerClass = "SYSDATETIMEPICK32";
constexpr std::string_view kCalendarClass = "SYSMONTHCAL32";

// The calendar's extra colours (VN_DEFCALENDAREXCOLORS): title text, title background, trailing text.
struct ExtraColors {
    int32_t title_text = -1, title_back = -1, trailing_text = -1;
};
ExtraColors g_extra;

using Records = std::array<SYSTEMTIME, 2>;

// ---- Constructors ----

struct FormatKeyword {
    std::string_view keyword; // upper case
    char letter;
};
constexpr std::array kFormatKeywords{FormatKeyword{"LONGDATE", '1'}, FormatKeyword{"SHORTDATE", '2'},
                                     FormatKeyword{"LONGDATEC", '3'}, FormatKeyword{"TIME", '4'}};

// Words of a custom format and the picker's own codes, replaced in this order.
struct FormatWord {
    std::string_view word, code;
};
constexpr std::array kFormatWords{FormatWord{"PM", "tt"},     FormatWord{"DD", "dd"},    FormatWord{"DY.", "ddd"},
                                  FormatWord{"DAY", "dddd"},  FormatWord{"MON.", "MMM"}, FormatWord{"MONTH", "MMMM"},
                                  FormatWord{"YEAR", "yyyy"}, FormatWord{"YY", "yy"}};

std::string picker_format(std::string_view format)
{
    std::string converted(format);
    for (const FormatWord &entry : kFormatWords)
        for (size_t at = 0; (at = converted.find(entry.word, at)) != std::string::npos; at += entry.code.size())
            converted.replace(at, entry.word.size(), entry.code);
    return converted;
}

void make_picker(KindCall call)
{
    offer_loading_event(call, Offered::kCaption);
    // The format letters come only from the braced part, so a custom format cannot hold them either.
    std::string letters = call.letters;
    std::erase_if(letters, [](char c) { return c >= '1' && c <= '4'; });
    char format_letter = '1';
    std::string custom;
    if (const size_t open = letters.find('{'); open != std::string::npos) {
        const size_t close = letters.find('}');
        const size_t end = close == std::string::npos || close < open ? letters.size() : close;
        const std::string format = letters.substr(open + 1, end - open - 1);
        letters.erase(open, std::min(end + 1, letters.size()) - open);
        const std::string key = upper(format);
        const auto keyword = std::ranges::find(kFormatKeywords, std::string_view(key), &FormatKeyword::keyword);
        if (keyword != kFormatKeywords.end()) {
            format_letter = keyword->letter;
        } else {
            format_letter = 0;
            custom = picker_format(format);
        }
    }
    if (format_letter)
        letters += format_letter;
    const HWND picker = make_kind(call, kDateTimePicker, FILTERSTYLELETTERS(letters, "GTDHR1234XU"));
    // An empty braced part would leave the picker showing nothing: it keeps its own short date.
    if (picker && !custom.empty())
        SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(custom.c_str()));
    FINISHNEWCONTROL();
}

void make_calendar(KindCall call)
{
    offer_loading_event(call, Offered::kCaption);
    make_kind(call, kMonthCalendar, FILTERSTYLELETTERS(call.letters, "GTDHRSF_?M#@"));
    FINISHNEWCONTROL();
}

// ---- DATETIMEOP ----

enum class Selection { kAny, kSingle, kMultiple };

struct DateOperation {
    int32_t operation;
    std::string_view class_name;
    UINT message;
    WPARAM wparam;
    Selection selection = Selection::kAny;
};
constexpr DateOperation kDateOperations[] = {
    {1, kPickerClass, DTM_SETSYSTEMTIME, GDT_VALID},
    {0, kPickerClass, DTM_GETSYSTEMTIME, 0},
    {99, kPickerClass, DTM_SETRANGE, GDTR_MIN | GDTR_MAX},
    {-1, kPickerClass, DTM_SETSYSTEMTIME, GDT_NONE},
    {101, kCalendarClass, MCM_SETCURSEL, 0, Selection::kSingle},
    {102, kCalendarClass, MCM_GETCURSEL, 0, Selection::kSingle},
    {103, kCalendarClass, MCM_SETRANGE, GDTR_MIN | GDTR_MAX},
    {104, kCalendarClass, MCM_GETRANGE, GDTR_MIN | GDTR_MAX},
    {105, kCalendarClass, MCM_SETSELRANGE, 0, Selection::kMultiple},
    {106, kCalendarClass, MCM_GETSELRANGE, 0, Selection::kMultiple},
};

SYSTEMTIME date(int32_t month, int32_t day, int32_t year, int32_t hour = 0, int32_t minute = 0,
                int32_t second = 0) noexcept
{
    SYSTEMTIME record{};
    record.wYear = static_cast<WORD>(year);
    record.wMonth = static_cast<WORD>(month);
    record.wDay = static_cast<WORD>(day);
    record.wHour = static_cast<WORD>(hour);
    record.wMinute = static_cast<WORD>(minute);
    record.wSecond = static_cast<WORD>(second);
    return record;
}

void put_word(int16_t *target, WORD value) noexcept { put(target, static_cast<int16_t>(value)); }

void put_date(const SYSTEMTIME &record, int16_t *month, int16_t *day, int16_t *year) noexcept
{
    put_word(month, record.wMonth);
    put_word(day, record.wDay);
    put_word(year, record.wYear);
}

// The colour of a number, or the system's colour when the number names none.
COLORREF calendar_color(int32_t number, int system_color) noexcept
{
    return VALIDCOLORINDEX(number) >= 0 ? color_value(number, false) : GetSysColor(system_color);
}

// The setting exports: one DATETIMEOP with the records given.
void set_dates(BSTR form, int32_t id, int32_t operation, Records records) noexcept
{
    TextArg name(form);
    guarded([&] {
        if (on_gui_thread())
            DATETIMEOP(name.view(), id, records, operation);
    });
}

// The reading exports: the records one DATETIMEOP reads; zero where it read none.
Records read_dates(BSTR form, int32_t id, int32_t operation) noexcept
{
    TextArg name(form);
    Records records{};
    guarded([&] {
        if (on_gui_thread())
            DATETIMEOP(name.view(), id, records, operation);
    });
    return records;
}

// The two-date operations of the calendar: the range it allows (104) and the selected days (106).
void get_two_dates(BSTR form, int32_t id, int32_t operation, int16_t *month, int16_t *day, int16_t *year,
                   int16_t *last_month, int16_t *last_day, int16_t *last_year) noexcept
{
    const Records records = read_dates(form, id, operation);
    put_date(records[0], month, day, year);
    put_date(records[1], last_month, last_day, last_year);
}

} // namespace

void date_time_start() noexcept { g_extra = {}; }

void DATETIMEOP(std::string_view form, int32_t id, Records &records, int32_t operation)
{
    const HWND window = FORMHANDLEBYNAME(form);
    const HWND control = window && id != 0 ? FINDCONTROL(window, id) : nullptr;
    if (!control)
        return;
    const std::string class_name = WINDOWCLASSNAME(control);
    const auto row = std::ranges::find_if(kDateOperations, [&](const DateOperation &entry) {
        return entry.operation == operation && entry.class_name == class_name;
    });
    if (row == std::end(kDateOperations))
        return;
    const bool multiple = (GetWindowLongA(control, GWL_STYLE) & MCS_MULTISELECT) != 0;
    if ((row->selection == Selection::kSingle && multiple) || (row->selection == Selection::kMultiple && !multiple))
        return;
    SendMessageA(control, row->message, row->wparam, reinterpret_cast<LPARAM>(records.data()));
}

void SETCALENDARCOLORS(HWND window, int32_t foreground, int32_t background, int32_t picker)
{
    const UINT message = picker == 1 ? DTM_SETMCCOLOR : MCM_SETCOLOR;
    const COLORREF back = calendar_color(background, COLOR_WINDOW);
    const struct {
        int part;
        COLORREF color;
    } parts[] = {
        {MCSC_BACKGROUND, back},
        {MCSC_MONTHBK, back},
        {MCSC_TEXT, calendar_color(foreground, COLOR_WINDOWTEXT)},
        {MCSC_TITLETEXT, calendar_color(g_extra.title_text, COLOR_HIGHLIGHTTEXT)},
        {MCSC_TITLEBK, calendar_color(g_extra.title_back, COLOR_HIGHLIGHT)},
        {MCSC_TRAILINGTEXT, calendar_color(g_extra.trailing_text, COLOR_GRAYTEXT)},
    };
    for (const auto &entry : parts)
        SendMessageA(window, message, static_cast<WPARAM>(entry.part), static_cast<LPARAM>(entry.color));
}

} // namespace vn

using namespace vn;

VN_EXPORT(void) VN_DATETIME(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    TextArg l(letters);
    guarded([&] {
        if (on_gui_thread())
            make_picker({id, x, y, width, height, {}, l.str()});
    });
}

VN_EXPORT(void) VN_CALENDAR(int32_t id, float x, float y, float width, float height, VNTEXT letters)
{
    TextArg l(letters);
    guarded([&] {
        if (on_gui_thread())
            make_calendar({id, x, y, width, height, {}, l.str()});
    });
}

VN_EXPORT(void) VN_DEFCALENDAREXCOLORS(int32_t title_text, int32_t title_back, int32_t trailing_text)
{
    guarded([&] {
        if (!on_gui_thread())
            return;
        ENSURECOLORBRUSHES(title_text, title_back);
        ENSURECOLORBRUSHES(trailing_text, title_back);
        g_extra = {title_text, title_back, trailing_text};
    });
}

VN_EXPORT(void)
VN_SETDATETIME(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute,
               int32_t second)
{
    set_dates(form, id, 1, {date(month, day, year, hour, minute, second)});
}

VN_EXPORT(void)
VN_GETDATETIME(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *hour, int16_t *minute,
               int16_t *second, int16_t *day_of_week, int16_t *milliseconds)
{
    const SYSTEMTIME got = read_dates(form, id, 0)[0];
    put_date(got, month, day, year);
    put_word(hour, got.wHour);
    put_word(minute, got.wMinute);
    put_word(second, got.wSecond);
    put_word(day_of_week, got.wDayOfWeek);
    put_word(milliseconds, got.wMilliseconds);
}

VN_EXPORT(void)
VN_SETDATETIMEMINMAX(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute,
                     int32_t second, int32_t max_month, int32_t max_day, int32_t max_year, int32_t max_hour,
                     int32_t max_minute, int32_t max_second)
{
    set_dates(form, id, 99,
              {date(month, day, year, hour, minute, second),
               date(max_month, max_day, max_year, max_hour, max_minute, max_second)});
}

VN_EXPORT(void) VN_SETDATE(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year)
{
    set_dates(form, id, 101, {date(month, day, year)});
}

VN_EXPORT(void) VN_GETDATE(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *day_of_week)
{
    const SYSTEMTIME got = read_dates(form, id, 102)[0];
    put_date(got, month, day, year);
    put_word(day_of_week, got.wDayOfWeek);
}

VN_EXPORT(void)
VN_SETDATEMINMAX(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t max_month, int32_t max_day,
                 int32_t max_year)
{
    set_dates(form, id, 103, {date(month, day, year), date(max_month, max_day, max_year)});
}

VN_EXPORT(void)
VN_GETDATEMINMAX(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *max_month,
                 int16_t *max_day, int16_t *max_year)
{
    get_two_dates(form, id, 104, month, day, year, max_month, max_day, max_year);
}

VN_EXPORT(void)
VN_SETDATERANGE(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t last_month, int32_t last_day,
                int32_t last_year)
{
    set_dates(form, id, 105, {date(month, day, year), date(last_month, last_day, last_year)});
}

VN_EXPORT(void)
VN_GETDATERANGE(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *last_month,
                int16_t *last_day, int16_t *last_year)
{
    get_two_dates(form, id, 106, month, day, year, last_month, last_day, last_year);
}
