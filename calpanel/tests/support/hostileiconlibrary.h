#pragma once

#include <QByteArray>
#include <QVector>
#include <QtEndian>

// A hostile icon library: a 16-bit NE file of under 1 MB whose icons each
// list the same damaged picture of 900 KB many times. Every picture passes
// the reader's checks (a PNG header of a 256 x 256 picture, all its bytes in
// the file) and then fails in the decoder, after it has read most of them.
//
// With distinctPictures above 1 the icons list that many different
// pictures instead, taken in turn: each starts with a PNG header of its own
// 48 bytes after the one before and runs on over the ones after it and the
// damaged picture, so every one of them costs the decoder 900 KB of input.
namespace hostileicons {

struct Shape
{
    int icons = 4096;
    int picturesPerIcon = 64;
    int distinctPictures = 1;
};

inline void put16(QByteArray &out, qsizetype at, quint32 v)
{
    if (out.size() < at + 2)
        out.resize(at + 2, '\0');
    qToLittleEndian<quint16>(quint16(v), out.data() + at);
}
inline void put32(QByteArray &out, qsizetype at, quint32 v)
{
    if (out.size() < at + 4)
        out.resize(at + 4, '\0');
    qToLittleEndian<quint32>(v, out.data() + at);
}

// The CRC-32 of PNG chunks (and zlib), bit by bit: fast enough for a test.
inline quint32 crc32Of(const char *data, qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= uchar(data[i]);
        for (int b = 0; b < 8; ++b)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data, bool goodCrc = true)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += QByteArray(type, 4) + data;
    quint32 crc = crc32Of(chunk.constData() + 4, chunk.size() - 4);
    if (!goodCrc)
        crc ^= 0xA5A5A5A5u;
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(crc, tail.data());
    return chunk + tail;
}

inline QByteArray pngSignatureAndHeader()
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(256, ihdr.data());
    qToBigEndian<quint32>(256, ihdr.data() + 4);
    ihdr[8] = 8; // bits per sample
    ihdr[9] = 6; // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
}

// 900 KB: the header, 600 KB of a private chunk the decoder reads past, then
// the compressed pixels of noise in one IDAT chunk whose checksum is wrong.
inline QByteArray damagedPng()
{
    QByteArray pixels;
    pixels.reserve(qsizetype(256) * (1 + 256 * 4));
    quint32 seed = 12345;
    for (int y = 0; y < 256; ++y) {
        pixels.append('\0'); // no filter
        for (int x = 0; x < 256 * 4; ++x) {
            seed = seed * 1103515245u + 12345u;
            pixels.append(char(seed >> 24));
        }
    }
    // qCompress puts the length in front of the zlib stream.
    const QByteArray idat = qCompress(pixels, 1).mid(4);
    QByteArray png = pngSignatureAndHeader();
    png += pngChunk("qlPd", QByteArray(qsizetype(600) * 1024, 'x'));
    png += pngChunk("IDAT", idat, false);
    if (png.size() < qsizetype(900) * 1024)
        png += QByteArray(qsizetype(900) * 1024 - png.size(), '\0');
    return png.left(qsizetype(900) * 1024);
}

inline QByteArray library(const Shape &shape = {})
{
    constexpr quint32 kNeHeader = 0x40;
    constexpr quint32 kTable = 0x80;
    constexpr int kShift = 4; // offsets and lengths in 16-byte units
    const auto align = [](QByteArray &out) { out.resize((out.size() + 15) / 16 * 16, '\0'); };
    QByteArray out;
    out += "MZ";
    put32(out, 0x3C, kNeHeader);
    out.resize(kNeHeader, '\0');
    out += "NE";
    put16(out, kNeHeader + 0x24, kTable - kNeHeader);
    out.resize(kTable, '\0');

    // The resource table, filled in once the resources are placed.
    const int distinct = qMax(1, shape.distinctPictures);
    const int directories = qMax(1, (distinct + shape.picturesPerIcon - 1) / shape.picturesPerIcon);
    const qsizetype groupInfo = kTable + 2;
    const qsizetype groupNames = groupInfo + 8;
    const qsizetype iconInfo = groupNames + 12 * qsizetype(shape.icons);
    const qsizetype iconNames = iconInfo + 8;
    const qsizetype tableEnd = iconNames + 12 * qsizetype(distinct) + 2;
    out.resize(tableEnd, '\0');
    put16(out, kTable, kShift);
    put16(out, groupInfo, 0x800E);
    put16(out, groupInfo + 2, quint32(shape.icons));
    put16(out, iconInfo, 0x8003);
    put16(out, iconInfo + 2, quint32(distinct));
    align(out);

    // The group directories, shared round robin by the icons.
    const qsizetype directorySize = 6 + 14 * qsizetype(shape.picturesPerIcon);
    QVector<qsizetype> directoryAt;
    for (int d = 0; d < directories; ++d) {
        const qsizetype at = out.size();
        directoryAt.append(at);
        out.resize(at + directorySize, '\0');
        put16(out, at + 2, 1);
        put16(out, at + 4, quint32(shape.picturesPerIcon));
        for (int j = 0; j < shape.picturesPerIcon; ++j) {
            const qsizetype e = at + 6 + qsizetype(14) * j;
            // Width and height 0 stand for 256.
            put16(out, e + 4, 1);
            put16(out, e + 6, 32);
            put32(out, e + 8, 900 * 1024);
            put16(out, e + 12, quint32((d * shape.picturesPerIcon + j) % distinct + 1));
        }
        align(out);
    }
    for (int i = 0; i < shape.icons; ++i) {
        const qsizetype n = groupNames + qsizetype(12) * i;
        put16(out, n, quint32(directoryAt[i % directories] >> kShift));
        put16(out, n + 2, quint32((directorySize + 15) >> kShift));
        put16(out, n + 6, 0x8000u | quint32(i + 1));
    }

    // The pictures: headers 48 bytes apart, then the damaged picture.
    const QByteArray header = pngSignatureAndHeader();
    const qsizetype firstPicture = out.size();
    for (int k = 0; k + 1 < distinct; ++k) {
        out += header;
        out.resize(firstPicture + 48 * qsizetype(k + 1), '\0');
    }
    out += damagedPng();
    for (int k = 0; k < distinct; ++k) {
        const qsizetype n = iconNames + qsizetype(12) * k;
        put16(out, n, quint32((firstPicture + 48 * qsizetype(k)) >> kShift));
        put16(out, n + 2, quint32((900 * 1024) >> kShift));
        put16(out, n + 6, 0x8000u | quint32(k + 1));
    }
    align(out);
    return out;
}

} // namespace hostileicons
