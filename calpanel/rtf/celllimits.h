#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

class QTextDocument;

namespace ql {

// What one cell, and one page of 42 cells, may hold. These are the only
// limits: the RTF reader refuses or scales down what lies beyond them, and
// the icon drop, the cell editor and the RTF writer never make more, so every
// page the program saves opens again.
namespace CellLimits {

// Pictures. Nothing printed needs more than 300 pixels per inch of paper,
// and the pictures of a page, all 42 cells together, never cover more than
// the sheet: the widest sheet (Letter, 8.5 in) by the tallest (A4, 11.69 in)
// at 300 dpi is 2550 x 3508 = 8.9 million pixels, 36 MB decoded and 54 MB as
// the hex digits of a calendar file. The budget is shared by the page, not
// split by cell: one cell of a day planner may take a photo as wide as the
// page. A side longer than the longest sheet is never needed either.
constexpr int kPictureDpi = 300;
constexpr int kMaxPictureSide = 3508;
constexpr qint64 kPagePicturePixels = qint64(2550) * 3508;

// Text. The largest cell (a day-planner row across a Letter page, about
// 7.5 x 1 inch) holds about 4,000 characters of 4-point print; a cell may
// hold eight times that and no more, so a page of 42 full cells still reads
// and lays out in well under a second. A line of 4-point print across the
// page is about 250 characters; an unbroken run longer than such a line
// is no word, and Qt lays out a long unbroken run in time growing with the
// square of its length. The largest cell holds about 18 lines of 4-point
// print; 1,024 paragraphs is far more than any cell shows, and paragraphs
// cost Qt the most memory and time. Each picture and each paragraph end
// counts as a character; each picture costs a resource of its own as well.
constexpr int kCellCount = 42;
constexpr int kMaxCharacters = 32768;
constexpr int kMaxParagraphs = 1024;
constexpr int kMaxUnbrokenRun = 256;
constexpr int kMaxPictures = 256;

// Runs of text in one format, over the whole page. Qt shapes and lays out
// each run as an item of its own, at about ten microseconds a run; 65,536
// runs (1,560 a cell when all 42 are full, or all in one cell) lay out and
// read in a fraction of a second, and nobody formats more by hand.
constexpr qint64 kPageRuns = 65536;

// What the cells of a page have left as they are read in turn.
struct PageBudget
{
    qint64 picturePixels = kPagePicturePixels;
    qint64 runs = kPageRuns;
};

// The most RTF the writer makes of one page under these limits, which is
// what a reader of calendar files must accept: per character at most a
// complete change of format, the character escaped and a font table entry
// (128 bytes); per picture pixel at most 6 bytes of DIB rows (3 of colour,
// up to 3 of row padding for a picture one pixel wide) as two hex digits
// each with a line break every 128; per picture its group header; per cell
// the RTF header.
constexpr qint64 kMaxPageRtfBytes =
    kCellCount * (qint64(kMaxCharacters) * 128 + 4096 + qint64(kMaxPictures) * 256) +
    kPagePicturePixels * 12 * 129 / 128;

// The largest size, keeping the aspect ratio, at most size and with no more
// than maxPixels pixels and no side beyond kMaxPictureSide. An empty size
// when not even one pixel fits.
inline QSize fitPicture(QSize size, qint64 maxPixels)
{
    if (size.width() <= 0 || size.height() <= 0 || maxPixels <= 0)
        return QSize();
    double w = size.width();
    double h = size.height();
    double f = std::min({1.0, kMaxPictureSide / w, kMaxPictureSide / h});
    f = std::min(f, std::sqrt(double(maxPixels) / (w * h)));
    if (f >= 1.0)
        return size;
    qint64 fw = std::max<qint64>(1, static_cast<qint64>(w * f));
    qint64 fh = std::max<qint64>(1, static_cast<qint64>(h * f));
    // A thin picture keeps a side of one pixel; the other then gives way.
    while (fw * fh > maxPixels && (fw > 1 || fh > 1)) {
        if (fw >= fh)
            --fw;
        else
            --fh;
    }
    if (fw * fh > maxPixels)
        return QSize();
    return QSize(static_cast<int>(fw), static_cast<int>(fh));
}

// The messages a user reads when a cell holds more than it may.
QString tooManyCharacters();
QString tooManyParagraphs();
QString tooManyPictures();
QString runTooLong();
QString pageFullOfPictures();
QString tooManyRuns();

// The length of the longest run of text without a line-break opportunity
// (Qt's rules: spaces, hyphens, between ideographs...).
qsizetype longestUnbrokenRun(const QString &text);
// The pixels of the pictures of document, as stored.
qint64 picturePixels(const QTextDocument &document);
// The runs of text in one format of document.
qint64 runs(const QTextDocument &document);
// The first limit above that document goes beyond, as the message a user
// reads, with runsAllowed the runs the rest of the page leaves it; empty
// when it holds no more than a cell may.
QString excess(const QTextDocument &document, qint64 runsAllowed = kPageRuns);

} // namespace CellLimits

} // namespace ql
