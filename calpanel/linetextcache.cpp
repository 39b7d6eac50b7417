#include "linetextcache.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <memory>

namespace ql {

namespace {

// Enough for every distinct text of the busiest page (60 minis: numbers,
// names and titles in three fonts) many times over; past it the cache starts
// again rather than grow without end.
constexpr int kMaxLines = 4096;

// The painter's font as it is set, not as resolved for the device: with the
// device's resolution beside it, it decides the resolved font just as well,
// and comparing and hashing it is far cheaper than building QFont::key() on
// every draw.
struct LineKey
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QString text;

    bool operator==(const LineKey &o) const
    {
        return dpiX == o.dpiX && dpiY == o.dpiY && font == o.font && text == o.text;
    }
};

size_t qHash(const LineKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.dpiX, k.dpiY, k.text);
}

struct ShapedLine
{
    std::shared_ptr<QTextLayout> layout;
    qreal width = 0;   // natural width: how much the text covers
    qreal advance = 0; // what alignment works with, trailing spaces included
    qreal height = 0;  // ascent and descent, unrounded
};

QHash<LineKey, ShapedLine> &cache()
{
    thread_local QHash<LineKey, ShapedLine> lines;
    return lines;
}

// The layout drawText makes for one line: the font as the device sees it,
// trailing spaces counted, no wrapping.
ShapedLine shape(QString text, const QFont &font, QPaintDevice *device)
{
    // One line: breaks and tabs show as spaces, as in drawText's single line.
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    ShapedLine line;
    line.layout = std::make_shared<QTextLayout>(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    line.layout->setTextOption(option);
    line.layout->setCacheEnabled(true);
    line.layout->beginLayout();
    QTextLine l = line.layout->createLine();
    if (l.isValid()) {
        l.setLineWidth(0x01000000);
        l.setPosition(QPointF(0, 0));
        line.width = l.naturalTextWidth();
        line.advance = l.horizontalAdvance();
        line.height = l.ascent() + l.descent();
    }
    line.layout->endLayout();
    return line;
}

} // namespace

void DrawCachedLine(QPainter &p, const QRect &r, int alignment, const QString &text)
{
    if (text.isEmpty() || p.pen().style() == Qt::NoPen)
        return;
    QPaintDevice *device = p.device();
    if (device && device->devType() == QInternal::Image) {
        // A page drawn in bands draws most of its text off the band: skip it
        // before any work. The margin leaves room for ink beyond the line's box.
        const QRectF area = p.deviceTransform().mapRect(QRectF(r));
        const qreal margin = area.height();
        const auto *image = static_cast<const QImage *>(device);
        if (!area.adjusted(-margin, -margin, margin, margin)
                 .intersects(QRectF(0, 0, image->width(), image->height())))
            return;
    }
    LineKey key{p.font(), device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0,
                text};
    auto &lines = cache();
    auto it = lines.find(key);
    if (it == lines.end()) {
        if (lines.size() >= kMaxLines)
            lines.clear();
        it = lines.insert(key, shape(text, QFont(p.font(), device), device));
    }
    const ShapedLine &line = *it;
    if (line.layout->lineCount() == 0)
        return;

    const QRectF box(r);
    qreal xoff = 0;
    qreal yoff = 0;
    if (alignment & Qt::AlignBottom)
        yoff = box.height() - line.height;
    else if (alignment & Qt::AlignVCenter)
        yoff = (box.height() - line.height) / 2;
    // Whether the text fits is judged by its natural width, where it goes by
    // its advance, as drawText does.
    qreal fitOff = 0;
    if (alignment & Qt::AlignRight) {
        xoff = box.width() - line.advance;
        fitOff = box.width() - line.width;
    } else if (alignment & Qt::AlignHCenter) {
        xoff = (box.width() - line.advance) / 2;
        fitOff = (box.width() - line.width) / 2;
    }
    const QRectF bounds(box.x() + fitOff, box.y() + yoff, line.width, line.height);

    const bool clip = !box.contains(bounds);
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    line.layout->lineAt(0).draw(&p, QPointF(box.x() + xoff, box.y() + yoff));
    if (clip)
        p.restore();
}

void ClearLineTextCache()
{
    cache().clear();
}

} // namespace ql
