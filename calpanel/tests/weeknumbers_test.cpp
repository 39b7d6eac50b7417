// Week numbers beside the rows of month grids and minis and in the week
// planners' titles; pages without them look exactly as they always have.

#include "calendarpanel.h"
#include "canvas.h"
#include "layoutkinds.h"
#include "monthcalendar.h"
#include "planners.h"
#include "testutil.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace ql;

namespace {

// A page with a date, a week start and some cell text, at 50 percent so the
// references stay small.
void preparePage(TCalendarPanel &page, TCalendarLayout layout)
{
    page.SetCalendarLayout(layout);
    page.SetMainCalYear(2026);
    page.SetMainCalMonth(12);
    page.SetMainCalDay(28);
    page.SetStartOfWeek(2);
    page.LayoutPage(true);
    page.SetMagnification(50);
    QTextCursor(&page.CellStorage(3).document()).insertText(QStringLiteral("Visit"));
}

QString referencePath(TCalendarLayout layout)
{
    return QStringLiteral(QL_TEST_DATA "/pages/%1.png").arg(LayoutName(layout));
}

bool hasInk(const QImage &image, const TRect &r)
{
    for (int y = r.Top; y <= r.Bottom; ++y) {
        for (int x = r.Left; x <= r.Right; ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

} // namespace

// The references were drawn before pages could show week numbers.
TEST(WeekNumbers, PagesWithoutThemRenderAsBefore)
{
    for (TCalendarLayout layout : {loFullCalendar, loFCMinisInTitleLS, loFC12After, loMC12Month,
                                   loMC60Month, loWeek, loDay10}) {
        SCOPED_TRACE(LayoutName(layout).toStdString());
        TCalendarPanel page;
        preparePage(page, layout);
        const QImage image = page.PaintImage().convertToFormat(QImage::Format_RGB32);
        if (qEnvironmentVariableIsSet("QL_WRITE_PAGE_REFERENCES")) {
            ASSERT_TRUE(image.save(referencePath(layout)));
            continue;
        }
        QImage reference(referencePath(layout));
        ASSERT_FALSE(reference.isNull());
        EXPECT_TRUE(image == reference.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(WeekNumbers, ColumnLeftOfTheGridWithTheRowsMondays)
{
    struct Case
    {
        const char *name;
        int year, month, startOfWeek;
        std::array<int, 6> weeks; // 0: the row holds no day of the month
    } cases[] = {
        {"December 2026 from Monday", 2026, 12, 2, {49, 50, 51, 52, 53, 0}},
        {"January 2027 from Monday", 2027, 1, 2, {53, 1, 2, 3, 4, 0}},
        {"January 2021 from Sunday", 2021, 1, 1, {53, 1, 2, 3, 4, 5}},
        {"February 2015 from Sunday", 2015, 2, 1, {6, 7, 8, 9, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCalendarAttributes a;
        a.Rect = {0, 0, 751, 601};
        a.Year = c.year;
        a.Month = c.month;
        a.StartOfWeek = c.startOfWeek;
        const MonthGridGeometry plain = ComputeMonthGrid(a, 21, 16);
        a.WeekNumbers = true;
        const MonthGridGeometry g = ComputeMonthGrid(a, 21, 16);
        EXPECT_EQ(plain.WeekColumnWidth, 0);
        EXPECT_EQ(plain.RowWeeks, (std::array<int, 6>{}));
        EXPECT_EQ(g.RowWeeks, c.weeks);

        // A column of a twelfth of the width; the days share the rest.
        EXPECT_EQ(g.WeekColumnWidth, 62);
        EXPECT_EQ(g.ColumnWidth, 98);
        EXPECT_EQ(plain.ColumnWidth, 107);
        EXPECT_EQ(g.headerCell(0).Left, 63);
        EXPECT_EQ(g.weekCell(2), (TRect{1, g.HeaderBottom + 2 * g.RowHeight + 1, 61,
                                        g.HeaderBottom + 3 * g.RowHeight - 1}));
        // Rows, days and the free areas below the numbers stay as they were
        // apart from the narrower columns.
        EXPECT_EQ(g.RowHeight, plain.RowHeight);
        for (size_t i = 0; i < g.Cells.size(); ++i) {
            EXPECT_EQ(g.Cells[i].Day, plain.Cells[i].Day);
            EXPECT_EQ(g.Cells[i].Rect.Top, plain.Cells[i].Rect.Top);
            EXPECT_EQ(g.Cells[i].Rect.Left, 62 + static_cast<int>(i % 7) * 98 + 1 + 4);
            EXPECT_EQ(g.Cells[i].FreeRect.Top, plain.Cells[i].FreeRect.Top);
        }
        EXPECT_GE(g.weekCell(0).Right, g.weekCell(0).Left);
        EXPECT_LT(g.weekCell(0).Right, g.Cells[0].Rect.Left);
    }
}

TEST(WeekNumbers, DrawnOnlyBesideRowsOfTheMonthOnPagesAndMinis)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loFC12After);
    page.SetMainCalYear(2015);
    page.SetMainCalMonth(2);
    page.SetStartOfWeek(1);
    page.LayoutPage(true);
    const QImage before = page.PaintImage().convertToFormat(QImage::Format_RGB32);
    page.SetWeekNumbers(true);
    const QImage image = page.PaintImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(image == before);

    // February 2015 fills exactly four rows: numbers beside them, none below.
    TCalendarAttributes main = page.MainAttributes();
    main.WeekNumbers = true;
    QImage probe(8, 8, QImage::Format_RGB32);
    QPainter painter(&probe);
    SetCanvasFont(painter, main.CellFontName, main.CellFontSize, main.CellFontStyle,
                  main.CellFontColor);
    const int numberLine = TextHeight(painter, QStringLiteral("9"));
    painter.end();
    const MonthGridGeometry g =
        ComputeMonthGrid(main, MulDiv(main.HeadersFontSize, 96, 72), numberLine);
    ASSERT_GT(g.WeekColumnWidth, 0);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const TRect inside = g.weekCell(r);
        EXPECT_EQ(hasInk(image, inside), r < 4);
        EXPECT_FALSE(hasInk(before, inside));
    }
    // The cells the page reports are those of the narrower grid, so a click
    // lands where the day is drawn.
    EXPECT_EQ(page.MainAttributes().Cells[0].Rect, g.Cells[0].Rect);
}

TEST(WeekNumbers, WeekPlannerTitles)
{
    struct Case
    {
        const char *name;
        int year, month, day, dayCount;
        const char *text;
    } cases[] = {
        {"Monday to Sunday", 2026, 12, 28, 7, "Week 53"},
        {"two weeks across the year", 2026, 12, 28, 14, "Weeks 53-1"},
        {"from a Sunday", 2021, 1, 3, 7, "Weeks 53-1"},
        {"from a Monday", 2021, 1, 4, 7, "Week 1"},
        {"from a Wednesday across three weeks", 2026, 6, 3, 14, "Weeks 23-25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlannerWeekText(c.year, c.month, c.day, c.dayCount), QLatin1String(c.text));
    }
}
