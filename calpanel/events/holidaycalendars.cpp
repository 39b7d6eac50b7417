/*
 * Lists the shipped holiday calendars in a static built on first call, and finds their folder. It
 * probes for the first calendar's file beside the program and then under the install-relative
 * path.
 */
#include "holidaycalendars.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ql {

const QVector<HolidayCalendar> &ShippedHolidayCalendars()
{
    static const QVector<HolidayCalendar> calendars{
        {QStringLiteral("Australia"), QStringLiteral("au.ics")},
        {QStringLiteral("Canada"), QStringLiteral("ca.ics")},
        {QStringLiteral("France"), QStringLiteral("fr.ics")},
        {QStringLiteral("Germany"), QStringLiteral("de.ics")},
        {QStringLiteral("Italy"), QStringLiteral("it.ics")},
        {QStringLiteral("Netherlands"), QStringLiteral("nl.ics")},
        {QStringLiteral("Spain"), QStringLiteral("es.ics")},
        {QStringLiteral("United Kingdom"), QStringLiteral("gb.ics")},
        {QStringLiteral("United States"), QStringLiteral("us.ics")},
    };
    return calendars;
}

QString HolidayCalendarFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The probe depends on the list never being empty.
    const QString first = ShippedHolidayCalendars().constFirst().fileName;
    QString beside = programFolder.filePath(QStringLiteral("holidays"));
    if (QFileInfo::exists(QDir(beside).filePath(first)))
        return beside;
    // QL_HOLIDAYS_FROM_BIN is the install folder of the calendars relative to
    // the install folder of the programs, set by calpanel/events/CMakeLists.txt.
    QString installed =
        QDir::cleanPath(programFolder.filePath(QStringLiteral(QL_HOLIDAYS_FROM_BIN)));
    if (QFileInfo::exists(QDir(installed).filePath(first)))
        return installed;
    // When neither folder holds the file, the folder beside the program is returned, so later
    // opens fail with that path.
    return beside;
}

} // namespace ql
