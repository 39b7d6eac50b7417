#include "notestore.h"

#include "codepage.h"
#include "error.h"
#include "regularfile.h"
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <sys/stat.h>

namespace ql {

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool isRegularFile(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isAscii(const QByteArray &bytes)
{
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    }
    return true;
}

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString normalisedLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

NoteStore::NoteStore(const QString &folder) : m_folder(folder)
{
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

QString NoteStore::fileName(const QDate &date) const
{
    return m_folder + QStringLiteral("%1%2%3.txt")
                          .arg(date.year(), 4, 10, QChar(u'0'))
                          .arg(date.month(), 2, 10, QChar(u'0'))
                          .arg(date.day(), 2, 10, QChar(u'0'));
}

bool NoteStore::hasNote(const QDate &date) const
{
    return isRegularFile(fileName(date));
}

bool NoteStore::createFolder() const
{
    if (QFileInfo::exists(m_folder))
        return false;
    QDir().mkpath(m_folder);
    return true;
}

QString NoteStore::load(const QDate &date) const
{
    NoteText note = read(date);
    if (!note.complete)
        throw Error(tooLargeMessage(fileName(date)));
    return std::move(note.text);
}

NoteStore::NoteText NoteStore::read(const QDate &date) const
{
    const QString path = fileName(date);
    if (!QFileInfo::exists(path))
        return {};
    // Only regular files are opened: opening a named pipe would block.
    QFile file(path);
    QString reason;
    if (!OpenRegularFile(file, &reason))
        throw Error(
            QStringLiteral("Unable to read %1: %2").arg(QDir::toNativeSeparators(path), reason));
    // The size can change while it is read; never read more than one byte
    // past the limit, which tells a larger file.
    QByteArray bytes = ReadAtMost(file, kMaxNoteBytes);
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Unable to read %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    const bool complete = bytes.size() <= kMaxNoteBytes;
    if (!complete)
        bytes.truncate(kShownBytesOfLargerNote);
    return {decodeText(bytes), complete};
}

void NoteStore::save(const QDate &date, const QString &text) const
{
    const QString path = fileName(date);
    const QByteArray bytes = encodeText(text);
    if (bytes.size() > kMaxNoteBytes)
        throw Error(SafeFile::failureMessage(path, fullMessage()));
    // The folder may have been removed while the program runs.
    QDir().mkpath(m_folder);
    SafeFile::replace(path, bytes, QDir::toNativeSeparators(path));
}

bool NoteStore::remove(const QDate &date) const
{
    return QFile::remove(fileName(date));
}

bool NoteStore::isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

bool NoteStore::fits(const QString &text)
{
    // Three bytes per UTF-16 unit and the byte-order mark are the most a
    // text can take; short notes need no encoding to know they fit.
    if (3 * qint64(text.size()) + 3 <= kMaxNoteBytes)
        return true;
    return encodeText(text).size() <= kMaxNoteBytes;
}

QString NoteStore::tooLargeMessage(const QString &path)
{
    return QStringLiteral("The note %1 is larger than Osprel can edit (%2 KB).\r"
                          "It is shown read-only, and only its beginning. Shorten the file with "
                          "a text editor to edit it here.")
        .arg(QDir::toNativeSeparators(path))
        .arg(kMaxNoteBytes / 1024);
}

QString NoteStore::fullMessage()
{
    return QStringLiteral("a note can hold at most %1 KB of text").arg(kMaxNoteBytes / 1024);
}

QByteArray NoteStore::encodeText(const QString &text)
{
    QString withCrLf = text;
    withCrLf.replace(u'\n', QStringLiteral("\r\n"));
    if (const std::optional<QByteArray> ansi = CodePage::encodeWindows1252(withCrLf))
        return *ansi;
    return Utf8Bom + withCrLf.toUtf8();
}

QString NoteStore::decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return normalisedLineBreaks(QString::fromUtf8(bytes.mid(Utf8Bom.size())));
    // Windows-1252 text with accented letters is almost never valid UTF-8,
    // so valid UTF-8 without the mark is taken as UTF-8 (other editors).
    if (!isAscii(bytes)) {
        if (std::optional<QString> utf8 = strictUtf8(bytes))
            return normalisedLineBreaks(*utf8);
    }
    return normalisedLineBreaks(CodePage::decode(bytes, CodePage::kWindows1252));
}

} // namespace ql
