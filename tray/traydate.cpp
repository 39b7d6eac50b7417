/*
 * Steps a tray date by one month or one year. At the ends of the supported years it gives the date
 * back unchanged, and otherwise clamps the selected day to the new month's length.
 */
#include "traydate.h"

#include "calendardates.h"

#include <algorithm>

namespace osprel {

using ql::kFirstYear;
using ql::kLastYear;

namespace {

TrayDate limitDay(TrayDate date)
{
    // std::max(1, ...) keeps the upper bound at least 1, as std::clamp needs lo <= hi. For
    // example, 31 March stepped back one month becomes 28 or 29 February.
    date.Day = std::clamp(date.Day, 1, std::max(1, ql::MonthLength(date.Year, date.Month)));
    return date;
}

} // namespace

TrayDate PreviousMonth(TrayDate date)
{
    if (date.Month <= 1) {
        // January of kFirstYear comes back exactly as given, day included, with no clamping.
        if (date.Year <= kFirstYear)
            return date;
        date.Month = 12;
        --date.Year;
    } else {
        --date.Month;
    }
    return limitDay(date);
}

TrayDate NextMonth(TrayDate date)
{
    if (date.Month >= 12) {
        if (date.Year >= kLastYear)
            return date;
        date.Month = 1;
        ++date.Year;
    } else {
        ++date.Month;
    }
    return limitDay(date);
}

TrayDate PreviousYear(TrayDate date)
{
    if (date.Year <= kFirstYear)
        return date;
    --date.Year;
    return limitDay(date);
}

TrayDate NextYear(TrayDate date)
{
    if (date.Year >= kLastYear)
        return date;
    ++date.Year;
    return limitDay(date);
}

} // namespace osprel
