#include "calendardates.h"

#include <cmath>
#include <cstdlib>

namespace ql {

bool LeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(int year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && LeapYear(year) ? 29 : lengths[month - 1];
}

int DayOfWeek(int year, int month, int day)
{
    // Proleptic Gregorian arithmetic rather than QDate, which has no year 0:
    // the mini before January of year 1 is December of year 0. Whole 400-year
    // cycles (146097 days, an exact number of weeks) lift any year above
    // zero so that every division below rounds the same way.
    if (month < 1 || month > 12)
        month = 1;
    if (year < 1)
        year += 400 * ((1 - year) / 400 + 1);
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year; // January and February count with the year before
    const int sunday0 = (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
    return sunday0 + 1;
}

int FirstColumnOfMonth(int year, int month, int startOfWeek)
{
    const int w = DayOfWeek(year, month, 1);
    if (startOfWeek == 1)
        return w;
    return w == 1 ? 7 : w - 1;
}

int GridDay(int row, int column, int firstColumn, int monthLength)
{
    const int d = 7 * row + column + 2 - firstColumn;
    return (d >= 1 && d <= monthLength) ? d : 0;
}

int HeaderDayIndex(int column, int startOfWeek)
{
    if (startOfWeek == 1)
        return column + 1;
    return column <= 5 ? column + 2 : 1;
}

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date; linear in day, so a day
// outside the month simply counts on. Eras of 400 years keep every division
// on non-negative numbers.
long long daysFromCivil(long long y, int m, long long d)
{
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long long floorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The year of a day count from 1970-01-01.
long long yearOfDays(long long z)
{
    z += 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    return yoe + era * 400 + (mp >= 10 ? 1 : 0);
}

} // namespace

IsoWeek IsoWeekOf(int year, int month, int day)
{
    if (month < 1 || month > 12)
        month = 1;
    const long long days = daysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday: 0 Monday .. 6 Sunday.
    const long long weekday = ((days + 3) % 7 + 7) % 7;
    // The week belongs to the year its Thursday falls in.
    const long long thursday = days - weekday + 3;
    const long long weekYear = yearOfDays(thursday);
    const long long dayOfYear = thursday - daysFromCivil(weekYear, 1, 1);
    return {static_cast<int>(dayOfYear / 7 + 1), static_cast<int>(weekYear)};
}

int RowWeekNumber(int year, int month, int row, int startOfWeek)
{
    const int first = 7 * row + 2 - FirstColumnOfMonth(year, month, startOfWeek);
    // A week starting on Sunday has its Monday in the second column.
    return IsoWeekOf(year, month, startOfWeek == 1 ? first + 1 : first).Week;
}

MonthYear ShiftMonth(int month, int year, int offset)
{
    // Whole years first, so a huge offset costs no more than a small one; the
    // month-by-month rule gives the same result.
    year += offset / 12;
    int rest = offset % 12;
    for (; rest < 0; ++rest) {
        if (--month < 1) {
            month = 12;
            --year;
        }
    }
    for (; rest > 0; --rest) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return {month, year};
}

TTime EncodeTime(int hour, int minute)
{
    return (hour * 60 + minute) / 1440.0;
}

void DecodeTime(TTime t, int &hour, int &minute)
{
    double frac = t - std::floor(t);
    // Round to whole milliseconds first so 8:00 held as 0.33333... reads as 8:00.
    long long ms = std::llround(frac * 86400000.0);
    ms %= 86400000LL;
    const long long totalMinutes = ms / 60000;
    hour = static_cast<int>(totalMinutes / 60);
    minute = static_cast<int>(totalMinutes % 60);
}

} // namespace ql
