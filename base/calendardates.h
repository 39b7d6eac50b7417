#pragma once

namespace ql {

// Gregorian calendar arithmetic shared by the page, the planners, the files
// and the tray calendar. Day-of-week numbers run 1 = Sunday .. 7 = Saturday
// everywhere.

bool LeapYear(int year);
// Days in the month, 28..31; 0 for a month outside 1..12, so a caller that
// walks the days of a bad month walks none.
int MonthLength(int year, int month);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(int year, int month, int day);
// Grid column (1..7) of the month's first day. A start of week of 1 means
// Sunday; every other value means Monday.
int FirstColumnOfMonth(int year, int month, int startOfWeek);
// The day shown in grid row r, column c (both from 0) of a month whose first
// day is in column firstColumn; 0 when the cell lies outside the month.
int GridDay(int row, int column, int firstColumn, int monthLength);
// The day name (1 = Sunday) shown above grid column c (from 0).
int HeaderDayIndex(int column, int startOfWeek);

// An ISO 8601 week: weeks run Monday to Sunday, and week 1 of a year is the
// one holding its first Thursday, so the first days of January can belong to
// week 52 or 53 of the year before and the last days of December to week 1
// of the next.
struct IsoWeek
{
    int Week = 1;
    int Year = 1997;
    bool operator==(const IsoWeek &o) const { return Week == o.Week && Year == o.Year; }
};
// The ISO week of a date. day may lie outside the month: it counts on from the
// month's first (0 is the last day of the month before), as grid rows reach
// into the neighbouring months. Any year works, year 0 included.
IsoWeek IsoWeekOf(int year, int month, int day);
// The week number shown beside grid row r (from 0) of a month: that of the
// row's Monday, whichever day the week starts on (1 Sunday, else Monday).
int RowWeekNumber(int year, int month, int row, int startOfWeek);

// The years a date can be in. Calendar files, the exporter, the properties
// dialog's date picker and the tray calendar's steps all take exactly these,
// so a date one of them accepts is never turned away or changed by another.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

struct MonthYear
{
    int Month = 1;
    int Year = 1997;
    bool operator==(const MonthYear &o) const { return Month == o.Month && Year == o.Year; }
};
// The month that lies offset months away from (month, year).
MonthYear ShiftMonth(int month, int year, int offset);

// Times of day are fractions of a day (8:00 is 1/3), as the documents use.
using TTime = double;
TTime EncodeTime(int hour, int minute);
// Hour (0..23) and minute of the time of day of t; whole days are ignored.
void DecodeTime(TTime t, int &hour, int &minute);

} // namespace ql
