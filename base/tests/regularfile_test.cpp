// Opening a file to read: only regular files, and nothing that can make a
// reader wait.
#include "regularfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ql;
using testsupport::writeFile;

namespace {

struct Refused
{
    const char *name;
    const char *reason; // the start of what the user reads
};

class OpenRegularFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(path("notes.qlf"), QByteArray("TPF0 and more"));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.qlf")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.qlf")).constData(), 0600), 0);
    }
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
};

TEST_F(OpenRegularFileTest, ReadsARegularFile)
{
    QFile file(path("notes.qlf"));
    QString reason;
    ASSERT_TRUE(OpenRegularFile(file, &reason)) << reason.toStdString();
    EXPECT_EQ(file.size(), 13);
    EXPECT_EQ(file.readAll(), QByteArray("TPF0 and more"));
}

// A named pipe without a writer would block the open for good: it is
// refused at once, as are devices, folders and missing files.
TEST_F(OpenRegularFileTest, RefusesWhatIsNotARegularFile)
{
    const Refused cases[] = {
        {"pipe.qlf", "it is not a regular file"},
        {"folder.qlf", "it is a folder"},
        {"missing.qlf", "no such file"},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path(c.name));
        QString reason;
        EXPECT_FALSE(OpenRegularFile(file, &reason));
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(reason, QLatin1String(c.reason));
    }
    QFile device(QStringLiteral("/dev/zero"));
    QString reason;
    EXPECT_FALSE(OpenRegularFile(device, &reason));
    EXPECT_EQ(reason, QStringLiteral("it is not a regular file"));
}

// What is there, and never more than one byte past the limit, so that a
// caller can tell a file past its limit; reading starts where the file is.
TEST_F(OpenRegularFileTest, ReadAtMostStopsOneBytePastTheLimit)
{
    QByteArray large(qsizetype{200} * 1024, 'x');
    for (int i = 0; i < large.size(); i += 1000)
        large[i] = char('a' + i % 26);
    writeFile(path("large.qlf"), large);
    const struct
    {
        const char *name;
        qint64 skip;
        qint64 limit;
        QByteArray expected;
    } cases[] = {
        {"notes.qlf", 0, 100, "TPF0 and more"},
        {"notes.qlf", 0, 13, "TPF0 and more"},
        {"notes.qlf", 0, 12, "TPF0 and more"},
        {"notes.qlf", 0, 4, "TPF0 "},
        {"notes.qlf", 0, 0, "T"},
        {"notes.qlf", 5, 100, "and more"},
        {"large.qlf", 0, qint64{150} * 1024, large.left(qsizetype{150} * 1024 + 1)},
        {"large.qlf", 0, 1 << 30, large},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " limit " << c.limit);
        QFile file(path(c.name));
        ASSERT_TRUE(OpenRegularFile(file));
        ASSERT_TRUE(file.seek(c.skip));
        EXPECT_EQ(ReadAtMost(file, c.limit), c.expected);
    }
}

// Reads name with a limit of a gigabyte in a process allowed only 64 MB
// more than it has, as where memory is not overcommitted: 0 when the file's
// 13 bytes were read.
int readWithLittleMemoryLeft(const QString &name)
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    rlimit cap{};
    cap.rlim_cur = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
    cap.rlim_max = RLIM_INFINITY;
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &cap) != 0)
        return 2;
    QFile file(name);
    return OpenRegularFile(file) && ReadAtMost(file, qint64(1) << 30).size() == 13 ? 0 : 1;
}

// A limit of a gigabyte takes no gigabyte of memory.
TEST_F(OpenRegularFileTest, ReadAtMostTakesMemoryForWhatIsThere)
{
    EXPECT_EXIT(std::_Exit(readWithLittleMemoryLeft(path("notes.qlf"))),
                ::testing::ExitedWithCode(0), "");
}

} // namespace
