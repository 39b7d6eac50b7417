/*
 * Draws the tray calendar's month onto a painter. DrawTrayCalendar gets every rectangle from
 * LayoutTrayMonth and then paints in a fixed order: background, title band, day-name band,
 * optional week numbers, then the day cells. Each fill covers what came before it. Fonts are sized
 * in device pixels with the same FontPixelHeight that sized the layout's header band. The
 * painter's state is saved and restored around all of this, so callers keep their pen, brush and
 * font.
 */
#include "monthgridpainter.h"

#include "monthgridlayout.h"

#include <QPainter>

namespace osprel {

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine;

void fill(QPainter &painter, const ql::TRect &r, const QColor &color)
{
    painter.fillRect(r.toQRect(), color);
}

} // namespace

QFont CalendarFont(const QString &name, int points, std::uint8_t style, int pixelsPerInch)
{
    QFont font(name);
    font.setPixelSize(FontPixelHeight(points, pixelsPerInch));
    // Each style bit is tested by mask; any non-zero result counts as true.
    font.setBold(style & ql::fsBold);
    font.setItalic(style & ql::fsItalic);
    font.setUnderline(style & ql::fsUnderline);
    font.setStrikeOut(style & ql::fsStrikeOut);
    return font;
}

QColor TodayFillColor(const QColor &background)
{
    // Mixed toward white, or toward black on very light backgrounds.
    const bool light = background.lightness() > 200;
    // On a dark background each channel moves 55% toward white: a red of 100 becomes 100 + 155 ×
    // 0.55 = 185 after truncation. Backgrounds lighter than 200 move 20% toward black instead.
    const double share = light ? 0.2 : 0.55;
    const int target = light ? 0 : 255;
    auto mix = [&](int channel) { return int(channel + (target - channel) * share); };
    return QColor(mix(background.red()), mix(background.green()), mix(background.blue()));
}

void DrawTrayCalendar(QPainter &painter, TCalendarAttributes &a, int pixelsPerInch)
{
    painter.save();
    // With antialiasing off, fills and one-pixel frames land on whole pixels, matching the
    // layout's integer rectangles.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const MonthGridLayout g =
        LayoutTrayMonth(a.Rect, a.MinTitleHeight, FontPixelHeight(a.HeadersFontSize, pixelsPerInch),
                        a.Year, a.Month, a.StartOfWeek, a.WeekNumbers);

    fill(painter, a.Rect, a.BackgroundColor);

    fill(painter, g.TitleFill, a.TitleBGColor);
    painter.setFont(
        CalendarFont(a.TitleFontName, a.TitleFontSize, a.TitleFontStyle, pixelsPerInch));
    painter.setPen(a.TitleFontColor);
    // A month outside 1..12 leaves the name empty, so the title shows only the year.
    const QString monthName = a.Month >= 1 && a.Month <= 12 ? a.MonthNames[a.Month - 1] : QString();
    painter.drawText(g.Title.toQRect(), kTextFlags, monthName + u' ' + QString::number(a.Year));

    fill(painter, g.HeaderFill, a.HeadersBGColor);
    painter.setFont(
        CalendarFont(a.HeadersFontName, a.HeadersFontSize, a.HeadersFontStyle, pixelsPerInch));
    painter.setPen(a.HeadersFontColor);
    for (int c = 0; c < 7; ++c) {
        // HeaderDayNumbers run from 1 to 7, hence the minus one; each name is cut to three
        // characters.
        painter.drawText(g.HeaderCells[c].toQRect(), kTextFlags,
                         a.DayNames[g.HeaderDayNumbers[c] - 1].left(3));
    }

    if (g.WeekColumnWidth > 0) {
        // The day numbers' face at two thirds of their size, in their colour.
        painter.setFont(
            CalendarFont(a.CellFontName, a.CellFontSize * 2 / 3, a.CellFontStyle, pixelsPerInch));
        painter.setPen(a.CellFontColor);
        for (int r = 0; r < 6; ++r) {
            if (g.RowWeeks[r] != 0)
                painter.drawText(g.WeekCells[r].toQRect(), kTextFlags,
                                 QString::number(g.RowWeeks[r]));
        }
    }

    painter.setFont(CalendarFont(a.CellFontName, a.CellFontSize, a.CellFontStyle, pixelsPerInch));
    for (int i = 0; i < 42; ++i) {
        const TCalendarCellInfo &cell = g.Cells[i];
        const int d = cell.Day;
        if (d != 0) {
            if (d == a.TodayDay) {
                // Inside the selection frame's place, so both show at once.
                const ql::TRect &r = cell.Rect;
                // The fill is inset 2 pixels on each side: the cell (1, 49, 46, 67) gets a fill at
                // (3, 51) that is 41 × 14.
                painter.fillRect(r.Left + 2, r.Top + 2, r.Right - r.Left - 4, r.Bottom - r.Top - 4,
                                 TodayFillColor(a.BackgroundColor));
            }
            painter.setPen(a.NotesFlags[d - 1] ? a.NotesColor : a.CellFontColor);
            painter.drawText(cell.Rect.toQRect(), kTextFlags, QString::number(d));
            if (d == a.SelectedDay) {
                // Corners (Left + 1, Top + 1) and (Right - 2, Bottom - 2), both
                // inside the frame: a one-pixel pen strokes one pixel more than
                // the rectangle's width and height.
                const ql::TRect &r = cell.Rect;
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r.Left + 1, r.Top + 1, r.Right - r.Left - 3, r.Bottom - r.Top - 3);
            }
        }
        // Blank cells are copied too, so Cells always matches the layout just drawn.
        a.Cells[i] = cell;
    }
    painter.restore();
}

} // namespace osprel
