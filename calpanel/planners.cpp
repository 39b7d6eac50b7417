/*
 * Builds the week and day planners: their titles, week text and hour labels, and a grid of a label
 * column and rows under a title band. DrawWeekPlanner and DrawDayPlanner turn the record's start
 * day into one label and sub-label per row plus a "Notes" row, then hand them to DrawPlannerGrid.
 * DrawPlannerGrid measures the layout through MeasurePlannerGrid and ComputePlannerGrid, draws it,
 * and copies the row cells into the record. MeasurePlannerGrid leaves the title font on the
 * painter, and the title is drawn with it before the header font replaces it.
 */
#include "planners.h"

#include "calendardates.h"
#include "canvas.h"
#include "monthcalendar.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ql {

namespace {

QString num(int v)
{
    return QString::number(v);
}

// The first day a planner shows. Callers pass a real day of the month; a
// stray day draws from the 1st and a stray month or year (a page set to year 0
// by a program, say) from the nearest one a file can hold, so that every name
// looked up below is one of the twelve months.
QDate plannerDate(int year, int month, int day)
{
    // A day past the month's end makes the date invalid. For example, day 31 of a 30-day month, in
    // a year inside the range, gives the 1st of that month; month 13 becomes the 1st of month 12.
    const QDate d(year, month, day);
    if (d.isValid() && year >= kFirstYear && year <= kLastYear)
        return d;
    return QDate(std::clamp(year, kFirstYear, kLastYear), std::clamp(month, 1, 12), 1);
}

QDate plannerStart(const TCalendarAttributes &a)
{
    return plannerDate(a.Year, a.Month, a.Day);
}

} // namespace

TTime AddMinutes(int minutes, TTime time)
{
    // Sixty minutes adds about 0.0417 of a day. Only the lower end is clamped, so a sum past one
    // day is kept as it is.
    const TTime t = time + minutes * 0.000694445;
    return t < 0 ? 0 : t;
}

QString WeekPlannerTitle(int year, int month, int day, int dayCount, const MonthDayNames &names)
{
    const QDate s = plannerDate(year, month, day);
    const QDate e = s.addDays(dayCount - 1);
    const QString &sm = names.month(s.month());
    const QString &em = names.month(e.month());
    // Three forms, by how far the range reaches: "December 30, 2024 - January 5, 2025" across a
    // year, "March 28 - April 3, 2024" across a month, and "March 4-10, 2024" inside one month.
    if (e.year() != s.year()) {
        return sm + QLatin1Char(' ') + num(s.day()) + QStringLiteral(", ") + num(s.year()) +
               QStringLiteral(" - ") + em + QLatin1Char(' ') + num(e.day()) + QStringLiteral(", ") +
               num(e.year());
    }
    if (e.month() != s.month()) {
        return sm + QLatin1Char(' ') + num(s.day()) + QStringLiteral(" - ") + em +
               QLatin1Char(' ') + num(e.day()) + QStringLiteral(", ") + num(s.year());
    }
    return sm + QLatin1Char(' ') + num(s.day()) + QLatin1Char('-') + num(e.day()) +
           QStringLiteral(", ") + num(s.year());
}

QString PlannerWeekText(int year, int month, int day, int dayCount)
{
    const QDate s = plannerDate(year, month, day);
    // Clamping to one day keeps the end from falling before the start when dayCount is 0 or
    // negative.
    const QDate e = s.addDays(std::max(dayCount, 1) - 1);
    const int first = IsoWeekOf(s.year(), s.month(), s.day()).Week;
    const int last = IsoWeekOf(e.year(), e.month(), e.day()).Week;
    // Only the week numbers are compared, not the years they belong to.
    if (first == last)
        return QStringLiteral("Week %1").arg(first);
    return QStringLiteral("Weeks %1-%2").arg(first).arg(last);
}

QString DayPlannerTitle(int year, int month, int day, const MonthDayNames &names)
{
    const QDate d = plannerDate(year, month, day);
    const int dow = DayOfWeek(d.year(), d.month(), d.day()); // 1 = Sunday
    return names.day(dow) + QStringLiteral(", ") + names.month(d.month()) + QLatin1Char(' ') +
           num(d.day()) + QStringLiteral(", ") + num(d.year());
}

QString PlannerTimeLabel(TTime time, const QLocale &locale)
{
    int hour = 0, minute = 0;
    DecodeTime(time, hour, minute);
    // Hour 0 shows as 12 AM, 12 as 12 PM, and 13 as 1 PM.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    const QString designator = hour < 12 ? locale.amText() : locale.pmText();
    return QStringLiteral("%1:%2 %3").arg(h12).arg(minute, 2, 10, QLatin1Char('0')).arg(designator);
}

void DrawWeekPlanner(QPainter &p, TCalendarAttributes &a)
{
    const QDate s = plannerStart(a);
    QString title = WeekPlannerTitle(s.year(), s.month(), s.day(), a.DayCount, a.Names);
    if (a.WeekNumbers) {
        title += QStringLiteral(" (") + PlannerWeekText(s.year(), s.month(), s.day(), a.DayCount) +
                 QLatin1Char(')');
    }
    QStringList labels, subLabels;
    for (int i = 0; i < a.DayCount; ++i) {
        const QDate d = s.addDays(i);
        const int dow = DayOfWeek(d.year(), d.month(), d.day());
        labels << ShortDayName(a.Names.day(dow), a.HeadersStyle);
        // The sub-label is the day number and the month name's first three letters, e.g. "5 Jan".
        subLabels << num(d.day()) + QLatin1Char(' ') + a.Names.month(d.month()).left(3);
    }
    labels << QStringLiteral("Notes");
    // The notes row makes the label count equal WeekPlannerRows, so each grid row gets one label.
    subLabels << QString();
    DrawPlannerGrid(p, a, WeekPlannerRows(a), title, labels, subLabels);
}

void DrawDayPlanner(QPainter &p, TCalendarAttributes &a, const QLocale &locale)
{
    const QDate s = plannerStart(a);
    const QString title = DayPlannerTitle(s.year(), s.month(), s.day(), a.Names);
    QStringList labels, subLabels;
    TTime t = a.StartTime;
    for (int i = 0; i < a.HourCount; ++i) {
        labels << PlannerTimeLabel(t, locale);
        subLabels << QString();
        t = AddMinutes(60, t);
    }
    labels << QStringLiteral("Notes");
    subLabels << QString();
    DrawPlannerGrid(p, a, DayPlannerRows(a), title, labels, subLabels);
}

PlannerGeometry ComputePlannerGrid(const TCalendarAttributes &a, int rowCount, int titleLineHeight)
{
    PlannerGeometry g;
    if (rowCount <= 0)
        return g;
    const int L = a.Rect.Left, T = a.Rect.Top;
    // Worked example: a rectangle 0..800 by 0..600, an 8-row grid and a 20-pixel title line give R
    // 799, B 599, GridTop 22, RowHeight 577 / 8 = 72, and LabelRight trunc(119.85) = 119.
    const int R = a.Rect.Right - 1, B = a.Rect.Bottom - 1;
    g.Left = L;
    g.Top = T;
    g.Right = R;
    g.Bottom = B;
    g.RowCount = rowCount;
    g.Title = {L + a.insetX(5), T + 1, R - a.insetX(5), T + 1 + titleLineHeight};
    g.GridTop = g.Title.Bottom + 1;
    g.RowHeight = (B - g.GridTop) / rowCount;
    g.LabelRight = L + static_cast<int>(std::trunc((R - L) * 0.15));

    const int GT = g.GridTop, RH = g.RowHeight, LR = g.LabelRight;
    // Rows past kCellCount are drawn but get no cell, which keeps the Cells index in range.
    const int rows = rowCount < kCellCount ? rowCount : kCellCount;
    for (int i = 0; i < rows; ++i) {
        // The last row reaches down to the table's bottom: the remainder of
        // the division goes to the notes.
        const int y = i == rowCount - 1 ? B : GT + (i + 1) * RH;
        TCalendarCellInfo &cell = g.Cells[static_cast<size_t>(i)];
        cell.FreeRect =
            TRect{LR + a.insetX(4), GT + i * RH + a.insetY(4), R - a.insetX(4), y - a.insetY(4)};
        cell.Rect = cell.FreeRect;
    }
    return g;
}

PlannerGeometry MeasurePlannerGrid(QPainter &p, const TCalendarAttributes &a, int rowCount)
{
    // The fixed text only measures the line height.
    SetCanvasFont(p, a.TitleFontName, a.TitleFontSize, a.TitleFontStyle, a.TitleFontColor);
    return ComputePlannerGrid(a, rowCount, TextHeight(p, QStringLiteral("Weekly Planner")));
}

void DrawPlannerGrid(QPainter &p, TCalendarAttributes &a, int rowCount, const QString &title,
                     const QStringList &labels, const QStringList &subLabels)
{
    if (rowCount <= 0)
        return;
    const PlannerGeometry g = MeasurePlannerGrid(p, a, rowCount);
    const int L = g.Left, T = g.Top, R = g.Right, B = g.Bottom;

    FillSolid(p, a.Rect, a.BackgroundColor);
    FillSolid(p, {L, T, R, B}, a.BackgroundColor);
    DrawTextIn(p, g.Title, title, TextAlign::CenterCenter);

    // The table is outlined inside its half-open area: its right and bottom
    // edges lie on R - 1 and B - 1.
    const int GT = g.GridTop;
    FillSolid(p, {L, GT, R, B}, a.BackgroundColor);
    DrawBorderLines(p, {L, GT, R - 1, B - 1}, cbAll);

    const int RH = g.RowHeight;
    const int LR = g.LabelRight;
    FillSolid(p, {L + 1, GT + 1, LR, B - 1}, a.HeadersBGColor);

    SetCanvasFont(p, a.HeadersFontName, a.HeadersFontSize, a.HeadersFontStyle, a.HeadersFontColor);
    // Each label sits bottom-aligned in the row's upper half and its sub-label top-aligned in the
    // lower half. labels.value gives an empty text for a missing index, so short lists draw
    // blanks.
    const int half = RH / 2;
    for (int i = 0; i < rowCount; ++i) {
        const int top = GT + 1 + i * RH;
        DrawTextIn(p, {L + 1, top, LR, top + half}, labels.value(i), TextAlign::CenterBottom);
        DrawTextIn(p, {L + 1, top + half, LR, top + 2 * half}, subLabels.value(i),
                   TextAlign::CenterTop);
    }

    LineBatch rowLines;
    // The divider runs the full grid height. Horizontal lines go only between rows, because the
    // border already draws the top and bottom edges.
    rowLines.add({LR, GT}, {LR, B});
    for (int i = 1; i < rowCount; ++i) {
        const int y = GT + i * RH;
        rowLines.add({L, y}, {R, y});
    }
    rowLines.draw(p);

    const int rows = rowCount < kCellCount ? rowCount : kCellCount;
    // Only the first rows entries of a.Cells are overwritten, so cells left from an earlier,
    // larger layout stay as they were.
    for (int i = 0; i < rows; ++i)
        a.Cells[static_cast<size_t>(i)] = g.Cells[static_cast<size_t>(i)];
}

} // namespace ql
