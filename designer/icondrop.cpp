/*
 * Puts a dropped icon into a cell's rich text. InsertIconPicture has FitDropPicture work out two
 * sizes: the display size, from the icon's pixels and pixels per inch converted to twips and
 * shrunk to fit the cell, and the stored pixel size, limited by the picture resolution and the
 * pixel budget. The picture is then added to the document as an image resource under a new name
 * and inserted at the cursor.
 */
#include "icondrop.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>

namespace ql {

namespace {

// Pictures in a cell's text are resources named by their format; dropped
// icons get names of their own so they never replace a picture read from a
// file (the RTF reader numbers its own).
QString uniqueIconName()
{
    // One counter for the whole program, so names never repeat within a run.
    static quint64 counter = 0;
    return QStringLiteral("ql-icon-%1").arg(++counter);
}

} // namespace

QImage IconDropPicture(const QImage &icon)
{
    if (icon.isNull())
        return QImage();
    // RGB32 has no alpha, so transparent parts of the icon end up white.
    QImage picture(icon.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawImage(0, 0, icon);
    return picture;
}

int PixelsToTwips(int pixels, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return 0;
    // Adding half the divisor rounds to the nearest twip: 32 pixels at 96 per inch give (46080 +
    // 48) / 96 = 480 twips, which is 32 display units.
    return static_cast<int>((qint64(pixels) * 1440 + pixelsPerInch / 2) / pixelsPerInch);
}

DropPictureSize FitDropPicture(QSize picture, int pixelsPerInch, QSizeF cellSize,
                               qint64 pixelBudget)
{
    DropPictureSize out;
    // An empty picture or a non-positive density leaves out as it was made.
    if (picture.isEmpty() || pixelsPerInch <= 0)
        return out;
    // Cell text measures pictures in 96-dpi pixels, 15 twips each.
    out.display = QSizeF(PixelsToTwips(picture.width(), pixelsPerInch) / 15.0,
                         PixelsToTwips(picture.height(), pixelsPerInch) / 15.0);
    // A picture is only ever shrunk to the cell, keeping its shape; a cell size that is not
    // positive skips this step.
    if (cellSize.width() > 0 && cellSize.height() > 0 &&
        (out.display.width() > cellSize.width() || out.display.height() > cellSize.height()))
        out.display = out.display.scaled(cellSize, Qt::KeepAspectRatio);
    // The display size converted to pixels at the cell picture resolution; a larger icon is scaled
    // down to it, but a smaller one is never scaled up.
    const double perPixel = double(CellLimits::kPictureDpi) / 96;
    const QSize finest(std::max(1, static_cast<int>(std::ceil(out.display.width() * perPixel))),
                       std::max(1, static_cast<int>(std::ceil(out.display.height() * perPixel))));
    QSize pixels = picture;
    if (pixels.width() > finest.width() || pixels.height() > finest.height())
        pixels = pixels.scaled(finest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    out.pixels = CellLimits::fitPicture(pixels, pixelBudget);
    return out;
}

bool InsertIconPicture(QTextCursor &cursor, const QImage &picture, int pixelsPerInch,
                       QSizeF cellSize, qint64 pixelBudget)
{
    QTextDocument *doc = cursor.document();
    if (!doc || picture.isNull() || pixelsPerInch <= 0)
        return false;
    const DropPictureSize size =
        FitDropPicture(picture.size(), pixelsPerInch, cellSize, pixelBudget);
    // An empty size from fitPicture means nothing is inserted.
    if (size.pixels.isEmpty())
        return false;
    const QString name = uniqueIconName();
    // The stored image is scaled only when its pixel size changed; the format's width and height
    // set the display size apart from it.
    doc->addResource(
        QTextDocument::ImageResource, QUrl(name),
        size.pixels == picture.size()
            ? picture
            : picture.scaled(size.pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(size.display.width());
    f.setHeight(size.display.height());
    cursor.insertImage(f);
    return true;
}

} // namespace ql
