#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Transport
{
    Socket, // no session bus: the lock file and local socket
    Bus     // a private session bus of the test's own
};

// A session bus daemon of the test's own, ended with the test; null when
// dbus-daemon is not installed.
class PrivateBus
{
public:
    bool start()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return false;
        m_process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")});
        if (!m_process.waitForStarted(5000))
            return false;
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return false;
        }
        m_address = QString::fromUtf8(m_process.readLine().trimmed());
        return !m_address.isEmpty();
    }
    ~PrivateBus()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }
    const QString &address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};

// Real processes of the helper program, sharing a private runtime folder and
// either a private session bus or none, so that nothing else on the machine
// gets in the way.
class SingleInstanceTest : public ::testing::TestWithParam<Transport>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        // No automatic start of a bus through the display either.
        m_env.remove("DISPLAY");
        if (GetParam() == Transport::Bus) {
            m_bus = std::make_unique<PrivateBus>();
            if (!m_bus->start())
                GTEST_SKIP() << "dbus-daemon is not installed or did not start: the "
                                "session-bus guard is not tested here";
            m_env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        } else {
            // A bus address nothing listens on: the guard finds no bus.
            m_env.insert("DBUS_SESSION_BUS_ADDRESS",
                         QStringLiteral("unix:path=") + m_runtime.filePath("no-bus"));
        }
    }

    QByteArray primaryLine() const
    {
        return GetParam() == Transport::Bus ? "primary bus" : "primary socket";
    }

    void start(QProcess &p, const QString &key, const QString &mode,
               const QString &path = QString())
    {
        p.setProcessEnvironment(m_env);
        QStringList args{key, mode};
        if (!path.isEmpty())
            args << path;
        p.start(QStringLiteral(QL_SINGLEINSTANCE_HELPER), args);
        ASSERT_TRUE(p.waitForStarted(5000));
    }

    // The next line the process prints, or what it printed until it stopped.
    static QByteArray nextLine(QProcess &p)
    {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(10000))
                return p.readAll();
        }
        return p.readLine().trimmed();
    }

    static void stop(QProcess &p)
    {
        p.kill();
        p.waitForFinished();
    }

    // Starts a copy that must end at once as the second copy.
    void expectSecondCopy(const QString &key, const QString &path = QString())
    {
        QProcess second;
        start(second, key, "wait", path);
        ASSERT_TRUE(second.waitForFinished(15000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(second.readAllStandardOutput(), "secondary\n");
    }

    static void expectEnded(QProcess &first)
    {
        ASSERT_TRUE(first.waitForFinished(10000));
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0);
    }

    QTemporaryDir m_runtime;
    QProcessEnvironment m_env;
    std::unique_ptr<PrivateBus> m_bus;
};

TEST_P(SingleInstanceTest, SecondStartBringsTheFirstForwardAndEnds)
{
    QProcess first;
    start(first, "quillon-test", "wait");
    ASSERT_EQ(nextLine(first), primaryLine());

    expectSecondCopy("quillon-test");
    EXPECT_EQ(nextLine(first), "activated");
    expectEnded(first);

    // Once the first copy has ended, the next start is a first copy again,
    // and it has nothing left behind to trip over.
    EXPECT_FALSE(QFileInfo::exists(m_runtime.filePath("quillon-test.socket")));
    QProcess again;
    start(again, "quillon-test", "wait");
    EXPECT_EQ(nextLine(again), primaryLine());
    stop(again);
}

TEST_P(SingleInstanceTest, SecondStartHandsItsFileToTheFirst)
{
    // Spaces, a percent sign, a line break and letters beyond ASCII must all
    // arrive as they were sent.
    const QString path = QStringLiteral("/home/u/My Calendars/D\u00e9c 100%25\nx.QLF");
    QProcess first;
    start(first, "quillon-test", "wait");
    ASSERT_EQ(nextLine(first), primaryLine());

    expectSecondCopy("quillon-test", path);
    first.waitForFinished(10000);
    EXPECT_EQ(QString::fromUtf8(first.readAllStandardOutput()),
              QStringLiteral("open ") + path + u'\n');
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_P(SingleInstanceTest, AHungFirstCopyIsReportedNotIgnored)
{
    QProcess hung;
    start(hung, "quillon-test", "hang");
    ASSERT_EQ(nextLine(hung), primaryLine());

    for (const QString &path : {QString(), QStringLiteral("/tmp/a.QLF")}) {
        SCOPED_TRACE(path.toStdString());
        QProcess second;
        start(second, "quillon-test", "wait", path);
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_EQ(second.readAllStandardOutput(), "unresponsive\n");
    }
    stop(hung);
}

TEST_P(SingleInstanceTest, ACrashedCopyDoesNotStopTheNextStart)
{
    QProcess crashed;
    start(crashed, "osprel-test", "crash");
    ASSERT_EQ(nextLine(crashed), primaryLine());
    ASSERT_TRUE(crashed.waitForFinished(10000));
    ASSERT_EQ(crashed.exitStatus(), QProcess::CrashExit);
    if (GetParam() == Transport::Socket) {
        // What it left behind: its lock and a socket nobody answers on.
        ASSERT_TRUE(QFileInfo::exists(m_runtime.filePath("osprel-test.lock")));
        ASSERT_TRUE(QFileInfo::exists(m_runtime.filePath("osprel-test.socket")));
        QLocalSocket probe;
        probe.connectToServer(m_runtime.filePath("osprel-test.socket"));
        EXPECT_FALSE(probe.waitForConnected(1000));
    }

    QProcess next;
    start(next, "osprel-test", "wait");
    ASSERT_EQ(nextLine(next), primaryLine());
    expectSecondCopy("osprel-test");
    EXPECT_EQ(nextLine(next), "activated");
    expectEnded(next);
}

// The socket is the user's alone; a request may arrive in pieces; a line
// longer than any request is refused without an answer, and the first copy
// goes on answering.
TEST_P(SingleInstanceTest, TheSocketAnswersOnlyWholeRequestsOfTheUser)
{
    if (GetParam() != Transport::Socket)
        GTEST_SKIP() << "the socket is used without a session bus only";
    QProcess first;
    start(first, "quillon-test", "wait");
    ASSERT_EQ(nextLine(first), primaryLine());
    const QString socketPath = m_runtime.filePath("quillon-test.socket");
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(socketPath).permissions() & others, QFile::Permissions());

    {
        QLocalSocket tooLong;
        tooLong.connectToServer(socketPath);
        ASSERT_TRUE(tooLong.waitForConnected(5000));
        tooLong.write(QByteArray(20000, 'a'));
        tooLong.flush();
        while (tooLong.state() == QLocalSocket::ConnectedState && tooLong.waitForReadyRead(5000)) {
        }
        EXPECT_TRUE(tooLong.readAll().isEmpty()) << "a line beyond the limit was answered";
    }
    {
        QLocalSocket pieces;
        pieces.connectToServer(socketPath);
        ASSERT_TRUE(pieces.waitForConnected(5000));
        pieces.write("activ");
        pieces.flush();
        QThread::msleep(50);
        pieces.write("ate\n");
        pieces.flush();
        while (!pieces.canReadLine() && pieces.waitForReadyRead(5000)) {
        }
        EXPECT_EQ(pieces.readLine(), "ok\n");
    }
    EXPECT_EQ(nextLine(first), "activated");
    expectEnded(first);
}

TEST_P(SingleInstanceTest, DifferentProgramsDoNotMeet)
{
    QProcess a;
    QProcess b;
    start(a, "quillon-test", "wait");
    start(b, "osprel-test", "wait");
    EXPECT_EQ(nextLine(a), primaryLine());
    EXPECT_EQ(nextLine(b), primaryLine());
    stop(a);
    stop(b);
}

INSTANTIATE_TEST_SUITE_P(Transports, SingleInstanceTest,
                         ::testing::Values(Transport::Socket, Transport::Bus),
                         [](const ::testing::TestParamInfo<Transport> &info) {
                             return info.param == Transport::Bus ? "Bus" : "Socket";
                         });

// Two logins of one user share the runtime folder but not the session bus:
// each gets a copy of its own.
TEST(SingleInstanceSessions, EachDesktopSessionHasItsOwnCopy)
{
    PrivateBus one;
    PrivateBus two;
    if (!one.start() || !two.start())
        GTEST_SKIP() << "dbus-daemon is not installed or did not start";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcess copies[2];
    const PrivateBus *buses[2] = {&one, &two};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("DBUS_SESSION_BUS_ADDRESS", buses[i]->address());
        copies[i].setProcessEnvironment(env);
        copies[i].start(QStringLiteral(QL_SINGLEINSTANCE_HELPER), {"quillon-test", "wait"});
        ASSERT_TRUE(copies[i].waitForStarted(5000));
    }
    for (QProcess &copy : copies) {
        while (!copy.canReadLine() && copy.waitForReadyRead(10000)) {
        }
        EXPECT_EQ(copy.readLine().trimmed(), "primary bus");
        copy.kill();
        copy.waitForFinished();
    }
}

} // namespace
