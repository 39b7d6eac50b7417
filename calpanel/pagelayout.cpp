/*
 * Turns a page's layout, paper, margins and month into screen-pixel geometry: page size,
 * orientation, the main calendar's rectangle, and the rectangles and months of its minis.
 * ComputePageLayout derives a content rectangle from the margins, then each layout case carves it
 * into a main rectangle and bands of minis, which PlaceMiniGrid divides into cells.
 * PageGeometry::apply then copies a result onto the page and keeps the old rectangles wherever the
 * result did not set them.
 */
#include "pagelayout.h"

#include "layoutkinds.h"

#include <cmath>

namespace ql {

// The product is taken in double before truncating, so 1.3 inches at 96 pixels per inch gives
// 124.8, which becomes 124.
int InchesToPixels(float inches, int pixelsPerInch)
{
    return static_cast<int>(
        std::trunc(static_cast<double>(pixelsPerInch) * static_cast<double>(inches)));
}

float InchSum(float margin, double constant)
{
    return static_cast<float>(static_cast<double>(margin) + constant);
}

TCalendarOrientation LayoutOrientation(int layout)
{
    const bool monthOrMinis = HasMainCalendar(layout) || IsMiniCalendarPage(layout);
    // Parity decides orientation only for month and mini pages; planner layouts are portrait
    // whatever their number.
    return monthOrMinis && layout % 2 == 1 ? coLandscape : coPortrait;
}

void PlaceMiniGrid(int rows, int columns, const TRect &area, int first, int last,
                   std::array<TRect, kMaxMinis> &rects)
{
    // Zero rows or columns would divide by zero below, so the rectangles are left untouched.
    if (rows <= 0 || columns <= 0)
        return;
    const int hh = area.Bottom - area.Top;
    const int ww = area.Right - area.Left;
    // Gaps are one percent of the area. For a 601-pixel width with 6 columns, gapX is 6 and cellW
    // is trunc((601 - 30) / 6) = 95.
    const int gapY = static_cast<int>(std::trunc(hh * 0.01));
    const int gapX = static_cast<int>(std::trunc(ww * 0.01));
    const int cellH =
        static_cast<int>(std::trunc(static_cast<double>(hh - (rows - 1) * gapY) / rows));
    const int cellW =
        static_cast<int>(std::trunc(static_cast<double>(ww - (columns - 1) * gapX) / columns));

    int k = first;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Stops at last, and at any index outside 1..kMaxMinis, so a grid with more cells than
            // minis leaves the extra cells unwritten.
            if (k > last || k < 1 || k > kMaxMinis)
                return;
            TRect r;
            // The last column is pinned to the right edge so that truncation leftovers widen the
            // gap before it: with the numbers above, column 5 starts at Left + 506 rather than
            // Left + 505.
            r.Left = j == columns - 1 ? area.Right - cellW : area.Left + j * (cellW + gapX);
            r.Top = i == rows - 1 ? area.Bottom - cellH : area.Top + i * (cellH + gapY);
            r.Right = r.Left + cellW;
            r.Bottom = r.Top + cellH;
            rects[static_cast<size_t>(k - 1)] = r;
            ++k;
        }
    }
}

void PageGeometry::apply(const LayoutResult &r)
{
    PageWidth = r.PageWidth;
    PageHeight = r.PageHeight;
    ShowMainCalendar = r.ShowMainCalendar;
    ShowMiniCalendars = r.ShowMiniCalendars;
    ShowPlanner = r.ShowPlanner;
    if (r.HasMainRect)
        MainRect = r.MainRect;
    if (r.HasMinis) {
        MiniCount = r.MiniCount;
        MiniRects = r.MiniRects;
        MiniMonths = r.MiniMonths;
    }
}

LayoutResult ComputePageLayout(const LayoutInput &in, int P)
{
    LayoutResult out;
    const int lo = in.Layout;
    out.Orientation = LayoutOrientation(lo);

    const TPaperSize paper = EffectivePaper(in.PaperSize, in.ExtendedPaper);
    const PaperInches inches = PaperDimensions(paper);
    // Truncated before the swap, so a landscape page has the same two sides as the portrait one.
    int W = static_cast<int>(std::trunc(P * inches.Width));
    int H = static_cast<int>(std::trunc(P * inches.Height));
    // The bands of minis and the minis' font sizes grow and shrink with the
    // paper; on Letter and A4 the scale is exactly 1.
    const double k = PaperScale(paper);
    // Rounds to the nearest point: 18 points at a scale of 1.2 gives 21.6, which becomes 22.
    auto fontSize = [k](int points) { return static_cast<int>(std::lround(points * k)); };
    if (out.Orientation == coLandscape)
        std::swap(W, H);
    out.PageWidth = W;
    out.PageHeight = H;

    const float L = in.LeftMarginInch, T = in.TopMarginInch;
    const float R = in.RightMarginInch, B = in.BottomMarginInch;
    auto px = [P](float x) { return InchesToPixels(x, P); };
    // The margins plus two pixels on each side; a 0.25-inch margin at 96 pixels per inch puts the
    // content's left edge at 26.
    const TRect cr{px(L) + 2, px(T) + 2, W - px(R) - 2, H - px(B) - 2};

    out.ShowMainCalendar = HasMainCalendar(lo);
    out.ShowMiniCalendars = HasMiniCalendars(lo);
    out.ShowPlanner = IsPlanner(lo);

    // Sets MiniCount and gives mini k the page's month moved by offsetOf(k) months.
    auto monthsFrom = [&](int count, auto offsetOf) {
        out.MiniCount = count;
        for (int k = 1; k <= count; ++k)
            out.MiniMonths[static_cast<size_t>(k - 1)] = ShiftMonth(in.Month, in.Year, offsetOf(k));
    };

    switch (lo) {
    case loFullCalendar:
    case LOFullCalendarLS:
    case loWeek:
    case lo2Week:
    case loDay10:
    case loDay15:
        out.HasMainRect = true;
        out.MainRect = cr;
        break;
    case loFCMinisInTitle:
    case loFCMinisInTitleLS: {
        out.HasMainRect = true;
        out.MainRect = cr;
        const TRect &m = cr;
        // S is a 1.5-inch square and E an eighth-inch inset, both scaled. At 96 pixels per inch
        // and a scale of 1, the left mini spans Left + 12 to Left + 132 in the main rectangle's
        // top corner.
        const int S = static_cast<int>(std::trunc(P * 1.5 * k));
        const int E = static_cast<int>(std::trunc(P * k / 8));
        out.HasMinis = true;
        out.MiniRects[0] = {m.Left + E, m.Top + E, m.Left + S - E, m.Top + S - E};
        out.MiniRects[1] = {m.Right - S + E, m.Top + E, m.Right - E, m.Top + S - E};
        monthsFrom(2, [](int k) { return k == 1 ? -1 : 1; });
        out.MiniFontSize = fontSize(10);
        break;
    }
    case loFC6Before6After: {
        // Bands 1.3 scaled inches deep beyond the top and bottom margins hold the minis. With a
        // 0.25-inch margin at 96 pixels per inch, 1.55 inches gives 148, and the main rectangle
        // lies between the two bands.
        const int bandBottom = px(InchSum(T, 1.3 * k));
        const int bandTop = H - px(InchSum(B, 1.3 * k));
        out.HasMainRect = true;
        out.MainRect = {px(L) + 2, bandBottom + 2, W - px(R) - 2, bandTop - 2};
        out.HasMinis = true;
        PlaceMiniGrid(1, 6, {px(L) + 2, px(T) + 2, W - px(R) - 2, bandBottom - 2}, 1, 6,
                      out.MiniRects);
        PlaceMiniGrid(1, 6, {px(L) + 2, bandTop + 2, W - px(R) - 2, H - px(B) - 2}, 7, 12,
                      out.MiniRects);
        // Minis 1..6 take the six months before the page's month (offsets -6..-1), and 7..12 take
        // the six after it.
        monthsFrom(12, [](int k) { return k <= 6 ? k - 7 : k - 6; });
        out.MiniFontSize = fontSize(10);
        break;
    }
    case loFC6Before6AfterLS: {
        const int bandRight = px(InchSum(L, 1.3 * k));
        const int bandLeft = W - px(InchSum(R, 1.3 * k));
        out.HasMainRect = true;
        out.MainRect = {bandRight + 4, px(T) + 2, bandLeft - 4, H - px(B) - 2};
        out.HasMinis = true;
        PlaceMiniGrid(6, 1, {px(L) + 2, px(T) + 2, bandRight, H - px(B) - 2}, 1, 6, out.MiniRects);
        PlaceMiniGrid(6, 1, {bandLeft + 2, px(T) + 2, W - px(R) - 2, H - px(B) - 2}, 7, 12,
                      out.MiniRects);
        monthsFrom(12, [](int k) { return k <= 6 ? k - 7 : k - 6; });
        out.MiniFontSize = fontSize(10);
        break;
    }
    case loFC12After:
        out.HasMainRect = true;
        // The main rectangle stops 2.9 scaled inches above the bottom margin and the minis start
        // at 2.8, leaving a tenth of an inch plus four pixels between them; the minis show the
        // twelve following months.
        out.MainRect = {px(L) + 2, px(T) + 2, W - px(R) - 2, H - px(InchSum(B, 2.9 * k)) - 2};
        out.HasMinis = true;
        PlaceMiniGrid(2, 6,
                      {px(L) + 2, H - px(InchSum(B, 2.8 * k)) + 2, W - px(R) - 2, H - px(B) - 2}, 1,
                      12, out.MiniRects);
        monthsFrom(12, [](int k) { return k; });
        out.MiniFontSize = fontSize(10);
        break;
    case loFC12AfterLS:
        out.HasMainRect = true;
        out.MainRect = {px(L) + 2, px(T) + 2, W - px(InchSum(R, 2.9 * k)) - 2, H - px(B) - 2};
        out.HasMinis = true;
        PlaceMiniGrid(6, 2,
                      {W - px(InchSum(R, 2.8 * k)) + 2, px(T) + 2, W - px(R) - 2, H - px(B) - 2}, 1,
                      12, out.MiniRects);
        monthsFrom(12, [](int k) { return k; });
        out.MiniFontSize = fontSize(10);
        break;
    default: {
        // The fallback turns minis and the planner off, so that nothing reads rectangles this case
        // never set.
        if (!IsMiniCalendarPage(lo)) {
            // Not a layout; lay it out as a plain month page rather than guess.
            out.ShowMainCalendar = true;
            out.ShowMiniCalendars = out.ShowPlanner = false;
            out.HasMainRect = true;
            out.MainRect = cr;
            break;
        }
        // Pages of minis only: one grid filling the content rectangle.
        struct Grid
        {
            int count, rows, columns, fontSize;
        };
        static const Grid grids[5] = {
            {6, 3, 2, 18}, {12, 4, 3, 18}, {24, 6, 4, 12}, {48, 8, 6, 10}, {60, 10, 6, 8}};
        // Each pair of layouts shares one table row: for example, layout 11 gives (11 - 8) / 2 =
        // 1, which is 12 minis in 4 rows by 3 columns.
        const Grid &g = grids[(lo - 8) / 2];
        const bool landscape = lo % 2 == 1;
        out.HasMinis = true;
        // Landscape swaps the table's rows and columns, so layout 11 lays out 3 rows of 4.
        PlaceMiniGrid(landscape ? g.columns : g.rows, landscape ? g.rows : g.columns, cr, 1,
                      g.count, out.MiniRects);
        // Offsets 0..count-1, so the first mini is the page's own month.
        monthsFrom(g.count, [](int k) { return k - 1; });
        out.MiniFontSize = fontSize(g.fontSize);
        break;
    }
    }
    return out;
}

} // namespace ql
