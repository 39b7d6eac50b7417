/*
 * Writes and reads the raw picture layout. RawPictureBytes flattens an image into an 8-byte size
 * header followed by tightly packed rows, and RawPictureFromResource checks a resource against the
 * size the caller expects before copying its rows back into an image.
 */
#include "rawpicture.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

namespace ql {

QByteArray RawPictureBytes(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes(8, '\0');
    qToLittleEndian<quint32>(quint32(image.width()), bytes.data());
    qToLittleEndian<quint32>(quint32(image.height()), bytes.data() + 4);
    // Only width times 4 bytes are taken from each row, so any padding at a scanline's end is
    // dropped: a 16-pixel picture gives 64 bytes a row and 8 + 16 × 64 = 1032 bytes in all.
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)),
                     qsizetype(image.width()) * 4);
    return bytes;
}

QImage RawPictureFromResource(const QString &path, QSize expected)
{
    const QResource resource(path);
    const qint64 rowBytes = qint64(expected.width()) * 4;
    // A compressed resource, or one of any other length, gives a null image: a 64-pixel picture
    // must be exactly 8 + 256 × 64 = 16392 bytes.
    if (expected.isEmpty() || !resource.isValid() ||
        resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != 8 + rowBytes * expected.height())
        return {};
    const uchar *data = resource.data();
    if (qFromLittleEndian<quint32>(data) != quint32(expected.width()) ||
        qFromLittleEndian<quint32>(data + 4) != quint32(expected.height()))
        return {};
    // Copied: the resource's bytes need not be aligned as pixels must be.
    QImage image(expected, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < expected.height(); ++y)
        std::memcpy(image.scanLine(y), data + 8 + y * rowBytes, size_t(rowBytes));
    return image;
}

} // namespace ql
