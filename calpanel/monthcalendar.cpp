#include "monthcalendar.h"

#include "canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ql {

void TCalendarAttributes::setTitleFont(const CalFont &f, int size)
{
    TitleFontName = f.Name;
    TitleFontSize = size;
    TitleFontStyle = f.Style;
    TitleFontColor = f.Color;
}

void TCalendarAttributes::setHeadersFont(const CalFont &f, int size)
{
    HeadersFontName = f.Name;
    HeadersFontSize = size;
    HeadersFontStyle = f.Style;
    HeadersFontColor = f.Color;
}

void TCalendarAttributes::setCellFont(const CalFont &f, int size)
{
    CellFontName = f.Name;
    CellFontSize = size;
    CellFontStyle = f.Style;
    CellFontColor = f.Color;
}

QString ShortDayName(const QString &name, TCalHeadersStyle style)
{
    switch (style) {
    case dsFirstChar:
        return name.left(1);
    case dsThreeChars:
        return name.left(3);
    case dsWhole:
        break;
    }
    return name;
}

int MonthTitleHeight(int top, int bottom, int minTitleHeight)
{
    const int h = static_cast<int>(std::trunc((bottom - top) * 0.17));
    return minTitleHeight > h ? minTitleHeight : h;
}

MonthGridGeometry ComputeMonthGrid(const TCalendarAttributes &a, int headerFontPixels,
                                   int numberLineHeight)
{
    MonthGridGeometry g;
    const int L = a.Rect.Left, T = a.Rect.Top;
    const int R = a.Rect.Right - 1, B = a.Rect.Bottom - 1;
    g.Left = L;
    g.Top = T;
    g.Right = R;
    g.Bottom = B;
    g.Title = {L, T + 1, R, T + 1 + MonthTitleHeight(T, B, a.MinTitleHeight)};
    // Header band: 1.5 times the font's character height.
    g.HeaderTop = g.Title.Bottom + 1;
    g.HeaderBottom = g.HeaderTop + static_cast<int>(std::trunc(headerFontPixels * 1.5));
    // Week numbers take a twelfth of the width, out of what the seven days
    // would otherwise share, so the grid keeps its outline: a column about
    // three fifths as wide as a day's, where two digits at two thirds of the
    // day numbers' size fit even in the smallest mini.
    if (a.WeekNumbers)
        g.WeekColumnWidth = (R - L) / 12;
    g.ColumnWidth = (R - L - g.WeekColumnWidth) / 7;
    // The remainder pixels of the division stay below the last row and right
    // of the last column, outside every cell.
    g.RowHeight = (B - g.HeaderBottom) / 6;

    const int W = g.ColumnWidth, H = g.RowHeight, GT = g.HeaderBottom, GL = g.gridLeft();
    const int C = FirstColumnOfMonth(a.Year, a.Month, a.StartOfWeek);
    const int N = MonthLength(a.Year, a.Month);
    const bool upperRight = a.NumberPosition == cnpUpperRight;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            TRect cell{GL + c * W + 1, GT + r * H + 1, GL + (c + 1) * W - 1, GT + (r + 1) * H - 1};
            if (upperRight) {
                cell.Left += a.insetX(4);
                cell.Right -= a.insetX(5);
            }
            TCalendarCellInfo &info = g.Cells[static_cast<size_t>(r) * 7 + static_cast<size_t>(c)];
            info.Rect = cell;
            info.Day = GridDay(r, c, C, N);
            // Centred numbers fill their cell: there is no room for contents.
            if (upperRight) {
                info.FreeRect = cell;
                info.FreeRect.Top += numberLineHeight;
            }
            if (a.WeekNumbers && info.Day != 0)
                g.RowWeeks[static_cast<size_t>(r)] =
                    RowWeekNumber(a.Year, a.Month, r, a.StartOfWeek);
        }
    }
    return g;
}

MonthGridGeometry MeasureMonthGrid(QPainter &p, const TCalendarAttributes &a)
{
    // Only the header font's size in device pixels and a digit's height
    // enter the geometry; both are measured on the painter's device.
    const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
    const bool upperRight = a.NumberPosition == cnpUpperRight;
    SetCanvasFont(p, a.CellFontName, a.CellFontSize, a.CellFontStyle, a.CellFontColor);
    const int numberLine = upperRight ? TextHeight(p, QStringLiteral("9")) : 0;
    return ComputeMonthGrid(a, MulDiv(a.HeadersFontSize, dpi, 72), numberLine);
}

void DrawMonthCalendar(QPainter &p, TCalendarAttributes &a)
{
    const MonthGridGeometry g = MeasureMonthGrid(p, a);
    const int L = g.Left, T = g.Top, R = g.Right, B = g.Bottom;

    FillSolid(p, a.Rect, a.BackgroundColor);
    FillSolid(p, {L, T, R, B}, a.BackgroundColor);

    // Title band.
    SetCanvasFont(p, a.TitleFontName, a.TitleFontSize, a.TitleFontStyle, a.TitleFontColor);
    FillSolid(p, {L, T + 1, R, g.Title.Bottom + 1}, a.TitleBGColor);
    QString titleText = (a.Month >= 1 && a.Month <= 12) ? a.Names.month(a.Month) : QString();
    if (a.ShowYear)
        titleText += QLatin1Char(' ') + QString::number(a.Year);
    DrawTextIn(p, g.Title, titleText, TextAlign::CenterCenter);

    // Header band.
    SetCanvasFont(p, a.HeadersFontName, a.HeadersFontSize, a.HeadersFontStyle, a.HeadersFontColor);
    FillSolid(p, {L, g.HeaderTop, R, g.HeaderBottom + 1}, a.HeadersBGColor);
    DrawBorderLines(p, {L, g.HeaderTop, R, g.HeaderBottom}, a.HeadersBorder);
    for (int c = 0; c < 7; ++c) {
        const QString name = a.Names.day(HeaderDayIndex(c, a.StartOfWeek));
        DrawTextIn(p, g.headerCell(c), ShortDayName(name, a.HeadersStyle), TextAlign::CenterCenter);
    }

    // Grid.
    SetCanvasFont(p, a.CellFontName, a.CellFontSize, a.CellFontStyle, a.CellFontColor);
    const int GT = g.HeaderBottom;
    const int W = g.ColumnWidth, H = g.RowHeight;

    int firstLine = 0, lastLine = -1;
    switch (a.CellBorder) {
    case cbNone:
        break;
    case cbAll:
    case cbTopBottom:
        firstLine = 0;
        lastLine = 6;
        break;
    case cbTop:
        firstLine = 0;
        lastLine = 5;
        break;
    case cbBottom:
        firstLine = 1;
        lastLine = 6;
        break;
    }
    LineBatch gridLines;
    for (int i = firstLine; i <= lastLine; ++i) {
        const int y = i == 6 ? B : GT + i * H;
        gridLines.add({L, y}, {R, y});
    }
    if (a.CellBorder == cbAll) {
        if (g.WeekColumnWidth > 0)
            gridLines.add({L, GT}, {L, B});
        for (int j = 0; j <= 7; ++j) {
            const int x = j == 7 ? R : g.gridLeft() + j * W;
            gridLines.add({x, GT}, {x, B});
        }
    }
    gridLines.draw(p);

    for (const TCalendarCellInfo &info : g.Cells) {
        if (info.Day != 0) {
            DrawTextIn(p, info.Rect, QString::number(info.Day),
                       a.NumberPosition == cnpUpperRight ? TextAlign::RightTop
                                                         : TextAlign::CenterCenter);
        }
    }
    if (g.WeekColumnWidth > 0) {
        // In the day numbers' font at two thirds of their size but not below
        // six points (the smallest a mini's numbers usually are) unless the
        // day numbers are smaller still, placed as they are: at the top of
        // the row beside numbers in the upper right, in the middle beside
        // centred ones.
        // A column too narrow for two digits (a mini on small paper) takes a
        // smaller size rather than cutting them off.
        const int floor = std::min(a.CellFontSize, a.WeekNumberMinimumSize);
        const int room = g.weekCell(0).Right - g.weekCell(0).Left;
        for (int size = std::max(a.CellFontSize * 2 / 3, floor); size >= 1; --size) {
            SetCanvasFont(p, a.CellFontName, size, a.CellFontStyle, a.CellFontColor);
            if (p.fontMetrics().horizontalAdvance(QStringLiteral("53")) <= room)
                break;
        }
        for (int r = 0; r < 6; ++r) {
            const int week = g.RowWeeks[static_cast<size_t>(r)];
            if (week != 0) {
                DrawTextIn(p, g.weekCell(r), QString::number(week),
                           a.NumberPosition == cnpUpperRight ? TextAlign::CenterTop
                                                             : TextAlign::CenterCenter);
            }
        }
    }
    a.Cells = g.Cells;

    DrawBorderLines(p, {L, T, R, B}, a.CalendarBorder);
}

} // namespace ql
