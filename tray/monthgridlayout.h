#pragma once

#include "traycalendarattributes.h"

#include <array>

namespace osprel {

// Where everything of the tray calendar's month grid goes, computed from the
// grid rectangle alone so that it can be checked with numbers. For the 328 x
// 164 grid of the window at 96 pixels per inch: a title band of 27 pixels
// one pixel below the top, a header band of 19, columns of 46 and rows of 19
// pixels; the first cell is (1, 49, 46, 67) and the last column reaches 327.
struct MonthGridLayout
{
    ql::TRect Title;      // the title text is centred in it
    ql::TRect TitleFill;  // one pixel taller than the text rectangle
    ql::TRect HeaderFill; // the black band of day names
    std::array<ql::TRect, 7> HeaderCells{};
    std::array<int, 7> HeaderDayNumbers{}; // 1 = Sunday .. 7 = Saturday
    int ColumnWidth = 0;
    int RowHeight = 0;
    int GridTop = 0;
    std::array<TCalendarCellInfo, 42> Cells{};
    // With week numbers: a column of a twelfth of the width left of the days
    // (which share the rest), each row's ISO week number (that of its Monday;
    // 0 for a row without a day of the month) and where it is written.
    int WeekColumnWidth = 0;
    std::array<int, 6> RowWeeks{};
    std::array<ql::TRect, 6> WeekCells{};

    bool operator==(const MonthGridLayout &o) const
    {
        return Title == o.Title && TitleFill == o.TitleFill && HeaderFill == o.HeaderFill &&
               HeaderCells == o.HeaderCells && HeaderDayNumbers == o.HeaderDayNumbers &&
               ColumnWidth == o.ColumnWidth && RowHeight == o.RowHeight && GridTop == o.GridTop &&
               Cells == o.Cells && WeekColumnWidth == o.WeekColumnWidth && RowWeeks == o.RowWeeks &&
               WeekCells == o.WeekCells;
    }
};

// The character height in device pixels of a font of that many points, the
// way the old screen fonts were sized: 10 points at 96 pixels per inch are 13.
int FontPixelHeight(int points, int pixelsPerInch);
// Trunc(pixels per inch x 0.25): 24 at 96 pixels per inch.
int MinimumTitleHeight(int pixelsPerInch);

// headerFontHeight: FontPixelHeight of the day names' font.
MonthGridLayout LayoutTrayMonth(const ql::TRect &rect, int minTitleHeight, int headerFontHeight,
                                int year, int month, int startOfWeek, bool weekNumbers = false);

// The day of the first cell (row-major) containing the point, right and
// bottom edges excluded; 0 for the title, the day names, a blank cell or the
// strip below the last row.
int DayAtPoint(const std::array<TCalendarCellInfo, 42> &cells, const QPoint &point);

} // namespace osprel
