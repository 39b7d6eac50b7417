#include "canvas.h"

#include "linetextcache.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ql {

void PreparePainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setBackgroundMode(Qt::TransparentMode);
}

void FillSolid(QPainter &p, const TRect &r, TColor color)
{
    // An empty or inverted rectangle fills nothing.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    p.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(color));
}

namespace {

// The pixels of a horizontal or vertical line as a one-pixel-wide rectangle;
// an empty rectangle for a line of no length or a slanted one.
QRect straightLineRect(QPoint from, QPoint to)
{
    if (from.y() == to.y()) {
        if (from.x() == to.x())
            return {};
        const int x0 = from.x() < to.x() ? from.x() : to.x() + 1;
        const int x1 = from.x() < to.x() ? to.x() : from.x() + 1;
        return {x0, from.y(), x1 - x0, 1};
    }
    if (from.x() == to.x()) {
        const int y0 = from.y() < to.y() ? from.y() : to.y() + 1;
        const int y1 = from.y() < to.y() ? to.y() : from.y() + 1;
        return {from.x(), y0, 1, y1 - y0};
    }
    return {};
}

void drawSlantedLine(QPainter &p, QPoint from, QPoint to)
{
    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(from, to);
    p.restore();
}

} // namespace

void DrawLine(QPainter &p, QPoint from, QPoint to)
{
    // Every line on a page is horizontal or vertical; draw those as 1-pixel
    // fills so the end point stays uncovered on every device.
    if (const QRect r = straightLineRect(from, to); !r.isEmpty())
        p.fillRect(r, Qt::black);
    else if (from.x() != to.x() && from.y() != to.y())
        drawSlantedLine(p, from, to);
}

void LineBatch::add(QPoint from, QPoint to)
{
    if (const QRect r = straightLineRect(from, to); !r.isEmpty())
        m_rects.push_back(r);
    else if (from.x() != to.x() && from.y() != to.y())
        m_slanted.emplace_back(from, to);
}

void LineBatch::addBorder(const TRect &r, TCalBorderStyle style)
{
    const QPoint tl(r.Left, r.Top), tr(r.Right, r.Top), br(r.Right, r.Bottom), bl(r.Left, r.Bottom);
    switch (style) {
    case cbNone:
        break;
    case cbAll:
        add(tl, tr);
        add(tr, br);
        add(br, bl);
        add(bl, tl);
        break;
    case cbTop:
        add(tl, tr);
        break;
    case cbBottom:
        add(bl, br);
        break;
    case cbTopBottom:
        add(tl, tr);
        add(bl, br);
        break;
    }
}

void LineBatch::draw(QPainter &p)
{
    if (!m_rects.empty()) {
        if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster) {
            // A bitmap gains nothing from one fill (each line is a few
            // pixel spans either way), and single fills keep its pixels
            // exactly those of DrawLine at every scale.
            for (const QRect &r : m_rects)
                p.fillRect(r, Qt::black);
        } else {
            // On a PDF page or a printer the colour is set once and each line
            // is a bare rectangle fill, instead of a saved state, a colour and
            // a fill per line. The rectangles stay separate fills: a viewer
            // snaps a lone rectangle to whole pixels but not the sides of a
            // path of many, which would blur every line by a fraction of a
            // pixel.
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (const QRect &r : m_rects)
                p.drawRect(r);
            p.restore();
        }
    }
    for (const auto &[from, to] : m_slanted)
        drawSlantedLine(p, from, to);
    m_rects.clear();
    m_slanted.clear();
}

namespace {

QRgb darker(QRgb a, QRgb b)
{
    return qRgb(std::min(qRed(a), qRed(b)), std::min(qGreen(a), qGreen(b)),
                std::min(qBlue(a), qBlue(b)));
}

} // namespace

QImage SqueezeKeepingInk(const QImage &source, const QSize &size)
{
    const int sw = source.width(), sh = source.height();
    const int tw = size.width(), th = size.height();
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0)
        return QImage();
    if (tw > sw || th > sh)
        return source.scaled(size);
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    // Target positions only grow with the source's, so the first source of a
    // target column or row is copied and any later one merged into it.
    std::vector<int> column(static_cast<size_t>(sw));
    for (int x = 0; x < sw; ++x)
        column[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * tw / sw);
    // Columns first, into an image of the source's height, then rows.
    QImage narrow(tw, sh, QImage::Format_RGB32);
    for (int y = 0; y < sh; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(narrow.scanLine(y));
        int last = -1;
        for (int x = 0; x < sw; ++x) {
            const int tx = column[static_cast<size_t>(x)];
            out[tx] = tx == last ? darker(out[tx], in[x]) : in[x];
            last = tx;
        }
    }
    QImage result(tw, th, QImage::Format_RGB32);
    int last = -1;
    for (int y = 0; y < sh; ++y) {
        const int ty = static_cast<int>(static_cast<long long>(y) * th / sh);
        const auto *in = reinterpret_cast<const QRgb *>(narrow.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(ty));
        if (ty == last) {
            for (int x = 0; x < tw; ++x)
                out[x] = darker(out[x], in[x]);
        } else {
            std::memcpy(out, in, static_cast<size_t>(tw) * sizeof(QRgb));
        }
        last = ty;
    }
    result.setDotsPerMeterX(source.dotsPerMeterX());
    result.setDotsPerMeterY(source.dotsPerMeterY());
    return result;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long num = static_cast<long long>(a) * b;
    const long long q = (std::llabs(num) + std::llabs(static_cast<long long>(c)) / 2) /
                        std::llabs(static_cast<long long>(c));
    return static_cast<int>(((num < 0) != (c < 0)) ? -q : q);
}

void SetCanvasFont(QPainter &p, const QString &name, int size, TFontStyles style, TColor color)
{
    QFont f(name.left(255));
    const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
    // A size that scales down to nothing still draws with the smallest font.
    f.setPixelSize(std::max(1, MulDiv(size, dpi, 72)));
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    p.setFont(f);
    p.setPen(QPen(ToQColor(color), 0));
}

int TextHeight(const QPainter &p, const QString &text)
{
    Q_UNUSED(text); // a single line is as high as its font
    return p.fontMetrics().height();
}

void DrawTextIn(QPainter &p, const TRect &r, const QString &text, TextAlign align)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top || text.isEmpty())
        return;
    int flags = 0;
    switch (align) {
    case TextAlign::CenterCenter:
        flags |= Qt::AlignHCenter | Qt::AlignVCenter;
        break;
    case TextAlign::RightTop:
        flags |= Qt::AlignRight | Qt::AlignTop;
        break;
    case TextAlign::CenterBottom:
        flags |= Qt::AlignHCenter | Qt::AlignBottom;
        break;
    case TextAlign::CenterTop:
        flags |= Qt::AlignHCenter | Qt::AlignTop;
        break;
    }
    DrawCachedLine(p, r.toQRect(), flags, text);
}

void DrawBorderLines(QPainter &p, const TRect &r, TCalBorderStyle style)
{
    LineBatch lines;
    lines.addBorder(r, style);
    lines.draw(p);
}

} // namespace ql
