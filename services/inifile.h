#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

namespace ql {

// A settings file in the classic INI dialect, read and written the way the
// old private-profile functions did it (Qt's QSettings writes a different
// dialect and caches, so it cannot stand in):
//
//   ; a comment                 lines starting with ';' or '#'
//   [Section]                   a section header, names compared ignoring case
//   Key=value                   key and value trimmed of blanks; keys ignore case
//
// Every call goes to the file: a read scans it for the first matching section
// and key, a write rewrites it at once through SafeFile (unless it changes
// nothing), so nothing is cached
// and another program may edit the file between two calls. The exception is
// a snapshot(), made for reading a group of keys in one go. A missing file,
// section or key reads as the caller's default. Lines, comments, sections and
// keys a write does not touch come through byte for byte, and the line ending
// of the existing file (CRLF or LF) is kept.
//
// Values are written as UTF-8; a value that is not valid UTF-8 (a file from
// the Windows programs, in Windows-1252) is read as Latin-1 so that it still
// reads as something rather than as replacement characters.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    // The same file whose reads answer from its content as it is now, read
    // once: for a group of keys read together (a window's preferences, its
    // placement), with one opening of the file instead of one per key and
    // every key from the same version of it. Writes still go to the file,
    // and after one the snapshot's reads go to the file too. A file too
    // large to hold (over kMaxSnapshotBytes) is read key by key as usual.
    IniFile snapshot() const;
    bool isSnapshot() const { return m_content != nullptr; }

    // At most kMaxValueLength characters of the value; blanks around it and one
    // pair of matching quotes are removed.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // Decimal, or hexadecimal after 0x, 0X or $ (eight digits at most, read as
    // a signed 32-bit value so FFFFFFFF is -1), with an optional sign. Anything
    // else, an empty value or a number out of range gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Any integer other than 0 is true; a value that is no integer gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    bool sectionExists(const QString &section) const;
    // The keys of the first section of that name, in file order (at most kMaxSectionKeys).
    QStringList sectionKeys(const QString &section) const;

    using KeyValue = QPair<QString, QString>;

    // Writes create the file, the section or the key when missing. A write
    // that would leave every byte as it is does not touch the file (its time
    // stamp stays too). A failure
    // (read-only file or folder, full disk, an existing file that cannot be
    // read) throws Error("Unable to write to PATH: REASON") and leaves the
    // file as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Several keys of one section in a single rewrite of the file: the same
    // result as one writeString per key, in that order, for the cost of one.
    void writeStrings(const QString &section, const QList<KeyValue> &values);
    // Removes every section of that name with all its lines; a missing file or
    // section is left alone.
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    static constexpr int kMaxValueLength = 1023;
    static constexpr int kMaxSectionKeys = 4096;
    static constexpr qint64 kMaxSnapshotBytes = qint64(1) << 20;

private:
    QString m_fileName;
    // A snapshot's content (empty for a missing file); none otherwise.
    std::shared_ptr<const QByteArray> m_content;
};

} // namespace ql
