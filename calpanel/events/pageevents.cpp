/*
 * Works out which days a page has cells for and reads the events for those days from the sources.
 * It then writes each event as one rich-text paragraph into the cell for its day. PageEventDays
 * maps cells to dates for the month grid, the week planner or the day planner. EventsForPage asks
 * each source once for the span from the first to the last of those days. AppendEventsToPage
 * matches the events to the days again by date and groups them by cell. It skips lines a cell
 * already holds and stops at the cell's limits or the page's run count, which all cells share.
 */
#include "pageevents.h"

#include "calendarpanel.h"
#include "celllimits.h"
#include "colorref.h"
#include "layoutkinds.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>

namespace ql {

namespace {

// The first day a planner page shows: the page's date, or the 1st of its
// month when the day is not one of the month's (new pages keep day 0), as
// the planner drawing takes it.
QDate plannerFirstDay(const PageSettings &s)
{
    // Day 0 makes an invalid date, so a new page falls through: year 2024, month 5, day 0 gives
    // 2024-05-01, with year and month first clamped into their ranges.
    const QDate d(s.MainCalYear, s.MainCalMonth, s.MainCalDay);
    if (d.isValid())
        return d;
    return QDate(std::clamp(s.MainCalYear, kFirstYear, kLastYear),
                 std::clamp(s.MainCalMonth, 1, 12), 1);
}

// Minutes since midnight of a page time (a fraction of a day).
int minutesOf(TTime t)
{
    int h = 0, m = 0;
    DecodeTime(t, h, m);
    return h * 60 + m;
}

// The cell of a day planner an event goes into.
int dayPlannerCell(const PageSettings &s, const Event &e)
{
    const int hours = DayPlannerHours(s.CalendarLayout);
    const int notes = hours + 1;
    // Untimed and multi-day events have no hour row, so they go to the notes cell, which follows
    // the hour rows.
    if (!e.Start || e.multiDay())
        return notes;
    const int minutes = e.Start->hour() * 60 + e.Start->minute();
    const int first = minutesOf(s.StartTime);
    if (minutes < first)
        return notes;
    // Rows are whole hours from the page's start time: with a start of 8:00 (480) and an event at
    // 9:30 (570), row 1 gives cell 2; with 10 hours, 18:00 gives row 10 and falls to notes.
    const int row = (minutes - first) / 60;
    return row < hours ? row + 1 : notes;
}

bool timedLine(const Event &e)
{
    return e.Start && !e.multiDay() && !e.AllDay;
}

} // namespace

std::vector<PageDay> PageEventDays(const PageSettings &s)
{
    std::vector<PageDay> days;
    const int layout = s.CalendarLayout;
    if (HasMainCalendar(layout)) {
        const int year = s.MainCalYear, month = s.MainCalMonth;
        const int length = MonthLength(year, month);
        const int firstColumn = FirstColumnOfMonth(year, month, s.StartOfWeek);
        for (int i = 0; i < kCellCount; ++i) {
            const int day = GridDay(i / 7, i % 7, firstColumn, length);
            // GridDay gives 0 for grid cells outside the month; cells are numbered from 1.
            if (day != 0)
                days.push_back({i + 1, QDate(year, month, day)});
        }
    } else if (IsWeekPlanner(layout)) {
        const QDate first = plannerFirstDay(s);
        for (int i = 0; i < PlannerDaysPerPage(layout); ++i)
            days.push_back({i + 1, first.addDays(i)});
    } else if (IsDayPlanner(layout)) {
        days.push_back({1, plannerFirstDay(s)});
    }
    return days;
}

EventList EventsForPage(const PageSettings &s, const std::vector<EventSource> &sources)
{
    EventList out;
    const std::vector<PageDay> days = PageEventDays(s);
    if (days.empty())
        return out;
    for (const EventSource &source : sources) {
        // This relies on the days being in ascending order, so front and back bound the whole span
        // and each source is asked only once.
        const EventList some = source.between(days.front().Date, days.back().Date);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

QString EventLine(const Event &e)
{
    QString line = e.Summary;
    if (!e.Location.isEmpty() && e.Location != e.Summary)
        line += QStringLiteral(" (") + e.Location + QLatin1Char(')');
    // Only the minute is padded: 9:05 becomes "9:05 ", with no leading zero on the hour.
    if (timedLine(e))
        line = QStringLiteral("%1:%2 ")
                   .arg(e.Start->hour())
                   .arg(e.Start->minute(), 2, 10, QLatin1Char('0')) +
               line;
    return line;
}

int AppendEventsToPage(TCalendarPanel &page, const EventList &events, const CalFont &font)
{
    const PageSettings &s = page.Settings();
    const std::vector<PageDay> days = PageEventDays(s);
    const bool dayPlanner = IsDayPlanner(s.CalendarLayout);

    // Lines by cell, day events first, then by start time; events at the
    // same time keep the order of their files.
    std::map<int, std::vector<Event>> byCell;
    for (const Event &e : events) {
        const auto day = std::find_if(days.begin(), days.end(),
                                      [&](const PageDay &d) { return d.Date == e.Date; });
        // Events on a day the page has no cell for are dropped.
        if (day == days.end())
            continue;
        byCell[dayPlanner ? dayPlannerCell(s, e) : day->Cell].push_back(e);
    }

    // A page-wide budget: each line costs two runs, so once it is spent, later cells get nothing.
    qint64 runsLeft = CellLimits::kPageRuns;
    for (int i = 1; i <= kCellCount; ++i)
        runsLeft -= CellLimits::runs(page.CellStorage(i).document());

    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{font.Name});
    plain.setFontPointSize(font.Size > 0 ? font.Size : DefaultEventFont().Size);
    plain.setFontWeight(font.Style & fsBold ? QFont::Bold : QFont::Normal);
    plain.setFontItalic(font.Style & fsItalic);
    plain.setFontUnderline(font.Style & fsUnderline);
    plain.setFontStrikeOut(font.Style & fsStrikeOut);
    plain.setForeground(ToQColor(font.Color));

    int added = 0;
    for (auto &[cell, list] : byCell) {
        // Untimed lines compare equal among themselves, so the stable sort keeps them in the order
        // of their files.
        std::stable_sort(list.begin(), list.end(), [](const Event &a, const Event &b) {
            if (timedLine(a) != timedLine(b))
                return !timedLine(a);
            return timedLine(a) && *a.Start < *b.Start;
        });
        CellStorage &storage = page.CellStorage(cell);
        QTextDocument &doc = storage.document();
        QSet<QString> present;
        for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next())
            present.insert(b.text().trimmed());
        for (const Event &e : list) {
            const QString line = EventLine(e);
            if (present.contains(line))
                continue;
            // A paragraph end and the text, and at most two runs: stop
            // short of what the cell or the page may hold.
            if (doc.characterCount() + line.size() + 1 > CellLimits::kMaxCharacters ||
                doc.blockCount() + 1 > CellLimits::kMaxParagraphs || runsLeft < 2)
                break;
            QTextCharFormat format = plain;
            if (!timedLine(e))
                format.setFontWeight(QFont::Bold);
            QTextCursor cursor(&doc);
            cursor.movePosition(QTextCursor::End);
            // In an empty cell, the existing first paragraph is reused so that no blank line is
            // left at the top.
            if (storage.isEmpty())
                cursor.setBlockFormat(QTextBlockFormat());
            else
                cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cursor.insertText(line, format);
            // The new line is recorded so that a duplicate in the same import is skipped too.
            present.insert(line);
            runsLeft -= 2;
            ++added;
        }
    }
    return added;
}

} // namespace ql
