// Painting of a page: fills the attribute records for the main calendar, the
// minis and the planners, hands them to the drawing routines and draws each
// cell's rich text into the free area the routines wrote back.

#include "calendarpanel.h"
#include "canvas.h"
#include "monthcalendar.h"
#include "pageimage.h"
#include "planners.h"

#include <QImage>
#include <QtMath>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ql {

namespace {

int scaled(int v, int magnification)
{
    return static_cast<int>(std::trunc(v * magnification * 0.01));
}

// A page position in printer pixels. Positions far off any paper (a page
// laid out inside impossible margins) are clamped, not wrapped: a double
// beyond int's range does not convert.
int printerPixel(int v, double pixelsPerInch, int dpi, int offset)
{
    const double d = std::trunc(v / pixelsPerInch * dpi) - offset;
    constexpr double kLimit = 1 << 30;
    return static_cast<int>(std::clamp(d, -kLimit, kLimit));
}

} // namespace

PageScale TCalendarPanel::ScreenScale() const
{
    const int mag = m_magnification;
    PageScale s;
    s.MapRect = [mag](const TRect &r) {
        return TRect{scaled(r.Left, mag), scaled(r.Top, mag), scaled(r.Right, mag), scaled(r.Bottom, mag)};
    };
    s.FontSize = [mag](int size) { return scaled(size, mag); };
    s.MinTitleHeight = static_cast<int>(std::trunc(ScreenPixelsPerInch() * 1.5 * mag * 0.01));
    // Cell texts are laid out at their own resolution, not the screen's.
    s.ContentScale = mag * 0.01 * ScreenPixelsPerInch() / kContentPixelsPerInch;
    return s;
}

PageScale TCalendarPanel::PrinterScale(int dpiX, int dpiY, int offsetX, int offsetY)
{
    const double P = ScreenPixelsPerInch();
    PageScale s;
    s.MapRect = [=](const TRect &r) {
        auto x = [&](int v) { return printerPixel(v, P, dpiX, offsetX); };
        auto y = [&](int v) { return printerPixel(v, P, dpiY, offsetY); };
        return TRect{x(r.Left), y(r.Top), x(r.Right), y(r.Bottom)};
    };
    s.FontSize = [](int size) { return size; };
    s.MinTitleHeight = static_cast<int>(std::trunc(dpiY * 1.5));
    s.ContentScale = static_cast<double>(dpiY) / kContentPixelsPerInch;
    // The small gaps between the grid and the day numbers or cell texts are
    // screen pixels too: on paper they keep their width.
    s.InsetScaleX = dpiX / P;
    s.InsetScaleY = dpiY / P;
    s.DirectContents = true;
    return s;
}

TRect TCalendarPanel::PrinterRect(const TRect &r, const PrinterMetrics &m)
{
    return PrinterScale(m.DpiX, m.DpiY, m.OffsetX, m.OffsetY).MapRect(r);
}

QImage TCalendarPanel::RenderPageImage()
{
    // The exported day planner always starts at 8:00, whatever the page's
    // start time; the bitmap is otherwise the screen page.
    QImage image = NewPageImage(m_controlSize.expandedTo(QSize(1, 1)));
    const int dpm = qRound(ScreenPixelsPerInch() / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DrawPageScaled(p, ScreenScale(), EncodeTime(8, 0));
    }
    invalidate();
    return image;
}

void TCalendarPanel::PrintPage(QPainter &p, const PrinterMetrics &m)
{
    DrawPageScaled(p, PrinterScale(m.DpiX, m.DpiY, m.OffsetX, m.OffsetY), m_s.StartTime);
}

void TCalendarPanel::fillCommon(TCalendarAttributes &a, const PageScale &scale) const
{
    a.Month = m_s.MainCalMonth;
    a.Year = m_s.MainCalYear;
    a.Names = m_s.Names;
    a.setTitleFont(m_s.TitleFont, scale.FontSize(m_s.TitleFont.Size));
    a.setHeadersFont(m_s.HeadersFont, scale.FontSize(m_s.HeadersFont.Size));
    a.setCellFont(m_s.CellFont, scale.FontSize(m_s.CellFont.Size));
    a.BackgroundColor = clWhite;
    a.TitleBGColor = m_s.TitleBGColor;
    a.HeadersBGColor = m_s.HeadersBGColor;
    a.Rect = scale.MapRect(m_mainRect);
    a.InsetScaleX = scale.InsetScaleX;
    a.InsetScaleY = scale.InsetScaleY;
}

void TCalendarPanel::DrawPage(QPainter &p)
{
    DrawPageScaled(p, ScreenScale(), m_s.StartTime);
}

QImage TCalendarPanel::PaintImage(qreal devicePixelRatio)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize size = m_controlSize.expandedTo(QSize(1, 1));
    QImage image = NewPageImage(QSize(qCeil(size.width() * dpr), qCeil(size.height() * dpr)));
    image.setDevicePixelRatio(dpr);
    // The bitmap's resolution is the screen's, so point sizes come out as on screen.
    const int dpm = qRound(ScreenPixelsPerInch() / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawPage(p);
    return image;
}

void TCalendarPanel::DrawPageScaled(QPainter &p, const PageScale &scale, TTime dayPlannerStart)
{
    PreparePainter(p);
    switch (m_s.CalendarLayout) {
    case loWeek:
        drawWeekPlannerPage(p, scale, 7);
        break;
    case lo2Week:
        drawWeekPlannerPage(p, scale, 14);
        break;
    case loDay10:
        drawDayPlannerPage(p, scale, 10, dayPlannerStart);
        break;
    case loDay15:
        drawDayPlannerPage(p, scale, 15, dayPlannerStart);
        break;
    default:
        if (m_showMainCalendar)
            drawMonthPage(p, scale);
        break;
    }
    // Minis come last, over the main calendar: those of the title band sit on it.
    if (m_showMiniCalendars)
        drawMiniCalendars(p, scale);
}

void TCalendarPanel::drawMonthPage(QPainter &p, const PageScale &scale)
{
    TCalendarAttributes &a = m_main;
    fillCommon(a, scale);
    a.MinTitleHeight = scale.MinTitleHeight;
    a.NumberPosition = m_s.NumberPosition;
    a.StartOfWeek = m_s.StartOfWeek;
    a.CalendarBorder = m_s.CalendarBorder;
    a.ShowYear = m_s.TitleShowYear;
    a.HeadersBorder = m_s.HeadersBorder;
    a.HeadersStyle = m_s.HeadersStyle;
    a.CellBorder = m_s.CellBorder;
    for (auto &c : a.Cells)
        c.FreeRect = TRect{};
    DrawMonthCalendar(p, a);
    contentPass(p, scale, false);
}

void TCalendarPanel::drawMiniCalendars(QPainter &p, const PageScale &scale)
{
    TCalendarAttributes &a = m_mini;
    a.BackgroundColor = m_s.MiniCalBGColor;
    a.TitleBGColor = m_s.MiniCalBGColor;
    a.MinTitleHeight = 0;
    a.NumberPosition = cnpCenter;
    a.StartOfWeek = m_s.StartOfWeek;
    a.CalendarBorder = m_s.MiniCalBorder;
    a.setTitleFont(m_s.MiniTitleFont, scale.FontSize(m_s.MiniTitleFont.Size));
    a.ShowYear = m_s.MiniShowYear;
    a.setHeadersFont(m_s.MiniHeadersFont, scale.FontSize(m_s.MiniHeadersFont.Size));
    a.HeadersBorder = m_s.MiniHeadersBorder;
    a.HeadersStyle = m_s.MiniHeadersStyle;
    a.HeadersBGColor = m_s.MiniHeadersBGColor;
    a.setCellFont(m_s.MiniCellFont, scale.FontSize(m_s.MiniCellFont.Size));
    a.CellBorder = m_s.MiniCellBorder;
    a.Names = m_s.Names;
    const int count = std::min(m_miniCount, kMaxMinis);
    for (int k = 1; k <= count; ++k) {
        a.Month = MiniMonth(k).Month;
        a.Year = MiniMonth(k).Year;
        a.Rect = scale.MapRect(MiniRect(k));
        DrawMonthCalendar(p, a);
    }
}

void TCalendarPanel::drawWeekPlannerPage(QPainter &p, const PageScale &scale, int dayCount)
{
    TCalendarAttributes &a = m_main;
    fillCommon(a, scale);
    a.Day = m_s.MainCalDay;
    a.HeadersStyle = m_s.HeadersStyle;
    a.DayCount = dayCount;
    DrawWeekPlanner(p, a);
    contentPass(p, scale, true);
}

void TCalendarPanel::drawDayPlannerPage(QPainter &p, const PageScale &scale, int hourCount, TTime start)
{
    TCalendarAttributes &a = m_main;
    fillCommon(a, scale);
    a.Day = m_s.MainCalDay;
    a.HourCount = hourCount;
    a.StartTime = start;
    for (auto &c : a.Cells)
        c.FreeRect = TRect{};
    DrawDayPlanner(p, a, m_plannerLocale);
    contentPass(p, scale, false);
}

void TCalendarPanel::contentPass(QPainter &p, const PageScale &scale, bool skipEmpty)
{
    if (scale.DirectContents) {
        for (int i = 1; i <= kCellCount; ++i) {
            const TRect &f = m_main.Cells[static_cast<size_t>(i - 1)].FreeRect;
            const int w = f.Right - f.Left + 1;
            const int h = f.Bottom - f.Top + 1;
            if (f.isAllZero() || w <= 0 || h <= 0 || CellStorage(i).isEmpty())
                continue;
            CellStorage(i).paint(p, QRect(f.Left, f.Top, w, h), scale.ContentScale);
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
    const int dpm = qRound(ScreenPixelsPerInch() / 0.0254);
    QImage scratch;
    for (int i = 1; i <= kCellCount; ++i) {
        const TRect &f = m_main.Cells[static_cast<size_t>(i - 1)].FreeRect;
        const ql::CellStorage &storage = CellStorage(i);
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
    }
}

} // namespace ql
