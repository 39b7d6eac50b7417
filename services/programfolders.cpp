#include "programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <optional>

namespace ql {

namespace {

QString withSlash(const QString &folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

std::optional<ProgramFolders> &current()
{
    static std::optional<ProgramFolders> folders;
    return folders;
}

QString &settingsBaseName()
{
    static QString name;
    return name;
}

// Moves the settings file of an earlier version; empty on success or when
// there is nothing to move, else the message for the user. QFile::rename
// never replaces an existing file and copies across file systems.
QString moveOldSettings(const QString &from, const QString &to)
{
    if (!QFileInfo::exists(from) || QFileInfo::exists(to) ||
        QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath())
        return {};
    QFile old(from);
    if (old.rename(to))
        return {};
    return QStringLiteral("Unable to move the settings file %1 to %2: %3. The settings stay "
                          "where they are.")
        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), old.errorString());
}

} // namespace

ProgramFolders::ProgramFolders(const Locations &where, const QString &settingsBaseName)
    : m_programFolder(withSlash(where.program)), m_documentsFolder(withSlash(where.documents))
{
    m_portable =
        !settingsBaseName.isEmpty() && QFileInfo(m_programFolder + settingsBaseName).isFile();
    if (m_portable) {
        m_settingsFolder = m_programFolder;
        m_dataFolder = m_programFolder;
        return;
    }
    m_settingsFolder = withSlash(where.config);
    m_dataFolder = withSlash(where.data);
    // A folder that cannot be made shows up later as the settings file's
    // "Unable to write to" error, which names the path. The data folder is
    // made by whoever writes there first (osprel's note store).
    QDir().mkpath(m_settingsFolder);
    if (settingsBaseName.isEmpty() || where.oldData.isEmpty())
        return;
    const QString oldFile = withSlash(where.oldData) + settingsBaseName;
    m_migrationProblem = moveOldSettings(oldFile, m_settingsFolder + settingsBaseName);
    // Nothing is lost: until the move succeeds the old file stays in use.
    if (!m_migrationProblem.isEmpty())
        m_settingsFolder = withSlash(where.oldData);
}

ProgramFolders::ProgramFolders(const QString &programFolder, const QString &userFolder)
    : m_programFolder(withSlash(programFolder)), m_settingsFolder(withSlash(userFolder)),
      m_dataFolder(m_settingsFolder), m_documentsFolder(m_settingsFolder)
{
    QDir().mkpath(m_settingsFolder);
}

ProgramFolders::Locations ProgramFolders::runningProgramLocations()
{
    const QString name = QCoreApplication::applicationName();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + name,
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + name,
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), documents};
}

ProgramFolders ProgramFolders::forRunningProgram(const QString &settingsBaseName)
{
    return ProgramFolders(runningProgramLocations(), settingsBaseName);
}

const ProgramFolders &CurrentProgramFolders()
{
    auto &folders = current();
    if (!folders)
        folders = ProgramFolders::forRunningProgram(settingsBaseName());
    return *folders;
}

void SetProgramFolders(const ProgramFolders &folders)
{
    current() = folders;
}

QString ProgramFolder()
{
    return CurrentProgramFolders().programFolder();
}

QString DataFolder()
{
    return CurrentProgramFolders().dataFolder();
}

void SetSettingsFileBaseName(const QString &baseName)
{
    settingsBaseName() = baseName;
}

QString SettingsFileName()
{
    return CurrentProgramFolders().settingsFileName(settingsBaseName());
}

IniFile SettingsFile()
{
    return IniFile(SettingsFileName());
}

} // namespace ql
