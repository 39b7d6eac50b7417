/*
 * Gives the text layout the size and drawing of each image object, finding the picture among the
 * document's image resources by the format's name. install keeps a single handler as a direct
 * child of the document and registers it with the current layout. intrinsicSize goes through
 * displaySize and drawObject through image, so layout and painting use the same lookup. A width
 * and height set on the format are used as given, and a missing side follows the picture's aspect
 * ratio.
 */
#include "picturehandler.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

namespace ql {

PictureHandler::PictureHandler(QObject *parent) : QObject(parent) {}

void PictureHandler::install(QTextDocument &document)
{
    // One handler per document, also when a new layout is given one again.
    PictureHandler *handler =
        document.findChild<PictureHandler *>(QString(), Qt::FindDirectChildrenOnly);
    if (!handler)
        handler = new PictureHandler(&document);
    document.documentLayout()->registerHandler(QTextFormat::ImageObject, handler);
}

QImage PictureHandler::image(const QTextDocument &document, const QTextImageFormat &format)
{
    const QVariant v = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    // A resource may be a QImage, a QPixmap or encoded bytes read by QImage::fromData; any other
    // value gives a null image.
    if (v.userType() == QMetaType::QImage)
        return v.value<QImage>();
    if (v.userType() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    if (v.userType() == QMetaType::QByteArray)
        return QImage::fromData(v.toByteArray());
    return QImage();
}

QSizeF PictureHandler::displaySize(const QTextDocument &document, const QTextImageFormat &format)
{
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth) && format.width() > 0;
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight) && format.height() > 0;
    if (hasWidth && hasHeight)
        return QSizeF(format.width(), format.height());
    const QImage img = image(document, format);
    // Without a readable picture, a side not set on the format is 0.
    if (img.isNull())
        return QSizeF(hasWidth ? format.width() : 0, hasHeight ? format.height() : 0);
    // Example: width 200 set, picture 100x50 pixels, gives 200 by 200*50/100 = 100.
    if (hasWidth)
        return QSizeF(format.width(), format.width() * img.height() / img.width());
    if (hasHeight)
        return QSizeF(format.height() * img.width() / img.height(), format.height());
    return QSizeF(img.size());
}

QSizeF PictureHandler::intrinsicSize(QTextDocument *doc, int, const QTextFormat &format)
{
    return displaySize(*doc, format.toImageFormat());
}

void PictureHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int,
                                const QTextFormat &format)
{
    const QImage img = image(*doc, format.toImageFormat());
    if (img.isNull())
        return;
    // Shrunk (a page zoomed out, a preview) a picture is averaged: picking
    // every other pixel leaves an icon's lines broken. Enlarged (printing)
    // its pixels stay sharp squares, as they always have.
    const QRectF onDevice = painter->transform().mapRect(rect);
    // Device pixels against picture pixels: shrinking either side counts as shrunk.
    const bool shrunk = onDevice.width() < img.width() || onDevice.height() < img.height();
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (shrunk && !smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(rect, img);
    // Only a hint this method turned on is turned off again, so the caller's painter state is left
    // as it was.
    if (shrunk && !smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

} // namespace ql
