#include "calendarpanel.h"
#include "documentformat.h"
#include "testutil.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>
#include <utility>

using namespace ql;

namespace {

void typeInto(CellStorage &s, const QString &text)
{
    QTextCursor(&s.document()).insertText(text);
}

struct Fired
{
    int count = 0;
    TRect total, free;
    int cell = -1, day = -1;
    CellStorage *storage = nullptr;
};

void listen(TCalendarPanel &page, Fired &f, int *clicks = nullptr)
{
    page.ClickedInCellEvent = [&f](const TRect &t, const TRect &fr, int i, int d, CellStorage &s) {
        ++f.count;
        f.total = t;
        f.free = fr;
        f.cell = i;
        f.day = d;
        f.storage = &s;
    };
    if (clicks)
        page.OnClick = [clicks] { ++*clicks; };
}

// Makes a settings field differ from what it was. A field of a new type
// fails to compile here until it gets its own way to differ.
void changeField(int &v)
{
    ++v;
}
void changeField(bool &v)
{
    v = !v;
}
void changeField(float &v)
{
    v += 0.25f;
}
void changeField(double &v)
{
    v += 0.125;
}
void changeField(CalFont &f)
{
    ++f.Size;
}
void changeField(MonthDayNames &n)
{
    n.Days[6] += QLatin1Char('x');
}
template <typename E> std::enable_if_t<std::is_enum_v<E>> changeField(E &v)
{
    v = static_cast<E>(v == 0 ? 1 : 0);
}

template <typename F, size_t... I> void forEachFieldIndex(F &&f, std::index_sequence<I...>)
{
    (f(std::integral_constant<size_t, I>{}), ...);
}

} // namespace

TEST(Panel, ConstructorDefaults)
{
    TCalendarPanel page;
    EXPECT_EQ(page.CalendarLayout(), loFullCalendar);
    EXPECT_EQ(page.MainCalMonth(), 1);
    EXPECT_EQ(page.MainCalYear(), 1997);
    EXPECT_EQ(page.MainCalDay(), 0);
    EXPECT_EQ(page.TitleFont(), (CalFont{"Times New Roman", 26, fsBold, clWindowText}));
    EXPECT_EQ(page.MiniHeadersFont(), (CalFont{"Times New Roman", 8, 0, clWhite}));
    EXPECT_EQ(page.MiniHeadersBorder(), cbBottom);
    EXPECT_EQ(page.MiniCellBorder(), cbNone);
    EXPECT_EQ(page.HeadersStyle(), dsThreeChars);
    EXPECT_FLOAT_EQ(page.LeftMarginInch(), 0.25f);
    EXPECT_DOUBLE_EQ(page.StartTime(), 1.0 / 3.0);
    EXPECT_EQ(page.Names().month(1), "January");
    EXPECT_EQ(page.Names().day(1), "Sunday");
    EXPECT_EQ(page.ControlSize(), QSize(816, 1056));
}

TEST(Panel, SettersStoreAndNotifyOnlyOnChange)
{
    TCalendarPanel page;
    QSignalSpy invalidated(&page, &TCalendarPanel::Invalidated);
    QSignalSpy resized(&page, &TCalendarPanel::SizeChanged);
    page.SetTitleBGColor(clWhite); // the stored value: nothing happens
    page.SetCalendarLayout(loFullCalendar);
    EXPECT_EQ(invalidated.count(), 0);
    page.SetTitleBGColor(0x00FF00);
    EXPECT_EQ(invalidated.count(), 1);
    EXPECT_EQ(resized.count(), 0);
    page.SetCalendarLayout(LOFullCalendarLS); // re-layout: new size and a repaint
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(page.ControlSize(), QSize(1056, 816));
    EXPECT_EQ(page.CalendarOrientation(), coLandscape);
}

TEST(Panel, OrientationAlwaysFollowsTheLayout)
{
    TCalendarPanel page;
    page.SetCalendarOrientation(coLandscape);
    EXPECT_EQ(page.CalendarOrientation(), coPortrait);
    EXPECT_EQ(page.PageWidth(), 816);
}

TEST(Panel, LineLayoutPresetsWriteTheBordersOnlyWhenTheyChange)
{
    TCalendarPanel page;
    page.SetCellBorder(cbTop);
    page.SetCalendarLineLayout(llFull); // unchanged: borders stay as set one by one
    EXPECT_EQ(page.CellBorder(), cbTop);
    page.SetCalendarLineLayout(llHeadersAndCells);
    EXPECT_EQ(page.CalendarBorder(), cbNone);
    EXPECT_EQ(page.HeadersBorder(), cbAll);
    EXPECT_EQ(page.CellBorder(), cbAll);
    page.SetCalendarLineLayout(llCellsOnly);
    EXPECT_EQ(page.HeadersBorder(), cbNone);

    page.SetMiniCalendarLineLayout(mllBoxed);
    EXPECT_EQ(page.MiniCalBorder(), cbAll);
    EXPECT_EQ(page.MiniHeadersBorder(), cbTopBottom);
    EXPECT_EQ(page.MiniCellBorder(), cbNone);
    page.SetMiniCalendarLineLayout(mllMinimal);
    EXPECT_EQ(page.MiniCalBorder(), cbNone);
    EXPECT_EQ(page.MiniHeadersBorder(), cbTop);
    page.SetMiniCalendarLineLayout(mllFull);
    EXPECT_EQ(page.MiniHeadersBorder(), cbAll);
    EXPECT_EQ(page.MiniCellBorder(), cbAll);
}

TEST(Panel, NameAccessorsIgnoreIndexesOutOfRange)
{
    TCalendarPanel page;
    QString name = "unchanged";
    page.GetMonthName(13, name);
    EXPECT_EQ(name, "unchanged");
    page.GetMonthName(0, name);
    EXPECT_EQ(name, "unchanged");
    page.SetDayName(0, "X");
    page.SetDayName(8, "X");
    EXPECT_EQ(page.Names(), LocaleMonthDayNames(QLocale()));
    page.SetMonthName(12, "Décembre");
    page.GetMonthName(12, name);
    EXPECT_EQ(name, "Décembre");
    page.SetDayName(7, "Samedi");
    page.GetDayName(7, name);
    EXPECT_EQ(name, "Samedi");
}

TEST(Panel, HitTestingFollowsThePageWithoutAPaint)
{
    // Nothing is ever drawn here: the cells come from the page as it is.
    TCalendarPanel page;
    const TCalendarCellInfo c10 = page.MainAttributes().Cells[9];
    ASSERT_GT(c10.Rect.width(), 0);
    EXPECT_EQ(page.CellAtPoint(c10.Rect.Left, c10.Rect.Top), 10);
    EXPECT_TRUE(page.PointInCell(c10.Rect.Right - 1, c10.Rect.Bottom - 1));
    // Right and bottom edges are outside; grid lines belong to no cell.
    EXPECT_NE(page.CellAtPoint(c10.Rect.Right, c10.Rect.Top), 10);
    EXPECT_EQ(page.CellAtPoint(c10.Rect.Left, c10.Rect.Bottom), 0);
    EXPECT_EQ(page.CellAtPoint(5, 5), 0);
    EXPECT_EQ(page.CellDay(4), 1); // January 1997 begins in cell 4

    // Clearing the contents leaves the cells where they are.
    page.ClearAllContents();
    EXPECT_EQ(page.CellAtPoint(c10.Rect.Left + 1, c10.Rect.Top + 1), 10);

    // A new date moves the days at once: February 1997 begins on a Saturday.
    page.SetMainCalMonth(2);
    EXPECT_EQ(page.CellDay(4), 0);
    EXPECT_EQ(page.CellDay(7), 1);

    // So does a new magnification: columns and rows are about twice as far
    // apart (the gaps beside the day numbers stay as they are).
    const TRect c11 = page.MainAttributes().Cells[10].Rect;
    const TRect c17 = page.MainAttributes().Cells[16].Rect;
    page.SetMagnification(200);
    const TRect big = page.MainAttributes().Cells[9].Rect;
    EXPECT_NEAR(page.MainAttributes().Cells[10].Rect.Left - big.Left,
                2 * (c11.Left - c10.Rect.Left), 2);
    EXPECT_NEAR(page.MainAttributes().Cells[16].Rect.Top - big.Top, 2 * (c17.Top - c10.Rect.Top),
                2);
    EXPECT_EQ(page.CellAtPoint(big.Left, big.Top), 10);
    EXPECT_EQ(page.CellAtPoint(c10.Rect.Left, c10.Rect.Top), 0); // now in the title band

    // And a new layout: a week planner has eight rows, the last the notes.
    page.SetMagnification(100);
    page.SetCalendarLayout(loWeek);
    const auto &rows = page.MainAttributes().Cells;
    EXPECT_GT(rows[7].Rect.height(), 0);
    EXPECT_TRUE(rows[8].Rect.isAllZero());
    EXPECT_TRUE(rows[9].Rect.isAllZero());
    EXPECT_EQ(page.CellAtPoint(rows[7].Rect.Left, rows[7].Rect.Top), 8);
}

// What hit testing finds is what the painting draws, cell for cell, on month
// pages with and without minis, on the planners, in both orientations, at
// three magnifications and on a high-density screen.
TEST(Panel, HitTestingFindsTheCellsThePaintingDraws)
{
    struct Case
    {
        const char *name;
        TCalendarLayout layout;
        TCalendarNumberPosition numbers;
        int cells; // cells with a rectangle
    };
    const Case cases[] = {
        {"month", loFullCalendar, cnpUpperRight, 42},
        {"month, landscape", LOFullCalendarLS, cnpUpperRight, 42},
        {"month, centred numbers", loFullCalendar, cnpCenter, 42},
        {"month with minis in the title", loFCMinisInTitle, cnpUpperRight, 42},
        {"month with minis, landscape", loFC6Before6AfterLS, cnpUpperRight, 42},
        {"month with twelve minis after, landscape", loFC12AfterLS, cnpUpperRight, 42},
        {"week planner", loWeek, cnpUpperRight, 8},
        {"two-week planner", lo2Week, cnpUpperRight, 15},
        {"day planner, 10 hours", loDay10, cnpUpperRight, 11},
        {"day planner, 15 hours", loDay15, cnpUpperRight, 16},
    };
    for (const Case &c : cases) {
        for (int zoom : {50, 100, 200}) {
            for (qreal dpr : {1.0, 2.0}) {
                if (dpr != 1.0 && zoom != 100)
                    continue;
                SCOPED_TRACE(testing::Message() << c.name << " at " << zoom << "%, ratio " << dpr);
                TCalendarPanel page;
                page.SetCalendarLayout(c.layout);
                page.SetNumberPosition(c.numbers);
                page.SetMainCalDay(5);
                page.SetStartOfWeek(2);
                page.SetMagnification(zoom);
                // Asked before anything is drawn.
                const auto hit = page.MainAttributes().Cells;
                // Qt may antialias the first drawing of large text at a new
                // size a shade differently from later ones, so the pictures
                // are compared from the second drawing on.
                page.PaintImage(dpr);
                const QImage shown = page.PaintImage(dpr);
                const test::DrawnPage drawn = test::DrawScreenPage(page, dpr);
                ASSERT_EQ(drawn.Image, shown);
                EXPECT_EQ(drawn.Record.Cells, hit);
                int withRect = 0;
                for (int i = 1; i <= kCellCount; ++i) {
                    const TRect &r = hit[static_cast<size_t>(i - 1)].Rect;
                    if (r.isAllZero())
                        continue;
                    ++withRect;
                    EXPECT_EQ(page.CellAtPoint(r.Left, r.Top), i);
                    EXPECT_EQ(page.CellAtPoint(r.Right - 1, r.Bottom - 1), i);
                    EXPECT_EQ(page.CellDay(i), hit[static_cast<size_t>(i - 1)].Day);
                }
                EXPECT_EQ(withRect, c.cells);
            }
        }
    }
}

TEST(Panel, ClicksGoToCellsOnMonthAndPlannerPages)
{
    TCalendarPanel page;
    page.PaintImage();
    Fired f;
    int clicks = 0;
    listen(page, f, &clicks);
    const TRect r = page.MainAttributes().Cells[2].Rect; // a blank cell before the 1st
    page.Click(r.Left + 2, r.Top + 2);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(f.cell, 3);
    EXPECT_EQ(f.day, 0);
    EXPECT_EQ(f.total, r);
    EXPECT_EQ(f.storage, &page.CellStorage(3));
    page.Click(3, 3); // the margin
    EXPECT_EQ(clicks, 1);

    // Without a cell handler a click in a cell fires nothing at all.
    page.ClickedInCellEvent = nullptr;
    page.Click(r.Left + 2, r.Top + 2);
    EXPECT_EQ(clicks, 1);
}

TEST(Panel, MiniPagesSendEveryClickToOnClick)
{
    TCalendarPanel page;
    const TRect monthCell = page.MainAttributes().Cells[10].Rect;
    page.SetCalendarLayout(loMC12Month);
    Fired f;
    int clicks = 0;
    listen(page, f, &clicks);
    // Where a month cell was, on the minis and in the margin alike, a click
    // is the page's: a page of minis has no cells to open.
    const QSize size = page.ControlSize();
    const QPoint points[] = {{monthCell.Left + 1, monthCell.Top + 1},
                             {size.width() / 2, size.height() / 2},
                             {size.width() / 4, size.height() * 3 / 4},
                             {3, 3}};
    for (const QPoint &pt : points) {
        page.Click(pt.x(), pt.y());
        page.ClickCellAt(pt.x(), pt.y());
    }
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(f.count, 0);
    for (int y = 0; y < size.height(); y += 16)
        for (int x = 0; x < size.width(); x += 16)
            ASSERT_EQ(page.CellAtPoint(x, y), 0) << x << ", " << y;
}

TEST(Panel, PreviousAndNextCell)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loWeek);
    page.SetMainCalDay(5);
    page.PaintImage();
    Fired f;
    listen(page, f);
    page.ClickPreviousCell(1);
    page.ClickNextCell(8); // the notes row is the last with a free area
    EXPECT_EQ(f.count, 0);
    page.ClickNextCell(3);
    EXPECT_EQ(f.cell, 4);
    EXPECT_EQ(f.total, f.free); // planner rows: total equals free
    EXPECT_EQ(f.day, 0);
    page.ClickPreviousCell(3);
    EXPECT_EQ(f.cell, 2);

    // Centred numbers keep no free area, so there is nothing to move to.
    TCalendarPanel month;
    month.SetNumberPosition(cnpCenter);
    month.PaintImage();
    Fired g;
    listen(month, g);
    month.ClickNextCell(3);
    month.ClickPreviousCell(3);
    EXPECT_EQ(g.count, 0);
    const TRect r = month.MainAttributes().Cells[5].Rect;
    month.Click(r.Left + 1, r.Top + 1);
    EXPECT_EQ(g.count, 1);
    EXPECT_TRUE(g.free.isAllZero());
}

TEST(Panel, ContentsAndLayoutClasses)
{
    TCalendarPanel page;
    EXPECT_FALSE(page.HasContents());
    typeInto(page.CellStorage(42), "note");
    EXPECT_TRUE(page.HasContents());
    page.ClearAllContents();
    EXPECT_FALSE(page.HasContents());
    for (int i = 1; i <= 42; ++i)
        EXPECT_TRUE(page.CellStorage(i).isEmpty());

    const int classes[kLayoutCount] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                                       1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5};
    for (int lo = 0; lo < kLayoutCount; ++lo) {
        page.SetCalendarLayout(static_cast<TCalendarLayout>(lo));
        EXPECT_EQ(page.LayoutClass(), classes[lo]) << lo;
    }
}

TEST(Panel, ContentsAreDrawnInTheirCell)
{
    TCalendarPanel page;
    page.PaintImage();
    const TRect f = page.MainAttributes().Cells[15].FreeRect;
    QTextCursor cur(&page.CellStorage(16).document());
    QTextCharFormat fmt;
    fmt.setFontPointSize(20);
    cur.insertText(QStringLiteral("XXXXXXX"), fmt);
    const QImage img = page.PaintImage();
    bool inked = false;
    for (int y = f.Top; y < f.Bottom && !inked; ++y)
        for (int x = f.Left; x < f.Right && !inked; ++x)
            inked = img.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
    // With centred numbers the contents are kept but not shown.
    page.SetNumberPosition(cnpCenter);
    const QImage hidden = page.PaintImage();
    const TRect cell = page.MainAttributes().Cells[15].Rect;
    int ink = 0;
    for (int y = cell.Top; y < cell.Bottom; ++y)
        for (int x = cell.Left; x < cell.Left + 20; ++x)
            ink += hidden.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_EQ(ink, 0);
    EXPECT_FALSE(page.CellStorage(16).isEmpty());
}

TEST(Panel, AssignSettingsCopiesStyleAndDateButNotContents)
{
    TCalendarPanel source, target;
    source.SetCalendarLayout(loFC12After);
    source.SetMainCalMonth(7);
    source.SetTitleFont({"Arial", 30, fsItalic, clBlack});
    source.SetMonthName(1, "Janvier");
    source.SetCalendarLineLayout(llCellsOnly);
    source.SetNumberPosition(cnpCenter);
    typeInto(source.CellStorage(1), "text");
    EXPECT_FALSE(target.SettingsEqual(source));
    target.AssignSettings(source);
    EXPECT_TRUE(target.SettingsEqual(source));
    EXPECT_EQ(target.CalendarLayout(), loFC12After);
    EXPECT_EQ(target.MainCalMonth(), 7);
    EXPECT_EQ(target.CellBorder(), cbAll);
    EXPECT_EQ(target.HeadersBorder(), cbNone); // the preset changed, so its borders came along
    EXPECT_EQ(target.NumberPosition(), cnpUpperRight); // not carried
    EXPECT_FALSE(target.HasContents());
    EXPECT_EQ(target.MiniCount(), 12);

    // An unchanged line layout keeps this page's own borders.
    TCalendarPanel a, b;
    a.SetCellBorder(cbBottom);
    a.AssignSettings(b);
    EXPECT_EQ(a.CellBorder(), cbBottom);
}

// A copy made to be drawn elsewhere (the designer's Export PDF) is the page
// itself: its own borders, number position, date, cells and magnification
// too, so it draws and prints the very same pixels.
TEST(Panel, AssignPageCopiesThePageWhole)
{
    TCalendarPanel source;
    source.SetCalendarLayout(loMC12Month);
    source.SetMiniCellBorder(cbNone);
    source.SetMiniHeadersBorder(cbTop);
    source.SetMainCalMonth(7);
    source.SetMagnification(150);
    TCalendarPanel month;
    month.SetCalendarLayout(loFullCalendar);
    month.SetCellBorder(cbBottom);
    month.SetNumberPosition(cnpCenter);
    typeInto(month.CellStorage(9), "Dentist at 9");
    for (TCalendarPanel *page : {&source, &month}) {
        TCalendarPanel copy;
        copy.AssignPage(*page);
        EXPECT_TRUE(copy.SettingsEqual(*page));
        EXPECT_EQ(copy.NumberPosition(), page->NumberPosition());
        EXPECT_EQ(copy.MiniCellBorder(), page->MiniCellBorder());
        EXPECT_EQ(copy.CellBorder(), page->CellBorder());
        EXPECT_EQ(copy.HasContents(), page->HasContents());
        EXPECT_TRUE(copy.PaintImage() == page->PaintImage());
    }
}

// The drawing state tells pages that compose the same pixels from pages
// that do not: a cell's text, a setting, the zoom each make it differ;
// a main rectangle kept from an earlier layout, which nothing draws, does not.
TEST(Panel, DrawingStatesDifferExactlyWhereTheImagesCan)
{
    const auto make = [](void (*change)(TCalendarPanel &)) {
        auto page = std::make_unique<TCalendarPanel>();
        page->SetCalendarLayout(loFullCalendar);
        typeInto(page->CellStorage(9), "Dentist at 9");
        change(*page);
        return page;
    };
    const auto base = make([](TCalendarPanel &) {});
    const TCalendarPanel::DrawingState state = base->ScreenDrawingState();
    EXPECT_EQ(make([](TCalendarPanel &) {})->ScreenDrawingState(), state);
    const struct
    {
        const char *name;
        void (*change)(TCalendarPanel &);
    } changes[] = {
        {"cell text", [](TCalendarPanel &p) { typeInto(p.CellStorage(9), "Dentist at 10"); }},
        {"other cell", [](TCalendarPanel &p) { typeInto(p.CellStorage(10), "x"); }},
        {"setting", [](TCalendarPanel &p) { p.SetNumberPosition(cnpCenter); }},
        {"zoom", [](TCalendarPanel &p) { p.SetMagnification(150); }},
        {"layout", [](TCalendarPanel &p) { p.SetCalendarLayout(loMC12Month); }},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.name);
        const auto changed = make(c.change);
        EXPECT_NE(changed->ScreenDrawingState(), state);
        EXPECT_FALSE(changed->PaintImage() == base->PaintImage());
    }

    // Two pages of minis that came by different ways: one kept the main
    // rectangle of a month it showed before.
    TCalendarPanel direct;
    direct.SetCalendarLayout(loMC12Month);
    TCalendarPanel roundabout;
    roundabout.SetLeftMarginInch(1.0f);
    roundabout.SetCalendarLayout(loFullCalendar);
    roundabout.SetCalendarLayout(loMC12Month);
    roundabout.SetLeftMarginInch(direct.Settings().LeftMarginInch);
    ASSERT_NE(roundabout.MainRect(), direct.MainRect());
    EXPECT_EQ(roundabout.ScreenDrawingState(), direct.ScreenDrawingState());
    EXPECT_TRUE(roundabout.PaintImage() == direct.PaintImage());
}

// Each field of the settings record made to differ in turn: the settings are
// then unequal and carrying them over makes them equal again, save for the
// fields a page keeps as its own. A field added to the record is carried and
// compared from the start.
TEST(Panel, SettingsTransferCoversEveryFieldOfTheRecord)
{
    const PageSettings base;
    constexpr size_t kFields = std::tuple_size_v<decltype(SettingsFields(base))>;
    forEachFieldIndex(
        [&base](auto index) {
            constexpr size_t i = decltype(index)::value;
            SCOPED_TRACE(testing::Message() << "field " << i);
            PageSettings changed;
            auto &field = std::get<i>(SettingsFields(changed));
            changeField(field);
            const void *at = &field;
            const bool own = at == &changed.CalendarOrientation || at == &changed.NumberPosition ||
                             at == &changed.CalendarBorder || at == &changed.HeadersBorder ||
                             at == &changed.CellBorder || at == &changed.MiniCalBorder ||
                             at == &changed.MiniHeadersBorder || at == &changed.MiniCellBorder;
            EXPECT_EQ(CarriedSettingsEqual(base, changed), own);
            EXPECT_EQ(CarriedSettingsEqual(changed, base), own);

            PageSettings target = base;
            CarrySettings(changed, target);
            EXPECT_TRUE(CarriedSettingsEqual(target, changed));
            // Carried fields arrive, a page's own stay as they were.
            EXPECT_EQ(std::get<i>(SettingsFields(target)) == field, !own);
        },
        std::make_index_sequence<kFields>{});
}

TEST(Panel, SettingsEqualSeesFontSizes)
{
    TCalendarPanel a, b;
    EXPECT_TRUE(a.SettingsEqual(b));
    CalFont f = b.CellFont();
    f.Size = 17;
    b.SetCellFont(f);
    EXPECT_FALSE(a.SettingsEqual(b));
    b.SetCellFont(a.CellFont());
    b.SetDayName(3, "tuesday"); // names compare case-sensitively
    EXPECT_FALSE(a.SettingsEqual(b));
}

TEST(Panel, ResetToDefaultStyle)
{
    TCalendarPanel page;
    page.SetCellBorder(cbTop);
    page.SetLeftMarginInch(1.0f);
    page.SetCalendarLayout(loWeek);
    page.SetNumberPosition(cnpCenter);
    page.ResetToDefaultStyle();
    EXPECT_EQ(page.CalendarLayout(), loFCMinisInTitleLS);
    EXPECT_EQ(page.MainCalDay(), 15); // the pinned "today"
    EXPECT_EQ(page.MainCalMonth(), 1);
    EXPECT_FLOAT_EQ(page.LeftMarginInch(), 0.5f);
    EXPECT_EQ(page.MiniHeadersFont().Color, clBlack);
    EXPECT_EQ(page.MiniCalendarLineLayout(), mllBoxed);
    EXPECT_EQ(page.MiniHeadersBorder(), cbTopBottom);
    EXPECT_EQ(page.CellBorder(), cbTop); // llFull unchanged: the setter sees no change
    EXPECT_EQ(page.NumberPosition(), cnpCenter);
    EXPECT_EQ(page.MiniTitleFont().Size, 10);
}
