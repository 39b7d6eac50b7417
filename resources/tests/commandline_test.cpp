// The three programs' command lines, run as a user runs them: --help and
// --version print and succeed without a display, an unknown option fails with
// status 2 and says so on its first line.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// exitCode holds -1 when the program crashed or was killed, and its exit status otherwise.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display at all: the answers must come before any window system starts.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // QT_QPA_PLATFORM is removed too, so a platform setting inherited from the test environment
    // cannot hide a program that needs a display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    // A program that hangs, for example while waiting for a display, is killed after 30 seconds,
    // and its run then reports -1.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    // Both streams are decoded with the local 8-bit encoding.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QString firstLine(const QString &text)
{
    // Section 0 is the text before the first newline, or the whole text if there is no newline.
    return text.section(QLatin1Char('\n'), 0, 0);
}

struct Program
{
    const char *name;
    const char *path;
    const char *usageStart; // the help's first line begins with this
};

// QL_QUILLON, QL_OSPREL and QL_EXPORTER are macros that hold the programs' paths. Unlike the other
// two, the exporter's usage line starts in lower case.
const Program kPrograms[] = {
    {"quillon", QL_QUILLON, "Usage: quillon "},
    {"osprel", QL_OSPREL, "Usage: osprel "},
    {"quillon-export", QL_EXPORTER, "usage: quillon-export "},
};

} // namespace

TEST(CommandLine, HelpAndVersionPrintAndSucceed)
{
    for (const Program &program : kPrograms) {
        SCOPED_TRACE(program.name);
        const QString path = QString::fromLocal8Bit(program.path);
        // The short and long forms must behave the same. Help goes only to standard output, and it
        // mentions --version.
        for (const char *option : {"--help", "-h"}) {
            SCOPED_TRACE(option);
            const ProgramRun help = run(path, {QLatin1String(option)});
            EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
            EXPECT_TRUE(help.out.startsWith(QLatin1String(program.usageStart)))
                << help.out.toStdString();
            EXPECT_TRUE(help.out.contains(QLatin1String("--version")));
            EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
        }
        for (const char *option : {"--version", "-v"}) {
            SCOPED_TRACE(option);
            const ProgramRun version = run(path, {QLatin1String(option)});
            EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
            // Standard output must be exactly the program's name, a space, QL_VERSION and a
            // newline, with nothing else.
            EXPECT_EQ(version.out, QStringLiteral("%1 %2\n").arg(QLatin1String(program.name),
                                                                 QLatin1String(QL_VERSION)));
        }
    }
}

TEST(CommandLine, UnknownOptionsFailWithStatusTwo)
{
    // --help=yes fails because help takes no value. In the last case the unknown option wins over
    // --version, whose line is not printed, because standard output must stay empty.
    const QStringList cases[] = {{"--bogus"}, {"-x"}, {"--help=yes"}, {"--version", "--bogus"}};
    for (const Program &program : kPrograms) {
        SCOPED_TRACE(program.name);
        for (const QStringList &args : cases) {
            SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
            const ProgramRun r = run(QString::fromLocal8Bit(program.path), args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            const QString first = firstLine(r.err);
            // The first line of the error output starts with the program's name and a colon, and
            // mentions either an option or a value.
            EXPECT_TRUE(first.startsWith(QLatin1String(program.name) + QLatin1String(": ")))
                << first.toStdString();
            EXPECT_TRUE(first.contains(QLatin1String("option")) ||
                        first.contains(QLatin1String("value")))
                << first.toStdString();
        }
    }
}

TEST(CommandLine, OsprelMinimizedIsAnOptionItsHelpNames)
{
    const ProgramRun help = run(QStringLiteral(QL_OSPREL), {QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains(QLatin1String("--minimized")));
    // A value on the switch is a mistake, not a silent tray start.
    EXPECT_EQ(run(QStringLiteral(QL_OSPREL), {QStringLiteral("--minimized=yes")}).exitCode, 2);
}

TEST(CommandLine, ExporterHelpListsEveryLayoutName)
{
    const ProgramRun help = run(QStringLiteral(QL_EXPORTER), {QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    const char *const names[] = {"loFullCalendar",
                                 "LOFullCalendarLS",
                                 "loFCMinisInTitle",
                                 "loFCMinisInTitleLS",
                                 "loFC6Before6After",
                                 "loFC6Before6AfterLS",
                                 "loFC12After",
                                 "loFC12AfterLS",
                                 "lopMC6Month",
                                 "lopMC6MonthLS",
                                 "loMC12Month",
                                 "loMC12MonthLS",
                                 "loMC24Month",
                                 "loMC24MonthLS",
                                 "loMC48Month",
                                 "loMC48MonthLS",
                                 "loMC60Month",
                                 "loMC60MonthLS",
                                 "loWeek",
                                 "lo2Week",
                                 "loDay10",
                                 "loDay15"};
    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE(names[i]);
        // Each row is the layout's value right-aligned in two columns, then two spaces, then the
        // name: i = 9 gives " 9  lopMC6MonthLS" and i = 21 gives "21  loDay15".
        const QString row = QStringLiteral("%1  %2\n").arg(i, 2).arg(QLatin1String(names[i]));
        EXPECT_TRUE(help.out.contains(row)) << help.out.toStdString();
    }
    // The help is an answer, not a request: nothing else is checked, no -o needed.
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
}

TEST(CommandLine, QuillonTakesOneFileAndSaysWhatItMeans)
{
    const ProgramRun help = run(QStringLiteral(QL_QUILLON), {QStringLiteral("--help")});
    // The usage line shows the one optional file after the options, and the file's description
    // names both file kinds.
    EXPECT_TRUE(help.out.startsWith(QLatin1String("Usage: quillon [options] [file]")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QLatin1String("(*.QLF)")));
    EXPECT_TRUE(help.out.contains(QLatin1String("style sheet (*.QLS)")));

    // Two files cannot both be the document: refused before any window.
    const ProgramRun two =
        run(QStringLiteral(QL_QUILLON), {QStringLiteral("a.QLF"), QStringLiteral("b.QLF")});
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_TRUE(two.out.isEmpty());
    // The refusal starts with the program's name, as it does for unknown options.
    EXPECT_TRUE(firstLine(two.err).startsWith(QLatin1String("quillon: Only one file")))
        << two.err.toStdString();
}
