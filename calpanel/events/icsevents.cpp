#include "icsevents.h"

#include "error.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <libical/ical.h>

namespace ql {

namespace {

[[noreturn]] void fail(const QString &source, int line, const QString &what)
{
    if (line > 0)
        throw Error(QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(what));
    throw Error(QStringLiteral("%1: %2").arg(source, what));
}

// Components may nest this deep: VCALENDAR > VEVENT > VALARM, VTIMEZONE >
// STANDARD; a little more for files that wrap calendars in calendars.
constexpr int kMaxNesting = 8;

// libical reads what it can and marks the rest; this pass finds the faults
// it would pass over and the line of each VEVENT, so that a message can name
// it. An iCalendar file is a sequence of content lines "NAME;PARAMS:VALUE",
// folded by starting a continuation line with a space or tab, and nested in
// BEGIN:X ... END:X pairs.
std::vector<int> checkStructure(const QString &text, const QString &source)
{
    std::vector<int> eventLines;
    QStringList open;
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString logical;
    int logicalLine = 0;
    auto finish = [&](int lineNo) {
        if (logical.isEmpty())
            return;
        const qsizetype colon = logical.indexOf(QLatin1Char(':'));
        const qsizetype semicolon = logical.indexOf(QLatin1Char(';'));
        const qsizetype nameEnd =
            semicolon >= 0 && (colon < 0 || semicolon < colon) ? semicolon : colon;
        if (colon <= 0 || nameEnd <= 0)
            fail(source, lineNo, QStringLiteral("This is not a line of an iCalendar file."));
        const QString name = logical.left(nameEnd).toUpper();
        for (const QChar c : name)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
                fail(source, lineNo, QStringLiteral("This is not a line of an iCalendar file."));
        const QString value = logical.mid(colon + 1).trimmed().toUpper();
        if (name == QLatin1String("BEGIN")) {
            if (open.isEmpty() && value != QLatin1String("VCALENDAR"))
                fail(source, lineNo,
                     QStringLiteral("The file does not start with BEGIN:VCALENDAR."));
            if (open.size() >= kMaxNesting)
                fail(source, lineNo, QStringLiteral("Components are nested too deep."));
            open << value;
            if (value == QLatin1String("VEVENT")) {
                eventLines.push_back(lineNo);
                if (eventLines.size() > static_cast<size_t>(EventLimits::kMaxEvents))
                    fail(source, lineNo,
                         QStringLiteral("More than %1 events in one file.")
                             .arg(EventLimits::kMaxEvents));
            }
        } else if (name == QLatin1String("END")) {
            if (open.isEmpty() || open.last() != value)
                fail(source, lineNo,
                     QStringLiteral("END:%1 does not close the open component.").arg(value));
            open.removeLast();
        } else if (open.isEmpty()) {
            fail(source, lineNo,
                 QStringLiteral("A line outside BEGIN:VCALENDAR ... END:VCALENDAR."));
        }
        logical.clear();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = static_cast<int>(i) + 1;
        if (!line.isEmpty() &&
            (line.at(0) == QLatin1Char(' ') || line.at(0) == QLatin1Char('\t'))) {
            if (logical.isEmpty())
                fail(source, lineNo, QStringLiteral("A continuation line follows no line."));
            logical += QStringView(line).mid(1);
        } else {
            finish(logicalLine);
            logical = line;
            logicalLine = lineNo;
        }
        if (logical.size() > EventLimits::kMaxLineLength)
            fail(source, logicalLine,
                 QStringLiteral("The line is longer than %1 characters.")
                     .arg(EventLimits::kMaxLineLength));
    }
    finish(logicalLine);
    if (eventLines.empty() && open.isEmpty() && logicalLine == 0)
        fail(source, 0, QStringLiteral("The file is empty."));
    if (!open.isEmpty())
        fail(source, static_cast<int>(lines.size()),
             QStringLiteral("BEGIN:%1 is never closed.").arg(open.last()));
    return eventLines;
}

void collectEvents(icalcomponent *c, std::vector<icalcomponent *> &out)
{
    for (icalcomponent *k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(k) == ICAL_VEVENT_COMPONENT)
            out.push_back(k);
        else
            collectEvents(k, out);
    }
}

QString text(const char *s)
{
    QString t = QString::fromUtf8(s ? s : "").simplified();
    // A summary is one line of a cell; a novel in it is cut.
    constexpr int kMaxSummary = 200;
    if (t.size() > kMaxSummary)
        t = t.left(kMaxSummary - 1) + QChar(0x2026);
    return t;
}

QDate dateOf(const icaltimetype &t)
{
    return QDate(t.year, t.month, t.day);
}

icaltimetype withDate(icaltimetype t, QDate d)
{
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

bool isFloating(const icaltimetype &t)
{
    return !t.is_date && t.zone == nullptr && !icaltime_is_utc(t);
}

// Seconds since the epoch of a date-time; a floating time counts as UTC, so
// that floating times compare with each other.
qint64 secondsOf(const icaltimetype &t)
{
    return static_cast<qint64>(
        icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone()));
}

// The zone a TZID parameter of prop names: a VTIMEZONE of the calendar, or
// one libical knows by that name. Start and end dates get their zone from
// libical; the dates of RDATE and EXDATE lines get it here.
icaltimetype inZone(icaltimetype t, icalproperty *prop, icalcomponent *event)
{
    if (t.is_date || icaltime_is_utc(t) || t.zone)
        return t;
    icalparameter *param = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    const char *tzid = param ? icalparameter_get_tzid(param) : nullptr;
    if (!tzid)
        return t;
    icaltimezone *zone = nullptr;
    for (icalcomponent *c = icalcomponent_get_parent(event); c && !zone;
         c = icalcomponent_get_parent(c))
        zone = icalcomponent_get_timezone(c, tzid);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(tzid);
    if (zone)
        t = icaltime_set_timezone(&t, zone);
    return t;
}

// The date and time at which t is seen here: zoned times in the system zone,
// floating times as written.
QDateTime localOf(const icaltimetype &t)
{
    if (isFloating(t))
        return QDateTime(dateOf(t), QTime(t.hour, t.minute, t.second));
    return QDateTime::fromSecsSinceEpoch(secondsOf(t));
}

struct Span
{
    bool AllDay = false;
    int Days = 1;       // day events
    qint64 Seconds = 0; // timed events
};

// An instance moved or changed by another VEVENT with the same UID and a
// RECURRENCE-ID: the series leaves it out.
QString instanceKey(const char *uid, const icaltimetype &t)
{
    const QString id = QString::fromUtf8(uid ? uid : "");
    if (t.is_date)
        return id + QLatin1Char('/') + dateOf(t).toString(Qt::ISODate);
    return id + QLatin1Char('@') + QString::number(secondsOf(t));
}

} // namespace

struct IcsEvents::Data
{
    QString Source;
    icalcomponent *Root = nullptr;
    std::vector<icalcomponent *> Events;
    QSet<QString> Moved;

    Data() = default;
    Data(const Data &) = delete;
    Data &operator=(const Data &) = delete;
    ~Data()
    {
        if (Root)
            icalcomponent_free(Root);
    }
};

IcsEvents::IcsEvents(const QByteArray &data, const QString &source)
{
    // libical may be built to abort on errors; a damaged file must not end
    // the program.
    icalerror_set_errors_are_fatal(0);
    if (data.size() > EventLimits::kMaxFileBytes)
        fail(source, 0,
             QStringLiteral("The file is larger than %1 MB.")
                 .arg(EventLimits::kMaxFileBytes / (qint64(1024) * 1024)));
    if (data.contains('\0'))
        fail(source, 0, QStringLiteral("This is not an iCalendar file."));
    const QByteArray bytes = data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (decode.hasError())
        fail(source, 0, QStringLiteral("The file is not UTF-8 text."));
    const std::vector<int> eventLines = checkStructure(text, source);

    auto d = std::make_shared<Data>();
    d->Source = source;
    d->Root = icalparser_parse_string(bytes.constData());
    if (!d->Root)
        fail(source, 1, QStringLiteral("This is not an iCalendar file."));
    collectEvents(d->Root, d->Events);
    if (d->Events.size() != eventLines.size())
        fail(source, 0, QStringLiteral("The events of the file cannot be told apart."));

    for (size_t k = 0; k < d->Events.size(); ++k) {
        icalcomponent *e = d->Events[k];
        const int line = eventLines[k];
        for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_XLICERROR_PROPERTY)) {
            const QString why = QString::fromUtf8(icalproperty_get_xlicerror(p));
            // Only faults in what places the event matter; libical also
            // marks parameters it does not know, which change nothing here.
            static const char *const kKeys[] = {"DTSTART", "DTEND",  "DURATION",     "RRULE",
                                                "RDATE",   "EXDATE", "RECURRENCE-ID"};
            for (const char *key : kKeys)
                if (why.contains(QLatin1String(key), Qt::CaseInsensitive))
                    fail(source, line, QStringLiteral("The event's %1 cannot be read.").arg(key));
        }
        const icaltimetype start = icalcomponent_get_dtstart(e);
        if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) ||
            !dateOf(start).isValid())
            fail(source, line, QStringLiteral("The event has no valid start (DTSTART)."));
        for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY)) {
            if (icalproperty_get_rrule(p).freq == ICAL_NO_RECURRENCE)
                fail(source, line, QStringLiteral("The event's RRULE cannot be read."));
        }
        const icaltimetype moved = icalcomponent_get_recurrenceid(e);
        if (!icaltime_is_null_time(moved))
            d->Moved.insert(instanceKey(icalcomponent_get_uid(e), moved));
    }
    m_d = std::move(d);
}

namespace {

struct Expansion
{
    QDate First, Last;
    QString Source;
    EventList *Out = nullptr;
    bool full() const { return Out->size() >= static_cast<size_t>(EventLimits::kMaxEventDays); }

    // One occurrence starting at start: its days inside the range.
    void add(icalcomponent *e, const icaltimetype &start, const Span &span)
    {
        // The wall-clock date is at most a day from the date seen here:
        // occurrences far from the range cost no conversion of time zones.
        const qint64 days = span.AllDay ? span.Days : span.Seconds / 86400 + 1;
        if (dateOf(start).addDays(days + 1) < First || dateOf(start).addDays(-1) > Last)
            return;
        Event ev;
        ev.Summary = text(icalcomponent_get_summary(e));
        ev.Location = text(icalcomponent_get_location(e));
        if (ev.Summary.isEmpty())
            ev.Summary = ev.Location;
        if (ev.Summary.isEmpty())
            return;
        ev.AllDay = span.AllDay;
        ev.Source = Source;
        if (span.AllDay) {
            ev.FirstDate = dateOf(start);
            ev.LastDate = ev.FirstDate.addDays(std::max(span.Days, 1) - 1);
        } else {
            const QDateTime from = localOf(start);
            ev.Start = from.time();
            ev.FirstDate = from.date();
            // An event ending at midnight ends with the day before.
            ev.LastDate = span.Seconds > 0 ? from.addSecs(span.Seconds - 1).date() : from.date();
        }
        const QDate a = std::max(ev.FirstDate, First), b = std::min(ev.LastDate, Last);
        for (QDate day = a; day <= b && !full(); day = day.addDays(1)) {
            ev.Date = day;
            Out->push_back(ev);
        }
    }
};

Span spanOf(icalcomponent *e, const icaltimetype &start)
{
    Span s;
    s.AllDay = start.is_date;
    const icaltimetype end = icalcomponent_get_dtend(e);
    if (icaltime_is_null_time(end) || !icaltime_is_valid_time(end))
        return s;
    if (s.AllDay) {
        const qint64 days = dateOf(start).daysTo(dateOf(end));
        // Nobody's event lasts longer than a couple of pages of days.
        s.Days = static_cast<int>(std::clamp<qint64>(days, 1, 366));
    } else {
        s.Seconds = std::clamp<qint64>(secondsOf(end) - secondsOf(start), 0, qint64(366) * 86400);
    }
    return s;
}

} // namespace

EventList IcsEvents::between(QDate first, QDate last) const
{
    EventList out;
    if (!first.isValid() || !last.isValid() || last < first)
        return out;
    Expansion x{first, last, m_d->Source, &out};
    int stepsLeft = EventLimits::kMaxFileRecurrenceSteps;
    for (icalcomponent *e : m_d->Events) {
        if (x.full())
            break;
        const icaltimetype start = icalcomponent_get_dtstart(e);
        const Span span = spanOf(e, start);
        const char *uid = icalcomponent_get_uid(e);
        const bool isOverride = !icaltime_is_null_time(icalcomponent_get_recurrenceid(e));

        // Starts of the occurrences, keyed so that one found twice (DTSTART
        // is also the rule's first match) counts once.
        std::vector<icaltimetype> starts;
        QSet<QString> seen;
        auto take = [&](const icaltimetype &t) {
            const QString key = instanceKey(uid, t);
            if (seen.contains(key) || (!isOverride && m_d->Moved.contains(key)))
                return;
            seen.insert(key);
            starts.push_back(t);
        };
        take(start);

        // Occurrences that start this long before the range can still reach
        // into it: the event's own length and a day either way for zones.
        const int reach =
            (span.AllDay ? span.Days : static_cast<int>(span.Seconds / 86400) + 1) + 2;
        const QDate stopAfter = last.addDays(2);
        if (!isOverride) {
            for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY); p;
                 p = icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype rule = icalproperty_get_rrule(p);
                icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
                if (!it)
                    continue;
                const icaltimetype from = withDate(start, first.addDays(-reach));
                // Skipping ahead is not allowed for rules with a COUNT: those
                // are walked from the start, at most kMaxRecurrenceSteps.
                if (rule.count == 0 && icaltime_compare(from, start) > 0)
                    icalrecur_iterator_set_start(it, from);
                for (int step = 0; step < EventLimits::kMaxRecurrenceSteps && stepsLeft > 0;
                     ++step, --stepsLeft) {
                    const icaltimetype t = icalrecur_iterator_next(it);
                    if (icaltime_is_null_time(t) || dateOf(t) > stopAfter)
                        break;
                    if (dateOf(t) >= first.addDays(-reach))
                        take(t);
                }
                icalrecur_iterator_free(it);
            }
            for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY)) {
                const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
                icaltimetype t = icaltime_is_null_time(r.time) ? r.period.start : r.time;
                if (!icaltime_is_null_time(t) && icaltime_is_valid_time(t))
                    take(inZone(t, p, e));
            }
        }

        // EXDATE as a date takes out every occurrence on that day.
        QSet<QString> excluded;
        QSet<QDate> excludedDays;
        for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = inZone(icalproperty_get_exdate(p), p, e);
            if (icaltime_is_null_time(t))
                continue;
            if (t.is_date)
                excludedDays.insert(dateOf(t));
            else
                excluded.insert(instanceKey(uid, t));
        }
        for (const icaltimetype &t : starts) {
            if (x.full())
                break;
            if (excluded.contains(instanceKey(uid, t)) || excludedDays.contains(dateOf(t)))
                continue;
            x.add(e, t, span);
        }
    }
    return out;
}

} // namespace ql
