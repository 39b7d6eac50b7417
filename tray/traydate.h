#pragma once

#include <QDate>

namespace osprel {

// The date the tray window shows: the month, the year and the selected day.
struct TrayDate
{
    int Year = 2000;
    int Month = 1;
    int Day = 1;

    bool operator==(const TrayDate &o) const
    {
        return Year == o.Year && Month == o.Month && Day == o.Day;
    }
    bool operator!=(const TrayDate &o) const { return !(*this == o); }

    QDate toQDate() const { return QDate(Year, Month, Day); }
    static TrayDate fromQDate(const QDate &date)
    {
        return TrayDate{date.year(), date.month(), date.day()};
    }
};

// The navigation steps. The selected day is limited to the new month's
// length (31 January, next month: 28 or 29 February); at the first and last
// supported month (ql::kFirstYear, ql::kLastYear) the date stays as it is, so
// it never leaves the range the date formatting and the weekday arithmetic
// can handle.
TrayDate PreviousMonth(TrayDate date);
TrayDate NextMonth(TrayDate date);
TrayDate PreviousYear(TrayDate date);
TrayDate NextYear(TrayDate date);

} // namespace osprel
