/*
 * Tests the page layout computation and the panel that applies it. ComputePageLayout takes a
 * layout code, a paper code, a month, a year and pixels per inch, and returns page size,
 * orientation, what each layout shows, the main rectangle, and the mini calendars' rectangles,
 * months and font size. Most expectations are exact pixels for Letter at 96 pixels per inch in
 * January 1997, so any change to rounding, margins or gaps fails here. The extended-paper test
 * checks the same rules across every layout instead of exact numbers. The last tests drive
 * TCalendarPanel through layout, magnification and mini font setters.
 */
#include "calendarpanel.h"
#include "layoutkinds.h"
#include "pagelayout.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ql;

namespace {

// Defaults to paper code 0 (Letter), January 1997 and 96 pixels per inch; every other LayoutInput
// field keeps its default.
LayoutResult layoutOf(int layout, int paper = 0, int month = 1, int year = 1997, int ppi = 96)
{
    LayoutInput in;
    in.Layout = layout;
    in.PaperSize = paper;
    in.Month = month;
    in.Year = year;
    return ComputePageLayout(in, ppi);
}

} // namespace

TEST(Layout, InchesToPixelsRoundsTheSumToSinglePrecision)
{
    EXPECT_EQ(InchesToPixels(0.25f, 96), 24);
    // 0.25 + 1.3 held in single precision is just below 1.55: 148, not 148.8 rounded up.
    EXPECT_EQ(InchesToPixels(InchSum(0.25f, 1.3), 96), 148);
    // 0.25 + 2.9 gives 3.15 inches, 302.4 pixels, which becomes 302.
    EXPECT_EQ(InchesToPixels(InchSum(0.25f, 2.9), 96), 302);
    // 1.3 inches is 124.8 pixels and the expected value is 124, so the fraction is dropped, not
    // rounded.
    EXPECT_EQ(InchesToPixels(1.3f, 96), 124);
}

TEST(Layout, PageSizes)
{
    struct Case
    {
        // Letter is 816 by 1056 at 96 and 1020 by 1320 at 120; A4 is 793 by 1122 at 96. Landscape
        // layouts swap width and height.
        int layout, paper, ppi, w, h;
    } cases[] = {
        {loFullCalendar, 0, 96, 816, 1056},   {loFullCalendar, 1, 96, 793, 1122},
        {loFullCalendar, 0, 120, 1020, 1320}, {loFullCalendar, 1, 120, 992, 1402},
        {LOFullCalendarLS, 0, 96, 1056, 816}, {LOFullCalendarLS, 1, 96, 1122, 793},
        {loWeek, 0, 96, 816, 1056},           {loDay15, 1, 96, 793, 1122},
        {loMC60MonthLS, 7, 96, 1122, 793}, // any paper code but 0 is A4
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " paper " << c.paper << " @" << c.ppi);
        const LayoutResult r = layoutOf(c.layout, c.paper, 1, 1997, c.ppi);
        EXPECT_EQ(r.PageWidth, c.w);
        EXPECT_EQ(r.PageHeight, c.h);
    }
}

TEST(Layout, OrientationAndFlagsByLayout)
{
    for (int lo = 0; lo < kLayoutCount; ++lo) {
        SCOPED_TRACE(lo);
        const LayoutResult r = layoutOf(lo);
        // Odd codes up to 17 are landscape. Codes 0 to 7 show the main calendar, 2 to 17 show
        // minis, and 18 and above are planners.
        EXPECT_EQ(r.Orientation, (lo % 2 == 1 && lo <= 17) ? coLandscape : coPortrait);
        EXPECT_EQ(r.ShowMainCalendar, lo <= 7);
        EXPECT_EQ(r.ShowMiniCalendars, lo >= 2 && lo <= 17);
        EXPECT_EQ(r.ShowPlanner, lo >= 18);
    }
}

// The kinds every part of the program asks about, layout by layout; values
// outside the 22 layouts are of no kind.
TEST(Layout, KindsOfEveryLayout)
{
    struct Case
    {
        int layout;
        bool main, minis, miniPage, editable;
        int daysPerPage, hours;
    };
    // -1 and kLayoutCount sit just outside the valid codes. The two loops below add the full
    // calendars with minis and the pages made only of minis.
    std::vector<Case> cases = {{-1, false, false, false, false, 0, 0},
                               {kLayoutCount, false, false, false, false, 0, 0},
                               {loFullCalendar, true, false, false, true, 0, 0},
                               {LOFullCalendarLS, true, false, false, true, 0, 0},
                               {loWeek, false, false, false, true, 7, 0},
                               {lo2Week, false, false, false, true, 14, 0},
                               {loDay10, false, false, false, true, 1, 10},
                               {loDay15, false, false, false, true, 1, 15}};
    for (int lo = loFCMinisInTitle; lo <= loFC12AfterLS; ++lo)
        cases.push_back({lo, true, true, false, true, 0, 0});
    for (int lo = lopMC6Month; lo <= loMC60MonthLS; ++lo)
        cases.push_back({lo, false, true, true, false, 0, 0});
    // The table must hold every layout once plus the two outside values, so a new layout code
    // fails here until it is given a row.
    ASSERT_EQ(cases.size(), static_cast<size_t>(kLayoutCount + 2));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(HasMainCalendar(c.layout), c.main);
        EXPECT_EQ(HasMiniCalendars(c.layout), c.minis);
        EXPECT_EQ(IsMiniCalendarPage(c.layout), c.miniPage);
        EXPECT_EQ(HasEditableCells(c.layout), c.editable);
        // The planner kinds derive from the table: any days per page means a planner, more than
        // one means a week planner, and hours mean a day planner.
        EXPECT_EQ(IsPlanner(c.layout), c.daysPerPage > 0);
        EXPECT_EQ(IsWeekPlanner(c.layout), c.daysPerPage > 1);
        EXPECT_EQ(IsDayPlanner(c.layout), c.hours > 0);
        EXPECT_EQ(PlannerDaysPerPage(c.layout), c.daysPerPage);
        EXPECT_EQ(DayPlannerHours(c.layout), c.hours);
    }
}

TEST(Layout, MainRectangles)
{
    struct Case
    {
        int layout;
        TRect main;
    } cases[] = {
        {loFullCalendar, {26, 26, 790, 1030}},
        {LOFullCalendarLS, {26, 26, 1030, 790}},
        {loFCMinisInTitle, {26, 26, 790, 1030}},
        {loFC6Before6After, {26, 150, 790, 906}},
        {loFC6Before6AfterLS, {152, 26, 904, 790}},
        {loFC12After, {26, 26, 790, 752}},
        {loFC12AfterLS, {26, 26, 1030 - 278, 790}},
        {loWeek, {26, 26, 790, 1030}},
        {loDay10, {26, 26, 790, 1030}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(LayoutName(c.layout).toStdString());
        EXPECT_EQ(layoutOf(c.layout).MainRect, c.main);
    }
}

TEST(Layout, MinisInTitle)
{
    // December is used so the following mini wraps to January of the next year. The minis are
    // 120-pixel squares, 12 pixels inside the content area's top corners.
    const LayoutResult r = layoutOf(loFCMinisInTitle, 0, 12, 1997);
    ASSERT_EQ(r.MiniCount, 2);
    EXPECT_EQ(r.MiniRects[0], (TRect{38, 38, 158, 158}));
    EXPECT_EQ(r.MiniRects[1], (TRect{658, 38, 778, 158}));
    EXPECT_EQ(r.MiniMonths[0], (MonthYear{11, 1997}));
    EXPECT_EQ(r.MiniMonths[1], (MonthYear{1, 1998}));
    EXPECT_EQ(r.MiniFontSize, 10);
}

TEST(Layout, SixBeforeSixAfter)
{
    // Six minis in a band 764 pixels wide are 121 wide, 128 apart. The sixth mini is pushed from
    // 666 to 669 so that it ends at 790.
    const LayoutResult r = layoutOf(loFC6Before6After, 0, 1, 1997);
    ASSERT_EQ(r.MiniCount, 12);
    const int lefts[5] = {26, 154, 282, 410, 538};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(r.MiniRects[static_cast<size_t>(k)], (TRect{lefts[k], 26, lefts[k] + 121, 146}))
            << k + 1;
    EXPECT_EQ(r.MiniRects[5], (TRect{669, 26, 790, 146}));
    // Bottom band (26, 910, 790, 1030).
    EXPECT_EQ(r.MiniRects[6], (TRect{26, 910, 147, 1030}));
    EXPECT_EQ(r.MiniRects[11], (TRect{669, 910, 790, 1030}));
    // July to December 1996, then February to July 1997.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(r.MiniMonths[static_cast<size_t>(k - 1)], (MonthYear{6 + k, 1996})) << k;
    for (int k = 7; k <= 12; ++k)
        EXPECT_EQ(r.MiniMonths[static_cast<size_t>(k - 1)], (MonthYear{k - 5, 1997})) << k;
}

TEST(Layout, TwelveAfter)
{
    // Twelve minis fill two rows under the main rectangle, at 766 to 897 and 899 to 1030, for the
    // eleven months after January and then January 1998.
    const LayoutResult r = layoutOf(loFC12After);
    EXPECT_EQ(r.MiniRects[0], (TRect{26, 766, 147, 897}));
    EXPECT_EQ(r.MiniRects[6], (TRect{26, 899, 147, 1030}));
    EXPECT_EQ(r.MiniRects[11], (TRect{669, 899, 790, 1030}));
    EXPECT_EQ(r.MiniMonths[0], (MonthYear{2, 1997}));
    EXPECT_EQ(r.MiniMonths[11], (MonthYear{1, 1998}));
}

TEST(Layout, MiniGridPages)
{
    struct Case
    {
        int layout, count, fontSize;
        int k;
        TRect rect;
    } cases[] = {
        {loMC12Month, 12, 18, 1, {26, 26, 276, 269}},
        {loMC12Month, 12, 18, 12, {540, 787, 790, 1030}},
        {loMC60Month, 60, 8, 60, {669, 939, 790, 1030}},
        {lopMC6Month, 6, 18, 6, {412, 702, 790, 1030}},
        {loMC24Month, 24, 12, 24, {0, 0, 0, 0}},
        {loMC48Month, 48, 10, 48, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(LayoutName(c.layout).toStdString());
        const LayoutResult r = layoutOf(c.layout);
        EXPECT_EQ(r.MiniCount, c.count);
        EXPECT_EQ(r.MiniFontSize, c.fontSize);
        EXPECT_EQ(r.MiniMonths[0], (MonthYear{1, 1997}));
        // An all-zero rectangle in the table means only the count, the font and the last mini's
        // corner are checked.
        if (!c.rect.isAllZero()) {
            EXPECT_EQ(r.MiniRects[static_cast<size_t>(c.k - 1)], c.rect);
        }
        // The last mini always closes on the content rectangle's corner.
        EXPECT_EQ(r.MiniRects[static_cast<size_t>(c.count - 1)].Right, 790);
        EXPECT_EQ(r.MiniRects[static_cast<size_t>(c.count - 1)].Bottom, 1030);
    }
}

TEST(Layout, PlaceMiniGridPushesLastRowAndColumnToTheEdges)
{
    std::array<TRect, kMaxMinis> rects{};
    // 10 x 6 in (26, 26, 790, 1030): CellH 91, CellW 121, gaps 10 and 7.
    PlaceMiniGrid(10, 6, {26, 26, 790, 1030}, 1, 60, rects);
    // Filling goes row by row, six to a row, with steps of 128 across and 101 down. Unpushed, the
    // last mini would span 666 to 787 and 935 to 1026; the last column and row move it to end on
    // 790 and 1030.
    EXPECT_EQ(rects[0], (TRect{26, 26, 147, 117}));
    EXPECT_EQ(rects[1], (TRect{154, 26, 275, 117}));
    EXPECT_EQ(rects[6], (TRect{26, 127, 147, 218}));
    EXPECT_EQ(rects[59], (TRect{669, 939, 790, 1030}));
    // Only first..last are written.
    std::array<TRect, kMaxMinis> few{};
    // First and last count from 1, so 7 to 9 writes indexes 6 to 8 only.
    PlaceMiniGrid(2, 6, {0, 0, 600, 200}, 7, 9, few);
    EXPECT_TRUE(few[5].isAllZero());
    EXPECT_FALSE(few[6].isAllZero());
    EXPECT_TRUE(few[9].isAllZero());
}

TEST(Layout, PanelKeepsMiniStateWhenLayoutHasNone)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loMC60Month);
    page.SetCalendarLayout(loFullCalendar);
    // Switching to a layout with no minis only turns off showing them; the mini count set by the
    // earlier layout stays.
    EXPECT_EQ(page.MiniCount(), 60);
    EXPECT_FALSE(page.ShowMiniCalendars());
}

TEST(Layout, ControlSizeFollowsMagnification)
{
    TCalendarPanel page;
    page.SetMagnification(70);
    // At 70 percent, 816 by 1056 scales to 571.2 by 739.2 and becomes 571 by 739.
    EXPECT_EQ(page.ControlSize(), QSize(571, 739));
    page.SetMagnification(50);
    EXPECT_EQ(page.ControlSize(), QSize(408, 528));
    page.SetMagnification(100);
    EXPECT_EQ(page.ControlSize(), QSize(816, 1056));
}

TEST(Layout, ResetMiniFontsAppliesTheLayoutSizes)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loMC24Month);
    // Setting the layout leaves the mini fonts alone; LayoutPage(true) applies the layout's sizes,
    // and SetMiniFontSizes derives the header size from the size it is given.
    EXPECT_EQ(page.MiniTitleFont().Size, 6); // a setter does not reset the sizes
    page.LayoutPage(true);
    EXPECT_EQ(page.MiniTitleFont().Size, 12);
    EXPECT_EQ(page.MiniHeadersFont().Size, 9);
    EXPECT_EQ(page.MiniCellFont().Size, 9);
    page.SetMiniFontSizes(18);
    EXPECT_EQ(page.MiniHeadersFont().Size, 14);
}

TEST(Layout, PapersBesidesLetterAndA4ScaleTheLayouts)
{
    struct Case
    {
        const char *name;
        TPaperSize paper;
        int w, h;          // portrait at 96 pixels per inch
        int blockCode;     // the settings block's nearer of Letter (0) and A4 (1)
        int titleMiniFont; // minis in the title: 10 points on Letter and A4
        int mini60Font;    // 60 minis: 8 points on Letter and A4
        int titleMiniSide; // 1.5 inches less two eighths on Letter and A4
    } cases[] = {
        {"Letter", psLetter, 816, 1056, 0, 10, 8, 120},
        {"A4", psA4, 793, 1122, 1, 10, 8, 120},
        {"A3", psA3, 1122, 1587, 1, 15, 12, 180},
        {"A5", psA5, 559, 793, 0, 8, 6, 90},
        {"Legal", psLegal, 816, 1344, 1, 13, 10, 150},
        {"Tabloid", psTabloid, 1056, 1632, 1, 15, 12, 180},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings block stores only 0 or 1, so each paper maps to the nearer of Letter and
        // A4. ExtendedPaper carries the real paper, and the layout scales to it.
        EXPECT_EQ(BlockPaperCode(c.paper), c.blockCode);
        LayoutInput in;
        in.PaperSize = c.blockCode;
        in.ExtendedPaper = c.paper;
        for (int lo = 0; lo < kLayoutCount; ++lo) {
            SCOPED_TRACE(LayoutName(lo).toStdString());
            in.Layout = lo;
            const LayoutResult r = ComputePageLayout(in, 96);
            const bool landscape = r.Orientation == coLandscape;
            EXPECT_EQ(r.PageWidth, landscape ? c.h : c.w);
            EXPECT_EQ(r.PageHeight, landscape ? c.w : c.h);
            if (r.HasMainRect) {
                EXPECT_LT(r.MainRect.Left, r.MainRect.Right);
                EXPECT_LT(r.MainRect.Top, r.MainRect.Bottom);
                // Whatever the paper, the main rectangle is non-empty and stays inside the
                // 26-pixel margin.
                EXPECT_LE(r.MainRect.Right, r.PageWidth - 26);
                EXPECT_LE(r.MainRect.Bottom, r.PageHeight - 26);
            }
            // Bands and grids of minis close on the content rectangle.
            if (r.HasMinis && lo != loFCMinisInTitle && lo != loFCMinisInTitleLS) {
                const TRect &last = r.MiniRects[static_cast<size_t>(r.MiniCount - 1)];
                EXPECT_EQ(last.Right, r.PageWidth - 26);
                EXPECT_EQ(last.Bottom, r.PageHeight - 26);
            }
        }
        in.Layout = loFCMinisInTitle;
        const LayoutResult title = ComputePageLayout(in, 96);
        EXPECT_EQ(title.MiniFontSize, c.titleMiniFont);
        // A3 and Tabloid give 15 points and 180 pixels against 10 and 120 on Letter, so the title
        // minis grow with the paper.
        EXPECT_EQ(title.MiniRects[0].Right - title.MiniRects[0].Left, c.titleMiniSide);
        in.Layout = loMC60Month;
        EXPECT_EQ(ComputePageLayout(in, 96).MiniFontSize, c.mini60Font);
    }
}
