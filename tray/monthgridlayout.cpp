#include "monthgridlayout.h"

#include "calendardates.h"

namespace osprel {

int FontPixelHeight(int points, int pixelsPerInch)
{
    // Rounded to the nearest pixel, as MulDiv did it for the old fonts.
    return (points * pixelsPerInch + 36) / 72;
}

int MinimumTitleHeight(int pixelsPerInch)
{
    return static_cast<int>(pixelsPerInch * 0.25);
}

MonthGridLayout LayoutTrayMonth(const ql::TRect &rect, int minTitleHeight, int headerFontHeight,
                                int year, int month, int startOfWeek, bool weekNumbers)
{
    MonthGridLayout g;
    const int firstColumn = ql::FirstColumnOfMonth(year, month, startOfWeek);
    const int days = ql::MonthLength(year, month);

    // The working rectangle keeps the last column and row of pixels out.
    const int L = rect.Left;
    const int T = rect.Top;
    const int R = rect.Right - 1;
    const int B = rect.Bottom - 1;

    int h = static_cast<int>((B - T) * 0.17);
    if (minTitleHeight > h)
        h = minTitleHeight;
    const int TB = T + 1 + h;
    g.Title = {L, T + 1, R, TB};
    g.TitleFill = {L, T + 1, R, TB + 1};

    const int WC = weekNumbers ? (R - L) / 12 : 0;
    g.WeekColumnWidth = WC;
    const int W = (R - L - WC) / 7;
    g.ColumnWidth = W;
    const int DL = L + WC; // where the day columns start

    const int HT = TB + 1;
    const int HB = HT + static_cast<int>(headerFontHeight * 1.5);
    g.HeaderFill = {L, HT, R, HB + 1};
    for (int c = 0; c < 7; ++c) {
        g.HeaderCells[c] = {DL + c * W + 1, HT, DL + c * W + W - 1, HB};
        g.HeaderDayNumbers[c] = ql::HeaderDayIndex(c, startOfWeek);
    }

    const int GT = HB;
    const int H = (B - GT) / 6;
    g.GridTop = GT;
    g.RowHeight = H;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            TCalendarCellInfo &cell = g.Cells[7 * r + c];
            // Unlike the designer's grid, the cells reach the right edge: the
            // last column takes the remainder pixels.
            cell.Rect = {DL + c * W + 1, GT + r * H + 1, c == 6 ? R : DL + c * W + W,
                         GT + r * H + H};
            cell.Day = ql::GridDay(r, c, firstColumn, days);
            if (weekNumbers && cell.Day != 0)
                g.RowWeeks[r] = ql::RowWeekNumber(year, month, r, startOfWeek);
        }
        if (weekNumbers)
            g.WeekCells[r] = {L + 1, GT + r * H + 1, DL, GT + r * H + H};
    }
    return g;
}

int DayAtPoint(const std::array<TCalendarCellInfo, 42> &cells, const QPoint &point)
{
    for (const TCalendarCellInfo &cell : cells) {
        if (cell.Rect.contains(point))
            return cell.Day;
    }
    return 0;
}

} // namespace osprel
