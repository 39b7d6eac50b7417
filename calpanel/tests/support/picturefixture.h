#pragma once

// Decodes the bytes of a picture fixture (the form the picture fuzz target
// takes and calpanel/tests/errors/pictures keeps): the first byte picks the
// decoder, the rest is the picture.
//   0  a packed DIB (every header size and compression, RLE8 and RLE4)
//   1  a device-dependent bitmap: u16 width, u16 height, u8 bits per pixel,
//      u8 planes, u16 bytes a row (little-endian), then the rows
//   2  a metafile with its bitmap records
#include "dibcodec.h"
#include "wmfpicture.h"

#include <QByteArray>
#include <QImage>

namespace picturefixture {

inline QImage decode(const QByteArray &fixture, qint64 maxPixels, qint64 *consumed = nullptr)
{
    if (fixture.isEmpty())
        return QImage();
    const QByteArray bytes = fixture.mid(1);
    switch (uchar(fixture[0]) % 3) {
    case 0:
        return ql::DibCodec::decodeDib(bytes, maxPixels, consumed);
    case 1: {
        if (bytes.size() < 8)
            return QImage();
        const auto u16 = [&](int at) {
            return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8;
        };
        return ql::DibCodec::decodeDdb(bytes.mid(8), u16(0), u16(2), uchar(bytes[4]),
                                       uchar(bytes[5]), u16(6), maxPixels);
    }
    default:
        return ql::WmfPicture::extractBitmap(bytes, maxPixels);
    }
}

} // namespace picturefixture
