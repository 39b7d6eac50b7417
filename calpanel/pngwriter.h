#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ql {

// Encodes an image as PNG, pixel for pixel what Qt's own writer stores, but
// made for speed: every row uses the "up" filter (a page is mostly rows that
// repeat the row above) and zlib packs runs only. That takes a fraction of the
// time of the adaptive filter search and full deflate, for files about a fifth
// larger. Opaque images are stored as RGB, others as RGBA; the image's
// resolution goes into the file. Returns an empty array and sets error when
// the image cannot be encoded.
QByteArray EncodePng(const QImage &image, QString &error);

} // namespace ql
