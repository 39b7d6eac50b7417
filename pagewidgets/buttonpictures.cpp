/*
 * Supplies the 16-pixel button pictures and the application icon. Letter pictures are read from
 * raw ARGB resources, with DrawLetterPicture painting one when the read gives a null image. The
 * other button pictures are painted with QPainter onto a transparent pixmap. The window icon
 * gathers one image for each size in kWindowIconSizes, preferring the raw resource and falling
 * back to PNG. Each function that reads resources first calls initResources, which registers the
 * resources by hand.
 */
#include "buttonpictures.h"

#include "rawpicture.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <optional>

// The resources live in the static library; nothing in it refers to them by
// symbol, so they are registered by hand before first use.
static void initResources()
{
    Q_INIT_RESOURCE(quillon);
}

namespace ql {

namespace {

void drawLines(QPainter &p, const int (&widths)[4], Qt::Alignment alignment)
{
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        int x = 2;
        if (alignment & Qt::AlignRight)
            x = 14 - w;
        else if (alignment & Qt::AlignHCenter)
            x = 8 - w / 2;
        p.drawLine(x, 3 + i * 3, x + w, 3 + i * 3);
    }
}

// White page with ruled lines every 2 pixels from 3 below the top, kept 2 pixels inside each side;
// the brush stays white for the caller.
void drawSheet(QPainter &p, const QRect &r)
{
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (int y = r.top() + 3; y < r.bottom() - 1; y += 2)
        p.drawLine(r.left() + 2, y, r.right() - 2, y);
}

// Lens 10 pixels across, with a round-capped handle from its lower right; the horizontal bar is
// the minus, and plus adds the vertical one. Half-pixel coordinates with 1.5-wide pens rely on the
// antialiasing PictureIcon turns on.
void drawMagnifier(QPainter &p, bool plus)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus)
        p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

// Any picture other than the three letters gives nullopt, which tells PictureIcon to paint it
// instead.
std::optional<LetterPicture> letterOf(ButtonPicture picture)
{
    switch (picture) {
    case ButtonPicture::Bold:
        return LetterPicture::Bold;
    case ButtonPicture::Italic:
        return LetterPicture::Italic;
    case ButtonPicture::Underline:
        return LetterPicture::Underline;
    default:
        return std::nullopt;
    }
}

} // namespace

QImage LetterButtonPicture(LetterPicture letter)
{
    initResources();
    // Indexed by the enum's integer value, so this order must follow LetterPicture.
    static const char *const names[] = {"bold", "italic", "underline"};
    QImage image = RawPictureFromResource(
        QStringLiteral(":/quillon/raw/letter-%1.argb").arg(QLatin1String(names[int(letter)])),
        QSize(16, 16));
    return image.isNull() ? DrawLetterPicture(letter) : image;
}

QIcon PictureIcon(ButtonPicture picture)
{
    if (const std::optional<LetterPicture> letter = letterOf(picture))
        return QIcon(QPixmap::fromImage(LetterButtonPicture(*letter)));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Only the pictures with circles and diagonals are antialiased; the rest stay on whole pixels
    // so their 1-pixel lines remain sharp.
    p.setRenderHint(QPainter::Antialiasing, picture == ButtonPicture::ZoomIn ||
                                                picture == ButtonPicture::ZoomOut ||
                                                picture == ButtonPicture::Cut);
    p.setPen(Qt::black);
    // The same widths drawn ragged for left and right alignment; the centred set differs in the
    // third line.
    static const int ragged[4] = {12, 8, 12, 6};
    static const int centred[4] = {12, 8, 10, 6};
    switch (picture) {
    case ButtonPicture::Bold:
    case ButtonPicture::Italic:
    case ButtonPicture::Underline:
        break; // above
    case ButtonPicture::AlignLeft:
        drawLines(p, ragged, Qt::AlignLeft);
        break;
    case ButtonPicture::AlignRight:
        drawLines(p, ragged, Qt::AlignRight);
        break;
    case ButtonPicture::AlignCenter:
        drawLines(p, centred, Qt::AlignHCenter);
        break;
    case ButtonPicture::Copy:
        drawSheet(p, QRect(1, 1, 8, 10));
        drawSheet(p, QRect(6, 5, 8, 10));
        break;
    case ButtonPicture::Cut:
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.drawLine(QPointF(5, 10), QPointF(11, 1));
        p.drawLine(QPointF(11, 10), QPointF(5, 1));
        break;
    case ButtonPicture::Paste:
        p.setBrush(QColor(190, 150, 90));
        p.drawRect(2, 2, 10, 12);
        p.setBrush(Qt::gray);
        p.drawRect(5, 1, 4, 2);
        drawSheet(p, QRect(7, 6, 7, 9));
        break;
    case ButtonPicture::SelectAll:
        // Dotted frame for the selection, then the pen goes back to solid for the lines.
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(1, 1, 13, 13);
        p.setPen(Qt::black);
        drawLines(p, centred, Qt::AlignHCenter);
        break;
    case ButtonPicture::ZoomIn:
        drawMagnifier(p, true);
        break;
    case ButtonPicture::ZoomOut:
        drawMagnifier(p, false);
        break;
    case ButtonPicture::Properties:
        drawSheet(p, QRect(2, 1, 11, 14));
        p.fillRect(QRect(3, 2, 10, 3), QColor(200, 40, 40));
        break;
    case ButtonPicture::Print:
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 6);
        p.setBrush(Qt::lightGray);
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
        break;
    }
    // The painter is ended before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pixmap);
}

QIcon ApplicationIcon()
{
    initResources();
    QIcon icon;
    // A size whose raw and PNG images both come back null is skipped, so the icon may hold fewer
    // images than kWindowIconSizes, or none.
    for (int size : kWindowIconSizes) {
        QImage image = DecodedIconSize(size);
        if (image.isNull()) {
            // Read as PNG and nothing else: a reader allowed to detect formats
            // loads every image format plug-in there is (and the libraries
            // they need) to ask each one, before the first window can open.
            QImageReader reader(QStringLiteral(":/quillon/quillon-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            image = reader.read();
        }
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

// Reads the raw ARGB resource for a square icon, e.g. size 32 reads quillon-32.argb as 32 by 32.
QImage DecodedIconSize(int size)
{
    initResources();
    return RawPictureFromResource(QStringLiteral(":/quillon/raw/quillon-%1.argb").arg(size),
                                  QSize(size, size));
}

} // namespace ql
