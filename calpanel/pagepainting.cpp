// The page's drawing entry points: each picks a scale and hands the page to
// a PageRenderer. Hit testing asks the same renderer where the screen page's
// cells are, measured on a bitmap like the one the screen page is drawn in.

#include "calendarpanel.h"
#include "pageimage.h"
#include "pagerenderer.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace ql {

namespace {

// The bitmap's resolution is the screen's, so point sizes come out as on screen.
void setScreenResolution(QImage &image)
{
    const int dpm = qRound(ScreenPixelsPerInch() / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

} // namespace

PageScale TCalendarPanel::ScreenScale() const
{
    return ScreenPageScale(m_magnification, ScreenPixelsPerInch());
}

PageScale TCalendarPanel::PrinterScale(int dpiX, int dpiY, int offsetX, int offsetY)
{
    return PrinterPageScale(dpiX, dpiY, offsetX, offsetY, ScreenPixelsPerInch());
}

TRect TCalendarPanel::PrinterRect(const TRect &r, const PrinterMetrics &m)
{
    return PrinterScale(m.DpiX, m.DpiY, m.OffsetX, m.OffsetY).mapRect(r);
}

TCalendarAttributes TCalendarPanel::DrawPageScaled(QPainter &p, const PageScale &scale,
                                                   TTime dayPlannerStart) const
{
    return PageRenderer(m_s, m_geometry, m_cells, m_plannerLocale).draw(p, scale, dayPlannerStart);
}

TCalendarAttributes TCalendarPanel::PrintPage(QPainter &p, const PrinterMetrics &m) const
{
    // Pictures stay as they are drawn: without this a PDF (exported, or a
    // printer printing to a file) stores every picture without transparency
    // as a JPEG, blurring icons and their edges.
    p.setRenderHint(QPainter::LosslessImageRendering);
    return DrawPageScaled(p, PrinterScale(m.DpiX, m.DpiY, m.OffsetX, m.OffsetY), m_s.StartTime);
}

const TCalendarAttributes &TCalendarPanel::MainAttributes() const
{
    // Only the fonts' heights are measured; the bitmap is never drawn on.
    QImage probe(1, 1, QImage::Format_RGB32);
    setScreenResolution(probe);
    QPainter p(&probe);
    m_main = PageRenderer(m_s, m_geometry, m_cells, m_plannerLocale)
                 .mainRecord(p, ScreenScale(), m_s.StartTime);
    return m_main;
}

QImage TCalendarPanel::PaintImage(qreal devicePixelRatio, std::optional<TTime> dayPlannerStart)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize size = m_controlSize.expandedTo(QSize(1, 1));
    const QSize pixels(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    // A page-sized bitmap is megabytes the system has to hand over and clear
    // again for every new one, more than drawing the page costs. So the last
    // two are kept, and one its caller has let go of (the screen keeps the
    // one it shows until the next arrives) is drawn on again.
    QImage *image = nullptr;
    for (QImage &kept : m_paintBuffers) {
        if (kept.size() == pixels && kept.isDetached()) {
            image = &kept;
            break;
        }
    }
    if (!image) {
        image = m_paintBuffers[0].isDetached() ? &m_paintBuffers[0] : &m_paintBuffers[1];
        *image = NewPageImage(pixels);
    }
    image->setDevicePixelRatio(dpr);
    setScreenResolution(*image);
    image->fill(Qt::white);
    {
        QPainter p(image);
        DrawPageScaled(p, ScreenScale(), dayPlannerStart.value_or(m_s.StartTime));
    }
    return *image;
}

bool TCalendarPanel::PaintBands(int bandRows, std::optional<TTime> dayPlannerStart,
                                const BandSink &sink)
{
    const QSize size = m_controlSize.expandedTo(QSize(1, 1));
    const int rows = std::clamp(bandRows, 1, size.height());
    QImage band = NewPageImage(QSize(size.width(), rows));
    setScreenResolution(band);
    const TTime start = dayPlannerStart.value_or(m_s.StartTime);
    PageRenderer renderer(m_s, m_geometry, m_cells, m_plannerLocale);
    renderer.keepCellImagesForBands();
    const PageScale scale = ScreenScale();
    for (int top = 0; top < size.height(); top += rows) {
        band.fill(Qt::white);
        {
            // Whole pixels only, so every band draws the page's own pixels.
            QPainter p(&band);
            p.translate(0, -top);
            renderer.draw(p, scale, start);
        }
        if (!sink(band, top, std::min(rows, size.height() - top)))
            return false;
    }
    return true;
}

TTime TCalendarPanel::BitmapPlannerStart()
{
    return EncodeTime(8, 0);
}

QImage TCalendarPanel::RenderPageImage()
{
    // The exported day planner always starts at 8:00, whatever the page's
    // start time; the bitmap is otherwise the screen page.
    return PaintImage(1.0, BitmapPlannerStart());
}

} // namespace ql
