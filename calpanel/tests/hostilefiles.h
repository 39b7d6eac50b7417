#pragma once

// Generators of hostile and heavy inputs: small files that claim huge
// pictures, pictures with lying headers, and cells at and beyond what a cell
// may hold. The tests check that each is read in bounded memory or refused;
// calpanel's hostile-files benchmark measures the same inputs.

#include "calendarpanel.h"
#include "celllimits.h"
#include "metafilebytes.h"
#include "valuestream.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

namespace hostile {

using testbytes::pict;
using testbytes::put16;
using testbytes::put32;
using testbytes::wmf;
using testbytes::wmfRecord;

// A BITMAPINFOHEADER of headerSize bytes (40 and beyond; the bytes past 40
// are zero) for a bitmap of width x height at bits per pixel.
inline QByteArray infoHeader(int headerSize, qint64 width, qint64 height, int bits, int compression,
                             int colours = 0)
{
    QByteArray b;
    put32(b, headerSize);
    put32(b, width);
    put32(b, height);
    put16(b, 1);
    put16(b, bits);
    put32(b, compression);
    put32(b, 0);
    put32(b, 3780);
    put32(b, 3780);
    put32(b, colours);
    put32(b, 0);
    b.append(QByteArray(headerSize - 40, '\0'));
    return b;
}

// A 32-bit BI_BITFIELDS DIB with a header of headerSize bytes. With pixels,
// the three masks (red, green, blue in the usual places) follow at offset
// 40 and then one row of two pixels, red and blue; without, the data ends
// with the header, so the masks a header of 41 to 51 bytes promises are
// missing.
inline QByteArray bitfieldsDib(int headerSize, bool pixels)
{
    QByteArray b = infoHeader(headerSize, 2, 1, 32, 3);
    if (!pixels)
        return b;
    b.truncate(40);
    put32(b, 0x00FF0000);
    put32(b, 0x0000FF00);
    put32(b, 0x000000FF);
    if (headerSize > 52)
        b.append(QByteArray(headerSize - 52, '\0'));
    put32(b, 0x00FF0000);
    put32(b, 0x000000FF);
    return b;
}

// An 8-bit run-length DIB claiming width x height whose data is a few runs
// and then end of bitmap: dataBytes of data in all.
inline QByteArray rleDib(qint64 width, qint64 height, int dataBytes = 20)
{
    QByteArray b = infoHeader(40, width, height, 8, 1, 2);
    put32(b, 0x00000000);
    put32(b, 0x00FF0000);
    QByteArray data;
    while (data.size() + 4 <= dataBytes) {
        data.append(char(255));
        data.append(char(1));
    }
    data.append(QByteArray("\x00\x01", 2));
    return b + data;
}

// An uncompressed 24-bit DIB of width x height, left half red, right half
// blue.
inline QByteArray dib24(int width, int height)
{
    const int stride = ((width * 24 + 31) / 32) * 4;
    QByteArray b = infoHeader(40, width, height, 24, 0);
    QByteArray row(stride, '\0');
    for (int x = 0; x < width; ++x) {
        const bool red = x < width / 2;
        row[3 * x] = red ? '\0' : char(255);
        row[3 * x + 2] = red ? char(255) : '\0';
    }
    b.reserve(b.size() + qsizetype(stride) * height);
    for (int y = 0; y < height; ++y)
        b.append(row);
    return b;
}

// META_STRETCHDIB copying the source rectangle (sx, sy, sw, sh) of dib to
// (x, y, w, h).
inline QByteArray stretchDib(const QByteArray &dib, int sx, int sy, int sw, int sh, int x, int y,
                             int w, int h)
{
    QByteArray p;
    put32(p, 0x00CC0020u);
    put16(p, 0);
    put16(p, sh);
    put16(p, sw);
    put16(p, sy);
    put16(p, sx);
    put16(p, h);
    put16(p, w);
    put16(p, y);
    put16(p, x);
    return wmfRecord(0x0F43, p + dib);
}

// A metafile whose second bitmap record copies a 32767-pixel square region
// of a bitmap 65535 pixels wide.
inline QByteArray wmfHugeRegion()
{
    return wmf({stretchDib(dib24(2, 2), 0, 0, 2, 2, 0, 0, 2, 2),
                stretchDib(rleDib(65535, 1, 300), 0, 0, 32767, 32767, 0, 0, 2, 2)});
}

inline QByteArray rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + body + "}";
}

// A cell of `count` copies of picture group.
inline QByteArray pictures(const QByteArray &group, int count)
{
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += group;
    return rtf(body);
}

// Pictures that do not decode but claim a large display size: placeholders.
inline QByteArray placeholderPicture()
{
    return "{\\pict\\wmetafile8\\picw2000000\\pich2000000\\picwgoal200000\\pichgoal200000 0100}";
}

// One paragraph of runs of one character: a bold letter, a plain space.
inline QByteArray alternatingBoldRuns(int runs)
{
    QByteArray body;
    body.reserve(runs * 6);
    for (int i = 0; i < runs; ++i)
        body += (i % 2) ? "\\b0  " : "\\b a";
    return rtf(body);
}

inline QByteArray paragraphs(int count)
{
    QByteArray body;
    body.reserve(count * 6);
    for (int i = 0; i < count; ++i)
        body += "ab\\par ";
    return rtf(body);
}

inline QByteArray unbrokenWord(int length)
{
    return rtf(QByteArray(length, 'x'));
}

// Text at a cell's limit of characters: short words, or words as long as
// a run without a break may be.
inline QByteArray textAtLimit(int wordLength)
{
    const int perWord = wordLength + 1;
    const int words = ql::CellLimits::kMaxCharacters / perWord;
    QByteArray body;
    body.reserve(words * perWord);
    for (int i = 0; i < words; ++i)
        body += QByteArray(wordLength, 'x') + ' ';
    return rtf(body);
}

// A calendar file of the default page whose cells hold the given RTF texts
// (cell 1 first; missing cells are empty).
inline QByteArray calendarFile(const std::vector<QByteArray> &cells)
{
    ql::TCalendarPanel page;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.qlf"));
    page.SaveToCalendarFile(path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray empty = f.readAll();
    // An empty page ends with 42 records of 21 bytes and the end of the list.
    QByteArray out = empty.left(empty.size() - 42 * 21 - 1);
    ql::ValueWriter w;
    for (int i = 0; i < 42; ++i) {
        w.writeRaw("TPF0");
        w.writeShortName("TWPRtfStorage");
        w.writeShortName(QByteArray());
        if (i < static_cast<int>(cells.size()) && !cells[static_cast<size_t>(i)].isEmpty()) {
            w.writeShortName("RtfText.Data");
            w.writeBinary(cells[static_cast<size_t>(i)] + QByteArray(4, '\0'));
        }
        w.writeListEnd();
        w.writeListEnd();
    }
    w.writeListEnd();
    return out + w.data();
}

// A file whose first `cells` cells all hold cellRtf.
inline QByteArray calendarFile(const QByteArray &cellRtf, int cells)
{
    return calendarFile(std::vector<QByteArray>(static_cast<size_t>(cells), cellRtf));
}

} // namespace hostile
