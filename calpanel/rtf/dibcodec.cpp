#include "dibcodec.h"

#include "celllimits.h"
#include "error.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <vector>

namespace ql {

namespace {

// The image a bitmap of the given size is decoded into: scaled down to what
// the budget leaves, null when nothing is left or the memory is not there.
QImage fittedCanvas(const QSize &source, qint64 maxPixels)
{
    const QSize size = CellLimits::fitPicture(source, maxPixels);
    if (size.isEmpty())
        return QImage();
    return QImage(size, QImage::Format_RGB32);
}

constexpr quint32 kBiRgb = 0;
constexpr quint32 kBiRle8 = 1;
constexpr quint32 kBiRle4 = 2;
constexpr quint32 kBiBitfields = 3;
constexpr int kMaxSide = 1 << 16;

quint16 u16(const uchar *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}
qint32 i32(const uchar *p)
{
    return qFromLittleEndian<qint32>(p);
}

bool sizeAllowed(qint64 w, qint64 h)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

// Run-length data of n bytes describes at most 255 pixels with every two
// bytes, unless it jumps; a bitmap that claims more than twice that is not
// what the data holds, and is not made.
constexpr qint64 kRlePixelsPerByte = 256;

// A colour channel described by a bit mask, scaled to 0..255.
struct Channel
{
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(quint32 m) : mask(m)
    {
        if (!m)
            return;
        while (!(m & 1u)) {
            m >>= 1;
            ++shift;
        }
        while (m & 1u) {
            m >>= 1;
            ++bits;
        }
    }
    int value(quint32 pixel) const
    {
        if (!bits)
            return 0;
        const quint32 v = (pixel & mask) >> shift;
        const quint32 max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
        return static_cast<int>((quint64(v) * 255 + max / 2) / max);
    }
};

// Reads uncompressed pixels of any supported depth into image. row(y)
// gives the start of source row y (image row order) of a bitmap of
// sourceSize; an image smaller than that takes the nearest source pixel of
// each of its own, so only the pixels kept are ever read.
template <typename RowAt>
void unpackRows(QImage &image, QSize sourceSize, int bits, const std::vector<QRgb> &palette,
                const Channel *masks, RowAt row)
{
    const int w = image.width();
    const int h = image.height();
    const int paletteSize = static_cast<int>(palette.size());
    auto fromPalette = [&](int i) {
        return i < paletteSize ? palette[static_cast<size_t>(i)] : qRgb(0, 0, 0);
    };
    std::vector<int> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        columns[static_cast<size_t>(x)] = static_cast<int>(qint64(x) * sourceSize.width() / w);
    for (int y = 0; y < h; ++y) {
        const uchar *src = row(static_cast<int>(qint64(y) * sourceSize.height() / h));
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = columns[static_cast<size_t>(x)];
            switch (bits) {
            case 1:
                dst[x] = fromPalette((src[sx >> 3] >> (7 - (sx & 7))) & 1);
                break;
            case 4:
                dst[x] = fromPalette((src[sx >> 1] >> ((sx & 1) ? 0 : 4)) & 0xF);
                break;
            case 8:
                dst[x] = fromPalette(src[sx]);
                break;
            case 16: {
                const quint32 p = u16(src + qsizetype(2) * sx);
                dst[x] = qRgb(masks[0].value(p), masks[1].value(p), masks[2].value(p));
                break;
            }
            case 24:
                dst[x] = qRgb(src[qsizetype(3) * sx + 2], src[qsizetype(3) * sx + 1],
                              src[qsizetype(3) * sx]);
                break;
            case 32: {
                const quint32 p = u32(src + qsizetype(4) * sx);
                dst[x] = qRgb(masks[0].value(p), masks[1].value(p), masks[2].value(p));
                break;
            }
            default:
                break;
            }
        }
    }
}

// Run-length packed 8- and 4-bit bitmaps (bottom-up). Runs that leave the
// bitmap are clipped; the data may end early, the rest stays palette index 0.
void unpackRle(QImage &image, bool fourBit, const uchar *p, qint64 n,
               const std::vector<QRgb> &palette)
{
    const int w = image.width();
    const int h = image.height();
    const QRgb background = palette.empty() ? qRgb(0, 0, 0) : palette[0];
    image.fill(background);
    auto put = [&](int x, int y, int index) {
        if (x >= 0 && x < w && y >= 0 && y < h) {
            const QRgb c = index < static_cast<int>(palette.size())
                               ? palette[static_cast<size_t>(index)]
                               : qRgb(0, 0, 0);
            reinterpret_cast<QRgb *>(image.scanLine(h - 1 - y))[x] = c;
        }
    };
    int x = 0;
    int y = 0;
    qint64 i = 0;
    while (i + 1 < n && y < h) {
        const int count = p[i];
        const int value = p[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count && x < w; ++k, ++x)
                put(x, y, fourBit ? ((k & 1) ? value & 0xF : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= n)
                break;
            x += p[i];
            y += p[i + 1];
            i += 2;
        } else {
            // Absolute run of value pixels, padded to a 16-bit boundary.
            const int bytes = fourBit ? (value + 1) / 2 : value;
            if (i + bytes > n)
                break;
            for (int k = 0; k < value; ++k, ++x) {
                const int b = p[i + (fourBit ? k / 2 : k)];
                put(x, y, fourBit ? ((k & 1) ? b & 0xF : b >> 4) : b);
            }
            i += bytes + (bytes & 1);
        }
    }
}

// Qt's BMP reader reads the common bitmaps below: an uncompressed 1-, 4-,
// 8-, 24- or 32-bit one with a 40-byte header or the 12-byte core header
// and, at 8 bits or fewer, a full colour table. Everything else is unpacked
// here because Qt's reader does it differently or not at all:
//  - a bitmap larger than the picture budget is read scaled down without
//    being decoded at its own size; Qt's reader only decodes whole ones;
//  - a colour table shorter than the depth allows makes indices past its
//    end black;
//  - 16-bit pixels, so their 5-bit channels round to 8 bits as they
//    always have here;
//  - BI_BITFIELDS masks, which some writers put inside a header of 41 to
//    51 bytes;
//  - the 52- to 124-byte headers, which may carry an alpha mask that Qt
//    honours, while a picture in a cell is opaque;
//  - run-length packing, where data that ends early leaves the rest in
//    colour 0.
bool qtReadsAsWe(quint32 headerSize, quint32 compression, int bits, qint64 colours,
                 const QSize &source, const QSize &fit)
{
    if (fit != source || compression != kBiRgb || (headerSize != 40 && headerSize != 12))
        return false;
    if (bits <= 8)
        return (bits == 1 || bits == 4 || bits == 8) && colours == (qint64(1) << bits);
    return bits == 24 || bits == 32;
}

// Reads the packed bitmap p (header, colour table and bits, all of them
// checked to be there) with Qt's BMP reader, which reads files: the 14-byte
// BITMAPFILEHEADER is written in front of it ("BM", the file's size, two
// reserved words and where the bits start). Null when Qt does not read it.
QImage readWithQt(const uchar *p, qint64 bitsOffset, qint64 size, const QSize &source)
{
    QByteArray file(14, '\0');
    auto *h = reinterpret_cast<uchar *>(file.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(14 + size), h + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(14 + bitsOffset), h + 10);
    file.append(reinterpret_cast<const char *>(p), static_cast<qsizetype>(size));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // The size is within the budget already; this only stops Qt from
    // making anything larger than what was checked. The limit is the whole
    // program's, so the one before is put back: left at this picture's size,
    // it would refuse every larger picture read afterwards.
    const int previousLimit = QImageReader::allocationLimit();
    reader.setAllocationLimit(
        static_cast<int>(qint64(source.width()) * source.height() * 4 / (1 << 20) + 1));
    const QImage image = reader.read();
    QImageReader::setAllocationLimit(previousLimit);
    if (image.size() != source)
        return QImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

const std::array<QRgb, 16> kVga = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

} // namespace

QImage DibCodec::decodeDib(const QByteArray &data, qint64 maxPixels, qint64 *consumed,
                           QSize *sourceSize)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const qint64 n = data.size();
    if (n < 12)
        return QImage();
    const quint32 headerSize = u32(p);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = kBiRgb;
    qint64 colours = 0;
    int paletteEntrySize = 4;
    bool topDown = false;
    quint32 masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    qint64 pos = 0;
    if (headerSize == 12) {
        width = u16(p + 4);
        height = u16(p + 6);
        bits = u16(p + 10);
        paletteEntrySize = 3;
        pos = 12;
    } else if (headerSize >= 40 && headerSize <= 124 && headerSize <= n) {
        width = i32(p + 4);
        height = i32(p + 8);
        bits = u16(p + 14);
        compression = u32(p + 16);
        colours = u32(p + 32);
        if (height < 0) {
            topDown = true;
            height = -height;
        }
        pos = headerSize;
        if (compression == kBiBitfields) {
            // The three masks are the 12 bytes after the first 40, inside a
            // header of 52 bytes or more and after a shorter one, so a header
            // of 40 to 51 bytes is followed by the rest of them.
            const uchar *m = p + 40;
            pos = std::max<qint64>(headerSize, 52);
            if (n < pos)
                return QImage();
            masks[0] = u32(m);
            masks[1] = u32(m + 4);
            masks[2] = u32(m + 8);
        } else if (bits == 16) {
            masks[0] = 0x7C00u;
            masks[1] = 0x03E0u;
            masks[2] = 0x001Fu;
        }
    } else {
        return QImage();
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return QImage();
    if (!sizeAllowed(width, height))
        return QImage();
    if (compression == kBiBitfields && bits != 16 && bits != 32)
        return QImage();
    if ((compression == kBiRle8 && bits != 8) || (compression == kBiRle4 && bits != 4))
        return QImage();
    if (compression > kBiBitfields ||
        (topDown && compression != kBiRgb && compression != kBiBitfields))
        return QImage();

    // Colour table: 2^bits entries unless biClrUsed says fewer. Larger
    // counts than 2^bits cannot be indexed; the extra entries are skipped.
    if (bits <= 8 && (colours == 0 || colours > (qint64(1) << bits)))
        colours = colours == 0 ? (qint64(1) << bits) : colours;
    if (colours > 65536 || colours * paletteEntrySize > n - pos)
        return QImage();
    std::vector<QRgb> palette;
    if (bits <= 8) {
        const qint64 used = std::min<qint64>(colours, qint64(1) << bits);
        palette.reserve(static_cast<size_t>(used));
        for (qint64 i = 0; i < used; ++i) {
            const uchar *e = p + pos + i * paletteEntrySize;
            palette.push_back(qRgb(e[2], e[1], e[0]));
        }
    }
    pos += colours * paletteEntrySize;
    const QSize source(static_cast<int>(width), static_cast<int>(height));
    if (sourceSize)
        *sourceSize = source;

    if (compression == kBiRle8 || compression == kBiRle4) {
        // Runs are only ever decoded at full size, within the budget.
        if (CellLimits::fitPicture(source, maxPixels) != source ||
            width * height > kRlePixelsPerByte * (n - pos))
            return QImage();
        QImage image(source, QImage::Format_RGB32);
        if (image.isNull())
            return QImage();
        unpackRle(image, compression == kBiRle4, p + pos, n - pos, palette);
        if (consumed)
            *consumed = n;
        return image;
    }
    const qint64 stride = ((width * bits + 31) / 32) * 4;
    if (stride * height > n - pos)
        return QImage();
    if (qtReadsAsWe(headerSize, compression, bits, colours, source,
                    CellLimits::fitPicture(source, maxPixels))) {
        QImage image = readWithQt(p, pos, pos + stride * height, source);
        if (!image.isNull()) {
            if (consumed)
                *consumed = pos + stride * height;
            return image;
        }
    }
    QImage image = fittedCanvas(source, maxPixels);
    if (image.isNull())
        return QImage();
    const Channel channels[3] = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2])};
    const uchar *bitsStart = p + pos;
    unpackRows(image, source, bits, palette, channels, [&](int y) {
        const qint64 row = topDown ? y : height - 1 - y;
        return bitsStart + row * stride;
    });
    if (consumed)
        *consumed = pos + stride * height;
    return image;
}

QImage DibCodec::decodeDdb(const QByteArray &data, int width, int height, int bitsPerPixel,
                           int planes, int widthBytes, qint64 maxPixels)
{
    if (!sizeAllowed(width, height) || planes < 1 || planes > 8)
        return QImage();
    const bool planar = planes > 1;
    if (planar && bitsPerPixel != 1)
        return QImage();
    const int depth = planar ? planes : bitsPerPixel;
    if (!planar && depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 &&
        depth != 32)
        return QImage();
    const qint64 minRow = (qint64(width) * bitsPerPixel + 7) / 8;
    const qint64 rowBytes =
        widthBytes > 0 ? widthBytes : ((qint64(width) * bitsPerPixel + 15) / 16) * 2;
    if (rowBytes < minRow || rowBytes * planes * height > data.size())
        return QImage();
    const QSize source(width, height);
    QImage image = fittedCanvas(source, maxPixels);
    if (image.isNull())
        return QImage();
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    std::vector<QRgb> palette;
    if (depth == 1) {
        palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (depth <= 4) {
        palette.assign(kVga.begin(), kVga.end());
    } else if (depth <= 8) {
        for (int i = 0; i < 256; ++i)
            palette.push_back(qRgb(i, i, i));
    }
    if (planar) {
        // Plane k of row y holds bit k of each pixel's colour index.
        for (int y = 0; y < image.height(); ++y) {
            const qint64 sy = qint64(y) * height / image.height();
            auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int sx = static_cast<int>(qint64(x) * width / image.width());
                int index = 0;
                for (int k = 0; k < planes; ++k) {
                    const uchar b = p[(sy * planes + k) * rowBytes + (sx >> 3)];
                    index |= ((b >> (7 - (sx & 7))) & 1) << k;
                }
                dst[x] = index < static_cast<int>(palette.size())
                             ? palette[static_cast<size_t>(index)]
                             : qRgb(0, 0, 0);
            }
        }
        return image;
    }
    const Channel channels16[3] = {Channel(0x7C00u), Channel(0x03E0u), Channel(0x001Fu)};
    const Channel channels32[3] = {Channel(0x00FF0000u), Channel(0x0000FF00u),
                                   Channel(0x000000FFu)};
    unpackRows(image, source, depth, palette, depth == 16 ? channels16 : channels32,
               [&](int y) { return p + qint64(y) * rowBytes; });
    return image;
}

QByteArray DibCodec::encodeDib(const QImage &source)
{
    QImage image(source.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
    }
    // 96 pixels per inch, in pixels per metre, whatever the source said.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // Qt writes an opaque image as a 24-bit bottom-up bitmap file; the
    // packed bitmap is that file after its 14-byte BITMAPFILEHEADER.
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP") || file.size() < 14 + 40)
        throw Error(QStringLiteral("A picture of %1 x %2 pixels cannot be saved.")
                        .arg(source.width())
                        .arg(source.height()));
    return file.mid(14);
}

} // namespace ql
