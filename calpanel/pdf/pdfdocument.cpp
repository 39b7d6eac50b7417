/*
 * Implements a paint device whose painting goes to a PdfPaintEngine. The document creates the
 * engine in its constructor, holds it for its whole life and hands it a reference to itself, so
 * the engine can read the layout, resolution and metadata as a friend. The setters only store
 * metadata for the engine to read. Page breaks, exactness and the finished bytes all come from the
 * engine, while metric reports sizes from the page layout at the chosen resolution.
 */
#include "pdfdocument.h"

#include "pdfpaintengine.h"

#include <climits>

namespace ql {

PdfDocument::PdfDocument(const QPageLayout &layout, int resolution)
    : m_layout(layout), m_resolution(resolution), m_engine(std::make_unique<PdfPaintEngine>(*this))
{
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::setTitle(const QString &title)
{
    m_title = title;
}

void PdfDocument::setCreator(const QString &creator)
{
    m_creator = creator;
}

void PdfDocument::setCreationDate(const QDateTime &when)
{
    m_created = when;
}

bool PdfDocument::newPage()
{
    // When no painter is active, this returns false without asking the engine, so a call outside
    // begin and end starts no page.
    return m_engine->isActive() && m_engine->newPage();
}

bool PdfDocument::exact() const
{
    // Exact means only that the engine has noted nothing unsupported.
    return m_engine->unsupported().isEmpty();
}

QString PdfDocument::unsupported() const
{
    return m_engine->unsupported();
}

QByteArray PdfDocument::toPdf() const
{
    return m_engine->toPdf();
}

QPaintEngine *PdfDocument::paintEngine() const
{
    return m_engine.get();
}

int PdfDocument::metric(PaintDeviceMetric metric) const
{
    // Asked for the resolution at every font a painter sets, so the page's
    // size is worked out only when it is asked for.
    switch (metric) {
    case PdmWidth:
        // Pixel sizes are those of the layout's paint rectangle (inside the margins) at
        // m_resolution: Letter with no margins at 600 gives 5100 by 6600.
        return m_layout.paintRectPixels(m_resolution).width();
    case PdmHeight:
        return m_layout.paintRectPixels(m_resolution).height();
    case PdmWidthMM:
        return qRound(m_layout.paintRect(QPageLayout::Millimeter).width());
    case PdmHeightMM:
        return qRound(m_layout.paintRect(QPageLayout::Millimeter).height());
    case PdmNumColors:
        // Reported as a full-colour, 32-bit device.
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // Logical and physical resolution are the same, so point sizes map one to one onto device
        // pixels.
        return m_resolution;
    case PdmDevicePixelRatio:
        // A ratio of 1 means coordinates are device pixels with no further scaling.
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace ql
