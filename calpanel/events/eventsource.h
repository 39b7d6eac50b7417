#pragma once

#include "event.h"

#include <QByteArray>
#include <memory>

namespace ql {

class IcsEvents;

// One file of events, read whole: an iCalendar file (.ics) or a CSV list of
// dates (.csv). A file whose name says neither is taken for iCalendar when
// it starts like one. Copies share the file's contents.
class EventSource
{
public:
    // Reads the file; a missing, unreadable or malformed file throws
    // ql::Error naming it (and the line, where the fault has one).
    static EventSource fromFile(const QString &fileName);
    // The same readers on bytes; source names them in messages and events.
    static EventSource fromIcs(const QByteArray &data, const QString &source);
    static EventSource fromCsv(const QByteArray &data, const QString &source);

    const QString &source() const { return m_source; }
    // The event days between first and last, both included.
    EventList between(QDate first, QDate last) const;

private:
    QString m_source;
    std::shared_ptr<const IcsEvents> m_ics;
    EventList m_list;
};

} // namespace ql
