#pragma once

#include <QString>
#include <QVector>

namespace ql {

// A holiday calendar shipped with the program: the name a list shows and the
// iCalendar file in HolidayCalendarFolder().
struct HolidayCalendar
{
    QString caption;
    QString fileName;
    bool operator==(const HolidayCalendar &o) const
    {
        return caption == o.caption && fileName == o.fileName;
    }
};

// The shipped calendars, in the order a list shows them (by country name).
const QVector<HolidayCalendar> &ShippedHolidayCalendars();

// The folder holding them: "holidays" in the program folder when they lie
// there (a build tree, or a copy of the programs with their data beside
// them), else the installed data folder found relative to the program
// (<prefix>/share/quillon/holidays for a program in <prefix>/bin). Needs the
// application object.
QString HolidayCalendarFolder();

} // namespace ql
