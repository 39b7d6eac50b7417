// Replacing a file through a temporary copy: what the replaced file keeps,
// leftovers of interrupted saves, and the reason a refused save names. Every
// failure is made in a way that also works when the tests run as root.
#include "error.h"
#include "safefile.h"
#include "testfiles.h"
#include "writefailures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ql;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

void save(const QString &path, const QByteArray &bytes)
{
    SafeFile file(path);
    file.open();
    file.write(bytes);
    file.commit();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct stat statOf(const QString &path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

TEST(SafeFile, ReplacesTheFileKeepingItsModeAndOwnerAndLeavesNoCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.qlf"));
    writeFile(path, "old contents");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // Root may give the file to anyone; a user keeps files of their own.
    const uid_t owner = writefailures::runningAsRoot() ? 4321 : ::geteuid();
    const gid_t group = writefailures::runningAsRoot() ? 8765 : ::getegid();
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, group), 0);

    save(path, QByteArray(200000, 'n')); // more than one buffer's worth
    EXPECT_EQ(readFile(path), QByteArray(200000, 'n'));
    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("page.qlf")});

    // A new file gets the usual mode for new files.
    const mode_t mask = ::umask(022);
    save(dir.filePath(QStringLiteral("new.qlf")), "new");
    ::umask(mask);
    EXPECT_EQ(statOf(dir.filePath(QStringLiteral("new.qlf"))).st_mode & 07777, 0644u);
}

TEST(SafeFile, ALinkIsFollowedAndStays)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.ini"));
    const QString link = dir.filePath(QStringLiteral("QL.ini"));
    writeFile(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    save(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), QByteArray("new"));
}

// A save interrupted between writing its copy and renaming it leaves the
// copy behind. The next save of the same file removes such leftovers; a
// copy still locked by a save running elsewhere, copies of other files and
// files merely named alike stay.
TEST(SafeFile, TheNextSaveClearsCopiesLeftByAnInterruptedSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QL.ini"));
    writeFile(path, "[Settings]\nColor=3\n");
    const QStringList leftovers = {QStringLiteral(".QL.ini.qlsave-Ab12Cd"),
                                   QStringLiteral(".QL.ini.qlsave-zzzzzz")};
    for (const QString &name : leftovers)
        writeFile(dir.filePath(name), "[Settings]\nColor=4\n"); // complete, never renamed
    const QStringList kept = {QStringLiteral(".QL.ini.qlsave-Busy00"),
                              QStringLiteral(".other.ini.qlsave-Ab12Cd"),
                              QStringLiteral(".QL.ini.qlsave-Ab12"),
                              QStringLiteral("QL.ini.backup"), QStringLiteral("QL.ini.Ab12Cd")};
    for (const QString &name : kept)
        writeFile(dir.filePath(name), "keep");
    const int busy =
        ::open(QFile::encodeName(dir.filePath(kept[0])).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX | LOCK_NB), 0);

    save(path, "[Settings]\nColor=5\n");
    ::close(busy);

    QStringList expected = kept;
    expected << QStringLiteral("QL.ini");
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(readFile(path), QByteArray("[Settings]\nColor=5\n"));
}

// A copy that is not committed is removed, and the old file stays.
TEST(SafeFile, AnAbandonedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    writeFile(path, "old");
    {
        SafeFile file(path);
        file.open();
        file.write("half of the new");
    }
    EXPECT_EQ(readFile(path), QByteArray("old"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("note.txt")});
}

// Refused saves name their reason, keep the old file and leave no copy.
struct Refusal
{
    const char *name;
    // Makes the failure; returns the path to save to, and sets the reason
    // expected, or leaves it empty when the failure cannot be made here.
    // readOnly keeps a read-only file or folder so until the test ends.
    std::function<QString(const QString &dir, QString &reason,
                          std::unique_ptr<writefailures::ReadOnly> &readOnly)>
        prepare;
    bool sizeLimit = false; // writes past 1 KiB fail while saving
};

void PrintTo(const Refusal &r, std::ostream *os)
{
    *os << r.name;
}

class SafeFileRefusal : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(SafeFileRefusal, NamesTheReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    std::unique_ptr<writefailures::ReadOnly> readOnly; // undone before dir goes
    const Refusal &r = GetParam();
    QString reason;
    const QString path = r.prepare(dir.path(), reason, readOnly);
    if (reason.isEmpty())
        GTEST_SKIP() << "this failure cannot be made on this machine";
    const QByteArray before = readFile(path);
    const QStringList around =
        QFileInfo(path).dir().exists() ? entries(QFileInfo(path).absolutePath()) : QStringList();
    try {
        std::unique_ptr<writefailures::FileSizeLimit> limit;
        if (r.sizeLimit)
            limit = std::make_unique<writefailures::FileSizeLimit>(1024);
        save(path, QByteArray(4096, 'x'));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Unable to write to ") + path + QStringLiteral(": ") + reason);
    }
    EXPECT_EQ(readFile(path), before);
    if (!around.isEmpty()) {
        // Nothing of the save is left beside the file. Only names of the
        // file's own are looked at: a folder like /proc has entries that come
        // and go with other processes.
        QStringList left;
        for (const QString &entry : entries(QFileInfo(path).absolutePath())) {
            if (!around.contains(entry) && entry.contains(QFileInfo(path).fileName()))
                left << entry;
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
    }
}

const Refusal refusals[] = {
    {"PathUnderARegularFile",
     [](const QString &dir, QString &reason, auto &) {
         writeFile(dir + "/plain", "not a folder");
         reason = QStringLiteral("a part of the path is not a folder");
         return dir + "/plain/QL.ini";
     }},
    {"AFolderNamedLikeTheFile",
     [](const QString &dir, QString &reason, auto &) {
         QDir(dir).mkdir(QStringLiteral("QL.ini"));
         reason = QStringLiteral("a folder has that name");
         return dir + "/QL.ini";
     }},
    {"MissingFolder",
     [](const QString &dir, QString &reason, auto &) {
         reason = QStringLiteral("the folder does not exist");
         return dir + "/gone/QL.ini";
     }},
    {"FolderThatTakesNoFiles",
     [](const QString &, QString &reason, auto &) {
         reason = QStringLiteral("the folder cannot be written to");
         return QStringLiteral("/proc/QL.ini");
     }},
    {"FileTooLarge",
     [](const QString &dir, QString &reason, auto &) {
         writeFile(dir + "/QL.ini", "[Settings]\n");
         reason = QStringLiteral("the file is too large for the disk");
         return dir + "/QL.ini";
     },
     true},
    {"ReadOnlyFile",
     [](const QString &dir, QString &reason, auto &readOnly) {
         writeFile(dir + "/QL.ini", "[Settings]\n");
         readOnly = std::make_unique<writefailures::ReadOnly>(dir + "/QL.ini");
         if (readOnly->active())
             reason = QStringLiteral("the file is read-only");
         return dir + "/QL.ini";
     }},
    {"ReadOnlyFolder",
     [](const QString &dir, QString &reason, auto &readOnly) {
         QDir(dir).mkdir(QStringLiteral("sub"));
         readOnly = std::make_unique<writefailures::ReadOnly>(dir + "/sub");
         if (readOnly->active())
             reason = readOnly->isMount() ? QStringLiteral("the disk is read-only")
                                          : QStringLiteral("the folder cannot be written to");
         return dir + "/sub/QL.ini";
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SafeFileRefusal, ::testing::ValuesIn(refusals),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
