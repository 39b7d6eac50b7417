#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace ql {

// A picture made at build time and kept as its pixels, so that a start
// reads it instead of decoding or drawing it: the width and the height
// (32-bit little endian), then the rows as premultiplied ARGB32 in this
// machine's byte order (what a pixmap holds).
QByteArray RawPictureBytes(const QImage &image);
// The picture in the resource at path, or a null image when there is none
// of the size expected (a build that left it out).
QImage RawPictureFromResource(const QString &path, QSize expected);

} // namespace ql
