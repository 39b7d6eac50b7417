#include "calendardates.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace ql;

TEST(Dates, MonthLengthFollowsTheLeapYearRule)
{
    struct Case
    {
        int year, month, length;
    } cases[] = {{1900, 2, 28}, {2000, 2, 29},  {1996, 2, 29}, {1997, 2, 28}, {1997, 1, 31},
                 {1997, 4, 30}, {1997, 12, 31}, {2100, 2, 28}, {2400, 2, 29}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(MonthLength(c.year, c.month), c.length);
    }
}

TEST(Dates, DayOfWeekCountsFromSunday)
{
    EXPECT_EQ(DayOfWeek(1997, 1, 1), 4);  // a Wednesday
    EXPECT_EQ(DayOfWeek(1997, 6, 1), 1);  // a Sunday
    EXPECT_EQ(DayOfWeek(1997, 11, 1), 7); // a Saturday
}

TEST(Dates, DayOfWeekIsProlepticGregorianFromYearZero)
{
    // Year 0 is the year before 1 (a leap year): January 1 of year 1 is a
    // Monday, so December 31 of year 0 is a Sunday.
    struct Case
    {
        int year, month, day, weekday;
    } cases[] = {
        {1, 1, 1, 2},  {0, 12, 31, 1}, {0, 12, 1, 6},   {0, 11, 1, 4},     {0, 3, 1, 4},
        {0, 2, 29, 3}, {0, 1, 1, 7},   {-1, 12, 31, 6}, {9999, 12, 31, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.weekday);
    }
    // Every first of a month from year 1 to 9999 agrees with QDate's calendar.
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int expected = QDate(year, month, 1).dayOfWeek() % 7 + 1;
            if (DayOfWeek(year, month, 1) != expected)
                FAIL() << year << "-" << month;
        }
    }
}

TEST(Dates, FirstColumnDependsOnWeekStart)
{
    // June 1997 starts on a Sunday: column 1 with Sunday weeks, 7 with Monday weeks.
    EXPECT_EQ(FirstColumnOfMonth(1997, 6, 1), 1);
    EXPECT_EQ(FirstColumnOfMonth(1997, 6, 2), 7);
    // Every value but 1 means Monday.
    EXPECT_EQ(FirstColumnOfMonth(1997, 6, 0), 7);
    EXPECT_EQ(FirstColumnOfMonth(1997, 6, 7), 7);
    // January 1997 starts on a Wednesday.
    EXPECT_EQ(FirstColumnOfMonth(1997, 1, 1), 4);
    EXPECT_EQ(FirstColumnOfMonth(1997, 1, 2), 3);
}

namespace {
// Cells 1..42 holding days, as the grid rule places a month.
std::vector<int> daysOfGrid(int year, int month, int startOfWeek)
{
    const int c = FirstColumnOfMonth(year, month, startOfWeek);
    std::vector<int> days;
    for (int cell = 1; cell <= 42; ++cell)
        days.push_back(GridDay((cell - 1) / 7, (cell - 1) % 7, c, MonthLength(year, month)));
    return days;
}
} // namespace

TEST(Dates, ThirtyOneDayMonthStartingInLastColumnUsesCells7To37)
{
    // March 1997 starts on a Saturday: column 7 with Sunday weeks.
    const auto days = daysOfGrid(1997, 3, 1);
    for (int cell = 1; cell <= 42; ++cell) {
        SCOPED_TRACE(cell);
        const int expected = (cell >= 7 && cell <= 37) ? cell - 6 : 0;
        EXPECT_EQ(days[static_cast<size_t>(cell - 1)], expected);
    }
}

TEST(Dates, NonLeapFebruaryFromColumnOneFillsExactlyFourRows)
{
    // February 2010 starts on a Monday: column 1 with Monday weeks.
    const auto days = daysOfGrid(2010, 2, 2);
    for (int cell = 1; cell <= 42; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(days[static_cast<size_t>(cell - 1)], cell <= 28 ? cell : 0);
    }
}

TEST(Dates, HeaderColumnsFollowWeekStart)
{
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(HeaderDayIndex(c, 1), c + 1);
    const int monday[7] = {2, 3, 4, 5, 6, 7, 1};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(HeaderDayIndex(c, 2), monday[c]);
}

TEST(Dates, ShiftMonth)
{
    struct Case
    {
        int month, year, offset;
        MonthYear expected;
    } cases[] = {
        {1, 1997, -1, {12, 1996}},  {12, 1997, 1, {1, 1998}},   {3, 1997, -6, {9, 1996}},
        {7, 1997, 59, {6, 2002}},   {5, 1997, 0, {5, 1997}},    {1, 1997, -12, {1, 1996}},
        {1, 1997, -13, {12, 1995}}, {12, 1997, 12, {12, 1998}}, {6, 2000, -30, {12, 1997}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year << " " << c.offset);
        EXPECT_EQ(ShiftMonth(c.month, c.year, c.offset), c.expected);
    }
}

TEST(Dates, TimesOfDay)
{
    int h = -1, m = -1;
    DecodeTime(EncodeTime(8, 0), h, m);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(m, 0);
    DecodeTime(1.0 + EncodeTime(23, 59), h, m); // whole days are ignored
    EXPECT_EQ(h, 23);
    EXPECT_EQ(m, 59);
}

TEST(Dates, MonthLengthIsZeroForAMonthOutsideTheYear)
{
    struct Case
    {
        int year, month, days;
    } cases[] = {
        {1997, 1, 31}, {1997, 2, 28}, {1996, 2, 29},  {1900, 2, 28}, {2000, 2, 29},
        {2100, 2, 28}, {2024, 4, 30}, {2024, 12, 31}, {2024, 0, 0},  {2024, 13, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(MonthLength(c.year, c.month), c.days);
    }
}

TEST(Dates, FirstColumnOfTheFirstOfJanuaryDependsOnTheWeekStart)
{
    struct Case
    {
        int year, month, startOfWeek, column;
    } cases[] = {
        {2022, 1, 1, 7}, // 1 January 2022 is a Saturday: last column with Sunday first
        {2022, 1, 2, 6}, {2023, 1, 1, 1}, // a Sunday
        {2023, 1, 2, 7},                  // ... last column with Monday first
        {2024, 1, 1, 2},                  // a Monday
        {2024, 1, 2, 1}, {2024, 1, 5, 1}, // any value but 1 means Monday
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.year << "-" << c.month << " week start " << c.startOfWeek);
        EXPECT_EQ(FirstColumnOfMonth(c.year, c.month, c.startOfWeek), c.column);
    }
}

TEST(Dates, IsoWeeksAtTheTurnOfTheYear)
{
    struct Case
    {
        int year, month, day, week, weekYear;
    } cases[] = {
        {2026, 12, 28, 53, 2026},                          // Monday of a 53-week year
        {2027, 1, 1, 53, 2026},                            // Friday: its Thursday is still in 2026
        {2027, 1, 3, 53, 2026},                            // Sunday closes that week
        {2027, 1, 4, 1, 2027},    {2021, 1, 3, 53, 2020},  // Sunday
        {2021, 1, 4, 1, 2021},    {2019, 12, 30, 1, 2020}, // Monday in week 1 of the next year
        {2008, 12, 29, 1, 2009},  {2010, 1, 3, 53, 2009},  {2005, 1, 2, 53, 2004},
        {2006, 1, 1, 52, 2005},   {1997, 6, 15, 24, 1997}, {2000, 2, 29, 9, 2000},
        {2026, 11, 0, 44, 2026},  // day 0 is October 31
        {2026, 12, 32, 53, 2026}, // day 32 is January 1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(IsoWeekOf(c.year, c.month, c.day), (IsoWeek{c.week, c.weekYear}));
    }
}

TEST(Dates, IsoWeeksAgreeWithQDateOverFourHundredYears)
{
    // One whole Gregorian cycle holds every pattern of leap years and weekdays.
    for (QDate d(2000, 1, 1); d < QDate(2400, 1, 1); d = d.addDays(1)) {
        int qtYear = 0;
        const int qtWeek = d.weekNumber(&qtYear);
        const IsoWeek w = IsoWeekOf(d.year(), d.month(), d.day());
        ASSERT_EQ(w, (IsoWeek{qtWeek, qtYear})) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(Dates, IsoWeeksReachBeforeTheFirstYear)
{
    // Year 0 is a leap year starting on a Saturday; January 1 of year 1 is a
    // Monday and so opens week 1 of year 1.
    EXPECT_EQ(IsoWeekOf(1, 1, 1), (IsoWeek{1, 1}));
    EXPECT_EQ(IsoWeekOf(0, 12, 31), (IsoWeek{52, 0}));
    EXPECT_EQ(IsoWeekOf(0, 1, 1), (IsoWeek{52, -1}));
}

TEST(Dates, RowWeekNumbersAreThoseOfTheRowsMonday)
{
    struct Case
    {
        const char *name;
        int year, month, startOfWeek;
        int weeks[6];
    } cases[] = {
        // December 2026 starts on a Tuesday; its last row's Monday is
        // December 28 (week 53) and the row after reaches January 4.
        {"December 2026 from Monday", 2026, 12, 2, {49, 50, 51, 52, 53, 1}},
        // From Sunday the first row runs November 29 - December 5: Monday the 30th.
        {"December 2026 from Sunday", 2026, 12, 1, {49, 50, 51, 52, 53, 1}},
        // January 2021 starts on a Friday. From Sunday the first row runs
        // December 27 - January 2 and the second row's Sunday is January 3,
        // which belongs to week 53 of 2020 but shows the row's Monday's week 1.
        {"January 2021 from Sunday", 2021, 1, 1, {53, 1, 2, 3, 4, 5}},
        {"January 2021 from Monday", 2021, 1, 2, {53, 1, 2, 3, 4, 5}},
        // November 2026 starts on a Sunday: from Sunday its first row is
        // November 1 - 7 with Monday the 2nd in week 45; from Monday the
        // 1st stands alone in the last column of week 44.
        {"November 2026 from Sunday", 2026, 11, 1, {45, 46, 47, 48, 49, 50}},
        {"November 2026 from Monday", 2026, 11, 2, {44, 45, 46, 47, 48, 49}},
        // February 2015 starts on a Sunday and ends on a Saturday.
        {"February 2015 from Sunday", 2015, 2, 1, {6, 7, 8, 9, 10, 11}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(RowWeekNumber(c.year, c.month, r, c.startOfWeek), c.weeks[r]) << "row " << r;
    }
}
