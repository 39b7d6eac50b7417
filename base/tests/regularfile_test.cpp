// Opening a file to read: only regular files, and nothing that can make a
// reader wait.
#include "regularfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

} // namespace
