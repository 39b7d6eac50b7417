// Painting of a page: fills the attribute records for the main calendar, the
// minis and the planners, hands them to the drawing routines and draws each
// cell's rich text into the free area the routines wrote back.

#include "pagerenderer.h"

#include "canvas.h"
#include "layoutkinds.h"
#include "monthcalendar.h"
#include "planners.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ql {

int AxisScale::map(int v) const
{
    const double d = std::trunc(v * Multiplier / Divisor * Factor) - Offset;
    // Positions far off any paper (a page laid out inside impossible margins)
    // are clamped, not wrapped: a double beyond int's range does not convert.
    constexpr double kLimit = 1 << 30;
    return static_cast<int>(std::clamp(d, -kLimit, kLimit));
}

PageScale ScreenPageScale(int magnification, int pixelsPerInch)
{
    PageScale s;
    s.X = s.Y = s.Font = AxisScale{static_cast<double>(magnification), 1.0, 0.01, 0};
    s.MinTitleHeight = static_cast<int>(std::trunc(pixelsPerInch * 1.5 * magnification * 0.01));
    // Cell texts are laid out at their own resolution, not the screen's.
    s.ContentScale = magnification * 0.01 * pixelsPerInch / kContentPixelsPerInch;
    s.PixelsPerInch = pixelsPerInch;
    return s;
}

PageScale PrinterPageScale(int dpiX, int dpiY, int offsetX, int offsetY, int pixelsPerInch)
{
    const double P = pixelsPerInch;
    PageScale s;
    s.X = AxisScale{1.0, P, static_cast<double>(dpiX), offsetX};
    s.Y = AxisScale{1.0, P, static_cast<double>(dpiY), offsetY};
    s.MinTitleHeight = static_cast<int>(std::trunc(dpiY * 1.5));
    s.ContentScale = static_cast<double>(dpiY) / kContentPixelsPerInch;
    // The small gaps between the grid and the day numbers or cell texts are
    // screen pixels too: on paper they keep their width.
    s.InsetScaleX = dpiX / P;
    s.InsetScaleY = dpiY / P;
    s.DirectContents = true;
    s.PixelsPerInch = pixelsPerInch;
    return s;
}

PageRenderer::PageRenderer(const PageSettings &settings, const PageGeometry &geometry,
                           const std::array<CellStorage, kCellCount> &cells,
                           const QLocale &plannerLocale)
    : m_s(settings), m_g(geometry), m_cells(cells), m_plannerLocale(plannerLocale)
{
}

PageRenderer::MainKind PageRenderer::mainKind() const
{
    const int layout = m_s.CalendarLayout;
    if (IsWeekPlanner(layout))
        return MainKind::WeekPlanner;
    if (IsDayPlanner(layout))
        return MainKind::DayPlanner;
    return m_g.ShowMainCalendar ? MainKind::Month : MainKind::None;
}

TCalendarAttributes PageRenderer::draw(QPainter &p, const PageScale &scale,
                                       TTime dayPlannerStart) const
{
    PreparePainter(p);
    const MainKind kind = mainKind();
    TCalendarAttributes main = mainFields(kind, scale, dayPlannerStart);
    switch (kind) {
    case MainKind::Month:
        DrawMonthCalendar(p, main);
        contentPass(p, scale, false, main);
        break;
    case MainKind::WeekPlanner:
        DrawWeekPlanner(p, main);
        contentPass(p, scale, true, main);
        break;
    case MainKind::DayPlanner:
        DrawDayPlanner(p, main, m_plannerLocale);
        contentPass(p, scale, false, main);
        break;
    case MainKind::None:
        break;
    }
    // Minis come last, over the main calendar: those of the title band sit on it.
    if (m_g.ShowMiniCalendars)
        drawMiniCalendars(p, scale);
    return main;
}

TCalendarAttributes PageRenderer::mainRecord(QPainter &p, const PageScale &scale,
                                             TTime dayPlannerStart) const
{
    const MainKind kind = mainKind();
    TCalendarAttributes main = mainFields(kind, scale, dayPlannerStart);
    switch (kind) {
    case MainKind::Month:
        main.Cells = MeasureMonthGrid(p, main).Cells;
        break;
    case MainKind::WeekPlanner:
        main.Cells = MeasurePlannerGrid(p, main, WeekPlannerRows(main)).Cells;
        break;
    case MainKind::DayPlanner:
        main.Cells = MeasurePlannerGrid(p, main, DayPlannerRows(main)).Cells;
        break;
    case MainKind::None:
        break;
    }
    return main;
}

TCalendarAttributes PageRenderer::mainFields(MainKind kind, const PageScale &scale,
                                             TTime dayPlannerStart) const
{
    TCalendarAttributes a;
    switch (kind) {
    case MainKind::Month:
        fillCommon(a, scale);
        a.MinTitleHeight = scale.MinTitleHeight;
        a.NumberPosition = m_s.NumberPosition;
        a.StartOfWeek = m_s.StartOfWeek;
        a.CalendarBorder = m_s.CalendarBorder;
        a.ShowYear = m_s.TitleShowYear;
        a.HeadersBorder = m_s.HeadersBorder;
        a.HeadersStyle = m_s.HeadersStyle;
        a.CellBorder = m_s.CellBorder;
        a.WeekNumbers = m_s.WeekNumbers;
        a.WeekNumberMinimumSize = scale.fontSize(6);
        break;
    case MainKind::WeekPlanner:
        fillCommon(a, scale);
        a.Day = m_s.MainCalDay;
        a.HeadersStyle = m_s.HeadersStyle;
        a.DayCount = PlannerDaysPerPage(m_s.CalendarLayout);
        a.WeekNumbers = m_s.WeekNumbers;
        break;
    case MainKind::DayPlanner:
        fillCommon(a, scale);
        a.Day = m_s.MainCalDay;
        a.HourCount = DayPlannerHours(m_s.CalendarLayout);
        a.StartTime = dayPlannerStart;
        break;
    case MainKind::None:
        break;
    }
    return a;
}

void PageRenderer::fillCommon(TCalendarAttributes &a, const PageScale &scale) const
{
    a.Month = m_s.MainCalMonth;
    a.Year = m_s.MainCalYear;
    a.Names = m_s.Names;
    a.setTitleFont(m_s.TitleFont, scale.fontSize(m_s.TitleFont.Size));
    a.setHeadersFont(m_s.HeadersFont, scale.fontSize(m_s.HeadersFont.Size));
    a.setCellFont(m_s.CellFont, scale.fontSize(m_s.CellFont.Size));
    a.BackgroundColor = clWhite;
    a.TitleBGColor = m_s.TitleBGColor;
    a.HeadersBGColor = m_s.HeadersBGColor;
    a.Rect = scale.mapRect(m_g.MainRect);
    a.InsetScaleX = scale.InsetScaleX;
    a.InsetScaleY = scale.InsetScaleY;
}

void PageRenderer::drawMiniCalendars(QPainter &p, const PageScale &scale) const
{
    TCalendarAttributes a;
    a.BackgroundColor = m_s.MiniCalBGColor;
    a.TitleBGColor = m_s.MiniCalBGColor;
    a.MinTitleHeight = 0;
    a.NumberPosition = cnpCenter;
    a.StartOfWeek = m_s.StartOfWeek;
    a.CalendarBorder = m_s.MiniCalBorder;
    a.setTitleFont(m_s.MiniTitleFont, scale.fontSize(m_s.MiniTitleFont.Size));
    a.ShowYear = m_s.MiniShowYear;
    a.setHeadersFont(m_s.MiniHeadersFont, scale.fontSize(m_s.MiniHeadersFont.Size));
    a.HeadersBorder = m_s.MiniHeadersBorder;
    a.HeadersStyle = m_s.MiniHeadersStyle;
    a.HeadersBGColor = m_s.MiniHeadersBGColor;
    a.setCellFont(m_s.MiniCellFont, scale.fontSize(m_s.MiniCellFont.Size));
    a.CellBorder = m_s.MiniCellBorder;
    a.WeekNumbers = m_s.WeekNumbers;
    a.WeekNumberMinimumSize = scale.fontSize(6);
    a.Names = m_s.Names;
    const int count = std::min(m_g.MiniCount, kMaxMinis);
    for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
        a.Month = m_g.MiniMonths[k].Month;
        a.Year = m_g.MiniMonths[k].Year;
        a.Rect = scale.mapRect(m_g.MiniRects[k]);
        DrawMonthCalendar(p, a);
    }
}

void PageRenderer::keepCellImagesForBands()
{
    m_keepCellImages = true;
}

void PageRenderer::contentPass(QPainter &p, const PageScale &scale, bool skipEmpty,
                               const TCalendarAttributes &a) const
{
    if (scale.DirectContents) {
        for (size_t i = 0; i < m_cells.size(); ++i) {
            const TRect &f = a.Cells[i].FreeRect;
            const int w = f.Right - f.Left + 1;
            const int h = f.Bottom - f.Top + 1;
            if (f.isAllZero() || w <= 0 || h <= 0 || m_cells[i].isEmpty())
                continue;
            m_cells[i].paint(p, QRect(f.Left, f.Top, w, h), scale.ContentScale);
        }
        return;
    }
    // Each cell's text is laid out to the free area's width plus one and
    // squeezed into the area by one pixel each way, as the page has always
    // drawn it; the free area itself is painted white first. The squeeze
    // keeps the darker pixel wherever two rows or columns meet, so no stroke
    // of the text is lost. On a high-density screen the scratch image has the
    // device's pixels, so the text is as sharp as the rest of the page; with a
    // ratio that is not whole (1.25, 1.5) a page rectangle's edges fall
    // between device pixels, so the cell's image is made for the device
    // pixels the rectangle covers and put there one to one, never resampled.
    const qreal dpr = p.device() ? p.device()->devicePixelRatio() : 1.0;
    const QTransform toDevice = p.deviceTransform();
    auto devicePixels = [&toDevice](const QRect &r) {
        const QRectF d = toDevice.mapRect(QRectF(r));
        return QRect(QPoint(qRound(d.left()), qRound(d.top())),
                     QPoint(qRound(d.right()) - 1, qRound(d.bottom()) - 1));
    };
    const int dpm = qRound(scale.PixelsPerInch / 0.0254);
    // A cell wholly off a bitmap (a band of a page drawn in bands) is not
    // drawn and squeezed for nothing.
    QRect onDevice;
    if (p.device() && p.device()->devType() == QInternal::Image) {
        const auto *image = static_cast<const QImage *>(p.device());
        onDevice = image->rect();
    }
    QImage scratch;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const TRect &f = a.Cells[i].FreeRect;
        const CellStorage &storage = m_cells[i];
        if (f.isAllZero())
            continue;
        if (skipEmpty && storage.isEmpty())
            continue;
        const int w = f.Right - f.Left + 1;
        const int h = f.Bottom - f.Top + 1;
        if (w <= 0 || h <= 0)
            continue;
        if (storage.isEmpty()) {
            FillSolid(p, f, clWhite);
            continue;
        }
        const QRect target = devicePixels(f.toQRect());
        const QSize size = devicePixels(QRect(f.Left, f.Top, w, h)).size();
        if (target.isEmpty() || size.isEmpty())
            continue;
        if (!onDevice.isNull() && !onDevice.intersects(target)) {
            if (target.bottom() < onDevice.top())
                m_cellImages.erase(i); // the bands have passed it
            continue;
        }
        if (m_keepCellImages) {
            const auto kept = m_cellImages.find(i);
            if (kept != m_cellImages.end() && kept->second.size() == target.size()) {
                p.drawImage(toDevice.inverted().map(QPointF(target.topLeft())), kept->second);
                continue;
            }
        }
        if (scratch.size() != size) {
            scratch = QImage(size, QImage::Format_RGB32);
            scratch.setDotsPerMeterX(dpm);
            scratch.setDotsPerMeterY(dpm);
        }
        scratch.setDevicePixelRatio(1.0);
        scratch.fill(Qt::white);
        {
            QPainter sp(&scratch);
            sp.scale(size.width() / qreal(w), size.height() / qreal(h));
            storage.paint(sp, QRect(0, 0, w, h), scale.ContentScale);
        }
        QImage squeezed = SqueezeKeepingInk(scratch, target.size());
        squeezed.setDevicePixelRatio(dpr);
        p.drawImage(toDevice.inverted().map(QPointF(target.topLeft())), squeezed);
        if (m_keepCellImages)
            m_cellImages[i] = squeezed;
    }
}

} // namespace ql
