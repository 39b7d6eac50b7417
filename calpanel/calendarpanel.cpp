/*
 * Keeps one calendar page's settings, works out its geometry and answers clicks on it. Setters
 * store a value only when it changes: those that move things recompute the layout from paper,
 * margins, layout and date at the screen's ppi, and the others just emit Invalidated. Every layout
 * pass writes the orientation back and recomputes the control size from the magnification,
 * emitting SizeChanged only when that size changes. Hit testing and click routing read the cell
 * rectangles of the main calendar's attributes, sending a hit to ClickedInCellEvent and a miss to
 * OnClick. The screen ppi is a single process-wide value, read once and cached.
 */
#include "calendarpanel.h"

#include "clock.h"
#include "documentformat.h"
#include "layoutkinds.h"
#include "localedefaults.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ql {

namespace {

// 0 means no value yet. Every panel in the process shares this one value.
int g_pixelsPerInch = 0;

// Returns true only when the value actually changes, so setting the same value twice causes no
// relayout and no signal.
template <typename T> bool store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// Reads the primary screen's logical dpi on the first call only, and only when the application
// object is a QGuiApplication. With no GUI application, no screen, or a result of 0 or less, it
// uses 96. Later screen changes are never seen.
int ScreenPixelsPerInch()
{
    if (g_pixelsPerInch == 0) {
        int ppi = 96;
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                ppi = qRound(screen->logicalDotsPerInchY());
        }
        g_pixelsPerInch = ppi > 0 ? ppi : 96;
    }
    return g_pixelsPerInch;
}

void SetScreenPixelsPerInch(int pixelsPerInch)
{
    // Replaces the cached value. Zero or a negative value gives 96.
    g_pixelsPerInch = pixelsPerInch > 0 ? pixelsPerInch : 96;
}

TCalendarPanel::TCalendarPanel(QObject *parent) : QObject(parent)
{
    // Names come from the current locale before the first layout. LayoutPage(true) then also sets
    // the mini font sizes from the layout.
    m_s.Names = LocaleMonthDayNames(QLocale());
    LayoutPage(true);
}

TCalendarPanel::~TCalendarPanel() = default;

void TCalendarPanel::invalidate()
{
    emit Invalidated();
}

void TCalendarPanel::relayout()
{
    // Relayout keeps the mini font sizes the user may have set.
    LayoutPage(false);
}

void TCalendarPanel::SetCalendarLayout(TCalendarLayout v)
{
    if (store(m_s.CalendarLayout, v))
        relayout();
}

void TCalendarPanel::SetCalendarOrientation(TCalendarOrientation v)
{
    // The layout decides the orientation again, so it always ends as the
    // layout implies.
    if (store(m_s.CalendarOrientation, v))
        relayout();
}

void TCalendarPanel::SetCalendarLineLayout(TCalendarLineLayout v)
{
    if (!store(m_s.CalendarLineLayout, v))
        return;
    // Each row gives the borders for the calendar outline, the headers and the cells. A line
    // layout beyond llCellsOnly uses the llFull row. Only the look changes, so invalidating is
    // enough and no relayout is needed.
    static const TCalBorderStyle presets[3][3] = {
        {cbAll, cbAll, cbAll}, {cbNone, cbAll, cbAll}, {cbNone, cbNone, cbAll}};
    const auto &p = presets[v <= llCellsOnly ? v : llFull];
    m_s.CalendarBorder = p[0];
    m_s.HeadersBorder = p[1];
    m_s.CellBorder = p[2];
    invalidate();
}

void TCalendarPanel::SetMiniCalendarLineLayout(TMiniCalendarLineLayout v)
{
    if (!store(m_s.MiniCalendarLineLayout, v))
        return;
    // Calendar outline, header lines, cell lines.
    static const TCalBorderStyle presets[3][3] = {
        {cbAll, cbAll, cbAll}, {cbAll, cbTopBottom, cbNone}, {cbNone, cbTop, cbNone}};
    // A value beyond mllMinimal uses the mllFull row.
    const auto &p = presets[v <= mllMinimal ? v : mllFull];
    m_s.MiniCalBorder = p[0];
    m_s.MiniHeadersBorder = p[1];
    m_s.MiniCellBorder = p[2];
    invalidate();
}

void TCalendarPanel::SetMainCalMonth(int v)
{
    if (store(m_s.MainCalMonth, v))
        relayout();
}

void TCalendarPanel::SetMainCalYear(int v)
{
    if (store(m_s.MainCalYear, v))
        relayout();
}

void TCalendarPanel::SetMainCalDay(int v)
{
    if (store(m_s.MainCalDay, v))
        relayout();
}

// These settings change only how the page looks, so a change repaints without laying the page out
// again.
#define QL_INVALIDATING_SETTER(Name, Type)                                                         \
    void TCalendarPanel::Set##Name(Type v)                                                         \
    {                                                                                              \
        if (store(m_s.Name, v))                                                                    \
            invalidate();                                                                          \
    }

QL_INVALIDATING_SETTER(StartOfWeek, int)
QL_INVALIDATING_SETTER(TitleShowYear, bool)
QL_INVALIDATING_SETTER(TitleBGColor, TColor)
QL_INVALIDATING_SETTER(TitleFont, const CalFont &)
QL_INVALIDATING_SETTER(HeadersFont, const CalFont &)
QL_INVALIDATING_SETTER(HeadersStyle, TCalHeadersStyle)
QL_INVALIDATING_SETTER(HeadersBorder, TCalBorderStyle)
QL_INVALIDATING_SETTER(HeadersBGColor, TColor)
QL_INVALIDATING_SETTER(CellFont, const CalFont &)
QL_INVALIDATING_SETTER(CellBorder, TCalBorderStyle)
QL_INVALIDATING_SETTER(CalendarBorder, TCalBorderStyle)
QL_INVALIDATING_SETTER(NumberPosition, TCalendarNumberPosition)
QL_INVALIDATING_SETTER(MiniTitleFont, const CalFont &)
QL_INVALIDATING_SETTER(MiniHeadersFont, const CalFont &)
QL_INVALIDATING_SETTER(MiniCellFont, const CalFont &)
QL_INVALIDATING_SETTER(MiniHeadersStyle, TCalHeadersStyle)
QL_INVALIDATING_SETTER(MiniCalBorder, TCalBorderStyle)
QL_INVALIDATING_SETTER(MiniHeadersBorder, TCalBorderStyle)
QL_INVALIDATING_SETTER(MiniCellBorder, TCalBorderStyle)
QL_INVALIDATING_SETTER(MiniShowYear, bool)
QL_INVALIDATING_SETTER(MiniHeadersBGColor, TColor)
QL_INVALIDATING_SETTER(MiniCalBGColor, TColor)
QL_INVALIDATING_SETTER(WeekNumbers, bool)

#undef QL_INVALIDATING_SETTER

#define QL_RELAYOUT_SETTER(Name, Type)                                                             \
    void TCalendarPanel::Set##Name(Type v)                                                         \
    {                                                                                              \
        if (store(m_s.Name, v))                                                                    \
            relayout();                                                                            \
    }

QL_RELAYOUT_SETTER(LeftMarginInch, float)
QL_RELAYOUT_SETTER(TopMarginInch, float)
QL_RELAYOUT_SETTER(RightMarginInch, float)
QL_RELAYOUT_SETTER(BottomMarginInch, float)
QL_RELAYOUT_SETTER(StartTime, TTime)

#undef QL_RELAYOUT_SETTER

void TCalendarPanel::SetPaperSize(int v)
{
    // Letter is stored in the extended paper field before the comparison so it is always cleared.
    // If it came second, the || would skip it whenever the paper size had changed. The page is
    // relaid out if either field changed.
    const bool dropped = store(m_s.ExtendedPaper, psLetter);
    if (store(m_s.PaperSize, v) || dropped)
        relayout();
}

void TCalendarPanel::SetPaper(TPaperSize v)
{
    // A page already on that paper keeps its settings as they are, so a file
    // whose block holds an unusual A4 code is saved back unchanged.
    if (v < psLetter || v > kMaxPaperSize || v == Paper())
        return;
    // The page block keeps its own paper code. The extended field holds the paper only from psA3
    // upward and psLetter otherwise.
    m_s.PaperSize = BlockPaperCode(v);
    m_s.ExtendedPaper = v >= psA3 ? v : psLetter;
    relayout();
}

void TCalendarPanel::SetMagnification(int v)
{
    if (!store(m_magnification, v))
        return;
    // The magnification is in percent, and the control is the page size times that, truncated: an
    // 816-pixel page at 125 gives 816 * 125 * 0.01 = 1020.
    const QSize size(static_cast<int>(std::trunc(m_geometry.PageWidth * m_magnification * 0.01)),
                     static_cast<int>(std::trunc(m_geometry.PageHeight * m_magnification * 0.01)));
    if (size != m_controlSize) {
        m_controlSize = size;
        emit SizeChanged(size);
    }
    // A changed magnification always repaints, even when truncation leaves the size the same.
    invalidate();
}

void TCalendarPanel::GetMonthName(int index, QString &name) const
{
    // An index outside 1 to 12 leaves name untouched. The index is 1-based over the 12 months.
    if (index >= 1 && index <= 12)
        name = m_s.Names.month(index);
}

void TCalendarPanel::SetMonthName(int index, const QString &name)
{
    if (index >= 1 && index <= 12)
        m_s.Names.Months[static_cast<size_t>(index - 1)] = name;
}

void TCalendarPanel::GetDayName(int index, QString &name) const
{
    if (index >= 1 && index <= 7)
        name = m_s.Names.day(index);
}

void TCalendarPanel::SetDayName(int index, const QString &name)
{
    // 1-based over the seven day names. Out-of-range indexes are ignored.
    if (index >= 1 && index <= 7)
        m_s.Names.Days[static_cast<size_t>(index - 1)] = name;
}

int TCalendarPanel::InchesToPixels(float inches) const
{
    return ql::InchesToPixels(inches, ScreenPixelsPerInch());
}

void TCalendarPanel::SetMiniFontSizes(int n)
{
    // Headers and cells get 80 percent of the title size, truncated: 10 gives 8 and 9 gives 7.
    const int small = static_cast<int>(std::trunc(n * 0.8));
    m_s.MiniTitleFont.Size = n;
    m_s.MiniHeadersFont.Size = small;
    m_s.MiniCellFont.Size = small;
    invalidate();
}

void TCalendarPanel::LayoutPage(bool resetMiniFonts)
{
    LayoutInput in;
    in.Layout = m_s.CalendarLayout;
    in.PaperSize = m_s.PaperSize;
    in.ExtendedPaper = m_s.ExtendedPaper;
    in.LeftMarginInch = m_s.LeftMarginInch;
    in.TopMarginInch = m_s.TopMarginInch;
    in.RightMarginInch = m_s.RightMarginInch;
    in.BottomMarginInch = m_s.BottomMarginInch;
    in.Month = m_s.MainCalMonth;
    in.Year = m_s.MainCalYear;
    // The layout is always worked out at the process-wide screen ppi. Device scaling happens
    // later, when drawing.
    const LayoutResult r = ComputePageLayout(in, ScreenPixelsPerInch());

    // The orientation is whatever the layout returns, which overrides a value set through
    // SetCalendarOrientation.
    m_s.CalendarOrientation = r.Orientation;
    m_geometry.apply(r);
    // Mini fonts are reset only when the caller asks and the layout gives a positive size.
    if (resetMiniFonts && r.MiniFontSize > 0)
        SetMiniFontSizes(r.MiniFontSize);

    const QSize size(static_cast<int>(std::trunc(m_geometry.PageWidth * m_magnification * 0.01)),
                     static_cast<int>(std::trunc(m_geometry.PageHeight * m_magnification * 0.01)));
    if (size != m_controlSize) {
        m_controlSize = size;
        emit SizeChanged(size);
    }
    invalidate();
}

void TCalendarPanel::ClearAllContents()
{
    // Each of the 42 cells gets a copy of the blank storage.
    for (int i = 1; i <= kCellCount; ++i)
        CellStorage(i).assign(m_blank);
}

bool TCalendarPanel::HasContents() const
{
    // Stops at the first cell that is not empty.
    for (const auto &cell : m_cells) {
        if (!cell.isEmpty())
            return true;
    }
    return false;
}

// 0 for layouts with a main calendar, 1 for pages of minis. Other layouts count up from 2 in enum
// order from loWeek: loWeek gives 2 and the layout after it gives 3.
int TCalendarPanel::LayoutClass() const
{
    const int lo = m_s.CalendarLayout;
    if (HasMainCalendar(lo))
        return 0;
    if (IsMiniCalendarPage(lo))
        return 1;
    return lo - loWeek + 2;
}

void TCalendarPanel::AssignSettings(const TCalendarPanel &source)
{
    // Both the source's presets and this page's own are read before CarrySettings can overwrite
    // this page's.
    const TCalendarLineLayout lines = source.m_s.CalendarLineLayout;
    const TMiniCalendarLineLayout miniLines = source.m_s.MiniCalendarLineLayout;
    const TCalendarLineLayout ownLines = m_s.CalendarLineLayout;
    const TMiniCalendarLineLayout ownMiniLines = m_s.MiniCalendarLineLayout;
    CarrySettings(source.m_s, m_s);
    // The presets go through the setters: a changed one also rewrites its
    // borders, an unchanged one leaves this page's borders as they are.
    m_s.CalendarLineLayout = ownLines;
    m_s.MiniCalendarLineLayout = ownMiniLines;
    SetCalendarLineLayout(lines);
    SetMiniCalendarLineLayout(miniLines);
    LayoutPage(false);
}

// Copies every setting, the planner locale, the magnification and the contents of each cell, then
// lays the page out without resetting the copied mini fonts.
void TCalendarPanel::AssignPage(const TCalendarPanel &source)
{
    m_s = source.m_s;
    m_plannerLocale = source.m_plannerLocale;
    m_magnification = source.m_magnification;
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i].assign(source.m_cells[i]);
    LayoutPage(false);
}

bool TCalendarPanel::SettingsEqual(const TCalendarPanel &other) const
{
    return CarriedSettingsEqual(m_s, other.m_s);
}

// Fields are written directly, with no signals, and a single LayoutPage(true) at the end relays
// out, resets the mini fonts and emits.
void TCalendarPanel::ResetToDefaultStyle()
{
    // Week start and paper as people in the user's country expect them.
    const LocaleDefaults local = DefaultsForLocale(QLocale());
    m_s.PaperSize = local.PaperSize;
    m_s.ExtendedPaper = psLetter;
    m_s.WeekNumbers = false;
    m_s.CalendarLayout = loFCMinisInTitleLS;
    m_s.StartOfWeek = local.StartOfWeek;
    m_s.Names = LocaleMonthDayNames(QLocale());
    const QDate today = CurrentDate();
    m_s.MainCalDay = today.day();
    m_s.MainCalMonth = today.month();
    m_s.MainCalYear = today.year();
    m_s.TitleBGColor = clWhite;
    m_s.HeadersBGColor = clWhite;
    m_s.MiniCalBGColor = clWhite;
    m_s.MiniHeadersBGColor = clWhite;
    m_s.MiniHeadersFont.Color = clBlack;
    m_s.MiniHeadersStyle = dsFirstChar;
    m_s.TitleShowYear = true;
    m_s.MiniShowYear = true;
    m_s.LeftMarginInch = m_s.TopMarginInch = m_s.RightMarginInch = m_s.BottomMarginInch = 0.5f;
    // Planners start at 8:00.
    m_s.StartTime = EncodeTime(8, 0);
    // The presets go through their setters, which rewrite the borders only when the preset differs
    // from the current one.
    SetCalendarLineLayout(llFull);
    SetMiniCalendarLineLayout(mllBoxed);
    LayoutPage(true);
}

bool TCalendarPanel::PointInCell(int x, int y) const
{
    return CellAtPoint(x, y) != 0;
}

int TCalendarPanel::CellAtPoint(int x, int y) const
{
    const TCalendarAttributes &a = MainAttributes();
    // The 42 rectangles are scanned in order and the first that holds the point wins. The result
    // is 1-based, and 0 means no cell.
    for (int i = 0; i < kCellCount; ++i) {
        if (a.Cells[static_cast<size_t>(i)].Rect.contains(x, y))
            return i + 1;
    }
    return 0;
}

int TCalendarPanel::CellDay(int i) const
{
    // Out-of-range cells give 0, as do cells outside the month and planner rows.
    if (i < 1 || i > kCellCount)
        return 0;
    return MainAttributes().Cells[static_cast<size_t>(i - 1)].Day;
}

void TCalendarPanel::fireCell(int i)
{
    // The cell's information is copied before the handler runs. i is 1-based and its range is
    // checked by the callers.
    const TCalendarCellInfo c = MainAttributes().Cells[static_cast<size_t>(i - 1)];
    ClickedInCellEvent(c.Rect, c.FreeRect, i, c.Day, CellStorage(i));
}

void TCalendarPanel::ClickCellAt(int x, int y)
{
    const int i = CellAtPoint(x, y);
    // Does nothing when no handler is set or the point is outside every cell.
    if (i != 0 && ClickedInCellEvent)
        fireCell(i);
}

void TCalendarPanel::ClickPreviousCell(int i)
{
    // Only cells 2 to 42 have a previous cell.
    if (i <= 1 || i > kCellCount || !ClickedInCellEvent)
        return;
    // Cells[i - 2] is cell i - 1. A cell with an all-zero content rectangle has no contents area
    // and is skipped: for i = 8, Cells[6] is checked and cell 7 fires.
    if (MainAttributes().Cells[static_cast<size_t>(i - 2)].FreeRect.isAllZero())
        return;
    fireCell(i - 1);
}

void TCalendarPanel::ClickNextCell(int i)
{
    // Accepts 0 to 41. Cells[i] is the next cell, number i + 1, so i = 0 fires cell 1.
    if (i < 0 || i >= kCellCount || !ClickedInCellEvent)
        return;
    if (MainAttributes().Cells[static_cast<size_t>(i)].FreeRect.isAllZero())
        return;
    fireCell(i + 1);
}

void TCalendarPanel::Click(int x, int y)
{
    // Only month and planner pages have cells: on a page of minis every
    // click is the page's.
    const int i = CellAtPoint(x, y);
    if (i != 0) {
        if (ClickedInCellEvent)
            fireCell(i);
        return;
    }
    // Only a click that hits no cell reaches OnClick, and only if OnClick is set.
    if (OnClick)
        OnClick();
}

} // namespace ql
