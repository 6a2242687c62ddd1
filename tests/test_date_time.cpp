// Date and time pickers and month calendars, asked through their own messages: the display format
// a picker shows, the dates, times and ranges both hold, and the calendar colours.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "harness/checks.h"
#include "harness/harness.h"
#include "harness/window_queries.h"

using vt::control;
using vt::style_of;
using vt::T;
using vt::text_of;

namespace {

void on_main_form(const std::function<void(HWND form)> &body) { vt::on_main_form(70, 30, body); }

SYSTEMTIME date(WORD month, WORD day, WORD year, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    SYSTEMTIME record{};
    record.wMonth = month;
    record.wDay = day;
    record.wYear = year;
    record.wHour = hour;
    record.wMinute = minute;
    record.wSecond = second;
    return record;
}

SYSTEMTIME picker_time(HWND picker)
{
    SYSTEMTIME record{};
    SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&record));
    return record;
}

bool same_day(const SYSTEMTIME &a, const SYSTEMTIME &b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// Outputs that start at 99, so that a write of 0 shows.
struct Outputs {
    std::array<int16_t, 8> v;
    Outputs() { v.fill(99); }
    bool all_zero() const
    {
        for (int16_t value : v)
            if (value != 0)
                return false;
        return true;
    }
};

} // namespace

TEST_CASE("outside a run the date exports do nothing, and the readers write zeros")
{
    VN_DATETIME(1, 0, 0, 10, 2, T(""));
    VN_CALENDAR(2, 0, 0, 10, 10, T(""));
    VN_SETDATETIME(T("main"), 1, 1, 2, 2000, 0, 0, 0);
    VN_DEFCALENDAREXCOLORS(1, 2, 3);
    Outputs out;
    VN_GETDATETIME(T("main"), 1, &out.v[0], &out.v[1], &out.v[2], &out.v[3], &out.v[4], &out.v[5], &out.v[6],
                   &out.v[7]);
    CHECK(out.all_zero());
    Outputs range;
    VN_GETDATERANGE(T("main"), 2, &range.v[0], &range.v[1], &range.v[2], &range.v[3], &range.v[4], &range.v[5]);
    CHECK(range.v[0] == 0);
    CHECK(range.v[5] == 0);
    CHECK(vt::events().empty());
}

TEST_CASE("the picker's display format")
{
    on_main_form([](HWND form) {
        // A keyword chooses the style; no braced part means the long date.
        struct Case {
            const char *letters;
            DWORD format;
        };
        const Case cases[] = {
            {"{TIME}G", DTS_TIMEFORMAT},
            {"{shortdate}", DTS_SHORTDATEFORMAT},
            {"{LongDateC}", DTS_SHORTDATECENTURYFORMAT},
            {"{LONGDATE}", DTS_LONGDATEFORMAT},
            {"", DTS_LONGDATEFORMAT},
            {"4", DTS_LONGDATEFORMAT}, // the digits are not kept
        };
        int32_t id = 10;
        for (const Case &c : cases) {
            CAPTURE(std::string(c.letters));
            VN_DATETIME(id, 1, 1, 30, 1.5f, T(c.letters));
            const HWND picker = control(id++);
            CHECK_OR_RETURN(picker);
            CHECK((style_of(picker) & (DTS_TIMEFORMAT | DTS_LONGDATEFORMAT | DTS_SHORTDATECENTURYFORMAT)) == c.format);
        }
        CHECK((style_of(control(10)) & WS_GROUP) != 0);

        // Words of a custom format become the picker's codes (the picker shows what a picker given
        // those codes shows); a closing brace may be left out.
        struct Custom {
            const char *letters;
            const char *codes;
        };
        const Custom customs[] = {
            {"{DAY, MONTH DD YEAR}", "dddd, MMMM dd yyyy"},
            {"{DY. MON. YY}U", "ddd MMM yy"},
            {"{hh:mm PM", "hh:mm tt"},
            {"{'Day' DD of MONTH}X", "'Day' dd of MMMM"},
        };
        const SYSTEMTIME when = date(3, 7, 2024, 14, 5, 9);
        const HWND reference = CreateWindowExA(0, DATETIMEPICK_CLASSA, "", WS_CHILD, 0, 0, 200, 20, form,
                                               reinterpret_cast<HMENU>(99), nullptr, nullptr);
        SendMessageA(reference, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&when));
        for (const Custom &c : customs) {
            CAPTURE(std::string(c.letters));
            VN_DATETIME(id, 1, 1, 30, 1.5f, T(c.letters));
            const HWND picker = control(id);
            CHECK_OR_RETURN(picker);
            VN_SETDATETIME(T("main"), id++, 3, 7, 2024, 14, 5, 9);
            SendMessageA(reference, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(c.codes));
            CHECK(text_of(picker) == text_of(reference));
        }
        CHECK(text_of(control(id - 4)) == "Thursday, March 07 2024");
        CHECK((style_of(control(id - 3)) & DTS_UPDOWN) != 0);
        CHECK((style_of(control(id - 1)) & DTS_SHOWNONE) != 0);
    });
}

TEST_CASE("a picker's date, time and range")
{
    on_main_form([](HWND) {
        VN_DATETIME(20, 1, 1, 30, 1.5f, T(""));
        const HWND picker = control(20);
        CHECK_OR_RETURN(picker);
        VN_SETDATETIME(T("main"), 20, 12, 31, 1999, 23, 59, 58);
        SYSTEMTIME shown = picker_time(picker);
        CHECK(same_day(shown, date(12, 31, 1999)));
        CHECK(shown.wHour == 23);
        CHECK(shown.wMinute == 59);
        CHECK(shown.wSecond == 58);
        Outputs out;
        VN_GETDATETIME(T("main"), 20, &out.v[0], &out.v[1], &out.v[2], &out.v[3], &out.v[4], &out.v[5], &out.v[6],
                       &out.v[7]);
        CHECK(out.v[0] == 12);
        CHECK(out.v[1] == 31);
        CHECK(out.v[2] == 1999);
        CHECK(out.v[3] == 23);
        CHECK(out.v[4] == 59);
        CHECK(out.v[5] == 58);
        CHECK(out.v[6] == 5); // a Friday
        // A month the picker cannot show is passed on and refused: the date stays.
        VN_SETDATETIME(T("main"), 20, 13, 1, 2000, 0, 0, 0);
        CHECK(same_day(picker_time(picker), date(12, 31, 1999)));

        VN_SETDATETIMEMINMAX(T("main"), 20, 1, 2, 2001, 3, 4, 5, 6, 7, 2008, 9, 10, 11);
        std::array<SYSTEMTIME, 2> range{};
        CHECK(SendMessageA(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range.data())) == (GDTR_MIN | GDTR_MAX));
        CHECK(same_day(range[0], date(1, 2, 2001)));
        CHECK(range[0].wHour == 3);
        CHECK(same_day(range[1], date(6, 7, 2008)));
        CHECK(range[1].wSecond == 11);

        // A calendar's exports do nothing to a picker, and read zeros from it.
        VN_SETDATE(T("main"), 20, 5, 5, 2005);
        Outputs day;
        VN_GETDATE(T("main"), 20, &day.v[0], &day.v[1], &day.v[2], &day.v[3]);
        CHECK(day.v[0] == 0);
        CHECK(day.v[3] == 0);
        Outputs none;
        VN_GETDATETIME(T("main"), 99, &none.v[0], &none.v[1], &none.v[2], &none.v[3], &none.v[4], &none.v[5],
                       &none.v[6], &none.v[7]);
        CHECK(none.all_zero());
        VN_GETDATETIME(T("main"), 20, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
}

TEST_CASE("a calendar's day, range and selected days")
{
    on_main_form([](HWND) {
        VN_CALENDAR(30, 1, 1, 30, 12, T(""));
        VN_CALENDAR(31, 32, 1, 30, 12, T("M"));
        const HWND single = control(30), multiple = control(31);
        CHECK_OR_RETURN(single);
        CHECK_OR_RETURN(multiple);
        CHECK((style_of(multiple) & MCS_MULTISELECT) != 0);

        VN_SETDATE(T("main"), 30, 2, 29, 2024);
        SYSTEMTIME chosen{};
        SendMessageA(single, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&chosen));
        CHECK(same_day(chosen, date(2, 29, 2024)));
        Outputs day;
        VN_GETDATE(T("main"), 30, &day.v[0], &day.v[1], &day.v[2], &day.v[3]);
        CHECK(day.v[0] == 2);
        CHECK(day.v[1] == 29);
        CHECK(day.v[2] == 2024);
        CHECK(day.v[3] == 4); // a Thursday

        VN_SETDATEMINMAX(T("main"), 30, 1, 1, 2020, 12, 31, 2030);
        std::array<SYSTEMTIME, 2> range{};
        SendMessageA(single, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(range.data()));
        CHECK(same_day(range[0], date(1, 1, 2020)));
        CHECK(same_day(range[1], date(12, 31, 2030)));
        Outputs limits;
        VN_GETDATEMINMAX(T("main"), 30, &limits.v[0], &limits.v[1], &limits.v[2], &limits.v[3], &limits.v[4],
                         &limits.v[5]);
        CHECK(limits.v[2] == 2020);
        CHECK(limits.v[3] == 12);
        CHECK(limits.v[5] == 2030);

        // Several days: only on a calendar that selects several.
        VN_SETDATE(T("main"), 31, 3, 3, 2024);
        VN_SETDATERANGE(T("main"), 31, 3, 4, 2024, 3, 6, 2024);
        SendMessageA(multiple, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(range.data()));
        CHECK(same_day(range[0], date(3, 4, 2024)));
        CHECK(same_day(range[1], date(3, 6, 2024)));
        Outputs days;
        VN_GETDATERANGE(T("main"), 31, &days.v[0], &days.v[1], &days.v[2], &days.v[3], &days.v[4], &days.v[5]);
        CHECK(days.v[1] == 4);
        CHECK(days.v[4] == 6);
        Outputs refused;
        VN_GETDATE(T("main"), 31, &refused.v[0], &refused.v[1], &refused.v[2], &refused.v[3]);
        CHECK(refused.v[0] == 0);
        CHECK(refused.v[1] == 0);
        CHECK(refused.v[2] == 0);
        CHECK(refused.v[3] == 0);
        VN_SETDATERANGE(T("main"), 30, 1, 1, 2021, 1, 9, 2021);
        SendMessageA(single, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&chosen));
        CHECK(same_day(chosen, date(2, 29, 2024)));
        Outputs single_range;
        VN_GETDATERANGE(T("main"), 30, &single_range.v[0], &single_range.v[1], &single_range.v[2], &single_range.v[3],
                        &single_range.v[4], &single_range.v[5]);
        CHECK(single_range.v[0] == 0);
        CHECK(single_range.v[5] == 0);
    });
}

TEST_CASE("calendar colours: the current colours and the extra ones")
{
    on_main_form([](HWND) {
        const auto rgb = [](int32_t number) { return static_cast<COLORREF>(VN_COLORVAL(number, 0)); };
        VN_DEFCALENDAREXCOLORS(4, 1, 7);
        VN_COLOR(2, 14);
        VN_CALENDAR(40, 1, 1, 30, 12, T(""));
        VN_DATETIME(41, 32, 1, 30, 1.5f, T(""));
        VN_COLOR(-1, -1);
        VN_DEFCALENDAREXCOLORS(-1, 1, 99999); // no such colours: the system's
        VN_CALENDAR(42, 32, 4, 30, 12, T(""));
        const auto color = [](HWND window, UINT message, int part) {
            return static_cast<COLORREF>(SendMessageA(window, message, static_cast<WPARAM>(part), 0));
        };
        const HWND calendar = control(40), picker = control(41), plain = control(42);
        CHECK_OR_RETURN(calendar);
        CHECK_OR_RETURN(picker);
        CHECK_OR_RETURN(plain);
        CHECK(color(calendar, MCM_GETCOLOR, MCSC_TEXT) == rgb(2));
        CHECK(color(calendar, MCM_GETCOLOR, MCSC_BACKGROUND) == rgb(14));
        CHECK(color(calendar, MCM_GETCOLOR, MCSC_MONTHBK) == rgb(14));
        CHECK(color(calendar, MCM_GETCOLOR, MCSC_TITLETEXT) == rgb(4));
        CHECK(color(calendar, MCM_GETCOLOR, MCSC_TITLEBK) == rgb(1));
        CHECK(color(calendar, MCM_GETCOLOR, MCSC_TRAILINGTEXT) == rgb(7));
        CHECK(color(picker, DTM_GETMCCOLOR, MCSC_TITLETEXT) == rgb(4));
        CHECK(color(picker, DTM_GETMCCOLOR, MCSC_MONTHBK) == rgb(14));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_TEXT) == GetSysColor(COLOR_WINDOWTEXT));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_BACKGROUND) == GetSysColor(COLOR_WINDOW));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_TITLETEXT) == GetSysColor(COLOR_HIGHLIGHTTEXT));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_TITLEBK) == rgb(1));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_TRAILINGTEXT) == GetSysColor(COLOR_GRAYTEXT));

        // VN_SETCOLOR recolours an existing calendar and a picker's drop-down calendar the same way.
        VN_SETCOLOR(T("main"), 42, 5, 11);
        VN_SETCOLOR(T("main"), 41, 6, -1);
        CHECK(color(plain, MCM_GETCOLOR, MCSC_TEXT) == rgb(5));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_BACKGROUND) == rgb(11));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_MONTHBK) == rgb(11));
        CHECK(color(plain, MCM_GETCOLOR, MCSC_TITLETEXT) == GetSysColor(COLOR_HIGHLIGHTTEXT));
        CHECK(color(picker, DTM_GETMCCOLOR, MCSC_TEXT) == rgb(6));
        CHECK(color(picker, DTM_GETMCCOLOR, MCSC_MONTHBK) == GetSysColor(COLOR_WINDOW));
    });
}
