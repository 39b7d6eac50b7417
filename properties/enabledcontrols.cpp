/*
 * Decides which property controls are enabled: ControlsFor reads a layout's parts into
 * EnabledControls, and allows maps each control's ControlScope onto those parts.
 */
#include "enabledcontrols.h"

#include "layoutkinds.h"

namespace ql {

bool EnabledControls::allows(ControlScope scope) const
{
    switch (scope) {
    case ControlScope::Always:
        return true;
    case ControlScope::MainCalendar:
        return MainCalendar;
    case ControlScope::MainOrPlanner:
        return MainCalendar || Planner;
    case ControlScope::MiniCalendars:
        return MiniCalendars;
    case ControlScope::NotPlanner:
    // NotPlanner and MonthOrMiniClass share one test.
    case ControlScope::MonthOrMiniClass:
        // Layout classes 0 and 1 are exactly the layouts that are no planner.
        return !Planner;
    case ControlScope::DayPlanner:
        return DayPlanner;
    }
    // Reached only for a value outside the enum, which then disables the control.
    return false;
}

QString EnabledControls::dateHeading() const
{
    return Planner ? QStringLiteral("Select Starting Date")
                   : QStringLiteral("Select Month && Year");
}

EnabledControls ControlsFor(TCalendarLayout layout)
{
    EnabledControls e;
    e.MainCalendar = HasMainCalendar(layout);
    e.MiniCalendars = HasMiniCalendars(layout);
    e.Planner = IsPlanner(layout);
    e.DayPlanner = IsDayPlanner(layout);
    return e;
}

} // namespace ql
