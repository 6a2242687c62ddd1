/* The dates page: date and time pickers in the system's formats and in one of our own words, and a
 * month calendar that selects several days, in colours of its own. */
#include "gallery.h"

#include <stdio.h>

#define PAGE "dates"

enum {
    LONG_LABEL_ID = 10,
    LONG_ID,
    SHORT_LABEL_ID,
    SHORT_ID,
    TIME_LABEL_ID,
    TIME_ID,
    OWN_LABEL_ID,
    OWN_ID,
    CALENDAR_LABEL_ID = 20,
    CALENDAR_ID,
    RANGE_ID,
    NOTE_ID
};
enum { WHITE = 15, NAVY = 1, GREY = 8, TEAL = 3 };

static void design(void)
{
    VN_LABEL(LONG_LABEL_ID, 1, 1.2f, 12, 1.2f, text("Long date:"), text("L"));
    VN_DATETIME(LONG_ID, 14, 1, 28, 1.6f, text(""));
    VN_LABEL(SHORT_LABEL_ID, 1, 3.2f, 12, 1.2f, text("Short date:"), text("L"));
    VN_DATETIME(SHORT_ID, 14, 3, 16, 1.6f, text("{SHORTDATE}X"));
    VN_LABEL(TIME_LABEL_ID, 1, 5.2f, 12, 1.2f, text("Time:"), text("L"));
    VN_DATETIME(TIME_ID, 14, 5, 16, 1.6f, text("{TIME}"));
    VN_LABEL(OWN_LABEL_ID, 1, 7.2f, 12, 1.2f, text("Own words:"), text("L"));
    VN_DATETIME(OWN_ID, 14, 7, 34, 1.6f, text("{'It is' DAY, DD MONTH YEAR, hh:mm PM}"));
    VN_SETDATETIMEMINMAX(text(PAGE), LONG_ID, 1, 1, 2000, 0, 0, 0, 12, 31, 2099, 23, 59, 59);

    VN_LABEL(CALENDAR_LABEL_ID, 1, 10, 30, 1.2f, text("Several days, with week numbers:"), text("L"));
    VN_DEFCALENDAREXCOLORS(WHITE, TEAL, GREY);
    VN_COLOR(NAVY, WHITE);
    VN_CALENDAR(CALENDAR_ID, 1, 11.5f, 37, 11.5f, text("M#@"));
    VN_COLOR(-1, -1);
    VN_DEFCALENDAREXCOLORS(-1, -1, -1);
    VN_LABEL(RANGE_ID, 40, 11.5f, 22, 1.2f, text(""), text("L"));
    VN_LABEL(NOTE_ID, 40, 13.5f, 22, 7,
             text("Choose days in the calendar or a date in a picker: the page reads back what the control "
                  "holds."),
             text("L"));
}

static void show_range(void)
{
    int16_t month = 0, day = 0, year = 0, last_month = 0, last_day = 0, last_year = 0;
    char line[80];
    VN_GETDATERANGE(text(PAGE), CALENDAR_ID, &month, &day, &year, &last_month, &last_day, &last_year);
    snprintf(line, sizeof line, "%d/%d/%d to %d/%d/%d", month, day, year, last_month, last_day, last_year);
    VN_SETTEXT(text(PAGE), RANGE_ID, text(line));
}

static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    (void)value;
    (void)cancel;
    if (code == VNE_CREATED && cid == 0) {
        /* The page is ready: a first selection to show. */
        VN_SETDATERANGE(text(PAGE), CALENDAR_ID, 3, 4, 2024, 3, 8, 2024);
        VN_SETDATETIME(text(PAGE), OWN_ID, 3, 7, 2024, 14, 5, 0);
        show_range();
    } else if (code == VNE_CHANGE && cid == CALENDAR_ID) {
        show_range();
    } else if (code == VNE_CHANGE && cid >= LONG_ID && cid <= OWN_ID) {
        int16_t month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, weekday = 0, ms = 0;
        char line[120];
        VN_GETDATETIME(text(PAGE), cid, &month, &day, &year, &hour, &minute, &second, &weekday, &ms);
        snprintf(line, sizeof line, "The picker holds %d/%d/%d %02d:%02d:%02d (day %d of the week).", month, day, year,
                 hour, minute, second, weekday);
        status(line);
    }
}

const struct page dates_page = {PAGE, "Dates", design, event};
