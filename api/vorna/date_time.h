/* Date and time pickers and month calendars. Dates cross as separate numbers (month, day, year,
 * hour, minute, second); the reading exports write 16-bit values, all 0 when there is no such
 * control or it gives nothing. A user's change raises VNE_CHANGE. */
#ifndef VORNA_DATE_TIME_H
#define VORNA_DATE_TIME_H

#include "base.h"

/* A month calendar. Letters: M several days, # week numbers, @ today circled, _ today shown,
 * ? day states, and G T D H R S F. */
VN_EXPORT(void) VN_CALENDAR(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* A date and time picker. A braced format chooses the display: {LONGDATE} (also without braces),
 * {SHORTDATE}, {LONGDATEC}, {TIME}, or words of our own: PM, DD, DY., DAY, MON., MONTH, YEAR, YY
 * (case-sensitive; a closing brace may be left out; the digits 1..4 are not kept). Letters:
 * X may show no date, U up-down instead of a calendar, and G T D H R. */
VN_EXPORT(void) VN_DATETIME(int32_t id, float x, float y, float width, float height, VNTEXT letters);
/* Colour numbers of the calendars coloured afterwards: title text, title background, trailing
 * days (-1 the system's). */
VN_EXPORT(void) VN_DEFCALENDAREXCOLORS(int32_t title_text, int32_t title_back, int32_t trailing_text);

/* A picker's date and time; a date it cannot show is refused and the old one kept. */
VN_EXPORT(void)
VN_SETDATETIME(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute,
               int32_t second);
VN_EXPORT(void)
VN_GETDATETIME(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *hour, int16_t *minute,
               int16_t *second, int16_t *day_of_week, int16_t *milliseconds);
/* The earliest and the latest date and time a picker takes. */
VN_EXPORT(void)
VN_SETDATETIMEMINMAX(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute,
                     int32_t second, int32_t max_month, int32_t max_day, int32_t max_year, int32_t max_hour,
                     int32_t max_minute, int32_t max_second);

/* The selected day of a calendar with single selection. */
VN_EXPORT(void) VN_SETDATE(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year);
VN_EXPORT(void) VN_GETDATE(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *day_of_week);
/* The earliest and the latest day a calendar shows. */
VN_EXPORT(void)
VN_SETDATEMINMAX(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t max_month, int32_t max_day,
                 int32_t max_year);
VN_EXPORT(void)
VN_GETDATEMINMAX(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *max_month,
                 int16_t *max_day, int16_t *max_year);
/* The first and the last selected day of a calendar with several days (letter M). */
VN_EXPORT(void)
VN_SETDATERANGE(VNTEXT form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t last_month, int32_t last_day,
                int32_t last_year);
VN_EXPORT(void)
VN_GETDATERANGE(VNTEXT form, int32_t id, int16_t *month, int16_t *day, int16_t *year, int16_t *last_month,
                int16_t *last_day, int16_t *last_year);

#endif
