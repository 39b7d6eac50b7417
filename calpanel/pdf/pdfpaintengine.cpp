/*
 * Turns QPainter calls into PDF page-description operators and assembles them, with their shared
 * resources, into a complete PDF file. Between begin and end, each page gathers operators in
 * m_stream, and newPage and end compress that stream into m_pages; toPdf, called afterwards,
 * numbers and writes every object. The snapshot in m_written records the colours, widths, alpha
 * state and text settings already in the current stream, so unchanged settings are not written
 * again. It is reset at each page and restored whenever a clip's q ... Q pair is closed. Fonts,
 * transparency states and pictures are collected once across all pages and referenced by index
 * through /F, /G and /I names. Anything the engine cannot express is skipped, and the first such
 * case is described in m_unsupported.
 */
#include "pdfpaintengine.h"

#include "pdfdocument.h"

#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPixmap>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace ql {

namespace {

// Numbers with only the decimals they need ("12", "0.5" as ".5", "-3.25"),
// each followed by a space. Content streams are mostly numbers, so this is
// written out by hand rather than through QByteArray::number.
void appendNumber(QByteArray &out, qreal value, int decimals = 2)
{
    // The scale table limits decimals to 0 through 4. Rounding happens once, on the scaled
    // integer, so carries come out right: 1.999 at two decimals becomes 200 and is written as 2.
    // Digits are filled backwards from the end of the buffer, starting with the trailing space.
    static constexpr qint64 scales[] = {1, 10, 100, 1000, 10000};
    const qint64 scale = scales[decimals];
    qint64 n = qRound64(value * static_cast<qreal>(scale));
    // The sign is taken after rounding, so a value such as -0.001 rounds to 0 and is written as 0,
    // never as -0.
    const bool negative = n < 0;
    if (negative)
        n = -n;
    qint64 whole = n / scale;
    qint64 fraction = n % scale;
    char buffer[48];
    char *const end = buffer + sizeof buffer;
    char *p = end;
    *--p = ' ';
    if (fraction != 0) {
        int digits = decimals;
        // Trailing zeros of the fraction are dropped: 0.5 gives fraction 50, which becomes 5 with
        // one digit and is written as .5.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        // Exactly digits places are written, so leading zeros stay: 0.05 gives fraction 5 with two
        // digits, written as .05.
        for (; digits > 0; --digits) {
            *--p = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--p = '.';
    }
    // The integer part is left out when it is zero and a fraction was written (.5), but a value
    // that is exactly zero still gets its single 0.
    if (whole != 0 || n % scale == 0) {
        do {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
    }
    if (negative)
        *--p = '-';
    out.append(p, end - p);
}

void appendPoint(QByteArray &out, const QPointF &p)
{
    appendNumber(out, p.x());
    appendNumber(out, p.y());
}

void appendMatrix(QByteArray &out, const QTransform &m)
{
    // The four linear coefficients get four decimals and the translation two, the same precision
    // appendPoint gives coordinates.
    appendNumber(out, m.m11(), 4);
    appendNumber(out, m.m12(), 4);
    appendNumber(out, m.m21(), 4);
    appendNumber(out, m.m22(), 4);
    appendNumber(out, m.dx());
    appendNumber(out, m.dy());
}

// A colour component as a PDF colour value: three decimals keep every one of
// the 256 levels apart.
void appendComponent(QByteArray &out, int level)
{
    // Example: level 128 gives 0.50196, written as .502.
    appendNumber(out, level / 255.0, 3);
}

// The rectangle a path is, when it is exactly one axis-parallel rectangle as
// QPainterPath::addRect makes it.
bool isRectangle(const QPainterPath &path, QRectF &rect)
{
    // Only a move followed by exactly four lines back to the start qualifies. A path with curves
    // or close elements goes to the general path writer instead.
    if (path.elementCount() != 5 || !path.elementAt(0).isMoveTo())
        return false;
    QPointF p[5];
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (i > 0 && !e.isLineTo())
            return false;
        p[i] = QPointF(e.x, e.y);
    }
    if (p[4] != p[0])
        return false;
    // The rectangle is accepted whether its first side runs horizontally or vertically. The
    // opposite corners p[0] and p[2] then span it, and normalized makes width and height
    // non-negative.
    const bool horizontalFirst = p[0].y() == p[1].y() && p[1].x() == p[2].x() &&
                                 p[2].y() == p[3].y() && p[3].x() == p[0].x();
    const bool verticalFirst = p[0].x() == p[1].x() && p[1].y() == p[2].y() &&
                               p[2].x() == p[3].x() && p[3].y() == p[0].y();
    if (!horizontalFirst && !verticalFirst)
        return false;
    rect = QRectF(p[0], p[2]).normalized();
    return true;
}

void appendRect(QByteArray &out, const QRectF &r)
{
    appendNumber(out, r.x());
    appendNumber(out, r.y());
    appendNumber(out, r.width());
    appendNumber(out, r.height());
    // PDF takes x y width height re as a closed rectangular subpath.
    out += "re\n";
}

// zlib data as a PDF FlateDecode stream holds it (qCompress puts the length
// in front). Level 3 packs a page's operators a tenth larger than the
// default level in about half the time.
QByteArray deflate(const QByteArray &data)
{
    // qCompress puts a four-byte length before the zlib data, and mid drops it.
    return qCompress(data, 3).mid(4);
}

QByteArray dashOf(const QPen &pen, qreal width)
{
    // Returns the dash array and phase without the d operator, so preparePaint can compare it with
    // the last one written.
    if (pen.style() == Qt::SolidLine)
        return "[] 0";
    // Dashes are measured in pen widths; a hairline's in pixels.
    const qreal unit = width > 0 ? width : 1;
    // Example: a pen 2 wide with pattern 4 2 and offset 0 gives [8 4] 0.
    QByteArray dash = "[";
    for (const qreal d : pen.dashPattern())
        appendNumber(dash, d * unit);
    // Removes the space after the last dash length; an empty pattern leaves only the bracket and
    // nothing is removed.
    if (dash.endsWith(' '))
        dash.chop(1);
    dash += "] ";
    appendNumber(dash, pen.dashOffset() * unit);
    // Drops the space appendNumber leaves after the phase.
    dash.chop(1);
    return dash;
}

} // namespace

// Claiming every feature stops QPainter from emulating any of them through other calls. Whatever
// cannot be written is reported through markUnsupported instead.
PdfPaintEngine::PdfPaintEngine(PdfDocument &document)
    : QPaintEngine(QPaintEngine::AllFeatures), m_document(document)
{
}

PdfPaintEngine::~PdfPaintEngine() = default;

QPaintEngine::Type PdfPaintEngine::type() const
{
    // Not QPaintEngine::Pdf: Qt treats an engine of that type as its own.
    return QPaintEngine::User;
}

void PdfPaintEngine::markUnsupported(const QString &what)
{
    // Only the first description is kept and later ones are ignored. Every caller then returns
    // without drawing.
    if (m_unsupported.isEmpty())
        m_unsupported = what;
}

bool PdfPaintEngine::begin(QPaintDevice *)
{
    // Clears the per-painting state. The fonts, transparency states and pictures collected before
    // are not cleared here.
    m_pages.clear();
    m_pen = QPen();
    m_brush = QBrush();
    m_transform = QTransform();
    m_clipEnabled = false;
    m_hasClip = false;
    m_clip = QPainterPath();
    m_opacity = 1;
    m_composition = QPainter::CompositionMode_SourceOver;
    // Cleared before newPage runs, so that newPage has no earlier page to finish.
    m_pageOpen = false;
    return newPage();
}

bool PdfPaintEngine::end()
{
    // Flushes the last page, after which toPdf can assemble the file.
    finishPage();
    return true;
}

bool PdfPaintEngine::newPage()
{
    // Stores the previous page first, if one is open.
    finishPage();
    // Device pixels, y downwards, from the top left of the paintable area.
    const QPageLayout &layout = m_document.m_layout;
    // Example: at 300 dpi one device pixel is 0.24 points. The matrix flips y and puts device
    // (0,0) at the top-left corner of the paintable area, measured from PDF's bottom-left origin.
    const qreal scale = 72.0 / m_document.m_resolution;
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    m_stream.clear();
    m_stream.reserve(qsizetype{64} * 1024);
    appendMatrix(m_stream,
                 QTransform(scale, 0, 0, -scale, paint.left(), full.height() - paint.top()));
    m_stream += "cm\n";
    // A new content stream starts in PDF's default graphics state, so nothing recorded for the
    // previous page applies any more.
    m_written = Written();
    m_clipWritten = false;
    m_inText = false;
    m_pageOpen = true;
    return true;
}

void PdfPaintEngine::finishPage()
{
    if (!m_pageOpen)
        return;
    // An open text object and the clip's q must be closed before the stream ends, so each page's
    // operators are balanced.
    closeText();
    if (m_clipWritten) {
        m_stream += "Q\n";
        m_clipWritten = false;
    }
    // Each page is compressed as soon as it ends, so m_pages holds finished pages only.
    m_pages.push_back(deflate(m_stream));
    m_stream.clear();
    m_pageOpen = false;
}

void PdfPaintEngine::updateState(const QPaintEngineState &state)
{
    const QPaintEngine::DirtyFlags dirty = state.state();
    // Only the fields flagged dirty are copied; the rest keep their earlier values.
    if (dirty & DirtyPen)
        m_pen = state.pen();
    if (dirty & DirtyBrush)
        m_brush = state.brush();
    if (dirty & DirtyTransform)
        m_transform = state.transform();
    if (dirty & DirtyOpacity)
        m_opacity = state.opacity();
    if (dirty & DirtyCompositionMode)
        m_composition = state.compositionMode();
    if (dirty & DirtyHints)
        m_hints = state.renderHints();
    if (dirty & DirtyBackgroundMode)
        m_backgroundMode = state.backgroundMode();
    if (dirty & DirtyClipEnabled)
        m_clipEnabled = state.isClipEnabled();
    // The transform is copied before this block, so when a transform and a clip change in one
    // call, the clip is mapped through the new transform.
    if (dirty & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath clip;
        if (dirty & DirtyClipPath) {
            clip = state.clipPath();
        } else {
            clip.addRegion(state.clipRegion());
        }
        // The clip comes in the coordinates it was set in.
        clip = m_transform.map(clip);
        // The clip is kept in device coordinates, so later transform changes do not move it.
        // IntersectClip with no earlier clip simply takes the new one.
        switch (state.clipOperation()) {
        case Qt::NoClip:
            m_hasClip = false;
            m_clip = QPainterPath();
            break;
        case Qt::ReplaceClip:
            m_hasClip = true;
            m_clip = clip;
            break;
        case Qt::IntersectClip:
            m_clip = m_hasClip ? m_clip.intersected(clip) : clip;
            m_hasClip = true;
            break;
        }
        // Any clip operation other than NoClip also turns clipping on.
        if (state.clipOperation() != Qt::NoClip)
            m_clipEnabled = true;
    }
}

void PdfPaintEngine::closeText()
{
    // PDF does not allow path or image operators inside a BT ... ET text object, so every non-text
    // paint calls this first. Text items drawn one after another stay in one text object.
    if (m_inText) {
        m_stream += "ET\n";
        m_inText = false;
    }
}

void PdfPaintEngine::applyClip()
{
    const bool want = m_clipEnabled && m_hasClip;
    // Nothing is written when the wanted clip is the one already in force.
    if (want == m_clipWritten && (!want || m_clip == m_writtenClip))
        return;
    closeText();
    // A PDF clip can only shrink, so a different clip means restoring the state saved before the
    // old one. Q also undoes colours, widths and alpha set since q, so m_written goes back to the
    // snapshot taken at that point.
    if (m_clipWritten) {
        m_stream += "Q\n";
        m_written = m_outsideClip;
        m_clipWritten = false;
    }
    if (want) {
        // Saves what the stream holds before q, for the matching Q to restore.
        m_outsideClip = m_written;
        m_stream += "q\n";
        // An empty clip path becomes a zero-sized rectangle, which hides everything painted until
        // the clip changes.
        if (m_clip.isEmpty())
            m_stream += "0 0 0 0 re\n";
        else
            writePath(m_clip);
        // W followed by n installs the clip path without painting it; W* uses the even-odd rule.
        m_stream += m_clip.fillRule() == Qt::WindingFill ? "W n\n" : "W* n\n";
        m_clipWritten = true;
        m_writtenClip = m_clip;
    }
}

void PdfPaintEngine::setFillColor(const QColor &c)
{
    // Alpha is forced to opaque, so only the colour is compared and written; transparency goes
    // through setAlpha.
    const QRgb rgb = c.rgb() | 0xff000000;
    if (rgb == m_written.Fill)
        return;
    m_written.Fill = rgb;
    // Equal components use the shorter gray operator: 128,128,128 becomes .502 g.
    if (qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb)) {
        appendComponent(m_stream, qRed(rgb));
        m_stream += "g\n";
    } else {
        appendComponent(m_stream, qRed(rgb));
        appendComponent(m_stream, qGreen(rgb));
        appendComponent(m_stream, qBlue(rgb));
        m_stream += "rg\n";
    }
}

void PdfPaintEngine::setStrokeColor(const QColor &c)
{
    // Works like setFillColor, using the uppercase stroke operators.
    const QRgb rgb = c.rgb() | 0xff000000;
    if (rgb == m_written.Stroke)
        return;
    m_written.Stroke = rgb;
    if (qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb)) {
        appendComponent(m_stream, qRed(rgb));
        m_stream += "G\n";
    } else {
        appendComponent(m_stream, qRed(rgb));
        appendComponent(m_stream, qGreen(rgb));
        appendComponent(m_stream, qBlue(rgb));
        m_stream += "RG\n";
    }
}

void PdfPaintEngine::setAlpha(qreal fill, qreal stroke)
{
    // Alphas are compared in thousandths, so values closer than that share one state.
    const std::pair<int, int> wanted{qRound(fill * 1000), qRound(stroke * 1000)};
    // Fully opaque needs no state until another one has been set.
    if (m_written.Alpha < 0 && wanted == std::pair<int, int>{1000, 1000})
        return;
    // m_alphas is shared across pages. Each distinct pair becomes one ExtGState object named /G
    // plus its index, in order of first use. Example: fill 0.5 and stroke 1 give the pair
    // 500,1000.
    const auto found = std::find(m_alphas.begin(), m_alphas.end(), wanted);
    const int index = static_cast<int>(found - m_alphas.begin());
    if (found == m_alphas.end())
        m_alphas.push_back(wanted);
    // Once a state has been written, returning to opaque needs its own entry, which is why the
    // shortcut above applies only before that.
    if (index == m_written.Alpha)
        return;
    m_written.Alpha = index;
    m_stream += "/G" + QByteArray::number(index) + " gs\n";
}

bool PdfPaintEngine::penIsScalable() const
{
    // A pen keeps its shape under a transform that scales both axes alike.
    const QTransform &t = m_transform;
    // Perspective transforms never qualify.
    if (t.type() == QTransform::TxProject)
        return false;
    // a and b are the lengths the transform gives to the unit x and y vectors, and dot is their
    // inner product. Equal lengths at right angles mean rotation, mirroring and uniform scaling,
    // under which a round pen stays round.
    const qreal a = std::hypot(t.m11(), t.m12());
    const qreal b = std::hypot(t.m21(), t.m22());
    const qreal dot = t.m11() * t.m21() + t.m12() * t.m22();
    return qFuzzyCompare(a, b) && qAbs(dot) <= 1e-9 * a * b;
}

bool PdfPaintEngine::preparePaint(bool fill, bool stroke, qreal &penScale)
{
    // Every check comes before anything is written, so a rejected paint leaves the stream
    // untouched.
    if (m_composition != QPainter::CompositionMode_SourceOver) {
        markUnsupported(QStringLiteral("a composition mode"));
        return false;
    }
    if (fill && m_brush.style() != Qt::SolidPattern) {
        markUnsupported(QStringLiteral("a brush of style %1").arg(m_brush.style()));
        return false;
    }
    penScale = 1;
    if (stroke) {
        if (m_pen.brush().style() != Qt::SolidPattern) {
            markUnsupported(QStringLiteral("a pen of brush style %1").arg(m_pen.brush().style()));
            return false;
        }
        if (!m_pen.isCosmetic()) {
            if (!penIsScalable()) {
                markUnsupported(QStringLiteral("a pen under an uneven transform"));
                return false;
            }
            // For such a transform, the square root of the absolute determinant is the common
            // scale factor. Scaling both axes by 2 gives determinant 4 and a pen twice as wide,
            // matching coordinates that are already mapped to device space. Cosmetic pens keep
            // penScale 1.
            penScale = std::sqrt(qAbs(m_transform.determinant()));
        }
        // In opaque background mode Qt fills the gaps between dashes with the background, which is
        // not reproduced here.
        if (m_pen.style() != Qt::SolidLine && m_backgroundMode == Qt::OpaqueMode) {
            markUnsupported(QStringLiteral("dashes on an opaque background"));
            return false;
        }
    }
    // Text is closed and the clip applied before colours are set, because applyClip may restore an
    // older m_written, and each setting must be compared against what the stream really holds.
    closeText();
    applyClip();
    if (fill)
        setFillColor(m_brush.color());
    if (stroke) {
        setStrokeColor(m_pen.color());
        const qreal width = m_pen.widthF() * penScale;
        // Each setting is written only when it differs from what the stream already has.
        if (width != m_written.LineWidth) {
            appendNumber(m_stream, width);
            m_stream += "w\n";
            m_written.LineWidth = width;
        }
        // Qt's flat cap stays 0, PDF's butt cap.
        int cap = 0;
        if (m_pen.capStyle() == Qt::RoundCap)
            cap = 1;
        else if (m_pen.capStyle() == Qt::SquareCap)
            cap = 2;
        if (cap != m_written.Cap) {
            m_stream += QByteArray::number(cap) + " J\n";
            m_written.Cap = cap;
        }
        // Miter joins, and any join not listed, use PDF's 0.
        int join = 0;
        if (m_pen.joinStyle() == Qt::RoundJoin)
            join = 1;
        else if (m_pen.joinStyle() == Qt::BevelJoin)
            join = 2;
        if (join != m_written.Join) {
            m_stream += QByteArray::number(join) + " j\n";
            m_written.Join = join;
        }
        // The miter limit matters only for mitred joins, so it is written only with join 0.
        if (join == 0 && m_pen.miterLimit() != m_written.Miter) {
            appendNumber(m_stream, m_pen.miterLimit());
            m_stream += "M\n";
            m_written.Miter = m_pen.miterLimit();
        }
        const QByteArray dash = dashOf(m_pen, width);
        if (dash != m_written.Dash) {
            m_stream += dash + " d\n";
            m_written.Dash = dash;
        }
    }
    // The side not painted gets the bare opacity. For example, a stroke-only paint at opacity 0.5
    // with an opaque pen selects the pair 500,500.
    const qreal fillAlpha = fill ? m_brush.color().alphaF() * m_opacity : m_opacity;
    const qreal strokeAlpha = stroke ? m_pen.color().alphaF() * m_opacity : m_opacity;
    setAlpha(fillAlpha, strokeAlpha);
    return true;
}

void PdfPaintEngine::paintOperator(bool fill, bool stroke, bool oddEven)
{
    // The even-odd choice affects only filling; n ends a path that is neither filled nor stroked.
    if (fill && stroke)
        m_stream += oddEven ? "B*\n" : "B\n";
    else if (fill)
        m_stream += oddEven ? "f*\n" : "f\n";
    else if (stroke)
        m_stream += "S\n";
    else
        m_stream += "n\n";
}

void PdfPaintEngine::writePath(const QPainterPath &path)
{
    QRectF rect;
    // A single axis-parallel rectangle is written with re, which is shorter than a move and four
    // lines.
    if (isRectangle(path, rect)) {
        appendRect(m_stream, rect);
        return;
    }
    QPointF start;
    QPointF last;
    int inSubpath = 0;
    // inSubpath counts the points of the current subpath. h is added only after at least two
    // segments that return to the start, so the stroke joins there instead of ending in two caps.
    const auto closeIfClosed = [&] {
        if (inSubpath > 2 && last == start)
            m_stream += "h\n";
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfClosed();
            start = last = QPointF(e.x, e.y);
            inSubpath = 1;
            appendPoint(m_stream, last);
            m_stream += "m\n";
            break;
        case QPainterPath::LineToElement:
            last = QPointF(e.x, e.y);
            ++inSubpath;
            appendPoint(m_stream, last);
            m_stream += "l\n";
            break;
        // Qt keeps a cubic as a CurveToElement holding the first control point, followed by two
        // data elements with the second control point and the end point. All three go into one c,
        // and the loop skips the data elements.
        case QPainterPath::CurveToElement:
            // A curve whose data elements are cut off at the end of the path is dropped.
            if (i + 2 < count) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                appendPoint(m_stream, QPointF(e.x, e.y));
                appendPoint(m_stream, QPointF(c2.x, c2.y));
                last = QPointF(end.x, end.y);
                appendPoint(m_stream, last);
                m_stream += "c\n";
                ++inSubpath;
                i += 2;
            }
            break;
        // Data elements are consumed with their curve; this case covers only stray ones.
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // The last subpath gets the same closing check.
    closeIfClosed();
}

void PdfPaintEngine::drawRects(const QRect *rects, int rectCount)
{
    // The grid lines of every calendar come here, thousands a page: under a
    // plain translation they are written straight from their integers.
    const bool fill = m_brush.style() != Qt::NoBrush;
    const bool stroke = m_pen.style() != Qt::NoPen;
    // Stroked rectangles, and any transform beyond translation, go through the floating-point
    // overload.
    if (m_transform.type() > QTransform::TxTranslate || stroke) {
        std::vector<QRectF> r(rects, rects + rectCount);
        drawRects(r.data(), rectCount);
        return;
    }
    // Here nothing is stroked, so without a brush there is nothing to paint.
    if (!fill || rectCount <= 0)
        return;
    qreal penScale = 1;
    if (!preparePaint(true, false, penScale))
        return;
    const QPointF offset(m_transform.dx(), m_transform.dy());
    // All rectangles form one path, filled once with the nonzero rule. Because re always traces
    // the same direction, overlaps are filled as their union.
    for (int i = 0; i < rectCount; ++i)
        appendRect(m_stream, QRectF(rects[i]).translated(offset));
    m_stream += "f\n";
}

void PdfPaintEngine::drawRects(const QRectF *rects, int rectCount)
{
    const bool fill = m_brush.style() != Qt::NoBrush;
    const bool stroke = m_pen.style() != Qt::NoPen;
    if ((!fill && !stroke) || rectCount <= 0)
        return;
    qreal penScale = 1;
    if (!preparePaint(fill, stroke, penScale))
        return;
    for (int i = 0; i < rectCount; ++i) {
        // Up to scaling, mapRect gives the exact device rectangle. Under rotation or shear the
        // rectangle becomes a general quadrilateral and is written as a path.
        if (m_transform.type() <= QTransform::TxScale) {
            appendRect(m_stream, m_transform.mapRect(rects[i]));
        } else {
            QPainterPath p;
            p.addRect(rects[i]);
            writePath(m_transform.map(p));
        }
    }
    // One paint operator covers every rectangle, using the nonzero rule.
    paintOperator(fill, stroke, false);
}

void PdfPaintEngine::drawLines(const QLine *lines, int lineCount)
{
    // Integer lines are converted and drawn by the floating-point overload.
    std::vector<QLineF> l(lines, lines + lineCount);
    drawLines(l.data(), lineCount);
}

void PdfPaintEngine::drawLines(const QLineF *lines, int lineCount)
{
    if (m_pen.style() == Qt::NoPen || lineCount <= 0)
        return;
    qreal penScale = 1;
    if (!preparePaint(false, true, penScale))
        return;
    // Each line is a separate two-point subpath, and all of them are stroked by the single S.
    for (int i = 0; i < lineCount; ++i) {
        appendPoint(m_stream, m_transform.map(lines[i].p1()));
        m_stream += "m ";
        appendPoint(m_stream, m_transform.map(lines[i].p2()));
        m_stream += "l\n";
    }
    m_stream += "S\n";
}

void PdfPaintEngine::drawPath(const QPainterPath &path)
{
    const bool fill = m_brush.style() != Qt::NoBrush;
    const bool stroke = m_pen.style() != Qt::NoPen;
    if ((!fill && !stroke) || path.isEmpty())
        return;
    qreal penScale = 1;
    if (!preparePaint(fill, stroke, penScale))
        return;
    // The path is mapped to device space before writing, because the page's base matrix expects
    // device pixels. The path's own fill rule picks the operator.
    writePath(m_transform.map(path));
    paintOperator(fill, stroke, path.fillRule() == Qt::OddEvenFill);
}

void PdfPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount <= 0)
        return;
    // Polylines are never filled.
    const bool fill = mode != PolylineMode && m_brush.style() != Qt::NoBrush;
    const bool stroke = m_pen.style() != Qt::NoPen;
    if (!fill && !stroke)
        return;
    QPainterPath path(points[0]);
    for (int i = 1; i < pointCount; ++i)
        path.lineTo(points[i]);
    // Fill modes close the outline, so a stroke also draws the side back to the first point.
    if (mode != PolylineMode)
        path.closeSubpath();
    qreal penScale = 1;
    if (!preparePaint(fill, stroke, penScale))
        return;
    writePath(m_transform.map(path));
    // OddEvenMode selects the even-odd operators; WindingMode and ConvexMode use the nonzero ones.
    paintOperator(fill, stroke, mode == OddEvenMode);
}

void PdfPaintEngine::drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode)
{
    std::vector<QPointF> p(points, points + pointCount);
    drawPolygon(p.data(), pointCount, mode);
}

void PdfPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    // The pixmap is converted to an image and drawn through drawImage.
    drawImage(r, pm.toImage(), sr);
}

void PdfPaintEngine::drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &)
{
    // Tiling is not written; the call only records it as unsupported.
    markUnsupported(QStringLiteral("a tiled pixmap"));
}

void PdfPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                               Qt::ImageConversionFlags)
{
    if (image.isNull() || r.isEmpty())
        return;
    if (m_composition != QPainter::CompositionMode_SourceOver) {
        markUnsupported(QStringLiteral("a composition mode"));
        return;
    }
    QImage part = image;
    // A source rectangle other than the whole image must lie on whole pixels, and then only that
    // part is copied. Example: 0.5,0,10,10 cannot be matched by a whole-pixel rectangle and is
    // refused.
    if (sr != QRectF(image.rect())) {
        const QRect whole = sr.toRect();
        if (QRectF(whole) != sr) {
            markUnsupported(QStringLiteral("part of a picture between its pixels"));
            return;
        }
        part = image.copy(whole);
    }
    closeText();
    applyClip();
    // Only the painter's opacity is set here; the picture's own alpha travels in its soft mask.
    setAlpha(m_opacity, m_opacity);
    const int index = pictureIndex(part);
    // The picture fills the unit square upwards from its bottom left corner.
    const QTransform m =
        QTransform(r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height()) * m_transform;
    // Example: r at 10,20 sized 100 by 50 gives 100 0 0 -50 10 70 before m_transform. The q ... Q
    // pair keeps this matrix from affecting later operators.
    m_stream += "q ";
    appendMatrix(m_stream, m);
    m_stream += "cm /I" + QByteArray::number(index) + " Do Q\n";
}

int PdfPaintEngine::pictureIndex(const QImage &image)
{
    // The picture is converted to 8-bit RGB or RGBA and split into a colour plane of three bytes a
    // pixel. When it has an alpha channel, a separate one-byte plane is kept for the soft mask.
    const bool hasAlpha = image.hasAlphaChannel();
    const QImage rgba =
        image.convertToFormat(hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = rgba.width();
    const int h = rgba.height();
    const int bytes = hasAlpha ? 4 : 3;
    QByteArray colour(qsizetype(w) * h * 3, Qt::Uninitialized);
    QByteArray alpha;
    if (hasAlpha)
        alpha.resize(qsizetype(w) * h);
    bool gray = true;
    bool transparent = false;
    char *c = colour.data();
    char *a = alpha.data();
    for (int y = 0; y < h; ++y) {
        const uchar *line = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x, line += bytes) {
            *c++ = static_cast<char>(line[0]);
            *c++ = static_cast<char>(line[1]);
            *c++ = static_cast<char>(line[2]);
            // The same scan finds whether every pixel is gray and whether any pixel is not fully
            // opaque.
            gray = gray && line[0] == line[1] && line[1] == line[2];
            if (hasAlpha) {
                *a++ = static_cast<char>(line[3]);
                transparent = transparent || line[3] != 255;
            }
        }
    }
    // An alpha channel that is 255 everywhere needs no mask.
    if (!transparent)
        alpha.clear();
    if (gray) {
        // One sample a pixel says the same in a third of the bytes.
        for (qsizetype i = 0; i < qsizetype(w) * h; ++i)
            colour[i] = colour[i * 3];
        // The copy above reads from position 3i and writes to i, never behind where it reads, so
        // it works in place. The truncate then drops the leftover two thirds.
        colour.truncate(qsizetype(w) * h);
    }
    // The smoothing hint becomes the image's Interpolate flag.
    const bool interpolate = m_hints.testFlag(QPainter::SmoothPixmapTransform);
    // Pictures are shared by a SHA-256 digest of their size, their gray and interpolate flags, the
    // colour plane and the alpha plane. A picture drawn on many pages is stored once, while the
    // same pixels under a different smoothing hint get their own object.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int header[4] = {w, h, gray ? 1 : 0, interpolate ? 1 : 0};
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(header), sizeof header));
    hash.addData(colour);
    hash.addData(alpha);
    const QByteArray digest = hash.result();
    const auto found = m_pictureByDigest.constFind(digest);
    if (found != m_pictureByDigest.constEnd())
        return found.value();
    Picture picture;
    picture.Width = w;
    picture.Height = h;
    picture.Gray = gray;
    picture.Interpolate = interpolate;
    // Planes are compressed once here and kept that way until toPdf writes them.
    picture.Pixels = deflate(colour);
    if (!alpha.isEmpty())
        picture.Alpha = deflate(alpha);
    m_pictures.push_back(std::move(picture));
    const int index = static_cast<int>(m_pictures.size()) - 1;
    m_pictureByDigest.insert(digest, index);
    return index;
}

int PdfPaintEngine::fontIndex(const QRawFont &face, const StandardFont &standard)
{
    // Fonts are matched by comparing their StandardFont alone. The widths come from the face of
    // the first run that used the font and serve every later run in it.
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].Standard == standard)
            return static_cast<int>(i);
    }
    UsedFont font;
    font.Standard = standard;
    font.Widths = WinAnsiWidths(face);
    m_fonts.push_back(font);
    return static_cast<int>(m_fonts.size()) - 1;
}

const PdfPaintEngine::TextRun &PdfPaintEngine::textRun(const QFont &textFont, const QString &text)
{
    // QFont::key() spells the whole font out; the few fonts a page uses are
    // compared field by field instead, each with the texts set in it. Equal
    // fonts may still be at two resolutions (cells are laid out at the
    // screen's and drawn scaled), which only their size in pixels tells.
    const qreal height = QFontMetricsF(textFont).height();
    auto font = std::find_if(m_textRuns.begin(), m_textRuns.end(), [&](const TextFont &known) {
        return known.Height == height && known.Font == textFont;
    });
    if (font == m_textRuns.end()) {
        m_textRuns.push_back({textFont, height, {}});
        font = std::prev(m_textRuns.end());
    }
    // Each font keeps a cache of texts. Every outcome, refusals included, is stored by set, so
    // repeated text is laid out only once.
    QHash<QString, TextRun> &known = font->Runs;
    const auto found = known.constFind(text);
    if (found != known.constEnd())
        return found.value();
    TextRun run;
    const auto set = [&]() -> const TextRun & { return *known.insert(text, run); };
    // Every character needs a single-byte WinAnsi code, and a code of 0 is taken to mean it has
    // none.
    for (const QChar ch : text) {
        const unsigned char code = WinAnsiCode(ch.unicode());
        if (code == 0) {
            run.Problem = QStringLiteral("a character outside the standard Latin set");
            return set();
        }
        run.Codes += static_cast<char>(code);
    }
    if (textFont.stretch() != 0 && textFont.stretch() != QFont::Unstretched) {
        run.Problem = QStringLiteral("stretched text");
        return set();
    }
    // Laid out as the painter lays it out, so each glyph lands where Qt
    // would put it, kerning included.
    QTextLayout layout(text, textFont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // One unwrapped line must produce exactly one glyph run, meaning a single font covered the
    // whole text.
    const QList<QGlyphRun> runs = line.isValid() ? line.glyphRuns() : QList<QGlyphRun>();
    if (runs.size() != 1) {
        run.Problem = QStringLiteral("text in more than one font");
        return set();
    }
    const QGlyphRun &glyphs = runs.front();
    const QRawFont face = glyphs.rawFont();
    if (face.pixelSize() <= 0) {
        run.Problem = QStringLiteral("text without a size");
        return set();
    }
    // StandardFontFor gives a negative Index for a face with no standard PDF counterpart, and such
    // text is refused with its family named.
    const StandardFont standard = StandardFontFor(face);
    if (standard.Index < 0) {
        run.Problem = QStringLiteral("text in %1").arg(face.familyName());
        return set();
    }
    // A face made bold or slanted by Qt has no standard counterpart.
    const bool faceBold = face.weight() >= QFont::DemiBold;
    const bool faceItalic = face.style() != QFont::StyleNormal;
    if (faceBold != (textFont.weight() >= QFont::DemiBold) ||
        faceItalic != (textFont.style() != QFont::StyleNormal)) {
        run.Problem = QStringLiteral("text in a synthesised style");
        return set();
    }
    // Glyphs that differ from a plain character-to-glyph lookup mean the layout shaped the text,
    // for example with a ligature, which a string of single codes cannot show.
    const QList<quint32> indexes = glyphs.glyphIndexes();
    if (indexes != face.glyphIndexesForString(text)) {
        run.Problem = QStringLiteral("shaped text");
        return set();
    }
    const QList<QPointF> positions = glyphs.positions();
    // All glyphs must share one baseline. Their x positions, relative to the drawing point, drive
    // shownText.
    for (const QPointF &p : positions) {
        if (p.y() != positions.front().y()) {
            run.Problem = QStringLiteral("text off its baseline");
            return set();
        }
        run.X.push_back(p.x());
    }
    // Size is the face's pixel size. Width is the line's advance, which drawTextItem compares with
    // the item's width.
    run.Font = fontIndex(face, standard);
    run.Size = face.pixelSize();
    run.Width = line.horizontalAdvance();
    run.Shown = shownText(run, m_fonts[static_cast<size_t>(run.Font)]);
    return set();
}

QByteArray PdfPaintEngine::shownText(const TextRun &run, UsedFont &font)
{
    // Each glyph is moved from where the font's own width would leave it to
    // where the layout put it, in whole thousandths of the text size,
    // measured from where the last one really went so errors never add up.
    // Shifts under kSlack thousandths are left out: a fiftieth of a point
    // at ten points, far below what a printer shows.
    constexpr qreal kSlack = 2;
    QByteArray shown;
    QByteArray string;
    bool adjusted = false;
    const auto flush = [&] {
        if (!string.isEmpty()) {
            shown += '(' + string + ')';
            string.clear();
        }
    };
    // pen tracks, in device pixels, where a reader would place the next glyph.
    qreal pen = 0;
    for (qsizetype i = 0; i < run.Codes.size(); ++i) {
        const auto code = static_cast<unsigned char>(run.Codes[i]);
        // Widens the range of codes used, so toPdf writes widths for exactly that range.
        font.First = qMin(font.First, int(code));
        font.Last = qMax(font.Last, int(code));
        // Example: at Size 10, a glyph at 5.3 while pen is at 5.0 gives a shift of 30, so -30 is
        // inserted. A TJ number is subtracted from the position in thousandths of the size, so -30
        // moves right by 0.3 and pen becomes 5.3.
        const qreal shift = (run.X[static_cast<size_t>(i)] - pen) * 1000 / run.Size;
        if (qAbs(shift) >= kSlack) {
            const qint64 thousandths = qRound64(-shift);
            flush();
            shown += QByteArray::number(thousandths);
            adjusted = true;
            pen -= static_cast<qreal>(thousandths) * run.Size / 1000;
        }
        // Parentheses and backslash are escaped inside a PDF literal string.
        if (code == '(' || code == ')' || code == '\\')
            string += '\\';
        string += static_cast<char>(code);
        pen += font.Widths[code] * run.Size / 1000;
    }
    flush();
    // Without any shift one Tj string is enough; otherwise the strings and numbers form a TJ
    // array.
    return adjusted ? '[' + shown + "]TJ\n" : shown + "Tj\n";
}

void PdfPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty() || m_pen.style() == Qt::NoPen)
        return;
    if (textItem.renderFlags() & QTextItem::RightToLeft) {
        markUnsupported(QStringLiteral("right-to-left text"));
        return;
    }
    if (m_composition != QPainter::CompositionMode_SourceOver) {
        markUnsupported(QStringLiteral("a composition mode"));
        return;
    }
    if (m_pen.brush().style() != Qt::SolidPattern) {
        markUnsupported(QStringLiteral("text in a patterned pen"));
        return;
    }
    if (m_backgroundMode == Qt::OpaqueMode) {
        markUnsupported(QStringLiteral("text on an opaque background"));
        return;
    }
    const TextRun &run = textRun(textItem.font(), text);
    if (!run.Problem.isEmpty()) {
        markUnsupported(run.Problem);
        return;
    }
    // Justified text is wider than its font sets it: the layout shares the
    // extra width out equally among the spaces of the line, which is what
    // PDF's word spacing does to every space. A line's own trailing spaces
    // get no share, but they are not in the text drawn either. No-break
    // spaces are stretched by the layout but not by a reader.
    qreal wordSpacing = 0;
    const qreal extra = textItem.width() - run.Width;
    if (qAbs(extra) > 0.01) {
        const qsizetype spaces = run.Codes.count(' ');
        // Word spacing can only widen spaces, so text narrower than its run, text without spaces,
        // or text holding a no-break space is refused.
        if (extra < 0 || spaces == 0 || run.Codes.contains('\xA0')) {
            markUnsupported(QStringLiteral("text spaced apart"));
            return;
        }
        // Example: an item 110 wide whose run is 100 wide with four spaces gets a word spacing of
        // 2.5.
        wordSpacing = extra / static_cast<qreal>(spaces);
    }
    applyClip();
    // Glyphs are filled, so the pen colour is written as the fill colour.
    setFillColor(m_pen.color());
    // The pen alpha goes to the fill side for the same reason; the stroke side keeps the plain
    // opacity.
    setAlpha(m_pen.color().alphaF() * m_opacity, m_opacity);
    // BT resets the text matrix, so the next position must be written in full with Tm.
    if (!m_inText) {
        m_stream += "BT\n";
        m_inText = true;
        m_textMatrixSimple = false;
    }
    // Word spacing is part of the text state and persists between text objects, so it is written
    // only when it changes by more than the three decimals written.
    if (qAbs(wordSpacing - m_written.WordSpacing) > 0.0005) {
        appendNumber(m_stream, wordSpacing, 3);
        m_stream += "Tw\n";
        m_written.WordSpacing = wordSpacing;
    }
    // Tf selects the font by its /F resource name, at the run's pixel size.
    if (run.Font != m_written.Font || run.Size != m_written.FontSize) {
        m_stream += "/F" + QByteArray::number(run.Font) + ' ';
        appendNumber(m_stream, run.Size, 3);
        m_stream += "Tf\n";
        m_written.Font = run.Font;
        m_written.FontSize = run.Size;
    }
    if (m_transform.type() <= QTransform::TxTranslate) {
        // Positions on a grid of hundredths, so that moves relative to the
        // last text add up exactly.
        const QPointF at = m_transform.map(p);
        const QPointF origin(qRound64(at.x() * 100) / 100.0, qRound64(at.y() * 100) / 100.0);
        // Td moves relative to the start of the last line set, which is m_textOrigin. The y
        // difference is reversed because the text matrix flips y.
        if (m_textMatrixSimple) {
            appendNumber(m_stream, origin.x() - m_textOrigin.x());
            appendNumber(m_stream, m_textOrigin.y() - origin.y());
            m_stream += "Td ";
        } else {
            // The -1 cancels the page matrix's y flip, which would otherwise draw the glyphs
            // upside down.
            m_stream += "1 0 0 -1 ";
            appendPoint(m_stream, origin);
            m_stream += "Tm ";
            m_textMatrixSimple = true;
        }
        m_textOrigin = origin;
    } else {
        // Other transforms set the full matrix for each item, and the next item cannot use a
        // relative move.
        appendMatrix(m_stream, QTransform(1, 0, 0, -1, p.x(), p.y()) * m_transform);
        m_stream += "Tm ";
        m_textMatrixSimple = false;
    }

    m_stream += run.Shown;
}

namespace {

// A text string of the information dictionary: Latin-1 as it is, anything
// else as UTF-16 with its byte order mark.
QByteArray pdfText(const QString &text)
{
    // Only printable ASCII is written as a plain literal, so every character from 0x7f up takes
    // the UTF-16 form.
    bool latin = true;
    for (const QChar c : text)
        latin = latin && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (latin) {
        QByteArray out = "(";
        // Parentheses and backslash are escaped in the literal string.
        for (const char c : text.toLatin1()) {
            if (c == '(' || c == ')' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + ')';
    }
    // QString already holds UTF-16, so each code unit, surrogates included, is written high byte
    // first after the FE FF mark, inside a hex string.
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() >> 8);
        utf16 += static_cast<char>(c.unicode() & 0xff);
    }
    return '<' + utf16.toHex() + '>';
}

} // namespace

QByteArray PdfPaintEngine::toPdf() const
{
    // Objects in a fixed order: catalog, page tree, information, resources,
    // then each page and its contents, the fonts, the transparency states and
    // the pictures (each followed by its mask), all in the order first used.
    const int pageCount = static_cast<int>(m_pages.size());
    // Objects 1 to 4 are fixed. Page i takes 5 + 2i and its contents the next number. Example: two
    // pages, one font and two alpha states put the font at 9, the states at 10 and 11, and the
    // first picture at 12, which takes 13 as well if it has a mask.
    const int firstPage = 5;
    const int firstFont = firstPage + 2 * pageCount;
    const int firstAlpha = firstFont + static_cast<int>(m_fonts.size());
    const int firstPicture = firstAlpha + static_cast<int>(m_alphas.size());
    std::vector<int> pictureObject;
    int next = firstPicture;
    for (const Picture &p : m_pictures) {
        pictureObject.push_back(next);
        next += p.Alpha.isEmpty() ? 1 : 2;
    }
    // objectCount is the highest object number.
    const int objectCount = next - 1;

    // The second line is a comment of bytes above 127, which marks the file as binary.
    QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // Offsets are indexed by object number, and entry 0 is not used.
    std::vector<qsizetype> offsets(static_cast<size_t>(objectCount) + 1, 0);
    const auto object = [&](int number, const QByteArray &body) {
        offsets[static_cast<size_t>(number)] = out.size();
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Length is the stored byte count, which for page contents and pictures is the compressed
    // size.
    const auto stream = [](const QByteArray &dictionary, const QByteArray &data) {
        return "<<" + dictionary + "/Length " + QByteArray::number(data.size()) + ">>\nstream\n" +
               data + "\nendstream";
    };
    const auto ref = [](int number) { return QByteArray::number(number) + " 0 R"; };

    object(1, "<</Type/Catalog/Pages 2 0 R>>");
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i)
        kids += (i ? " " : "") + ref(firstPage + 2 * i);
    object(2, "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(pageCount) + ">>");
    QByteArray info = "<<";
    if (!m_document.m_title.isEmpty())
        info += "/Title " + pdfText(m_document.m_title);
    if (!m_document.m_creator.isEmpty())
        info += "/Creator " + pdfText(m_document.m_creator);
    // The creation date is written in UTC with a Z suffix.
    if (m_document.m_created.isValid())
        info += "/CreationDate (D:" +
                m_document.m_created.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                "Z)";
    object(3, info + ">>");

    // All pages share this one resource dictionary, which names every font, state and picture used
    // anywhere in the document.
    QByteArray resources = "<</ProcSet[/PDF/Text/ImageB/ImageC]";
    if (!m_fonts.empty()) {
        resources += "/Font<<";
        for (size_t i = 0; i < m_fonts.size(); ++i)
            resources += "/F" + QByteArray::number(i) + ' ' + ref(firstFont + int(i));
        resources += ">>";
    }
    if (!m_alphas.empty()) {
        resources += "/ExtGState<<";
        for (size_t i = 0; i < m_alphas.size(); ++i)
            resources += "/G" + QByteArray::number(i) + ' ' + ref(firstAlpha + int(i));
        resources += ">>";
    }
    if (!m_pictures.empty()) {
        resources += "/XObject<<";
        for (size_t i = 0; i < m_pictures.size(); ++i)
            resources += "/I" + QByteArray::number(i) + ' ' + ref(pictureObject[i]);
        resources += ">>";
    }
    object(4, resources + ">>");

    // Every page gets the same MediaBox: the full page in points.
    const QRectF full = m_document.m_layout.fullRect(QPageLayout::Point);
    QByteArray box = "[0 0 ";
    appendNumber(box, full.width());
    appendNumber(box, full.height());
    box.chop(1);
    box += ']';
    for (int i = 0; i < pageCount; ++i) {
        object(firstPage + 2 * i, "<</Type/Page/Parent 2 0 R/MediaBox" + box +
                                      "/Resources 4 0 R/Contents " + ref(firstPage + 2 * i + 1) +
                                      ">>");
        object(firstPage + 2 * i + 1, stream("/Filter/FlateDecode", m_pages[size_t(i)]));
    }
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const UsedFont &f = m_fonts[i];
        // Each font is referenced by name as a standard Type 1 font with WinAnsi encoding, and no
        // font program is embedded.
        QByteArray font = "<</Type/Font/Subtype/Type1/BaseFont/" + f.Standard.BaseFont +
                          "/Encoding/WinAnsiEncoding";
        // A font whose First lies past its Last has no codes shown and gets no widths.
        if (f.First <= f.Last) {
            // The widths of the codes used, so every reader advances as the
            // layout did, whatever face it substitutes.
            font += "/FirstChar " + QByteArray::number(f.First) + "/LastChar " +
                    QByteArray::number(f.Last) + "/Widths[";
            for (int c = f.First; c <= f.Last; ++c)
                font += QByteArray::number(f.Widths[size_t(c)]) + (c < f.Last ? " " : "");
            font += ']';
        }
        object(firstFont + int(i), font + ">>");
    }
    for (size_t i = 0; i < m_alphas.size(); ++i) {
        // ca is the fill alpha, which text also uses, and CA is the stroke alpha.
        QByteArray state = "<</Type/ExtGState/ca ";
        appendNumber(state, m_alphas[i].first / 1000.0, 3);
        state += "/CA ";
        appendNumber(state, m_alphas[i].second / 1000.0, 3);
        state.chop(1);
        object(firstAlpha + int(i), state + ">>");
    }
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const Picture &p = m_pictures[i];
        const QByteArray size = "/Width " + QByteArray::number(p.Width) + "/Height " +
                                QByteArray::number(p.Height) + "/BitsPerComponent 8";
        const QByteArray common = "/Type/XObject/Subtype/Image" + size +
                                  (p.Interpolate ? "/Interpolate true" : "") +
                                  "/Filter/FlateDecode";
        QByteArray dictionary =
            common + (p.Gray ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB");
        // A masked picture's soft mask is the next object: a gray image with the same size and
        // flags.
        if (!p.Alpha.isEmpty())
            dictionary += "/SMask " + ref(pictureObject[i] + 1);
        object(pictureObject[i], stream(dictionary, p.Pixels));
        if (!p.Alpha.isEmpty())
            object(pictureObject[i] + 1, stream(common + "/ColorSpace/DeviceGray", p.Alpha));
    }

    const qsizetype xref = out.size();
    // Each cross-reference entry is exactly 20 bytes: a ten-digit offset, the generation, then n
    // or f, ending in a space and a newline. Entry 0 is the head of the free list.
    out += "xref\n0 " + QByteArray::number(objectCount + 1) + "\n0000000000 65535 f \n";
    for (int i = 1; i <= objectCount; ++i)
        out += QByteArray::number(offsets[size_t(i)]).rightJustified(10, '0') + " 00000 n \n";
    // startxref gives the byte offset of the xref keyword.
    out += "trailer\n<</Size " + QByteArray::number(objectCount + 1) +
           "/Root 1 0 R/Info 3 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace ql
