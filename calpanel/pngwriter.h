#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <deque>
#include <future>
#include <vector>

namespace ql {

// Writes PNG made for speed: every row uses the "up" filter (a page is mostly
// rows that repeat the row above) and zlib its quickest level. That takes a
// fraction of the time of the adaptive filter search and the default level,
// for files a little larger. Rows are taken a few at a time, so a big page
// can be drawn and encoded in bands without ever being whole in memory; the
// filtered rows are compressed in pieces on other threads meanwhile, each
// piece on its own (a piece is megabytes, so the few bytes a piece cannot
// refer back to cost nothing worth having).
class PngEncoder
{
public:
    // A picture of size pixels, stored as RGB, or as RGBA when alpha is set.
    // The resolution goes into the file when both values are positive.
    // Throws ql::Error for an empty or oversized picture.
    PngEncoder(QSize size, bool alpha, int dotsPerMeterX = 0, int dotsPerMeterY = 0);
    ~PngEncoder();
    PngEncoder(const PngEncoder &) = delete;
    PngEncoder &operator=(const PngEncoder &) = delete;

    // Appends the first `rows` rows of image, which must be as wide as the
    // picture and in Format_RGB32 (opaque) or Format_ARGB32 (with alpha).
    // Throws ql::Error for an image that does not fit or rows past the end.
    void addRows(const QImage &image, int rows);
    // The whole file. Throws ql::Error when rows are missing.
    QByteArray finish();

    // One piece of the filtered rows, compressed.
    struct Piece
    {
        std::vector<unsigned char> input; // handed back to be filled again
        QByteArray deflated;
        unsigned long checksum = 0; // Adler-32 of the piece's own bytes
        size_t length = 0;          // its bytes before compression
    };

private:
    void appendRow(const QRgb *in, const QRgb *above);
    void flushRepeatedRows();
    void startPiece(bool last);
    void collectPiece();
    void writeChunk(const char *type, const QByteArray &data);

    QSize m_size;
    bool m_alpha;
    int m_rowsDone = 0;
    int m_repeatedRows = 0; // rows that repeat the row above, not yet written
    QByteArray m_file;
    std::vector<unsigned char> m_pending;            // filtered rows not yet handed on
    std::vector<std::vector<unsigned char>> m_spare; // buffers to use again
    size_t m_rowBytes = 0;                           // a row in the file, less its filter byte
    QByteArray m_lastSource;                         // the last row added, as the caller gave it
    QByteArray m_zeros;                              // a row of zeros, above the first
    std::deque<std::future<Piece>> m_pieces;         // being compressed, in file order
    unsigned long m_checksum;                        // Adler-32 of every piece collected
    bool m_streamStarted = false;                    // the zlib header is written
};

// Encodes a whole image with PngEncoder, pixel for pixel what Qt's own writer
// stores: opaque images as RGB, others as RGBA; the image's resolution goes
// into the file. Returns an empty array and sets error when the image cannot
// be encoded.
QByteArray EncodePng(const QImage &image, QString &error);

} // namespace ql
