#pragma once

#include "calendarattributes.h"

#include <QLocale>
#include <QStringList>

class QPainter;

namespace ql {

// Week planner (a.DayCount day rows) and day planner (a.HourCount hour rows),
// each with a last "Notes" row. Both write Cells[0 .. rows - 1] and leave the
// other entries alone.
void DrawWeekPlanner(QPainter &p, TCalendarAttributes &a);
void DrawDayPlanner(QPainter &p, TCalendarAttributes &a, const QLocale &locale = QLocale());
void DrawPlannerGrid(QPainter &p, TCalendarAttributes &a, int rowCount, const QString &title,
                     const QStringList &labels, const QStringList &subLabels);

// Where everything of a planner goes, in device pixels: rowCount rows (the
// last one the notes row) under a title band as high as the title font's
// line, a label column of 15 percent at the left. Cells[0 .. rows - 1] are the
// rows' cells (at most kCellCount), the rest stay empty.
struct PlannerGeometry
{
    // The working rectangle: the record's rectangle less its last column and row.
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    TRect Title;
    int GridTop = 0;
    int RowHeight = 0;
    int LabelRight = 0;
    int RowCount = 0;
    std::array<TCalendarCellInfo, kCellCount> Cells{};
};

PlannerGeometry ComputePlannerGrid(const TCalendarAttributes &a, int rowCount, int titleLineHeight);
// The grid as DrawPlannerGrid places it on p's device, the title line measured
// with the record's title font at the device's resolution. Draws nothing;
// leaves the title font set on p.
PlannerGeometry MeasurePlannerGrid(QPainter &p, const TCalendarAttributes &a, int rowCount);

// The rows of the two planners: the days or hours and the notes row.
inline int WeekPlannerRows(const TCalendarAttributes &a)
{
    return a.DayCount + 1;
}
inline int DayPlannerRows(const TCalendarAttributes &a)
{
    return a.HourCount + 1;
}

// Time + minutes, a minute being 0.000694445 of a day; a negative sum gives 0.
TTime AddMinutes(int minutes, TTime time);

// The texts the planners show, apart from the drawing.
QString WeekPlannerTitle(int year, int month, int day, int dayCount, const MonthDayNames &names);
// The ISO weeks a week planner shows, for its title: "Week 53", or
// "Weeks 53-1" when its days reach into a second or third week.
QString PlannerWeekText(int year, int month, int day, int dayCount);
QString DayPlannerTitle(int year, int month, int day, const MonthDayNames &names);
// "h:mm AM": 12-hour clock, hour without a leading zero (0 shows as 12).
QString PlannerTimeLabel(TTime time, const QLocale &locale);

} // namespace ql
