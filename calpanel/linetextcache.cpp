#include "linetextcache.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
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
struct FontKey
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;

    bool operator==(const FontKey &o) const
    {
        return dpiX == o.dpiX && dpiY == o.dpiY && font == o.font;
    }
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.dpiX, k.dpiY);
}

struct ShapedLine
{
    std::shared_ptr<QTextLayout> layout;
    qreal width = 0;   // natural width: how much the text covers
    qreal advance = 0; // what alignment works with, trailing spaces included
    qreal height = 0;  // ascent and descent, unrounded
    // Where the glyphs' outlines are; null when lines are drawn with the
    // text (underline...).
    QRectF ink;
};

// The lines of one font. A page sets a font and then draws many texts in it,
// so the font of the last draw is remembered and, while the painter's font
// is still the same, found without hashing the font again.
struct FontLines
{
    FontKey key;
    QHash<QString, ShapedLine> lines;
};

struct LineCache
{
    QHash<FontKey, std::shared_ptr<FontLines>> fonts;
    std::shared_ptr<FontLines> last;
    int lineCount = 0;
};

LineCache &cache()
{
    thread_local LineCache lines;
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
    if (!font.underline() && !font.strikeOut() && !font.overline()) {
        QRectF ink;
        const QList<QGlyphRun> runs = line.layout->glyphRuns();
        // The runs' own rectangles are the line's ascent and descent: the
        // glyphs' outlines are looked at instead.
        for (const QGlyphRun &run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
        }
        line.ink = ink;
    }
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
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    LineCache &lineCache = cache();
    if (!lineCache.last || lineCache.last->key.dpiX != dpiX || lineCache.last->key.dpiY != dpiY ||
        !(p.font().isCopyOf(lineCache.last->key.font) || p.font() == lineCache.last->key.font)) {
        FontKey key{p.font(), dpiX, dpiY};
        auto found = lineCache.fonts.find(key);
        if (found == lineCache.fonts.end())
            found = lineCache.fonts.insert(key, std::make_shared<FontLines>(FontLines{key, {}}));
        lineCache.last = *found;
    }
    auto &lines = lineCache.last->lines;
    auto it = lines.find(text);
    if (it == lines.end()) {
        if (lineCache.lineCount >= kMaxLines) {
            // Start again: the font being drawn in stays, emptied.
            for (const auto &fontLines : std::as_const(lineCache.fonts))
                fontLines->lines.clear();
            lineCache.lineCount = 0;
        }
        it = lines.insert(text, shape(text, QFont(p.font(), device), device));
        ++lineCache.lineCount;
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

    // A clip costs a state of its own; where the ink stays inside the box it
    // would change no pixel.
    const QPointF at(box.x() + xoff, box.y() + yoff);
    bool clip = !box.contains(bounds);
    if (clip && !line.ink.isNull()) {
        // The pixels the outlines shade, whole pixels around them.
        const QRectF ink = line.ink.translated(at);
        const QRectF shaded(QPointF(std::floor(ink.left()), std::floor(ink.top())),
                            QPointF(std::ceil(ink.right()), std::ceil(ink.bottom())));
        clip = !box.contains(shaded);
    }
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    line.layout->lineAt(0).draw(&p, at);
    if (clip)
        p.restore();
}

void ClearLineTextCache()
{
    LineCache &lineCache = cache();
    lineCache.fonts.clear();
    lineCache.last.reset();
    lineCache.lineCount = 0;
}

} // namespace ql
