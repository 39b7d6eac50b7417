/*
 * Maps between the layout list's 13 entries with an orientation and the TCalendarLayout values.
 * Non-planner entries come in portrait/landscape pairs, entry e giving layouts 2e and 2e+1.
 * Planner entries each have one layout, entry + 9.
 */
#include "layoutchoice.h"

#include "layoutkinds.h"

namespace ql {

namespace {

// Entries 9 and up are the planners, layouts 18 to 21.
constexpr int kFirstPlannerEntry = 9;

} // namespace

// Built once on first call; an entry's index is the Entry used by LayoutFromChoice.
const QStringList &LayoutListEntries()
{
    static const QStringList entries{
        QStringLiteral("1 Month Calendar "),
        QStringLiteral("1 Month Calendar, 2 Mini Calendars"),
        QStringLiteral("1 Month Calendar, 6 Mini Calendars Before & After "),
        QStringLiteral("1 Month Calendar, 12 Mini Calendars After "),
        QStringLiteral("6 Month Calendar (Mini Calendars)"),
        QStringLiteral("12 Month Calendar (Mini Calendars)"),
        QStringLiteral("24 Month Calendar (Mini Calendars)"),
        QStringLiteral("48 Month Calendar (Mini Calendars)"),
        QStringLiteral("60 Month Calendar (Mini Calendars)"),
        QStringLiteral("One Week Planner"),
        QStringLiteral("Two Week Planner"),
        QStringLiteral("Day Planner (10 hours) "),
        QStringLiteral("Day Planner (15 hours) "),
    };
    return entries;
}

TCalendarLayout LayoutFromChoice(const LayoutChoice &choice)
{
    // Planners ignore Landscape: entry 9 gives layout 18 and entry 12 gives 21.
    if (choice.Entry >= kFirstPlannerEntry)
        return static_cast<TCalendarLayout>(choice.Entry + kFirstPlannerEntry);
    // Entry 3 in landscape gives 2*3+1 = 7; in portrait, 6.
    return static_cast<TCalendarLayout>(2 * choice.Entry + (choice.Landscape ? 1 : 0));
}

LayoutChoice ChoiceFromLayout(TCalendarLayout layout)
{
    const int v = layout;
    // Layout 18 gives entry 9, portrait. Layout 7 gives entry 3 (7/2), landscape (7%2 is 1).
    if (IsPlanner(v))
        return {v - kFirstPlannerEntry, false};
    return {v / 2, v % 2 == 1};
}

} // namespace ql
