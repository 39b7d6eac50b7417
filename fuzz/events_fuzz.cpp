// Feeds any bytes to both events readers, as an iCalendar file and as a CSV
// list, expands what they read over the days of a month page and of a day
// planner, and puts the events into the page's cells. A refused file is a
// ql::Error; a crash, a hang, a huge allocation, an event outside the days
// asked for or a cell beyond what a cell may hold is a finding.
#include "calendarpanel.h"
#include "celllimits.h"
#include "error.h"
#include "events/eventsource.h"
#include "events/pageevents.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {

void place(const ql::EventSource &source, int layout)
{
    ql::TCalendarPanel page;
    page.SetCalendarLayout(static_cast<ql::TCalendarLayout>(layout));
    page.SetMainCalYear(2026);
    page.SetMainCalMonth(3);
    page.SetMainCalDay(29); // the day the clocks change in Europe
    const std::vector<ql::PageDay> days = ql::PageEventDays(page.Settings());
    const ql::EventList events = source.between(days.front().Date, days.back().Date);
    if (events.size() > static_cast<size_t>(ql::EventLimits::kMaxEventDays))
        std::abort();
    for (const ql::Event &e : events)
        if (e.Date < days.front().Date || e.Date > days.back().Date)
            std::abort();
    ql::AppendEventsToPage(page, events);
    for (int i = 1; i <= ql::kCellCount; ++i)
        if (!ql::CellLimits::excess(page.CellStorage(i).document()).isEmpty())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QGuiApplication app(*argc, *argv);
    ql::SetScreenPixelsPerInch(96);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("fuzz");
    try {
        const ql::EventSource ics = ql::EventSource::fromIcs(bytes, name);
        place(ics, ql::loFullCalendar);
        place(ics, ql::loDay10);
    } catch (const ql::Error &) {
    }
    try {
        const ql::EventSource csv = ql::EventSource::fromCsv(bytes, name);
        place(csv, ql::loWeek);
    } catch (const ql::Error &) {
    }
    return 0;
}
