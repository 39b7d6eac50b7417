#pragma once

#include "inifile.h"

#include <QString>

namespace ql {

// Where a program finds its own files and where it writes.
//
// An installed program keeps its settings in the user's configuration folder
// (~/.config/<Program>/<settings file>) and what else it writes, osprel's
// notes, in the user's data folder (~/.local/share/<program>/); both honour
// XDG_CONFIG_HOME and XDG_DATA_HOME. A program folder that already holds the
// settings file is a portable install (a copy unpacked on a stick, or a
// Windows-era folder carried over): that program keeps everything beside the
// executable, as it always did. The file's presence decides, not whether the
// folder is writable, so an install in a writable /opt folder still follows
// the desktop's rules and a portable copy on a read-only medium still finds
// its settings.
//
// Earlier versions wrote the settings file to the user's data folder when the
// program folder was not writable. Such a file is moved once to the
// configuration folder; one already there is never overwritten, and a move
// that fails leaves the old file where it was, keeps using it, and says so
// through migrationProblem() so the program can tell the user.
class ProgramFolders
{
public:
    struct Locations
    {
        QString program; // the executable's folder
        QString config;  // the per-user configuration folder of this program
        QString data;    // the per-user data folder of this program
        QString oldData; // where earlier versions put the settings file
        // Where file dialogs start before a folder has been used for a kind
        // of file: the user's Documents folder, or home when it is missing.
        QString documents;
    };

    // The real choice (see above) for the given settings file name; makes the
    // folders it chooses and performs the one-time move.
    ProgramFolders(const Locations &where, const QString &settingsBaseName);
    // Settings, data and the first folder of file dialogs all in userFolder
    // (made when missing): for tests, and for a program told to use a folder
    // of its own.
    ProgramFolders(const QString &programFolder, const QString &userFolder);
    // The running executable's folder and the XDG folders under the
    // application name.
    static ProgramFolders forRunningProgram(const QString &settingsBaseName);
    static Locations runningProgramLocations();

    // Folders end in '/'.
    const QString &programFolder() const { return m_programFolder; }
    const QString &settingsFolder() const { return m_settingsFolder; }
    const QString &dataFolder() const { return m_dataFolder; }
    const QString &documentsFolder() const { return m_documentsFolder; }
    bool isPortable() const { return m_portable; }
    QString settingsFileName(const QString &baseName) const { return m_settingsFolder + baseName; }
    // Empty, or the reason the old settings file could not be moved.
    const QString &migrationProblem() const { return m_migrationProblem; }

private:
    QString m_programFolder;
    QString m_settingsFolder;
    QString m_dataFolder;
    QString m_documentsFolder;
    bool m_portable = false;
    QString m_migrationProblem;
};

// The process-wide folders the programs use, set up from the running program
// (with the settings file base name given so far) on first use.
const ProgramFolders &CurrentProgramFolders();
// Replaces them (tests, or a program that wants other folders).
void SetProgramFolders(const ProgramFolders &folders);

// The folder of the running executable, ending in '/'.
QString ProgramFolder();
// The folder notes and other written data go to; the About boxes show it.
QString DataFolder();
// The settings file's base name differs per program ("QL.ini", "OSPRL.INI");
// each program sets it once at start-up, before the folders are first used.
void SetSettingsFileBaseName(const QString &baseName);
// The settings folder + the settings file's base name.
QString SettingsFileName();
IniFile SettingsFile();

} // namespace ql
