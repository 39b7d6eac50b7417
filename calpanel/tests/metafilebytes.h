#pragma once

// Little-endian byte writers for the pictures the tests and benchmarks build
// by hand: metafile records, whole metafiles and RTF picture groups. Kept
// free of the test framework so the benchmarks can use them too.

#include <QByteArray>
#include <QtEndian>
#include <vector>

namespace testbytes {

inline void put16(QByteArray &b, int v)
{
    char d[2];
    qToLittleEndian<quint16>(static_cast<quint16>(v), d);
    b.append(d, 2);
}

inline void put32(QByteArray &b, qint64 v)
{
    char d[4];
    qToLittleEndian<quint32>(static_cast<quint32>(v), d);
    b.append(d, 4);
}

// One metafile record: size in words, function, parameters (padded to words).
inline QByteArray wmfRecord(int function, const QByteArray &params)
{
    QByteArray r;
    put32(r, (6 + params.size() + 1) / 2);
    put16(r, function);
    r += params;
    if (r.size() % 2)
        r.append('\0');
    return r;
}

// A metafile: header, then the given records, then META_EOF.
inline QByteArray wmf(const std::vector<QByteArray> &records)
{
    QByteArray body;
    for (const QByteArray &r : records)
        body += r;
    QByteArray b;
    put16(b, 1); // memory metafile
    put16(b, 9); // header words
    put16(b, 0x300);
    put32(b, (18 + body.size() + 6) / 2);
    put16(b, 0);
    put32(b, 3);
    put16(b, 0);
    b += body;
    put32(b, 3);
    put16(b, 0);
    return b;
}

// A picture group around data given as bytes (hex-encoded here).
inline QByteArray pict(const QByteArray &words, const QByteArray &data)
{
    return "{\\pict" + words + "\n" + data.toHex() + "}";
}

} // namespace testbytes
