/*
 * Reads a dropped or chosen picture file into an image for a cell, or into an error message when
 * it cannot. Names with an SVG suffix, matched case-insensitively, are rendered at kPictureDpi and
 * sized to fit the cell. Every other name is decoded as PNG or JPEG, judged by content, within
 * pixel and allocation limits, and given the screen's density.
 */
#include "picturefile.h"

#include "celllimits.h"
#include "icondrop.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace ql {

namespace {

QString unreadable(const QString &path, const QString &reason)
{
    // The message names the absolute path and puts the reason after a carriage return.
    return QStringLiteral("Unable to read the picture ") + QFileInfo(path).absoluteFilePath() +
           QStringLiteral(".\r") + reason;
}

PictureFile readDrawing(const QString &path, QSizeF cellSize)
{
    PictureFile out;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        out.error = unreadable(path, QStringLiteral("The file cannot be read."));
        return out;
    }
    // The file size is checked before QSvgRenderer parses the file.
    if (info.size() > kMaxSvgFileBytes) {
        out.error = unreadable(path, QStringLiteral("The drawing is too large."));
        return out;
    }
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        out.error = unreadable(path, QStringLiteral("It is not an SVG drawing."));
        return out;
    }
    // Its own size in 96-dpi pixels; a drawing without one fills the cell.
    QSizeF shown = renderer.defaultSize();
    const bool cellKnown = cellSize.width() > 0 && cellSize.height() > 0;
    // Example: a 400 x 200 drawing in a 100 x 100 cell is scaled to 100 x 50. A drawing with no
    // size takes the cell's size, or 96 x 96 when the cell size is unknown.
    if (shown.isEmpty())
        shown = cellKnown ? cellSize : QSizeF(96, 96);
    if (cellKnown && (shown.width() > cellSize.width() || shown.height() > cellSize.height()))
        shown = shown.scaled(cellSize, Qt::KeepAspectRatio);
    const double perPixel = double(CellLimits::kPictureDpi) / 96;
    // Each side is converted to kPictureDpi and rounded, with a minimum of 1; were kPictureDpi
    // 192, 100 x 50 would become 200 x 100.
    const QSize pixels(std::max(1, static_cast<int>(std::lround(shown.width() * perPixel))),
                       std::max(1, static_cast<int>(std::lround(shown.height() * perPixel))));
    QImage image(pixels, QImage::Format_RGB32);
    // RGB32 has no alpha, so transparent parts of the drawing show white.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    out.image = image;
    out.pixelsPerInch = CellLimits::kPictureDpi;
    return out;
}

PictureFile readBitmap(const QString &path, int screenPixelsPerInch)
{
    PictureFile out;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        out.error = unreadable(path, QStringLiteral("The file cannot be read."));
        return out;
    }
    QImageReader reader(path);
    // The name may lie about the contents: the contents decide.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        out.error = unreadable(path, QStringLiteral("It is not a PNG or JPEG picture."));
        return out;
    }
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg") {
        out.error = unreadable(path, QStringLiteral("It is not a PNG or JPEG picture."));
        return out;
    }
    const QSize size = reader.size();
    if (size.isEmpty()) {
        out.error = unreadable(path, QStringLiteral("The picture has no size."));
        return out;
    }
    if (qint64(size.width()) * size.height() > kMaxDecodedPixels) {
        // Qt's PNG reader would decode the whole picture before scaling it.
        if (format != "jpeg" && format != "jpg") {
            out.error =
                unreadable(path, QStringLiteral("The picture is too large (%1 x %2 pixels).")
                                     .arg(size.width())
                                     .arg(size.height()));
            return out;
        }
        // A JPEG over the limit is decoded directly at a smaller size that CellLimits::fitPicture
        // fits within kMaxDecodedPixels.
        reader.setScaledSize(CellLimits::fitPicture(size, kMaxDecodedPixels));
    }
    // Qt's allocation limit belongs to the whole program: it is set for this
    // read and put back.
    const int previousLimit = QImageReader::allocationLimit();
    // The limit is in megabytes at 4 bytes per pixel, plus 1 to round up; with 25,000,000 pixels
    // it would be 100,000,000 / 1,048,576 = 95, plus 1 = 96.
    QImageReader::setAllocationLimit(static_cast<int>(kMaxDecodedPixels * 4 / (1 << 20) + 1));
    const QImage decoded = reader.read();
    QImageReader::setAllocationLimit(previousLimit);
    if (decoded.isNull()) {
        // A read refused by the allocation limit, or a damaged file, reports Qt's own error text.
        out.error = unreadable(path, reader.errorString());
        return out;
    }
    out.image = IconDropPicture(decoded);
    out.pixelsPerInch = screenPixelsPerInch;
    return out;
}

} // namespace

bool IsPictureFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The check uses the suffix only, case-insensitively: photo.JPG passes, photo.png.zip does
    // not.
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") ||
           suffix == QLatin1String("jpeg") || suffix == QLatin1String("svg");
}

PictureFile ReadPictureFile(const QString &path, QSizeF cellSize, int screenPixelsPerInch)
{
    // Any name not ending in .svg, picture or not, goes to readBitmap, where the contents decide.
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return readDrawing(path, cellSize);
    return readBitmap(path, screenPixelsPerInch);
}

} // namespace ql
