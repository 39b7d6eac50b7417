#include "cellstorage.h"

#include "picturehandler.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTextBlock>
#include <QTextDocument>

namespace ql {

namespace {

// Every cell document is laid out on this 96-dpi device, so font point sizes
// turn into the same pixel sizes on screen, on a printer and in a bitmap;
// the painter's scale then brings them to the device.
QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// Sets the document up for painting without laying it out: its layout stays
// switched off until the first paint gives it a width (see paint()), so
// reading a cell or making an empty one lays nothing out, and the first paint
// lays the text out once, at the width it is drawn at.
void prepare(QTextDocument &doc)
{
    doc.setDocumentMargin(0);
    doc.setUndoRedoEnabled(false);
    doc.setLayoutEnabled(false);
    doc.documentLayout()->setPaintDevice(layoutDevice());
    PictureHandler::install(doc);
}

// A document without a layout yet unless prepared: filling one that has a
// layout lays the text out again after every insertion.
std::unique_ptr<QTextDocument> newDocument(bool prepared = true)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    doc->setDefaultFont(font);
    if (prepared)
        prepare(*doc);
    return doc;
}

} // namespace

// An empty cell has no document until one is asked for: a page holds dozens
// of cells, most of them empty, and is made for every export.
CellStorage::CellStorage() = default;

CellStorage::~CellStorage() = default;

CellStorage::CellStorage(const CellStorage &other)
{
    assign(other);
}

CellStorage &CellStorage::operator=(const CellStorage &other)
{
    if (this != &other)
        assign(other);
    return *this;
}

bool CellStorage::isEmpty() const
{
    // Any character at all, a picture included (an object replacement
    // character), makes the cell non-empty; so does a second paragraph.
    return !m_doc || (m_doc->blockCount() <= 1 && m_doc->firstBlock().length() <= 1);
}

void CellStorage::assign(const CellStorage &other)
{
    if (&other == this)
        return;
    if (!other.m_doc)
        m_doc.reset();
    else
        assign(*other.m_doc);
}

void CellStorage::assign(const QTextDocument &document)
{
    if (&document == m_doc.get())
        return;
    // clone() copies the text, the formats and the picture resources.
    std::unique_ptr<QTextDocument> copy(document.clone());
    prepare(*copy);
    m_doc = std::move(copy);
}

void CellStorage::clear()
{
    m_doc.reset();
}

void CellStorage::moveToThread(QThread *to)
{
    if (!m_doc)
        return;
    // A new layout frees every line laid out by the old one; it is set up
    // as every cell's is, laying nothing out until the next paint.
    m_doc->setLayoutEnabled(false);
    m_doc->setDocumentLayout(nullptr);
    prepare(*m_doc);
    // The layout and the picture handler are its children and go along.
    m_doc->moveToThread(to);
}

QTextDocument &CellStorage::document()
{
    if (!m_doc)
        m_doc = newDocument();
    return *m_doc;
}

const QTextDocument &CellStorage::document() const
{
    if (!m_doc)
        m_doc = newDocument();
    return *m_doc;
}

QByteArray CellStorage::toRtf(qint64 *pictureBudget) const
{
    return RtfWriter::write(document(), pictureBudget);
}

void CellStorage::fromRtf(const QByteArray &rtf, CellLimits::PageBudget *budget)
{
    std::unique_ptr<QTextDocument> doc = newDocument(false);
    RtfReader::read(rtf, *doc, budget);
    prepare(*doc);
    m_doc = std::move(doc);
}

void CellStorage::paint(QPainter &p, const QRect &area, double scale) const
{
    if (area.width() <= 0 || area.height() <= 0 || scale <= 0 || isEmpty())
        return;
    // setTextWidth lays the whole text out again even at the width it has,
    // and a page is painted far more often than its cells change width.
    const qreal width = area.width() / scale;
    if (!m_doc->isLayoutEnabled() || m_doc->textWidth() != width) {
        m_doc->setTextWidth(width);
        m_doc->setLayoutEnabled(true);
    }
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    p.translate(area.topLeft());
    p.scale(scale, scale);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, area.width() / scale, area.height() / scale);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(&p, ctx);
    p.restore();
}

} // namespace ql
