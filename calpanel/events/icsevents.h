#pragma once

#include "event.h"

#include <QByteArray>
#include <memory>

namespace ql {

// The events of an iCalendar file (RFC 5545), read with libical: every
// VEVENT with its DTSTART and DTEND (or DURATION) as a date or a date-time
// in UTC, in a zone named by TZID (defined by a VTIMEZONE of the file or
// known to libical) or floating; recurrences by RRULE, RDATE and EXDATE, and
// single occurrences moved by a RECURRENCE-ID; SUMMARY and LOCATION.
//
// Times with a zone are shown in the system's zone, as desktop calendars
// show them (a meeting at 15:00 New York time is at 21:00 in Berlin); a
// floating time is the same wall-clock time everywhere and stays as written.
// A day event covers the days from DTSTART up to, not including, DTEND.
class IcsEvents
{
public:
    // Reads a whole file. Malformed input throws ql::Error naming source and
    // the line where the fault was found.
    IcsEvents(const QByteArray &data, const QString &source);

    // The event days that fall between first and last (both included).
    // Recurrences are expanded with libical's recurrence iterator from the
    // range on, so a rule without end costs no more than the days asked for.
    EventList between(QDate first, QDate last) const;

private:
    struct Data;
    std::shared_ptr<const Data> m_d;
};

} // namespace ql
