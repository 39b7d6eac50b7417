#include "filedialogs.h"
#include "programfolders.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>

using namespace ql;

namespace {

// Each kind of file has its own start folder in the file dialogs: the
// Documents folder until a file of that kind is chosen, then the folder of
// the last one, as long as that folder still exists.
class LastFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath("Documents");
        use(m_root.filePath("config"));
    }
    void use(const QString &configFolder)
    {
        SetSettingsFileBaseName("QL.ini");
        SetProgramFolders(
            ProgramFolders({m_root.filePath("bin"), configFolder, m_root.filePath("data"),
                            m_root.filePath("old"), documents()},
                           "QL.ini"));
    }
    QString documents() const { return m_root.filePath("Documents"); }
    QString folder(const QString &name) const
    {
        QDir(m_root.path()).mkpath(name);
        return m_root.filePath(name);
    }

    QTemporaryDir m_root;
};

const FileKind allKinds[] = {FileKind::Calendar, FileKind::StyleSheet, FileKind::Bitmap,
                             FileKind::Pdf, FileKind::Events};

TEST_F(LastFolderTest, EachKindStartsInDocumentsAndRemembersItsOwnFolder)
{
    for (FileKind kind : allKinds)
        EXPECT_EQ(LastFolder(kind), documents() + '/');

    // Every kind chooses a file in a folder of its own; none disturbs another.
    QStringList folders;
    for (FileKind kind : allKinds) {
        folders << folder(QStringLiteral("kind%1").arg(static_cast<int>(kind)));
        RememberFolder(kind, folders.constLast() + "/chosen.file");
    }
    for (int i = 0; i < static_cast<int>(std::size(allKinds)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LastFolder(allKinds[i]), folders[i] + '/');
    }

    // Kept in the settings file, so the next start begins there too.
    use(m_root.filePath("config"));
    EXPECT_EQ(LastFolder(FileKind::Pdf), folders[3] + '/');
    EXPECT_EQ(IniFile(SettingsFileName()).readString("Folders", "Calendar", ""), folders[0]);

    // A cancelled dialog changes nothing.
    RememberFolder(FileKind::Calendar, QString());
    EXPECT_EQ(LastFolder(FileKind::Calendar), folders[0] + '/');
}

TEST_F(LastFolderTest, AVanishedFolderFallsBackToDocumentsThenHome)
{
    const QString gone = folder("gone");
    RememberFolder(FileKind::Bitmap, gone + "/Jan1998.BMP");
    ASSERT_EQ(LastFolder(FileKind::Bitmap), gone + '/');
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(LastFolder(FileKind::Bitmap), documents() + '/');

    ASSERT_TRUE(QDir(documents()).removeRecursively());
    EXPECT_EQ(LastFolder(FileKind::Bitmap), QDir::homePath() + '/');
}

TEST_F(LastFolderTest, UnwritableSettingsCostOnlyTheMemory)
{
    // A settings folder below a regular file cannot be made by anyone.
    testsupport::writeFile(m_root.filePath("file"), "x");
    use(m_root.filePath("file/config"));
    const QString chosen = folder("chosen");
    EXPECT_NO_THROW(RememberFolder(FileKind::StyleSheet, chosen + "/MyStyle.QLS"));
    EXPECT_EQ(LastFolder(FileKind::StyleSheet), documents() + '/');
}

} // namespace
