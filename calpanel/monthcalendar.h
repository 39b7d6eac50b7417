#pragma once

#include "calendarattributes.h"

class QPainter;

namespace ql {

// Where everything of a month grid goes, in device pixels: pure arithmetic on
// the record's rectangle, date and number position, so that drawing and hit
// testing place the cells alike. The two text heights are the only things
// measured with the fonts: the header font's size in device pixels (its point
// size at the device's resolution) and, for numbers in the upper right
// corner, the height of a digit in the cell font.
struct MonthGridGeometry
{
    // The working rectangle: the record's rectangle less its last column and row.
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    TRect Title;
    int HeaderTop = 0;
    int HeaderBottom = 0; // also the grid's top line
    int ColumnWidth = 0;
    int RowHeight = 0;
    // The week number column left of the seven day columns; 0 without week
    // numbers, so the day columns start at Left as they always have.
    int WeekColumnWidth = 0;
    std::array<TCalendarCellInfo, kCellCount> Cells{};
    // The week number of each row, 0 for a row without a day of the month
    // (and for every row without week numbers).
    std::array<int, 6> RowWeeks{};

    // Where the day columns start.
    int gridLeft() const { return Left + WeekColumnWidth; }
    // The day-name header cell of column c (0..6).
    TRect headerCell(int c) const
    {
        return {gridLeft() + c * ColumnWidth + 1, HeaderTop, gridLeft() + (c + 1) * ColumnWidth - 1,
                HeaderBottom};
    }
    // Where the week number of row r (0..5) is written.
    TRect weekCell(int r) const
    {
        return {Left + 1, HeaderBottom + r * RowHeight + 1, gridLeft() - 1,
                HeaderBottom + (r + 1) * RowHeight - 1};
    }
};

MonthGridGeometry ComputeMonthGrid(const TCalendarAttributes &a, int headerFontPixels,
                                   int numberLineHeight);

// The grid as DrawMonthCalendar places it on p's device, the two text heights
// measured with the record's fonts at the device's resolution. Draws nothing;
// leaves the cell font set on p.
MonthGridGeometry MeasureMonthGrid(QPainter &p, const TCalendarAttributes &a);

// Draws the month grid the record describes (title band, day-name header,
// 6 x 7 number cells, borders) and writes the rectangle, day and free area of
// all 42 cells (those of ComputeMonthGrid) back into a.Cells. Used for the
// main calendar and every mini.
void DrawMonthCalendar(QPainter &p, TCalendarAttributes &a);

// The header text of a day name for a header style.
QString ShortDayName(const QString &name, TCalHeadersStyle style);

// Title band height for a grid whose working rectangle is (bottom - top) high.
int MonthTitleHeight(int top, int bottom, int minTitleHeight);

} // namespace ql
