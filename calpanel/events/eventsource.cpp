/*
 * Makes an EventSource from a file or from bytes by choosing the iCalendar or the CSV reader. The
 * reader runs once, at construction. between then asks the shared IcsEvents, or filters the stored
 * CSV list by date.
 */
#include "eventsource.h"

#include "csvevents.h"
#include "error.h"
#include "icsevents.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ql {

EventSource EventSource::fromFile(const QString &fileName)
{
    // This native form of the path names the file in messages and in events.
    const QString name = QDir::toNativeSeparators(fileName);
    QFile f(fileName);
    QString reason;
    if (!OpenRegularFile(f, &reason))
        throw Error(QStringLiteral("Unable to open %1: %2").arg(name, reason));
    // Read one byte more than may come, so that a larger file is told from
    // one exactly at the limit without reading all of it.
    const QByteArray data = f.read(EventLimits::kMaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Unable to read %1").arg(name));
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // The suffix csv means CSV and ics means iCalendar. Any other name is iCalendar only if the
    // bytes start, after whitespace or a byte-order mark, with BEGIN:VCALENDAR; notes.txt starting
    // 2026-01-01,... is read as CSV.
    if (suffix == QLatin1String("csv") ||
        (suffix != QLatin1String("ics") && !data.trimmed().startsWith("BEGIN:VCALENDAR") &&
         !data.startsWith("\xEF\xBB\xBF"
                          "BEGIN:VCALENDAR")))
        return fromCsv(data, name);
    return fromIcs(data, name);
}

EventSource EventSource::fromIcs(const QByteArray &data, const QString &source)
{
    EventSource s;
    s.m_source = source;
    s.m_ics = std::make_shared<const IcsEvents>(data, source);
    return s;
}

EventSource EventSource::fromCsv(const QByteArray &data, const QString &source)
{
    EventSource s;
    s.m_source = source;
    s.m_list = ReadCsvEvents(data, source);
    return s;
}

EventList EventSource::between(QDate first, QDate last) const
{
    // Only fromIcs sets m_ics. Otherwise the CSV events are filtered in file order.
    if (m_ics)
        return m_ics->between(first, last);
    EventList out;
    for (const Event &e : m_list)
        if (e.Date >= first && e.Date <= last)
            out.push_back(e);
    return out;
}

} // namespace ql
