#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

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
inline void PrintTo(const QDate &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}

namespace testsupport {

// Writes a test's input file; a file that cannot be written ends the test
// with the reason instead of letting it go on with the wrong input.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
}

// A file's bytes, or nothing when it does not exist: for tests that check a
// file was not written.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The bytes of a file the test expects to be there; a missing one is a
// failure of the test.
inline QByteArray readExistingFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace testsupport
