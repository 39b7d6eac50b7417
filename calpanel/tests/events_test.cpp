// Events from iCalendar and CSV files, and their lines in the cells of a page.
// The fixtures in data/events each show one rule; errors/events holds broken
// files. Recurrences are checked against libical's own iterator run here on
// the fixture, not against dates worked out by hand.
#include "calendarpanel.h"
#include "celllimits.h"
#include "error.h"
#include "events/eventsource.h"
#include "events/holidaycalendars.h"
#include "events/pageevents.h"
#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <sys/stat.h>

using namespace ql;

namespace {

// Joins the fixture folder that the build passes in as QL_EVENTS_DATA with a file name, which is
// read as Latin-1.
QString dataFile(const char *name)
{
    return QStringLiteral(QL_EVENTS_DATA "/") + QLatin1String(name);
}

// Works like dataFile, but points at the broken files under QL_EVENTS_ERRORS that the error test
// expects to be refused.
QString errorFile(const char *name)
{
    return QStringLiteral(QL_EVENTS_ERRORS "/") + QLatin1String(name);
}

// Keeps the case tables short. Qt gives an invalid QDate for a day that does not exist, such as 30
// February.
QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}

// A time given in UTC as the system zone shows it: the tests also run in a
// zone half an hour off the hour (see CMakeLists.txt).
QDateTime here(QDate d, int h, int m)
{
    // The date goes through the conversion as well: in a zone 5:30 ahead of UTC, 20:00 UTC on 12
    // March shows as 1:30 on 13 March. Expected lines built from this value therefore carry the
    // shifted day too.
    return QDateTime(d, QTime(h, m), QTimeZone::utc()).toLocalTime();
}

// Turns each event into one comparable string and keeps the order between() returned. The string
// is the ISO date, a space, EventLine's text, and " [day]" for an all-day event, for example
// "2026-12-25 Christmas Day [day]".
QStringList linesOf(const EventList &events)
{
    QStringList out;
    for (const Event &e : events)
        out << e.Date.toString(Qt::ISODate) + QLatin1Char(' ') + EventLine(e) +
                   (e.AllDay ? QStringLiteral(" [day]") : QString());
    return out;
}

// Builds the expected line for a timed event from a local time. The hour has no leading zero and
// the minute is padded to two digits, so 9:05 on 14 March 2026 with "Dentist" gives "2026-03-14
// 9:05 Dentist".
QString line(const QDateTime &at, const QString &text)
{
    return at.date().toString(Qt::ISODate) + QLatin1Char(' ') +
           QStringLiteral("%1:%2 ")
               .arg(at.time().hour())
               .arg(at.time().minute(), 2, 10, QLatin1Char('0')) +
           text;
}

// Each case reads one fixture, takes the events from its first to its last day with both ends
// included, and compares their lines in order. A changed order fails just as a wrong date does.
TEST(IcsEvents, EachKindOfEventLandsOnItsDaysAtItsTime)
{
    struct Case
    {
        const char *name;
        const char *file;
        QDate first, last;
        QStringList expected;
    };
    // The ski trip runs from 29 January to 2 February, and each month's window gets only its own
    // days, one event per day. In the TZID case both New York calls fall at 15:00 there: 19:00 UTC
    // less 4 hours, and 20:00 UTC less 5. 8:00 UTC in July is 10:00 in Berlin. The moved
    // occurrence is listed after the rule's own ones, at its new day and time.
    const Case cases[] = {
        {"day event",
         "allday.ics",
         day(2026, 12, 1),
         day(2026, 12, 31),
         {"2026-12-25 Christmas Day [day]"}},
        {"multi-day, first month",
         "multiday.ics",
         day(2026, 1, 1),
         day(2026, 1, 31),
         {"2026-01-29 Ski trip (Davos) [day]", "2026-01-30 Ski trip (Davos) [day]",
          "2026-01-31 Ski trip (Davos) [day]"}},
        // DTEND of a day event is the day after the last.
        {"multi-day, next month",
         "multiday.ics",
         day(2026, 2, 1),
         day(2026, 2, 28),
         {"2026-02-01 Ski trip (Davos) [day]", "2026-02-02 Ski trip (Davos) [day]"}},
        {"UTC",
         "utc.ics",
         day(2026, 3, 1),
         day(2026, 3, 31),
         {line(here(day(2026, 3, 12), 8, 0), QStringLiteral("Stand-up"))}},
        {"floating stays as written",
         "floating.ics",
         day(2026, 3, 1),
         day(2026, 3, 31),
         {"2026-03-14 9:30 Dentist (Main Street 4)"}},
        // New York is 4 hours behind UTC after 8 March 2026 and 5 before;
        // Berlin's zone is not in the file but known to libical.
        {"TZID",
         "tzid.ics",
         day(2026, 3, 1),
         day(2026, 7, 31),
         {line(here(day(2026, 3, 10), 19, 0), QStringLiteral("Call with New York")),
          line(here(day(2026, 3, 3), 20, 0), QStringLiteral("Call before the clocks change")),
          line(here(day(2026, 7, 15), 8, 0), QStringLiteral("Meeting in Berlin"))}},
        {"moved instance",
         "moved.ics",
         day(2026, 9, 1),
         day(2026, 9, 30),
         {"2026-09-01 10:00 Weekly review", "2026-09-15 10:00 Weekly review",
          "2026-09-22 10:00 Weekly review", "2026-09-09 14:00 Weekly review (moved)"}},
    };
    // Each case reads its file afresh, and SCOPED_TRACE attaches the case name to any failure
    // inside the loop.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EventSource source = EventSource::fromFile(dataFile(c.file));
        EXPECT_EQ(linesOf(source.between(c.first, c.last)), c.expected);
    }
}

// The dates libical's recurrence iterator gives for the first VEVENT of the
// file, with its EXDATEs taken out and its RDATEs added, between first and last.
QSet<QDate> libicalDates(const QString &file, QDate first, QDate last)
{
    // Reads the fixture bytes again and parses them with libical directly, so the expected dates
    // do not pass through EventSource's own parsing.
    const QByteArray bytes = testsupport::readExistingFile(file);
    icalcomponent *root = icalparser_parse_string(bytes.constData());
    icalcomponent *e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
    const icaltimetype start = icalcomponent_get_dtstart(e);
    // Day values and floating times (no zone and not UTC) keep the date as written. UTC and zoned
    // times become seconds since the epoch and then a date in the system zone, the same shift that
    // here() applies.
    auto dateOf = [](icaltimetype t) {
        if (t.is_date || (!t.zone && !icaltime_is_utc(t)))
            return QDate(t.year, t.month, t.day);
        return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, t.zone)).date();
    };
    // DTSTART is itself an occurrence, so it seeds the set even when the file has no RRULE.
    QSet<QDate> dates{dateOf(start)};
    icalproperty *rule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
    if (rule) {
        icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
        // The loop ends when the rule is used up, as COUNT and UNTIL make it, or when an
        // occurrence passes last. Without the second test an unbounded rule would never stop.
        for (icaltimetype t = icalrecur_iterator_next(it);
             !icaltime_is_null_time(t) && dateOf(t) <= last; t = icalrecur_iterator_next(it))
            dates.insert(dateOf(t));
        icalrecur_iterator_free(it);
    }
    // RDATEs are added whatever their date; the range filter below drops any outside the window.
    for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY))
        dates.insert(dateOf(icalproperty_get_rdate(p).time));
    // EXDATEs are removed after the RDATEs are in, so a date listed in both ends up excluded.
    for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY))
        dates.remove(dateOf(icalproperty_get_exdate(p)));
    // Freeing the root also frees the VEVENT taken from it, so e must not be used after this
    // point.
    icalcomponent_free(root);
    // The seed and the RDATEs can lie outside the window, and the iterator starts at DTSTART. Only
    // dates from first to last are kept, which matches the inclusive range of between().
    QSet<QDate> inRange;
    for (const QDate &d : dates)
        if (d >= first && d <= last)
            inRange.insert(d);
    return inRange;
}

// Only dates are compared, and as a set: two events on one day count once, and the order from
// between() does not matter.
TEST(IcsEvents, RecurrencesMatchLibicalsIterator)
{
    struct Case
    {
        const char *name;
        const char *file;
        QDate first, last;
        int expectedDays;
    };
    // The counts only make sure each case sees the rule at work; the dates
    // come from libical.
    const Case cases[] = {
        {"COUNT, first month", "count.ics", day(2026, 1, 1), day(2026, 1, 31), 4},
        {"COUNT, the last one in the next month", "count.ics", day(2026, 2, 1), day(2026, 2, 28),
         1},
        {"COUNT, nothing after", "count.ics", day(2026, 3, 1), day(2026, 3, 31), 0},
        {"UNTIL", "until.ics", day(2026, 4, 1), day(2026, 4, 30), 6},
        {"EXDATE", "exdate.ics", day(2026, 5, 1), day(2026, 6, 30), 7},
        {"RDATE", "rdate.ics", day(2026, 6, 1), day(2026, 6, 30), 4},
        {"a rule without end, decades on", "unbounded.ics", day(2035, 3, 1), day(2035, 3, 31), 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EventSource source = EventSource::fromFile(dataFile(c.file));
        QSet<QDate> got;
        for (const Event &e : source.between(c.first, c.last))
            got.insert(e.Date);
        EXPECT_EQ(got, libicalDates(dataFile(c.file), c.first, c.last));
        // By these counts count.ics yields four days in January and one in February, and an empty
        // March must stay empty. The unbounded rule still yields five days in March 2035.
        EXPECT_EQ(got.size(), c.expectedDays);
    }
}

// CSV rows carry no times, so every expected line is a day event. Both cases read the same July
// window.
TEST(CsvEvents, ReadsDatesWithQuotesHeadersAndLineEnds)
{
    struct Case
    {
        const char *name;
        const char *file;
        QStringList expected;
    };
    // The expected summaries keep their inner commas and quote marks. In the second case a row
    // whose quotes span a line break still gives a single event.
    const Case cases[] = {
        {"header, BOM, CRLF, quotes",
         "dates.csv",
         {"2026-07-04 Independence Day [day]", "2026-07-14 Bastille Day, France [day]",
          "2026-07-20 Said \"hello\" [day]", "2026-07-21 Rest, unquoted, commas [day]"}},
        {"no header, LF, a line break in quotes",
         "noheader.csv",
         {"2026-07-01 Canada Day [day]", "2026-07-31 two lines [day]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EventSource source = EventSource::fromFile(dataFile(c.file));
        EXPECT_EQ(linesOf(source.between(day(2026, 7, 1), day(2026, 7, 31))), c.expected);
    }
}

// Each broken file must throw an Error whose message holds the file's name and ", line N:", where
// N is the line the reader reports for that fixture.
TEST(EventFiles, MalformedFilesNameTheFileAndLine)
{
    struct Case
    {
        const char *file;
        int line;
    };
    const Case cases[] = {
        {"unclosed.ics", 7}, {"nostart.ics", 3}, {"garbage.ics", 6},  {"baddate.ics", 3},
        {"badrule.ics", 3},  {"baddate.csv", 3}, {"unclosed.csv", 2}, {"afterquote.csv", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        try {
            EventSource::fromFile(errorFile(c.file));
            // This line is reached only when fromFile returns, so a file that reads without an
            // error fails the case instead of passing silently.
            ADD_FAILURE() << "read without an error";
        } catch (const Error &e) {
            // e.what() is streamed out so that a failing check shows the whole message.
            EXPECT_TRUE(e.message().contains(QLatin1String(c.file))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral(", line %1:").arg(c.line))) << e.what();
        }
    }
}

// A named pipe would hold the open until something writes to it.
TEST(EventFiles, NamedPipesAreRefusedAtOnce)
{
    // The temporary folder, and the pipe inside it, are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("holidays.ics"));
    // The pipe is made with owner read and write only. ASSERT ends the test if the pipe cannot be
    // made, since the rest would have nothing to open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    try {
        EventSource::fromFile(pipe);
        ADD_FAILURE() << "read a named pipe";
    } catch (const Error &e) {
        // The path in the message uses native separators, so the expected text is built the same
        // way.
        EXPECT_EQ(e.message(), QStringLiteral("Unable to open %1: it is not a regular file")
                                   .arg(QDir::toNativeSeparators(pipe)));
    }
}

TEST(EventFiles, HostileInputIsRefused)
{
    // An event opened with a start time and left for each case to fill. The tail closes both
    // components, so each case breaks just one rule.
    const QByteArray head = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260101T100000\r\n";
    const QByteArray tail = "END:VEVENT\r\nEND:VCALENDAR\r\n";
    struct Case
    {
        const char *name;
        QByteArray data;
        bool ics;
    };
    QByteArray manyEvents = "BEGIN:VCALENDAR\r\n";
    // The loop runs kMaxEvents + 1 times, one event past the limit, each a day event on the same
    // date.
    for (int i = 0; i <= EventLimits::kMaxEvents; ++i)
        manyEvents += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nEND:VEVENT\r\n";
    manyEvents += "END:VCALENDAR\r\n";
    QByteArray manyRows;
    // Likewise, this makes one CSV row more than kMaxEvents.
    for (int i = 0; i <= EventLimits::kMaxEvents; ++i)
        manyRows += "2026-01-01,x\n";
    QByteArray deep = "BEGIN:VCALENDAR\r\n";
    // Twenty BEGIN lines with no END, and no closing VCALENDAR.
    for (int i = 0; i < 20; ++i)
        deep += "BEGIN:X\r\n";
    // The folded case joins a nine-byte line with a continuation of kMaxLineLength spaces, so the
    // unfolded line is longer than the limit. The zero-byte case passes its length, 13, because
    // the constructor would otherwise stop at the zero.
    const Case cases[] = {
        {"a line beyond the limit",
         head + "SUMMARY:" + QByteArray(EventLimits::kMaxLineLength, 'x') + "\r\n" + tail, true},
        {"a folded line beyond the limit",
         head + "SUMMARY:x\r\n" + QByteArray(EventLimits::kMaxLineLength, ' ') + "\r\n" + tail,
         true},
        {"a zero byte", head + QByteArray("SUMMARY:a\0b\r\n", 13) + tail, true},
        {"not UTF-8", head + "SUMMARY:\xff\xfe\r\n" + tail, true},
        {"more events than allowed", manyEvents, true},
        {"nesting without end", deep, true},
        {"too large", QByteArray(EventLimits::kMaxFileBytes + 1, 'x'), true},
        {"empty", QByteArray(), true},
        {"a CSV line beyond the limit",
         "2026-01-01," + QByteArray(EventLimits::kMaxLineLength + 1, 'x'), false},
        {"more CSV rows than allowed", manyRows, false},
        {"CSV not UTF-8", "2026-01-01,\xff\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both parsers take raw bytes and a name for their messages. The ternary sits inside
        // EXPECT_THROW, so whichever parser is called must throw Error.
        EXPECT_THROW(c.ics ? EventSource::fromIcs(c.data, QStringLiteral("hostile"))
                           : EventSource::fromCsv(c.data, QStringLiteral("hostile")),
                     Error);
    }
}

TEST(IcsEvents, RulesThatWouldRunWithoutEndAreCutAtTheDaysAskedFor)
{
    // Each rule on its own would give a huge or endless run: an event every second since 1990, two
    // billion minutes, every day since year 1, a yearly 30 February that never exists, and a day
    // event lasting into the year 9999.
    const char *const rules[] = {
        "DTSTART:19900101T000000Z\r\nRRULE:FREQ=SECONDLY",
        "DTSTART:19900101T000000Z\r\nRRULE:FREQ=MINUTELY;COUNT=2000000000",
        "DTSTART;VALUE=DATE:00010101\r\nRRULE:FREQ=DAILY",
        "DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
        "DTSTART;VALUE=DATE:20260101\r\nDTEND;VALUE=DATE:99991231\r\nRRULE:FREQ=DAILY",
    };
    // The window is 42 days, from 1 March to 11 April inclusive.
    const QDate first = day(2026, 3, 1), last = day(2026, 4, 11);
    for (const char *rule : rules) {
        SCOPED_TRACE(rule);
        // The rule's text goes between SUMMARY and END:VEVENT, so DTSTART, RRULE and DTEND come
        // from the table.
        const QByteArray data = QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\n") +
                                rule + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const EventList events =
            EventSource::fromIcs(data, QStringLiteral("rule")).between(first, last);
        // The result is only bounded: at most kMaxEventDays events, none outside the window. The
        // limit is cast to size_t to match the unsigned size.
        EXPECT_LE(events.size(), static_cast<size_t>(EventLimits::kMaxEventDays));
        // ASSERT inside the loop stops at the first stray date rather than reporting every one.
        for (const Event &e : events) {
            ASSERT_GE(e.Date, first);
            ASSERT_LE(e.Date, last);
        }
    }
}

// Text of each paragraph of a cell, with "*" before a bold one.
QStringList cellLines(const TCalendarPanel &page, int cell)
{
    QStringList out;
    const QTextDocument &doc = page.CellStorage(cell).document();
    for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next()) {
        // A block with no fragments has begin() equal to end(). Testing that first keeps the empty
        // line of an untouched cell from reading a fragment, and such a block counts as not bold.
        // A document always has at least one block, so an empty cell gives {""}.
        const bool bold =
            b.begin() != b.end() && b.begin().fragment().charFormat().fontWeight() >= QFont::Bold;
        out << (bold ? QStringLiteral("*") : QString()) + b.text();
    }
    return out;
}

int cellOf(const PageSettings &s, QDate date)
{
    // Looks the date up among the page's event days. It returns 0 when the page has no cell for
    // that date, a number below the first cell, which is 1.
    for (const PageDay &d : PageEventDays(s))
        if (d.Date == date)
            return d.Cell;
    return 0;
}

// Setting all three dates to one day makes a one-day event with a start time. AllDay is left as
// Event sets it.
Event timed(QDate d, int h, int m, const char *summary)
{
    Event e;
    e.Date = e.FirstDate = e.LastDate = d;
    e.Start = QTime(h, m);
    e.Summary = QString::fromUtf8(summary);
    return e;
}

// Gives the same one-day event, but marked all-day and with no start time set.
Event allDay(QDate d, const char *summary)
{
    Event e;
    e.Date = e.FirstDate = e.LastDate = d;
    e.AllDay = true;
    e.Summary = QString::fromUtf8(summary);
    return e;
}

// Appending to a month page keeps the user's text, adds event lines after it, and adds nothing
// when the same events come again.
TEST(PageEvents, MonthCellsGetTheirDaysEventsAfterTheUsersText)
{
    TCalendarPanel page;
    // A full month calendar for January 2026 has one cell for each of its 31 days.
    page.SetCalendarLayout(loFullCalendar);
    page.SetMainCalMonth(1);
    page.SetMainCalYear(2026);
    const PageSettings &s = page.Settings();
    // 1 January 2026 is a Thursday: with Sunday first it sits in cell 5.
    ASSERT_EQ(cellOf(s, day(2026, 1, 1)), 5);
    ASSERT_EQ(PageEventDays(s).size(), 31U);
    // Text the user typed on 30 January, a day the ski trip covers.
    const int ski = cellOf(s, day(2026, 1, 30));
    page.CellStorage(ski).document().setPlainText(QStringLiteral("Pack the boots"));

    const std::vector<EventSource> sources{EventSource::fromFile(dataFile("multiday.ics")),
                                           EventSource::fromFile(dataFile("count.ics"))};
    const EventList events = EventsForPage(s, sources);
    // 3 + 4 is the ski trip's three January days (29 to 31) plus the four January occurrences of
    // count.ics. The return value is the number of lines added.
    EXPECT_EQ(AppendEventsToPage(page, events), 3 + 4);
    // The user's line stays first and the day event follows it in bold.
    EXPECT_EQ(cellLines(page, ski), (QStringList{"Pack the boots", "*Ski trip (Davos)"}));
    // A timed event becomes one plain line of time and summary.
    EXPECT_EQ(cellLines(page, cellOf(s, day(2026, 1, 13))), QStringList{"18:30 Choir"});
    // A day with no events keeps the single empty block of an empty document.
    EXPECT_EQ(cellLines(page, cellOf(s, day(2026, 1, 14))), QStringList{""});

    // The same files once more add nothing.
    std::vector<QByteArray> before;
    // Keeps the RTF of every cell, so the check below catches any change to formatting as well as
    // to text.
    for (int i = 1; i <= kCellCount; ++i)
        before.push_back(page.CellStorage(i).toRtf());
    EXPECT_EQ(AppendEventsToPage(page, EventsForPage(s, sources)), 0);
    for (int i = 1; i <= kCellCount; ++i)
        EXPECT_EQ(page.CellStorage(i).toRtf(), before[static_cast<size_t>(i - 1)]) << "cell " << i;
}

TEST(PageEvents, DayEventsComeFirstThenTimesInOrder)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loFullCalendar);
    page.SetMainCalMonth(3);
    page.SetMainCalYear(2026);
    const QDate d = day(2026, 3, 14);
    // The events go in unsorted. The cell must show the day event first in bold, then the timed
    // events by start time.
    AppendEventsToPage(page, {timed(d, 18, 30, "Concert"), timed(d, 9, 5, "Dentist"),
                              allDay(d, "Pi Day"), timed(d, 12, 0, "Lunch")});
    EXPECT_EQ(cellLines(page, cellOf(page.Settings(), d)),
              (QStringList{"*Pi Day", "9:05 Dentist", "12:00 Lunch", "18:30 Concert"}));
}

TEST(PageEvents, PlannersPutEventsIntoTheirDayAndHourRows)
{
    const QDate d = day(2026, 3, 10);
    // Five events fall on Tuesday 10 March: a day event, a time before 8:00, one at 9:30, the last
    // minute of an hour, and the 18:00 boundary. The sixth falls two days later, on Thursday.
    const EventList events{timed(d, 9, 30, "Standup"),    timed(d, 6, 45, "Early run"),
                           timed(d, 17, 59, "Last hour"), timed(d, 18, 0, "Evening"),
                           allDay(d, "Holiday"),          timed(d.addDays(2), 8, 0, "Thursday")};
    {
        SCOPED_TRACE("week planner from Monday 9 March");
        TCalendarPanel page;
        // In the week planner cell n holds 8 + n March, as cell 2 for Tuesday and cell 4 for
        // Thursday show. All of a day's events share its one cell.
        page.SetCalendarLayout(loWeek);
        page.SetMainCalYear(2026);
        page.SetMainCalMonth(3);
        page.SetMainCalDay(9);
        AppendEventsToPage(page, events);
        EXPECT_EQ(cellLines(page, 2), (QStringList{"*Holiday", "6:45 Early run", "9:30 Standup",
                                                   "17:59 Last hour", "18:00 Evening"}));
        EXPECT_EQ(cellLines(page, 4), QStringList{"8:00 Thursday"});
        EXPECT_EQ(cellLines(page, 8), QStringList{""}); // the notes row
    }
    {
        SCOPED_TRACE("ten-hour day planner from 8:00");
        TCalendarPanel page;
        // With ten hour rows from 8:00, cell 1 holds the 8:00 hour and cell 10 the 17:00 hour, so
        // 9:30 goes to cell 2 and 17:59 to cell 10. The day event, the time before 8:00 and the
        // 18:00 time all go to cell 11 in the usual order. Thursday's event is not on this page.
        page.SetCalendarLayout(loDay10);
        page.SetMainCalYear(2026);
        page.SetMainCalMonth(3);
        page.SetMainCalDay(10);
        page.SetStartTime(EncodeTime(8, 0));
        AppendEventsToPage(page, events);
        EXPECT_EQ(cellLines(page, 2), QStringList{"9:30 Standup"});
        EXPECT_EQ(cellLines(page, 10), QStringList{"17:59 Last hour"});
        EXPECT_EQ(cellLines(page, 11),
                  (QStringList{"*Holiday", "6:45 Early run", "18:00 Evening"}));
        EXPECT_EQ(cellLines(page, 1), QStringList{""});
    }
    {
        SCOPED_TRACE("a page of minis has no cells for events");
        TCalendarPanel page;
        // This layout has no day cells, so there are no event days and no lines are added.
        page.SetCalendarLayout(loMC12Month);
        EXPECT_TRUE(PageEventDays(page.Settings()).empty());
        EXPECT_EQ(AppendEventsToPage(page, events), 0);
    }
}

// Events beyond a cell's paragraph limit are dropped, and what remains must still read back as
// RTF.
TEST(PageEvents, ACellTakesNoMoreThanItMayHold)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loFullCalendar);
    page.SetMainCalMonth(3);
    page.SetMainCalYear(2026);
    const QDate d = day(2026, 3, 2);
    EventList events;
    // kMaxParagraphs + 100 day events on one date, each with its own summary.
    for (int i = 0; i < CellLimits::kMaxParagraphs + 100; ++i)
        events.push_back(allDay(d, QStringLiteral("Event %1").arg(i).toUtf8().constData()));
    AppendEventsToPage(page, events);
    const QTextDocument &doc = page.CellStorage(cellOf(page.Settings(), d)).document();
    // The cell stops at exactly kMaxParagraphs blocks, and excess() reports nothing over the
    // limits.
    EXPECT_EQ(doc.blockCount(), CellLimits::kMaxParagraphs);
    EXPECT_EQ(CellLimits::excess(doc), QString());
    // What the page holds must read back: a calendar file of it opens again.
    CellStorage copy;
    EXPECT_NO_THROW(copy.fromRtf(page.CellStorage(cellOf(page.Settings(), d)).toRtf()));
}

} // namespace

namespace {

// The folder holding the calendars must be the build's copy. canonicalPath resolves links and
// relative parts, so two spellings of one folder compare equal.
TEST(HolidayCalendars, EveryShippedCalendarReadsAndCoversItsYears)
{
    // The build copies them beside the programs, where the designer looks.
    EXPECT_EQ(QDir(HolidayCalendarFolder()).canonicalPath(),
              QDir(QStringLiteral(QL_HOLIDAYS_BUILT)).canonicalPath());
    // Each shipped calendar must have exactly one day event on 1 January of both 2020 and 2040,
    // and no events at all in 2019 or 2041, just outside those years.
    for (const HolidayCalendar &c : ShippedHolidayCalendars()) {
        SCOPED_TRACE(c.fileName.toStdString());
        const EventSource source =
            EventSource::fromFile(QDir(HolidayCalendarFolder()).filePath(c.fileName));
        for (int year : {2020, 2040}) {
            const EventList january = source.between(day(year, 1, 1), day(year, 1, 1));
            // ASSERT ends the whole test on a miss, leaving later calendars unchecked. It also
            // keeps front() from reading an empty list.
            ASSERT_EQ(january.size(), 1U) << year;
            EXPECT_TRUE(january.front().AllDay);
        }
        EXPECT_TRUE(source.between(day(2019, 1, 1), day(2019, 12, 31)).empty());
        EXPECT_TRUE(source.between(day(2041, 1, 1), day(2041, 12, 31)).empty());
    }
}

} // namespace
