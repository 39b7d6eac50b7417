#include "autostartentry.h"

#include "error.h"
#include "safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

namespace ql {

namespace {

const QString EntryName = QStringLiteral("osprel.desktop");

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // A launcher is a few hundred bytes; anything far larger is not one.
    return file.read(64 * 1024);
}

// The value of a key of the [Desktop Entry] group, lower case.
QByteArray entryValue(const QByteArray &text, const QByteArray &key)
{
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(key + '='))
            return trimmed.mid(key.size() + 1).trimmed().toLower();
    }
    return QByteArray();
}

// A desktop entry's Exec argument: quoted when it holds characters the
// entry format reserves.
QByteArray execArgument(const QString &path)
{
    QByteArray bytes = path.toUtf8();
    if (!bytes.contains(' ') && !bytes.contains('"') && !bytes.contains('\\') &&
        !bytes.contains('$') && !bytes.contains('`') && !bytes.contains('\''))
        return bytes;
    bytes.replace("\\", "\\\\\\\\")
        .replace("\"", "\\\\\"")
        .replace("$", "\\\\$")
        .replace("`", "\\\\`");
    return '"' + bytes + '"';
}

} // namespace

AutostartEntry::AutostartEntry(const QString &folder, const QString &executable)
    : m_folder(folder), m_executable(executable)
{
}

AutostartEntry AutostartEntry::forCurrentUser()
{
    // $XDG_CONFIG_HOME when set, else ~/.config.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return AutostartEntry(config + QStringLiteral("/autostart"),
                          QCoreApplication::applicationFilePath());
}

QString AutostartEntry::fileName() const
{
    return QDir(m_folder).filePath(EntryName);
}

bool AutostartEntry::isEnabled() const
{
    if (!QFileInfo(fileName()).isFile())
        return false;
    const QByteArray text = readSmallFile(fileName());
    return entryValue(text, "Hidden") != "true" &&
           entryValue(text, "X-GNOME-Autostart-enabled") != "false";
}

QByteArray AutostartEntry::templateText()
{
    const QString installed = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("osprel/autostart/osprel.desktop"));
    QByteArray text = installed.isEmpty() ? QByteArray() : readSmallFile(installed);
    if (text.contains("[Desktop Entry]"))
        return text;
    return readSmallFile(QStringLiteral(":/osprel/osprel-autostart.desktop"));
}

QByteArray AutostartEntry::entryText() const
{
    QByteArray text = templateText();
    // The launcher says "osprel", found on the search path. A program run
    // from elsewhere (a build folder, a home-made install) is named by its
    // full path, so that the login starts this very program.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("osprel"));
    const bool foundIsThis = !found.isEmpty() && QFileInfo(found).canonicalFilePath() ==
                                                     QFileInfo(m_executable).canonicalFilePath();
    if (!foundIsThis && !m_executable.isEmpty()) {
        QList<QByteArray> lines = text.split('\n');
        for (QByteArray &line : lines) {
            if (line.startsWith("Exec=osprel"))
                line = "Exec=" + execArgument(m_executable) + line.mid(int(qstrlen("Exec=osprel")));
        }
        text = lines.join('\n');
    }
    return text;
}

void AutostartEntry::enable() const
{
    const QByteArray text = entryText();
    if (!QDir().mkpath(m_folder))
        throw Error(SafeFile::failureMessage(fileName(), SafeFile::reason(errno ? errno : EACCES)));
    SafeFile::replace(fileName(), text);
}

void AutostartEntry::disable() const
{
    QFile file(fileName());
    if (file.exists() && !file.remove())
        throw Error(QStringLiteral("Unable to remove %1: %2")
                        .arg(QDir::toNativeSeparators(fileName()), file.errorString()));
}

} // namespace ql
