#include "programfolders.h"
#include "testfiles.h"
#include "writefailures.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace ql;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Where the settings file is read and written, for every combination of a
// portable settings file beside the executable, one left by an earlier
// version in the data folder and one already in the configuration folder.
// Each file says where it came from, so the test can tell which one the
// program reads and that none of them is lost.
enum class Source
{
    None,
    Portable,
    Old,
    New
};

struct FolderCase
{
    const char *name;
    bool portable;              // the program folder holds QL.ini
    bool old;                   // the old data folder holds QL.ini
    bool fresh;                 // the configuration folder already holds QL.ini
    bool readOnlyProgram;       // the program folder cannot be written
    bool readOnlyOld;           // the old data folder cannot be written (the move fails)
    Source reads;               // whose settings the program then reads
    const char *settingsFolder; // relative to the test's root
};

void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

const char *sourceName(Source s)
{
    switch (s) {
    case Source::None:
        return "";
    case Source::Portable:
        return "portable";
    case Source::Old:
        return "old";
    case Source::New:
        return "new";
    }
    return "";
}

QByteArray settingsFrom(Source s)
{
    return QByteArray("[Origin]\nFrom=") + sourceName(s) + '\n';
}

class ProgramFolderChoice : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(ProgramFolderChoice, ReadsAndWritesOneSettingsFileAndLosesNone)
{
    const FolderCase &c = GetParam();
    QTemporaryDir root;
    const QString r = root.path() + '/';
    const ProgramFolders::Locations where{r + "opt/quillon", r + "config/Quillon",
                                          r + "share/Quillon", r + "olddata/Quillon",
                                          r + "Documents"};
    QDir().mkpath(where.program);
    QDir().mkpath(where.oldData);
    if (c.portable)
        writeFile(where.program + "/QL.ini", settingsFrom(Source::Portable));
    if (c.old)
        writeFile(where.oldData + "/QL.ini", settingsFrom(Source::Old));
    if (c.fresh) {
        QDir().mkpath(where.config);
        writeFile(where.config + "/QL.ini", settingsFrom(Source::New));
    }
    std::unique_ptr<writefailures::ReadOnly> readOnlyProgram, readOnlyOld;
    if (c.readOnlyProgram) {
        readOnlyProgram = std::make_unique<writefailures::ReadOnly>(where.program);
        ASSERT_TRUE(readOnlyProgram->active());
    }
    if (c.readOnlyOld) {
        readOnlyOld = std::make_unique<writefailures::ReadOnly>(where.oldData);
        ASSERT_TRUE(readOnlyOld->active());
    }

    const ProgramFolders folders(where, "QL.ini");

    const QString settingsFolder = r + c.settingsFolder + '/';
    EXPECT_EQ(folders.settingsFolder(), settingsFolder);
    EXPECT_EQ(folders.isPortable(), c.portable);
    EXPECT_EQ(folders.dataFolder(), c.portable ? where.program + '/' : where.data + '/');
    EXPECT_EQ(folders.programFolder(), where.program + '/');
    EXPECT_EQ(folders.documentsFolder(), where.documents + '/');
    IniFile settings(folders.settingsFileName("QL.ini"));
    EXPECT_EQ(settings.readString("Origin", "From", ""), sourceName(c.reads));

    // A failed move is reported with both paths; a successful one or none
    // at all is not.
    if (c.readOnlyOld) {
        EXPECT_TRUE(folders.migrationProblem().contains(where.oldData + "/QL.ini"))
            << folders.migrationProblem().toStdString();
        EXPECT_TRUE(folders.migrationProblem().contains(where.config + "/QL.ini"));
    } else {
        EXPECT_EQ(folders.migrationProblem(), QString());
    }

    // Nothing is lost: the portable and the new file stay; the old one is
    // either moved to the configuration folder or left where it was.
    if (c.portable) {
        EXPECT_EQ(readFile(where.program + "/QL.ini"), settingsFrom(Source::Portable));
    }
    if (c.fresh) {
        EXPECT_EQ(readFile(where.config + "/QL.ini"), settingsFrom(Source::New));
    }
    if (c.old) {
        const bool moved = c.reads == Source::Old && !c.readOnlyOld;
        EXPECT_EQ(readFile(where.oldData + "/QL.ini"),
                  moved ? QByteArray() : settingsFrom(Source::Old));
        if (moved) {
            EXPECT_EQ(readFile(where.config + "/QL.ini"), settingsFrom(Source::Old));
        }
    }

    // Writes land where the reads come from.
    if (!c.readOnlyProgram && !c.readOnlyOld) {
        settings.writeInteger("Settings", "WeekStart", 2);
        EXPECT_EQ(IniFile(settingsFolder + "QL.ini").readInteger("Settings", "WeekStart", 0), 2);
    }

    // A second start finds the same file and moves nothing more.
    const ProgramFolders again(where, "QL.ini");
    EXPECT_EQ(again.settingsFolder(), folders.settingsFolder());
}

const FolderCase folderCases[] = {
    {"Neither", false, false, false, false, false, Source::None, "config/Quillon"},
    {"PortableInstall", true, false, false, false, false, Source::Portable, "opt/quillon"},
    {"PortableOnReadOnlyMedium", true, false, false, true, false, Source::Portable, "opt/quillon"},
    {"WritableProgramFolderWithoutSettings", false, false, false, false, false, Source::None,
     "config/Quillon"},
    {"OldSettingsMoved", false, true, false, false, false, Source::Old, "config/Quillon"},
    {"PortableAndOld", true, true, false, false, false, Source::Portable, "opt/quillon"},
    {"NewAlreadyPresentKeepsOld", false, true, true, false, false, Source::New, "config/Quillon"},
    {"NewOnly", false, false, true, false, false, Source::New, "config/Quillon"},
    {"MoveFailsOldStaysInUse", false, true, false, false, true, Source::Old, "olddata/Quillon"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderChoice, ::testing::ValuesIn(folderCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Sets environment variables for as long as it lives.
class Environment
{
public:
    void set(const char *name, const QByteArray &value)
    {
        m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    ~Environment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
};

TEST(ProgramFolders, RunningProgramFollowsTheXdgFolders)
{
    QTemporaryDir root;
    const QString home = root.path() + "/home";
    QDir().mkpath(home);
    Environment env;
    env.set("HOME", home.toUtf8());
    env.set("XDG_CONFIG_HOME", (root.path() + "/cfg").toUtf8());
    env.set("XDG_DATA_HOME", (root.path() + "/dat").toUtf8());
    const QString savedName = QCoreApplication::applicationName();
    const auto restoreName =
        qScopeGuard([&savedName] { QCoreApplication::setApplicationName(savedName); });
    QCoreApplication::setApplicationName("osprel");

    ProgramFolders::Locations where = ProgramFolders::runningProgramLocations();
    EXPECT_EQ(where.program, QCoreApplication::applicationDirPath());
    EXPECT_EQ(where.config, root.path() + "/cfg/osprel");
    EXPECT_EQ(where.data, root.path() + "/dat/osprel");
    // Notes stay where earlier versions kept them; only the settings move.
    EXPECT_EQ(QDir(where.oldData).absolutePath(), QDir(where.data).absolutePath());
    // No Documents folder: the dialogs start at home.
    EXPECT_EQ(where.documents, home);
    QDir().mkpath(home + "/Documents");
    EXPECT_EQ(ProgramFolders::runningProgramLocations().documents, home + "/Documents");

    // Earlier versions' settings and notes in the data folder: the settings
    // file moves to the configuration folder, the notes are found in place.
    QDir().mkpath(where.data + "/Notes");
    writeFile(where.data + "/OSPRL.INI", "[Settings]\nWeekStart=2\n");
    writeFile(where.data + "/Notes/19971210.txt", "note");
    where.program = root.path() + "/usr/bin";
    const ProgramFolders folders(where, "OSPRL.INI");
    EXPECT_EQ(
        IniFile(root.path() + "/cfg/osprel/OSPRL.INI").readInteger("Settings", "WeekStart", 0), 2);
    EXPECT_EQ(folders.settingsFileName("OSPRL.INI"), root.path() + "/cfg/osprel/OSPRL.INI");
    EXPECT_EQ(readFile(folders.dataFolder() + "Notes/19971210.txt"), "note");
}

TEST(ProgramFolders, ProcessWideSettingsFileFollowsTheChoice)
{
    QTemporaryDir root;
    SetProgramFolders(ProgramFolders("/proc", root.path() + "/data"));
    SetSettingsFileBaseName("OSPRL.INI");
    EXPECT_EQ(ProgramFolder(), "/proc/");
    EXPECT_EQ(DataFolder(), root.path() + "/data/");
    EXPECT_EQ(SettingsFileName(), root.path() + "/data/OSPRL.INI");
    EXPECT_EQ(SettingsFile().fileName(), SettingsFileName());
    EXPECT_TRUE(QFileInfo(root.path() + "/data").isDir());

    const ProgramFolders::Locations where{root.path() + "/bin", root.path() + "/cfg",
                                          root.path() + "/dat", root.path() + "/old", root.path()};
    QDir().mkpath(where.program);
    writeFile(where.program + "/QL.ini", "");
    SetSettingsFileBaseName("QL.ini");
    SetProgramFolders(ProgramFolders(where, "QL.ini"));
    EXPECT_EQ(SettingsFileName(), root.path() + "/bin/QL.ini");
}

} // namespace
