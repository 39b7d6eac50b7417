#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace ql {

// One day's share of an event as a page shows it: the day, the start time of
// a timed event in the zone the page is shown in, the summary and location,
// and the file it came from. An event over several days gives one Event per
// day, each knowing the event's first and last day.
struct Event
{
    QDate Date;
    std::optional<QTime> Start;
    QDate FirstDate;
    QDate LastDate;
    QString Summary;
    QString Location;
    bool AllDay = false;
    QString Source;

    bool multiDay() const { return FirstDate != LastDate; }
    bool operator==(const Event &o) const
    {
        return Date == o.Date && Start == o.Start && FirstDate == o.FirstDate &&
               LastDate == o.LastDate && Summary == o.Summary && Location == o.Location &&
               AllDay == o.AllDay && Source == o.Source;
    }
    bool operator!=(const Event &o) const { return !(*this == o); }
};

using EventList = std::vector<Event>;

// What any events file may bring: the readers refuse larger input rather
// than hold it. A year of a busy calendar is a few thousand events and a few
// hundred kilobytes; the holiday calendars shipped are far smaller.
namespace EventLimits {
constexpr qint64 kMaxFileBytes = qint64(16) * 1024 * 1024;
constexpr int kMaxEvents = 50000;
constexpr int kMaxLineLength = 16384;
// Occurrences one recurrence rule, and all rules of a file together, may be
// stepped through while looking for the days asked for (about ten
// microseconds a step): a rule repeating every second, or one with a COUNT
// (which must be walked from its start) begun centuries ago, is cut here
// rather than walked for hours. A daily rule walked from 1750 still fits.
constexpr int kMaxRecurrenceSteps = 100000;
constexpr int kMaxFileRecurrenceSteps = 1000000;
// Event days handed out for one range of days: more than the cells of a
// page can hold in any case.
constexpr int kMaxEventDays = 20000;
} // namespace EventLimits

} // namespace ql
