#pragma once

#include "eventsource.h"
#include "pagesettings.h"

#include <vector>

namespace ql {

class TCalendarPanel;

// Where a page shows a day: the cell (1..42) and its date.
struct PageDay
{
    int Cell = 0;
    QDate Date;
    bool operator==(const PageDay &o) const { return Cell == o.Cell && Date == o.Date; }
};

// The days a page has cells for: the days of the month in the month grid
// (cells of the grid outside the month show no date and get nothing), the
// day rows of a week planner, the one day of a day planner (its first cell).
// Pages of minis only have none.
std::vector<PageDay> PageEventDays(const PageSettings &s);

// The events of sources that fall on the days the page shows.
EventList EventsForPage(const PageSettings &s, const std::vector<EventSource> &sources);

// The line an event day shows in a cell: "9:30 Summary" for an event with a
// start time on one day, the summary alone for day and multi-day events; the
// location, when there is one, in parentheses after it.
QString EventLine(const Event &e);

// The font of event lines unless the caller has one: the font the designer
// gives typed text until the user picks another.
inline CalFont DefaultEventFont()
{
    return CalFont{QStringLiteral("Arial"), 10, 0, clWindowText};
}

// Appends the events to the cells of page as ordinary rich text in font, one
// paragraph each: day and multi-day events in bold before the timed ones,
// each group in order of time. On a day planner a timed
// event goes into the row of its hour; day events, and times before the
// first row or after the last, go into the notes row. Text already in a cell
// stays, and a line a cell already holds is not added again, so importing a
// file twice changes nothing the second time. A cell takes lines only while
// it stays within what a cell may hold. Returns the number of lines added.
int AppendEventsToPage(TCalendarPanel &page, const EventList &events,
                       const CalFont &font = DefaultEventFont());

} // namespace ql
