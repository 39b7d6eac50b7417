/*
 * Gives test failure messages readable QString, QRect and QPoint values and lets tests read and
 * write whole files.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QString>
#include <ostream>
#include <unistd.h>

// Readable Qt values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << ", " << r.y() << " " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace testutil {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write fails just like a failed open, so a test never goes on with only part of its
    // input.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, the same as a file that exists but is empty.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace testutil
