#include "pngwriter.h"

#include "error.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <zlib.h>

namespace ql {

namespace {

// Filter type 2: each byte is stored as its difference from the byte above.
constexpr unsigned char kFilterUp = 2;
// Filtered rows are compressed in pieces of about this size, at most this
// many at a time besides the thread that draws and filters: pieces come in
// bursts (a stretch of repeated rows ends one early), and with room for a
// few the drawing rarely waits for the compressor.
constexpr size_t kPieceBytes = size_t(1) << 20;
constexpr size_t kPiecesInFlight = 4;
// A stretch of at least this many rows that repeat the row above is written
// without the compressor.
constexpr int kRepeatedRowsAlone = 8;

void appendBigEndian(QByteArray &out, quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

Error encodeError(const char *reason)
{
    return Error(QStringLiteral("the picture cannot be encoded (%1)").arg(QLatin1String(reason)));
}

// Raw deflate of one piece at the quickest level; the stream's last piece
// ends it, the others end on a byte boundary so the next follows on.
PngEncoder::Piece compressPiece(std::vector<unsigned char> input, bool last)
{
    PngEncoder::Piece piece;
    const auto length = static_cast<uLong>(input.size());
    piece.length = input.size();
    piece.checksum = adler32_z(adler32(0, nullptr, 0), input.data(), input.size());
    z_stream z{};
    // The quickest level: a page's rows, filtered, are mostly runs of
    // zeros, which it finds as long matches, at a glance each.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // Room for the worst case and the flush marker: one call does it all.
    piece.deflated.resize(qsizetype(deflateBound(&z, length)) + 16);
    z.next_in = input.data();
    z.avail_in = static_cast<uInt>(length);
    z.next_out = reinterpret_cast<Bytef *>(piece.deflated.data());
    z.avail_out = static_cast<uInt>(piece.deflated.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = z.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
    piece.deflated.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (!done)
        throw encodeError("compression failed");
    input.clear();
    piece.input = std::move(input);
    return piece;
}

// Bits of a deflate stream, first bit lowest, as the format packs them.
class BitWriter
{
public:
    explicit BitWriter(QByteArray &out) : m_out(out) {}
    void put(quint32 bits, int count)
    {
        m_bits |= quint64(bits) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.append(char(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // A Huffman code goes in from its first (highest) bit.
    void putCode(quint32 code, int length)
    {
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1U) << (length - 1 - i);
        put(reversed, length);
    }
    void align()
    {
        if (m_count > 0)
            put(0, 8 - m_count);
    }

private:
    QByteArray &m_out;
    quint64 m_bits = 0;
    int m_count = 0;
};

// The fixed codes' literals 0 to 143 are eight bits from 0x30 up.
void putLiteral(BitWriter &bits, int literal)
{
    bits.putCode(quint32(0x30 + literal), 8);
}

// A copy of the byte before, length bytes long (3 to 258).
void putRunOfLast(BitWriter &bits, int length)
{
    static constexpr int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length)
        --i;
    const int symbol = 257 + i;
    if (symbol <= 279)
        bits.putCode(quint32(symbol - 256), 7);
    else
        bits.putCode(quint32(0xc0 + symbol - 280), 8);
    bits.put(quint32(length - base[i]), extra[i]);
    bits.putCode(0, 5); // distance 1
}

// Rows that repeat the row above are, filtered, the filter's byte and zeros.
// A long stretch of them is written here as one block of the fixed codes:
// each row a literal 2 and 0 and then copies of that 0, a few bits for 258
// bytes, instead of running every zero through the compressor. The block
// ends on a byte boundary (an empty stored block), as a flushed piece does.
PngEncoder::Piece encodeRepeatedRows(size_t rowBytes, int rows)
{
    PngEncoder::Piece piece;
    std::vector<unsigned char> row(rowBytes + 1, 0);
    row[0] = kFilterUp;
    const uLong rowChecksum = adler32_z(adler32(0, nullptr, 0), row.data(), row.size());
    piece.checksum = adler32(0, nullptr, 0);
    for (int r = 0; r < rows; ++r)
        piece.checksum = adler32_combine(piece.checksum, rowChecksum, z_off_t(row.size()));
    piece.length = row.size() * size_t(rows);

    BitWriter bits(piece.deflated);
    bits.put(0, 1); // not the last block
    bits.put(1, 2); // fixed codes
    for (int r = 0; r < rows; ++r) {
        putLiteral(bits, kFilterUp);
        putLiteral(bits, 0);
        auto left = qint64(rowBytes) - 1;
        while (left > 0) {
            if (left < 3) {
                putLiteral(bits, 0);
                --left;
                continue;
            }
            qint64 length = std::min<qint64>(left, 258);
            if (left - length == 1 || left - length == 2)
                length = left - 3; // leave a copy's worth, never one or two
            putRunOfLast(bits, int(length));
            left -= length;
        }
    }
    bits.putCode(0, 7); // end of block
    bits.put(0, 3);     // an empty stored block brings the stream to a byte
    bits.align();
    piece.deflated.append("\x00\x00\xff\xff", 4);
    return piece;
}

} // namespace

PngEncoder::PngEncoder(QSize size, bool alpha, int dotsPerMeterX, int dotsPerMeterY)
    : m_size(size), m_alpha(alpha), m_checksum(adler32(0, nullptr, 0))
{
    const qint64 rowBytes = qint64(size.width()) * (alpha ? 4 : 3);
    if (size.width() <= 0 || size.height() <= 0)
        throw Error(QStringLiteral("the picture is empty"));
    if (rowBytes >= std::numeric_limits<int>::max() / 2)
        throw Error(QStringLiteral("the picture is too wide"));
    m_rowBytes = size_t(rowBytes);
    m_lastSource = QByteArray(qsizetype(size.width()) * qsizetype(sizeof(QRgb)), '\0');
    m_zeros = m_lastSource;
    m_pending.reserve(kPieceBytes + size_t(rowBytes) + 1);

    m_file = QByteArray("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, quint32(size.width()));
    appendBigEndian(header, quint32(size.height()));
    // 8 bits a sample, RGB (2) or RGBA (6), deflate, adaptive filters, no interlace.
    header.append(char(8)).append(char(alpha ? 6 : 2)).append(3, '\0');
    writeChunk("IHDR", header);
    if (dotsPerMeterX > 0 && dotsPerMeterY > 0) {
        QByteArray physical;
        appendBigEndian(physical, quint32(dotsPerMeterX));
        appendBigEndian(physical, quint32(dotsPerMeterY));
        physical.append(char(1)); // the unit is the metre
        writeChunk("pHYs", physical);
    }
}

// Waits for the pieces still being compressed (a future from std::async
// does so as it goes).
PngEncoder::~PngEncoder() = default;

void PngEncoder::writeChunk(const char *type, const QByteArray &data)
{
    appendBigEndian(m_file, quint32(data.size()));
    const qsizetype typeAt = m_file.size();
    m_file.append(type, 4);
    m_file.append(data);
    const auto *checked = reinterpret_cast<const Bytef *>(m_file.constData() + typeAt);
    appendBigEndian(m_file, quint32(crc32_z(crc32(0, nullptr, 0), checked,
                                            static_cast<z_size_t>(data.size() + 4))));
}

namespace {

// Each byte less the byte above, four at a time: the high bits are set aside
// so that no borrow crosses from one byte into the next.
inline quint32 bytewiseDifference(quint32 a, quint32 b)
{
    constexpr quint32 high = 0x80808080U;
    return ((a | high) - (b & ~high)) ^ ((a ^ ~b) & high);
}

inline void putWord(unsigned char *out, quint32 bytesInOrder)
{
    const unsigned char b[4] = {uchar(bytesInOrder >> 24), uchar(bytesInOrder >> 16),
                                uchar(bytesInOrder >> 8), uchar(bytesInOrder)};
    std::memcpy(out, b, 4);
}

// One row of 0xAARRGGBB pixels, less the row above, as R G B bytes; four
// pixels go out as three words.
void filterRgb(const QRgb *in, const QRgb *above, int width, unsigned char *out)
{
    int x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        const quint32 d0 = bytewiseDifference(in[x], above[x]) & 0xffffffU;
        const quint32 d1 = bytewiseDifference(in[x + 1], above[x + 1]) & 0xffffffU;
        const quint32 d2 = bytewiseDifference(in[x + 2], above[x + 2]) & 0xffffffU;
        const quint32 d3 = bytewiseDifference(in[x + 3], above[x + 3]) & 0xffffffU;
        putWord(out, (d0 << 8) | (d1 >> 16));
        putWord(out + 4, (d1 << 16) | (d2 >> 8));
        putWord(out + 8, (d2 << 24) | d3);
    }
    for (; x < width; ++x, out += 3) {
        const quint32 d = bytewiseDifference(in[x], above[x]);
        out[0] = uchar(d >> 16);
        out[1] = uchar(d >> 8);
        out[2] = uchar(d);
    }
}

void filterRgba(const QRgb *in, const QRgb *above, int width, unsigned char *out)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const quint32 d = bytewiseDifference(in[x], above[x]);
        putWord(out, (d << 8) | (d >> 24));
    }
}

} // namespace

void PngEncoder::appendRow(const QRgb *in, const QRgb *above)
{
    const size_t at = m_pending.size();
    m_pending.resize(at + 1 + m_rowBytes);
    m_pending[at] = kFilterUp;
    // Above the first row are zeros.
    const auto *previous = above ? above : reinterpret_cast<const QRgb *>(m_zeros.constData());
    unsigned char *out = m_pending.data() + at + 1;
    if (m_alpha)
        filterRgba(in, previous, m_size.width(), out);
    else
        filterRgb(in, previous, m_size.width(), out);
}

void PngEncoder::flushRepeatedRows()
{
    if (m_repeatedRows >= kRepeatedRowsAlone) {
        if (!m_pending.empty())
            startPiece(false);
        while (m_pieces.size() >= kPiecesInFlight)
            collectPiece();
        m_pieces.push_back(
            std::async(std::launch::deferred, encodeRepeatedRows, m_rowBytes, m_repeatedRows));
    } else {
        // Too few to be worth a piece of their own: zeros for the compressor.
        const size_t bytes = m_rowBytes + 1;
        for (int r = 0; r < m_repeatedRows; ++r) {
            const size_t at = m_pending.size();
            m_pending.resize(at + bytes, 0);
            m_pending[at] = kFilterUp;
        }
    }
    m_repeatedRows = 0;
}

void PngEncoder::startPiece(bool last)
{
    while (m_pieces.size() >= kPiecesInFlight)
        collectPiece();
    std::vector<unsigned char> input;
    input.swap(m_pending);
    if (!m_spare.empty()) {
        m_pending.swap(m_spare.back());
        m_spare.pop_back();
    } else {
        m_pending.reserve(input.capacity());
    }
    try {
        // A small piece is quicker done here than on a thread of its own.
        const auto policy =
            input.size() >= kPieceBytes / 8 ? std::launch::async : std::launch::deferred;
        m_pieces.push_back(std::async(policy, compressPiece, std::move(input), last));
    } catch (const std::system_error &) {
        // No thread to be had: the piece is compressed when it is collected.
        m_pieces.push_back(
            std::async(std::launch::deferred, compressPiece, std::move(input), last));
    }
}

void PngEncoder::collectPiece()
{
    Piece piece = m_pieces.front().get();
    m_pieces.pop_front();
    m_checksum = adler32_combine(m_checksum, piece.checksum, z_off_t(piece.length));
    QByteArray data;
    if (!m_streamStarted) {
        data = QByteArray("\x78\x01", 2); // zlib: deflate, 32K window, quickest level
        m_streamStarted = true;
    }
    data += piece.deflated;
    writeChunk("IDAT", data);
    if (piece.input.capacity() > 0)
        m_spare.push_back(std::move(piece.input));
}

void PngEncoder::addRows(const QImage &image, int rows)
{
    const QImage::Format wanted = m_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != wanted || image.width() != m_size.width() || rows < 0 ||
        rows > image.height() || rows > m_size.height() - m_rowsDone)
        throw encodeError("rows do not fit the picture");
    try {
        for (int y = 0; y < rows; ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            const void *above = nullptr;
            if (y > 0)
                above = image.constScanLine(y - 1);
            else if (m_rowsDone > 0)
                above = m_lastSource.constData();
            // Most rows of a page repeat the row above, found without
            // unpacking a pixel.
            if (above && std::memcmp(in, above, size_t(m_size.width()) * sizeof(QRgb)) == 0) {
                ++m_repeatedRows;
            } else {
                flushRepeatedRows();
                appendRow(in, static_cast<const QRgb *>(above));
                if (m_pending.size() >= kPieceBytes)
                    startPiece(false);
            }
            ++m_rowsDone;
        }
        // The caller may draw the next rows over these: keep the last one.
        if (rows > 0)
            std::memcpy(m_lastSource.data(), image.constScanLine(rows - 1),
                        size_t(m_size.width()) * sizeof(QRgb));
    } catch (const std::bad_alloc &) {
        throw Error(QStringLiteral("not enough memory for the picture"));
    }
}

QByteArray PngEncoder::finish()
{
    if (m_rowsDone != m_size.height())
        throw encodeError("rows are missing");
    try {
        flushRepeatedRows();
        startPiece(true);
        while (!m_pieces.empty())
            collectPiece();
        // The zlib stream ends with the checksum of everything compressed.
        QByteArray checksum;
        appendBigEndian(checksum, quint32(m_checksum));
        writeChunk("IDAT", checksum);
        writeChunk("IEND", QByteArray());
    } catch (const std::bad_alloc &) {
        throw Error(QStringLiteral("not enough memory for the picture"));
    }
    return std::move(m_file);
}

QByteArray EncodePng(const QImage &source, QString &error)
{
    if (source.isNull()) {
        error = QStringLiteral("the picture is empty");
        return QByteArray();
    }
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format wanted = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // The page images are RGB32 already: no conversion, no copy.
    const QImage image = source.format() == wanted ? source : source.convertToFormat(wanted);
    if (image.isNull()) {
        error = QStringLiteral("not enough memory for the picture");
        return QByteArray();
    }
    try {
        PngEncoder encoder(image.size(), alpha, image.dotsPerMeterX(), image.dotsPerMeterY());
        encoder.addRows(image, image.height());
        return encoder.finish();
    } catch (const Error &e) {
        error = e.message();
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("not enough memory for the picture");
    }
    return QByteArray();
}

} // namespace ql
