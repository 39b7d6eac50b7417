#pragma once

#include "caltypes.h"

namespace ql {

// What a page layout shows. The 22 layouts come in runs: month pages
// (loFullCalendar .. loFC12AfterLS, portrait and landscape in turn), pages of
// minis only (lopMC6Month .. loMC60MonthLS), then the four planners. Every
// question about a layout's kind is answered here, so that the page, its
// dialogs and the exporter agree when a layout is added or moved.

// A month grid with rich-text cells fills the page (minis may sit beside it).
constexpr bool HasMainCalendar(int layout)
{
    return layout >= loFullCalendar && layout <= loFC12AfterLS;
}

// The page shows mini calendars, beside a month grid or on their own.
constexpr bool HasMiniCalendars(int layout)
{
    return layout >= loFCMinisInTitle && layout <= loMC60MonthLS;
}

// A page of nothing but mini calendars.
constexpr bool IsMiniCalendarPage(int layout)
{
    return layout >= lopMC6Month && layout <= loMC60MonthLS;
}

constexpr bool IsWeekPlanner(int layout)
{
    return layout == loWeek || layout == lo2Week;
}

constexpr bool IsDayPlanner(int layout)
{
    return layout == loDay10 || layout == loDay15;
}

// A week or day planner: rows of cells under a title, no month grid.
constexpr bool IsPlanner(int layout)
{
    return IsWeekPlanner(layout) || IsDayPlanner(layout);
}

// The page has cells one can write and put icons in.
constexpr bool HasEditableCells(int layout)
{
    return HasMainCalendar(layout) || IsPlanner(layout);
}

// Days one page of a planner covers (7 or 14 for week planners, 1 for day
// planners); 0 for month pages, whose pages follow each other by month.
constexpr int PlannerDaysPerPage(int layout)
{
    switch (layout) {
    case loWeek:
        return 7;
    case lo2Week:
        return 14;
    case loDay10:
    case loDay15:
        return 1;
    default:
        return 0;
    }
}

// Hour rows of a day planner (before its "Notes" row); 0 for other layouts.
constexpr int DayPlannerHours(int layout)
{
    switch (layout) {
    case loDay10:
        return 10;
    case loDay15:
        return 15;
    default:
        return 0;
    }
}

} // namespace ql
