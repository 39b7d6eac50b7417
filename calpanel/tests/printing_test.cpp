#include "calendarpanel.h"
#include "printermargins.h"
#include "testutil.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace ql;

namespace {

// A Letter sheet at 600 dpi whose printable area starts `inset` pixels from every edge.
PrinterPageGeometry letterPrinter(int inset, bool landscape = false)
{
    PrinterPageGeometry p;
    p.PhysicalWidth = landscape ? 6600 : 5100;
    p.PhysicalHeight = landscape ? 5100 : 6600;
    p.OffsetX = inset;
    p.OffsetY = inset;
    p.PrintableWidth = p.PhysicalWidth - 2 * inset;
    p.PrintableHeight = p.PhysicalHeight - 2 * inset;
    return p;
}

// The page printed on a Letter sheet at 600 dpi whose printable area starts
// at the paper's edge; printed receives the record of what was printed.
QImage printedLetterSheet(TCalendarPanel &page, TCalendarAttributes &printed)
{
    QImage sheet(5100, 6600, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(600 / 0.0254));
    sheet.setDotsPerMeterY(qRound(600 / 0.0254));
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    printed = page.PrintPage(p, {600, 600, 0, 0});
    return sheet;
}

} // namespace

TEST(Printing, PrinterRectanglesAreMeasuredFromThePaperEdge)
{
    const PrinterMetrics m{600, 600, 150, 150};
    EXPECT_EQ(TCalendarPanel::PrinterRect({26, 26, 790, 1030}, m), (TRect{12, 12, 4787, 6287}));
    const PrinterMetrics odd{300, 600, 0, 40};
    EXPECT_EQ(TCalendarPanel::PrinterRect({96, 96, 97, 97}, odd), (TRect{300, 560, 303, 566}));
}

// Screen and printer scales are plain numbers; a position that falls on a
// pixel boundary must land where the page has always put it (-2998 / 72 * 360
// works out below -14989 in doubles and so stays -14989, not -14990).
TEST(Printing, ScalesMapPositionsAndFontSizes)
{
    struct Case
    {
        const char *name;
        PageScale scale;
        int position, x, y;
        int points, fontSize;
    };
    const Case cases[] = {
        {"screen at 75 percent", ScreenPageScale(75, 96), 29, 21, 21, 26, 19},
        {"screen at 75 percent, left of the page", ScreenPageScale(75, 96), -29, -21, -21, 26, 19},
        {"screen at 110 percent", ScreenPageScale(110, 96), 790, 869, 869, 16, 17},
        {"printer at 600 dpi inside its offsets", PrinterPageScale(600, 300, 38, 10, 96), 26, 124,
         71, 26, 26},
        {"printer on a pixel boundary", PrinterPageScale(360, 360, 0, 0, 72), -2998, -14989, -14989,
         8, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.scale.X.map(c.position), c.x);
        EXPECT_EQ(c.scale.Y.map(c.position), c.y);
        EXPECT_EQ(c.scale.fontSize(c.points), c.fontSize);
    }
    EXPECT_EQ(ScreenPageScale(75, 96).MinTitleHeight, 108);
    EXPECT_EQ(PrinterPageScale(600, 300, 0, 0, 96).MinTitleHeight, 450);
}

TEST(Printing, PrinterRectanglesFarOffThePaperAreClampedNotWrapped)
{
    // A page laid out inside impossible margins yields positions whose
    // printer pixels lie beyond int: they clamp, keeping their side.
    const PrinterMetrics m{2400, 2400, -2000000000, 2000000000};
    const TRect r = TCalendarPanel::PrinterRect({-2000000000, -96, 2000000000, 96}, m);
    EXPECT_EQ(r, (TRect{-(1 << 30), -(1 << 30), 1 << 30, -(1 << 30)}));
}

TEST(Printing, ImpossibleMarginsPrintNothingRatherThanWrappedLines)
{
    // Margins that leave no page (set directly; files with them are refused)
    // lay out inverted rectangles; printed, none of them wraps into view.
    for (float margin : {1000.0f, 100000.0f}) {
        SCOPED_TRACE(margin);
        TCalendarPanel page;
        page.SetLeftMarginInch(margin);
        page.SetTopMarginInch(margin);
        page.LayoutPage(false);
        QImage sheet(510, 660, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        page.PrintPage(p, {600, 600, 0, 0});
        p.end();
        QImage white(sheet.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(sheet, white);
    }
}

TEST(Printing, PrintedPageUsesTruePointSizesAndAnInchAndAHalfTitle)
{
    TCalendarPanel page;
    page.SetMagnification(30); // printing ignores the zoom
    const auto screenCells = page.MainAttributes().Cells;
    TCalendarAttributes printed;
    const QImage sheet = printedLetterSheet(page, printed);
    // Main rectangle (26, 26, 790, 1030) lands at (162, 162, 4937, 6437); the
    // title band is at least 900 printer pixels, so the grid starts below it.
    // The gaps beside the day numbers, 4 and 5 screen pixels, are 25 and 31
    // printer pixels: as wide on paper as on the screen.
    const TCalendarCellInfo &first = printed.Cells[0];
    EXPECT_EQ(first.Rect.Left, 162 + 1 + 25);
    const int columnWidth = (4937 - 1 - 162) / 7;
    EXPECT_EQ(first.Rect.Right, 162 + columnWidth - 1 - 31);
    EXPECT_GT(first.Rect.Top, 162 + 900);
    EXPECT_EQ(sheet.pixelColor(162, 3000), QColor(Qt::black)); // the outline
    // Hit testing stays on the screen page.
    EXPECT_EQ(page.MainAttributes().Cells, screenCells);
    EXPECT_LT(page.MainAttributes().Cells[0].Rect.Top, 300);
}

TEST(Printing, PrintedTextsKeepTheirGapFromTheGridLines)
{
    // On screen a day number or a cell text starts 4 pixels past the grid
    // line before it; printed at 600 dpi that gap is 25 printer pixels, not 4.
    for (TCalendarLayout layout : {loFullCalendar, loWeek, loDay15}) {
        SCOPED_TRACE(static_cast<int>(layout));
        TCalendarPanel page;
        page.SetCalendarLayout(layout);
        TCalendarAttributes printed;
        const QImage sheet = printedLetterSheet(page, printed);
        auto black = [&sheet](int x, int y) { return qGray(sheet.pixel(x, y)) < 128; };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const TRect f = printed.Cells[static_cast<size_t>(i)].FreeRect;
            const int midY = (f.Top + f.Bottom) / 2, midX = (f.Left + f.Right) / 2;
            int x = f.Left - 1;
            while (x > 0 && !black(x, midY))
                --x;
            EXPECT_NEAR(f.Left - 1 - x, 25, 1);
            if (layout == loFullCalendar)
                continue; // a month cell's text sits below its day number
            int y = f.Top - 1;
            while (y > 0 && !black(midX, y))
                --y;
            EXPECT_NEAR(f.Top - 1 - y, 25, 1);
        }
    }
}

TEST(Printing, ContentsPrintOnlyWhereThereIsAFreeArea)
{
    TCalendarPanel page;
    QTextCursor(&page.CellStorage(10).document()).insertText(QStringLiteral("WWWWWWWW"));
    QImage sheet(1700, 2200, QImage::Format_RGB32); // 200 dpi
    sheet.setDotsPerMeterX(qRound(200 / 0.0254));
    sheet.setDotsPerMeterY(qRound(200 / 0.0254));
    auto inkIn = [&](const TRect &r) {
        int ink = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                ink += qGray(sheet.pixel(x, y)) < 128;
        return ink;
    };
    sheet.fill(Qt::white);
    TCalendarAttributes printed;
    {
        QPainter p(&sheet);
        printed = page.PrintPage(p, {200, 200, 0, 0});
    }
    const TRect free = printed.Cells[9].FreeRect;
    EXPECT_GT(inkIn(free), 20);

    page.SetNumberPosition(cnpCenter);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        printed = page.PrintPage(p, {200, 200, 0, 0});
    }
    const TRect cell = printed.Cells[9].Rect;
    EXPECT_EQ(inkIn({cell.Left, cell.Top, cell.Left + 40, cell.Bottom}), 0);
}

TEST(Printing, DayPlannerImageStartsAtEightWhateverTheStartTime)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loDay10);
    page.SetMainCalDay(5);
    page.SetStartTime(EncodeTime(9, 0));
    const QImage shown = page.PaintImage();
    const QImage exported = page.RenderPageImage();
    page.SetStartTime(EncodeTime(8, 0));
    EXPECT_EQ(exported, page.PaintImage());
    EXPECT_NE(shown, exported);
    EXPECT_EQ(exported.size(), QSize(816, 1056));
}

TEST(Printing, MarginCheck)
{
    struct Case
    {
        const char *name;
        PrinterPageGeometry printer;
        std::array<float, 4> margins;
        std::array<bool, 4> outside;
    } cases[] = {
        {"quarter-inch strips, half-inch margins",
         letterPrinter(150),
         {0.5f, 0.5f, 0.5f, 0.5f},
         {}},
        {"left margin too narrow",
         letterPrinter(150),
         {0.2f, 0.5f, 0.5f, 0.5f},
         {true, false, false, false}},
        {"exactly the minimum", letterPrinter(150), {0.25f, 0.25f, 0.25f, 0.25f}, {}},
        {"all sides", letterPrinter(300), {0.25f, 0.25f, 0.25f, 0.25f}, {true, true, true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MarginCheck m = CheckMargins(c.printer, c.margins);
        EXPECT_EQ(m.Outside, c.outside);
        EXPECT_EQ(m.fits(), c.outside == (std::array<bool, 4>{}));
    }
    // Landscape sheets have their own strips.
    PrinterPageGeometry rotated = letterPrinter(0, true);
    rotated.PrintableWidth -= 600; // an inch unprintable on the right
    const MarginCheck wide = CheckMargins(rotated, {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(wide.Outside, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_FLOAT_EQ(wide.Minimum[msRight], 1.0f);
}

TEST(Printing, MarginQuestionAndAdjustment)
{
    TCalendarPanel page;
    page.SetLeftMarginInch(0.2f);
    page.SetBottomMarginInch(0.1f);
    const MarginCheck m = CheckMargins(letterPrinter(150), page);
    EXPECT_EQ(m.question(),
              QStringLiteral("Margin Warning:\r\rLeft Margin is outside of Printer printable area"
                             "\rBottom Margin is outside of Printer printable area"
                             "\r\rAdjust Calendar to fit printer?"));
    ApplyMinimumMargins(m, page);
    EXPECT_FLOAT_EQ(page.LeftMarginInch(), 0.25f);
    EXPECT_FLOAT_EQ(page.BottomMarginInch(), 0.25f);
    EXPECT_FLOAT_EQ(page.TopMarginInch(), 0.25f);
    EXPECT_TRUE(CheckMargins(letterPrinter(150), page).fits());
}
