/*
 * Checks the tray's month view. LayoutTrayMonth turns a rectangle, a title height, a font height,
 * a year, a month and a week start into bands, column sizes and 42 day cells. DayAtPoint maps a
 * point back to a day through those cells. DrawTrayCalendar paints the month into an image and
 * fills the attributes' cells. The layout tests assert exact rectangles, while the painter tests
 * read single pixels of the painted image and check them against the layout's cells.
 */
#include "monthgridlayout.h"
#include "monthgridpainter.h"
#include "traydate.h"
#include "traytestutil.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace ql;
using namespace osprel;

namespace {

// Also sets the size of paintedMonth's image, so layout coordinates and image pixels coincide.
const TRect WindowGrid{0, 0, 328, 164}; // the window's grid at 96 pixels per inch

// Passes the 96-dpi title minimum and the 10-point font height, so its cells match those
// DrawTrayCalendar produces at 96 dpi, as the painter test checks.
MonthGridLayout layoutOf(int year, int month, int startOfWeek, const TRect &rect = WindowGrid)
{
    return LayoutTrayMonth(rect, MinimumTitleHeight(96), FontPixelHeight(10, 96), year, month,
                           startOfWeek);
}

// Searches all 42 cells in order. It returns -1 for a day not in the grid, which never equals an
// expected index of 7 * row + column.
int cellOfDay(const MonthGridLayout &g, int day)
{
    for (int i = 0; i < 42; ++i) {
        if (g.Cells[i].Day == day)
            return i;
    }
    return -1;
}

} // namespace

// The title is Trunc(163 x 0.17) = 27 pixels, above the 24-pixel minimum. The 327 usable pixels
// give 327 / 7 = 46 per column, so column i starts at 1 + 46 i and cell 6 starts at 277. Rows step
// by 19 from 49, so row 5 starts at 144 and ends 18 pixels lower, at 162.
TEST(MonthGridLayout, WorkedExampleOfTheWindowGrid)
{
    EXPECT_EQ(FontPixelHeight(10, 96), 13);
    EXPECT_EQ(FontPixelHeight(16, 96), 21);
    EXPECT_EQ(MinimumTitleHeight(96), 24);
    EXPECT_EQ(MinimumTitleHeight(120), 30);

    const MonthGridLayout g = layoutOf(1997, 1, 1);
    EXPECT_EQ(g.Title, (TRect{0, 1, 327, 28})); // 27 pixels, one below the top
    EXPECT_EQ(g.TitleFill, (TRect{0, 1, 327, 29}));
    EXPECT_EQ(g.HeaderFill, (TRect{0, 29, 327, 49})); // 19 pixels of band, filled one more
    EXPECT_EQ(g.ColumnWidth, 46);
    EXPECT_EQ(g.RowHeight, 19);
    EXPECT_EQ(g.GridTop, 48);
    EXPECT_EQ(g.HeaderCells[0], (TRect{1, 29, 45, 48}));
    EXPECT_EQ(g.HeaderCells[6], (TRect{277, 29, 321, 48}));
    EXPECT_EQ(g.Cells[0].Rect, (TRect{1, 49, 46, 67}));
    EXPECT_EQ(g.Cells[1].Rect, (TRect{47, 49, 92, 67}));
    EXPECT_EQ(g.Cells[6].Rect, (TRect{277, 49, 327, 67})); // the last column reaches 327
    EXPECT_EQ(g.Cells[41].Rect, (TRect{277, 144, 327, 162}));
    // January 1997 starts on a Wednesday.
    EXPECT_EQ(g.Cells[3].Day, 1);
    // Day 0 marks a blank cell, before the 1st or after the 31st, which sits in cell 3 + 30 = 33.
    EXPECT_EQ(g.Cells[2].Day, 0);
    EXPECT_EQ(g.Cells[33].Day, 31);
    EXPECT_EQ(g.Cells[34].Day, 0);
}

// The title height is the larger of Trunc((height - 1) x 0.17) and MinimumTitleHeight, counted
// from one pixel below the top.
TEST(MonthGridLayout, TitleBandNeverGetsLowerThanAQuarterInch)
{
    const MonthGridLayout small = layoutOf(1997, 1, 1, {0, 0, 140, 100});
    EXPECT_EQ(small.Title, (TRect{0, 1, 139, 25})); // Trunc(99 x 0.17) = 16 < 24
    const MonthGridLayout tall = layoutOf(1997, 1, 1, {0, 0, 328, 400});
    EXPECT_EQ(tall.Title.Bottom - tall.Title.Top, 67); // Trunc(399 x 0.17)
}

// startOfWeek 1 puts Sunday in column 0 and 2 puts Monday there; the last case shows another value
// treated as Monday. With Sunday first, the 31st of January 2022 lies 30 cells after cell 6, at 36
// = 7 x 5 + 1.
TEST(MonthGridLayout, WeekStartPlacesDaysAndDayNames)
{
    struct Case
    {
        const char *name;
        int year, month, startOfWeek, day, row, column;
    } cases[] = {
        // January 2022 starts on a Saturday and has 31 days.
        {"Sunday first, Saturday the 1st", 2022, 1, 1, 1, 0, 6},
        {"Sunday first, 31st", 2022, 1, 1, 31, 5, 1},
        {"Monday first, Saturday the 1st", 2022, 1, 2, 1, 0, 5},
        // January 2023 starts on a Sunday.
        {"Monday first, Sunday the 1st", 2023, 1, 2, 1, 0, 6},
        {"Sunday first, Sunday the 1st", 2023, 1, 1, 1, 0, 0},
        {"other week start means Monday", 2023, 1, 7, 1, 0, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MonthGridLayout g = layoutOf(c.year, c.month, c.startOfWeek);
        EXPECT_EQ(cellOfDay(g, c.day), 7 * c.row + c.column);
    }
    const std::array<int, 7> sundayFirst{1, 2, 3, 4, 5, 6, 7};
    const std::array<int, 7> mondayFirst{2, 3, 4, 5, 6, 7, 1};
    EXPECT_EQ(layoutOf(2022, 1, 1).HeaderDayNumbers, sundayFirst);
    EXPECT_EQ(layoutOf(2022, 1, 2).HeaderDayNumbers, mondayFirst);
}

// With 1 January in cell 3, that cell spans x from 139 up to, not including, 184, and y from 49 up
// to 67. So 138 and 184 fall outside it, and 162 lies below the last row. The point (326, 110)
// lies in row 3, column 6, which is cell 27 and holds day 27 - 3 + 1 = 25.
TEST(MonthGridLayout, DayAtPointSkipsBandsBlanksEdgesAndTheStrip)
{
    const MonthGridLayout g = layoutOf(1997, 1, 1); // 1 January in cell 3
    struct Case
    {
        const char *name;
        QPoint point;
        int day;
    } cases[] = {
        {"title band", {160, 10}, 0},
        {"day names", {160, 35}, 0},
        {"blank cell before the 1st", {10, 55}, 0},
        {"first day", {150, 55}, 1},
        {"cell's left edge belongs to it", {139, 49}, 1},
        {"gap column between cells", {138, 55}, 0},
        {"cell's right edge is outside", {184, 55}, 0},
        {"last column's right edge", {326, 110}, 25},
        {"bottom strip below the rows", {150, 162}, 0},
        {"31st", {250, 140}, 31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayAtPoint(g.Cells, c.point), c.day);
    }
    // Value-initialised cells, as before any layout, give no day for a point inside the grid.
    std::array<TCalendarCellInfo, 42> unpainted{};
    EXPECT_EQ(DayAtPoint(unpainted, {150, 55}), 0);
}

namespace {

// Builds January 1997 in the window grid with a grey background and title, paints it at 96 dpi and
// returns the attributes, whose Cells DrawTrayCalendar fills. noteDay must be 1 to 31, since it
// indexes NotesFlags at noteDay - 1. todayDay 0 is how the last painter check asks for a month
// without today.
TCalendarAttributes paintedMonth(QImage &image, int selectedDay, int noteDay, int todayDay = 0)
{
    TCalendarAttributes a;
    a.Year = 1997;
    a.Month = 1;
    a.Rect = WindowGrid;
    a.SelectedDay = selectedDay;
    a.BackgroundColor = a.TitleBGColor = QColor(0xC0, 0xC0, 0xC0);
    a.NotesFlags[noteDay - 1] = true;
    a.TodayDay = todayDay;
    for (int i = 0; i < 12; ++i)
        a.MonthNames[i] = QStringLiteral("Month%1").arg(i + 1);
    for (int i = 0; i < 7; ++i)
        a.DayNames[i] = QStringLiteral("Day%1").arg(i + 1);
    image = QImage(328, 164, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    DrawTrayCalendar(painter, a, 96);
    return a;
}

// Scans the half-open rectangle, with Right and Bottom excluded, and stops at the first pixel that
// passes the test.
bool hasPixel(const QImage &image, const TRect &r, bool (*test)(QColor))
{
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
            if (test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(MonthGridPainter, DrawsBandsFrameAndNoteColourWhereTheLayoutSays)
{
    QImage image;
    const TCalendarAttributes a = paintedMonth(image, 15, 9);
    const MonthGridLayout g = layoutOf(1997, 1, 1);
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(a.Cells[i], g.Cells[i]) << "cell " << i;

    const QColor grey(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(image.pixelColor(0, 0), grey);               // the whole grid is filled
    EXPECT_EQ(image.pixelColor(327, 163), grey);           // including the last row and column
    EXPECT_EQ(image.pixelColor(0, 29), QColor(Qt::black)); // header band
    EXPECT_EQ(image.pixelColor(326, 48), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 49), grey); // no cell lines
    EXPECT_EQ(image.pixelColor(46, 100), grey);

    // 15 January sits 14 cells after the 1st, which is in cell 3, so it lands in cell 17.
    const TRect selected = a.Cells[17].Rect; // 15 January
    ASSERT_EQ(a.Cells[17].Day, 15);
    const QColor black(Qt::black);
    // The selection is a one-pixel black frame inset by one pixel. The cell's corner pixels and
    // the pixel two in from the top left stay grey.
    EXPECT_EQ(image.pixelColor(selected.Left + 1, selected.Top + 1), black);
    EXPECT_EQ(image.pixelColor(selected.Right - 2, selected.Bottom - 2), black);
    EXPECT_EQ(image.pixelColor(selected.Right - 2, selected.Top + 1), black);
    EXPECT_EQ(image.pixelColor(selected.Left, selected.Top), grey);
    EXPECT_EQ(image.pixelColor(selected.Right - 1, selected.Bottom - 1), grey);
    EXPECT_EQ(image.pixelColor(selected.Left + 2, selected.Top + 2), grey);

    // A note shows as a strongly red mark somewhere in its cell; 9 January is cell 11.
    auto reddish = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    EXPECT_TRUE(hasPixel(image, a.Cells[11].Rect, reddish));  // 9 January has a note
    EXPECT_FALSE(hasPixel(image, a.Cells[12].Rect, reddish)); // 10 January has none
    auto dark = [](QColor c) { return c.lightness() < 60; };
    EXPECT_TRUE(hasPixel(image, a.Cells[12].Rect, dark)); // but its number is drawn
    EXPECT_FALSE(hasPixel(image, a.Cells[2].Rect, dark)); // a blank cell stays empty
}

// TodayFillColor derives the mark from the background and must differ from it for grey, white and
// black alike.
TEST(MonthGridPainter, TodayHasAMarkOfItsOwnBesideTheSelectionAndTheNotes)
{
    const QColor grey(0xC0, 0xC0, 0xC0);
    const QColor mark = TodayFillColor(grey);
    EXPECT_NE(mark, grey);
    EXPECT_NE(TodayFillColor(Qt::white), QColor(Qt::white)); // shows on white too
    EXPECT_NE(TodayFillColor(Qt::black), QColor(Qt::black));

    struct Case
    {
        const char *name;
        int selected, note, today;
    } cases[] = {
        {"today alone", 15, 9, 20},
        {"today selected", 20, 9, 20},
        {"today with a note", 15, 20, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image;
        const TCalendarAttributes a = paintedMonth(image, c.selected, c.note, c.today);
        const TRect cell = a.Cells[22].Rect; // 20 January
        ASSERT_EQ(a.Cells[22].Day, 20);
        // The mark covers at least from 3 pixels in to 4 pixels before the far edges, inside where
        // a selection frame goes. It is drawn whether the day is selected or has a note.
        EXPECT_EQ(image.pixelColor(cell.Left + 3, cell.Top + 3), mark);
        EXPECT_EQ(image.pixelColor(cell.Right - 4, cell.Bottom - 4), mark);
        EXPECT_EQ(image.pixelColor(cell.Left, cell.Top), grey); // the mark stays inside
        const QColor frame = image.pixelColor(cell.Left + 1, cell.Top + 1);
        EXPECT_EQ(frame, c.selected == 20 ? QColor(Qt::black) : grey);
        auto reddish = [](QColor p) { return p.red() > 200 && p.green() < 80 && p.blue() < 80; };
        EXPECT_EQ(hasPixel(image, cell, reddish), c.note == 20);
        // Other days keep the plain background.
        const TRect other = a.Cells[23].Rect;
        EXPECT_EQ(image.pixelColor(other.Left + 3, other.Top + 3), grey);
    }
    // Another month shows no mark.
    QImage image;
    const TCalendarAttributes a = paintedMonth(image, 15, 9, 0);
    const TRect cell = a.Cells[22].Rect;
    EXPECT_EQ(image.pixelColor(cell.Left + 3, cell.Top + 3), grey);
}

// Week numbers take 327 / 12 = 27 pixels on the left, and the remaining 300 give 300 / 7 = 42 per
// column, so cells start at x 28 and row 1 starts at y 68. RowWeeks can hold 53 for a first row
// counted in the year before, and 0 for a row with no day of the month.
TEST(MonthGridLayout, WeekNumbersTakeAColumnLeftOfTheDays)
{
    struct Case
    {
        const char *name;
        int year, month, startOfWeek;
        std::array<int, 6> weeks;
    } cases[] = {
        {"January 2021 from Sunday", 2021, 1, 1, {53, 1, 2, 3, 4, 5}},
        {"January 2027 from Monday", 2027, 1, 2, {53, 1, 2, 3, 4, 0}},
        {"February 2015 from Sunday", 2015, 2, 1, {6, 7, 8, 9, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MonthGridLayout plain = layoutOf(c.year, c.month, c.startOfWeek);
        const MonthGridLayout g =
            LayoutTrayMonth(WindowGrid, MinimumTitleHeight(96), FontPixelHeight(10, 96), c.year,
                            c.month, c.startOfWeek, true);
        EXPECT_EQ(plain.WeekColumnWidth, 0);
        EXPECT_EQ(plain.RowWeeks, (std::array<int, 6>{}));
        EXPECT_EQ(g.RowWeeks, c.weeks);
        // 327 / 12 = 27 pixels of week numbers; the days share the other 300.
        EXPECT_EQ(g.WeekColumnWidth, 27);
        EXPECT_EQ(g.ColumnWidth, 42);
        EXPECT_EQ(g.HeaderCells[0], (TRect{28, 29, 68, 48}));
        EXPECT_EQ(g.Cells[0].Rect, (TRect{28, 49, 69, 67}));
        EXPECT_EQ(g.Cells[6].Rect.Right, 327);
        EXPECT_EQ(g.WeekCells[1], (TRect{1, 68, 27, 86}));
        for (int i = 0; i < 42; ++i)
            EXPECT_EQ(g.Cells[i].Day, plain.Cells[i].Day) << i;
        // The week numbers are no day to click on.
        EXPECT_EQ(DayAtPoint(g.Cells, QPoint(10, 75)), 0);
        EXPECT_EQ(DayAtPoint(g.Cells, g.Cells[8].Rect.toQRect().center()), g.Cells[8].Day);
    }
}
