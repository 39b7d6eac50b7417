/*
 * Tests how HelpViewer finds help pages and reports on them, and how UrlOpener reads an opener
 * program's outcome. The fixture builds two help folders in a temporary folder, bin/help and
 * share/quillon/help, and gives each viewer two callbacks: a fake opener that records every URL
 * and answers with m_openSucceeds, and a reporter that collects messages. The UrlOpener tests and
 * the PATH test run a real shell script as the opener. They pump the event loop until an answer
 * arrives or 30 seconds pass. The last test checks the shipped pages in both the source and the
 * build help folders.
 */
#include "helpviewer.h"
#include "testfiles.h"
#include "urlopener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

using namespace ql;
using testsupport::writeFile;

namespace {

// Every help context the programs open, and the pages they must find.
const char *const ShippedPages[] = {
    "quillon-contents.html", "quillon-2100.html", "quillon-2101.html",    "quillon-2102.html",
    "quillon-2103.html",     "quillon-2104.html", "quillon-2105.html",    "quillon-2106.html",
    "quillon-2107.html",     "quillon-2108.html", "osprel-contents.html", "osprel-1000.html",
};

class HelpViewerTest : public ::testing::Test
{
protected:
    // mkpath also creates the missing parent folders, so both help folders exist before any test
    // writes pages into them.
    void SetUp() override
    {
        QDir(m_dir.path()).mkpath("bin/help");
        QDir(m_dir.path()).mkpath("share/quillon/help");
    }
    QString binHelp() const { return m_dir.path() + "/bin/help"; }
    QString shareHelp() const { return m_dir.path() + "/share/quillon/help"; }

    // Each call builds a fresh viewer, but the lambdas capture this, so m_opened and m_reported
    // keep collecting across every viewer a test makes. The fake opener calls done at once, so its
    // entry is already in m_opened when showContext or showContents returns.
    HelpViewer viewer()
    {
        // The order of the folders is the search order that PagesNextToTheProgramComeFirst relies
        // on: binHelp, then shareHelp.
        HelpViewer v("quillon", {binHelp(), shareHelp()});
        v.setOpener([this](const QUrl &url, std::function<void(bool)> done) {
            m_opened.append(url);
            done(m_openSucceeds);
        });
        v.setReporter([this](const QString &text) { m_reported.append(text); });
        return v;
    }

    QTemporaryDir m_dir;
    QList<QUrl> m_opened;
    QStringList m_reported;
    // Every fake open succeeds unless a test sets this to false first.
    bool m_openSucceeds = true;
};

// The lookup goes page by page through the folder list. quillon-2100.html exists in both folders
// and is opened from binHelp. quillon-contents.html exists only in shareHelp and is still found
// there.
TEST_F(HelpViewerTest, PagesNextToTheProgramComeFirst)
{
    writeFile(binHelp() + "/quillon-2100.html", "build");
    writeFile(shareHelp() + "/quillon-2100.html", "installed");
    writeFile(shareHelp() + "/quillon-contents.html", "installed");

    EXPECT_TRUE(viewer().showContext(2100));
    EXPECT_TRUE(viewer().showContents());
    EXPECT_EQ(m_opened, (QList<QUrl>{QUrl::fromLocalFile(binHelp() + "/quillon-2100.html"),
                                     QUrl::fromLocalFile(shareHelp() + "/quillon-contents.html")}));
    EXPECT_TRUE(m_reported.isEmpty());
}

TEST_F(HelpViewerTest, AMissingPageIsReportedByName)
{
    // No folder holds the page. The result is false, the opener is never called, and exactly one
    // report names the missing file.
    EXPECT_FALSE(viewer().showContext(2105));
    EXPECT_TRUE(m_opened.isEmpty());
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_TRUE(m_reported[0].contains("quillon-2105.html")) << m_reported[0].toStdString();
}

TEST_F(HelpViewerTest, APageTheDesktopCouldNotOpenIsReportedWithItsPath)
{
    writeFile(binHelp() + "/quillon-contents.html", "x");
    m_openSucceeds = false;
    // showContents still returns true when the opener fails: the page was found and handed over.
    // The failure arrives only through the reporter, as the unableToOpenMessage text for that
    // path.
    EXPECT_TRUE(viewer().showContents()) << "found and handed over";
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_EQ(m_reported[0], HelpViewer::unableToOpenMessage(binHelp() + "/quillon-contents.html"));
    EXPECT_TRUE(m_reported[0].contains(binHelp() + "/quillon-contents.html"));
}

// An opener program standing in for xdg-open: it notes its argument and
// ends with the given status.
QString writeOpener(const QString &folder, int exitStatus)
{
    // The exit status is part of the file name, so each status in the loop gets its own script and
    // its own ".url" record.
    const QString path = folder + QStringLiteral("/opener%1").arg(exitStatus);
    // QString::arg fills only %1, the exit status. printf '%s' is left as it is and writes the
    // first argument with no trailing newline, so the .url file holds exactly the URL text.
    writeFile(path, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.url\"\nexit %1\n")
                        .arg(exitStatus)
                        .toUtf8());
    // Read, write and execute for the owner only; without the execute bit the script could not be
    // started.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Runs the opener and waits for its answer; nothing when none came.
std::optional<bool> openWith(const QString &program, const QUrl &url)
{
    std::optional<bool> answer;
    // The callback may run later from the event loop, so answer stays empty until it does.
    UrlOpener(program).open(url, [&answer](bool opened) { answer = opened; });
    QDeadlineTimer patience(30000);
    // Each turn waits up to 50 ms for events. Returning an empty optional after 30 s lets a caller
    // tell "never answered" apart from "answered false".
    while (!answer && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return answer;
}

// xdg-open starts on a machine without a browser and then fails: its exit
// status is the answer, not its start.
TEST(UrlOpenerTest, TheOpenersExitStatusDecides)
{
    QTemporaryDir dir;
    const QUrl url = QUrl::fromLocalFile(dir.path() + "/help/quillon page.html");
    // Status 0 must give true, while 3 and 4 must give false, even though the script started in
    // every case.
    for (const int status : {0, 3, 4}) {
        SCOPED_TRACE(status);
        const QString opener = writeOpener(dir.path(), status);
        EXPECT_EQ(openWith(opener, url), std::optional<bool>(status == 0));
        // The script receives the URL fully encoded, so the space in "quillon page.html" arrives
        // as %20.
        EXPECT_EQ(QString::fromUtf8(testsupport::readFile(opener + ".url")),
                  url.toString(QUrl::FullyEncoded));
    }
    // A program that cannot start must still answer false rather than leave the caller waiting
    // forever.
    EXPECT_EQ(openWith(dir.path() + "/no-such-opener", url), std::optional<bool>(false));
}

// The program's own path: xdg-open from the PATH, failing for want of a
// browser.
TEST_F(HelpViewerTest, HelpWithoutABrowserSaysSo)
{
    writeFile(binHelp() + "/quillon-2101.html", "x");
    const QString folder = m_dir.path() + "/path";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::rename(writeOpener(m_dir.path(), 3), folder + "/xdg-open"));
    const QByteArray path = qgetenv("PATH");
    // The script folder goes in front of the existing PATH, so the xdg-open found first is the
    // script that exits with 3.
    qputenv("PATH", folder.toUtf8() + ':' + path);
    // No setOpener here, so the viewer uses its own opener, and that opener is what must reach the
    // PATH script.
    HelpViewer v("quillon", {binHelp()});
    v.setReporter([this](const QString &text) { m_reported.append(text); });
    EXPECT_TRUE(v.showContext(2101));
    // The failure report comes from the event loop after showContext has returned, so the test
    // waits for it.
    QDeadlineTimer patience(30000);
    while (m_reported.isEmpty() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // PATH is restored before the assertions, because a failing ASSERT returns at once and would
    // otherwise leave the changed PATH for later tests.
    qputenv("PATH", path);
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_EQ(m_reported[0], HelpViewer::unableToOpenMessage(binHelp() + "/quillon-2101.html"));
}

TEST(HelpFolders, ExecutableFolderThenTheInstalledShareFolder)
{
    // Fixing XDG_DATA_DIRS makes the expected entries known: each listed folder gains
    // "osprel/help".
    qputenv("XDG_DATA_DIRS", "/opt/xdg:/usr/share");
    const QStringList folders = HelpViewer::defaultFolders("osprel");
    const QString exe = QCoreApplication::applicationDirPath();
    ASSERT_GE(folders.size(), 2);
    EXPECT_EQ(folders[0], exe + "/help");
    // cleanPath removes the "..": for example "/x/bin/../share/osprel/help" becomes
    // "/x/share/osprel/help".
    EXPECT_EQ(folders[1], QDir::cleanPath(exe + "/../share/osprel/help"));
    EXPECT_TRUE(folders.contains("/opt/xdg/osprel/help"));
    EXPECT_TRUE(folders.contains("/usr/share/osprel/help"));
}

// The pages in the source tree and their copies next to the built programs:
// every context has its page, and every link between pages leads somewhere.
TEST(ShippedHelp, EveryContextHasAPageAndEveryLinkResolves)
{
    for (const QString &folder :
         {QStringLiteral(QL_HELP_SOURCE_DIR), QStringLiteral(QL_HELP_BUILD_DIR)}) {
        SCOPED_TRACE(folder.toStdString());
        // The program name is empty because findPage is given full page file names here.
        const HelpViewer viewer("", {folder});
        for (const char *page : ShippedPages) {
            SCOPED_TRACE(page);
            const QString path = viewer.findPage(page);
            ASSERT_FALSE(path.isEmpty());
            const QString html = QString::fromUtf8(testsupport::readFile(path));
            EXPECT_TRUE(html.contains("<title>"));
            // The pattern leaves out any href containing '"', '#' or ':'. A link with a scheme
            // such as "https:" is skipped, and so is one with a fragment, because the match must
            // reach the closing quote without passing '#'.
            static const QRegularExpression link(R"re(href="([^"#:]+)")re");
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                // Targets are relative to the folder the page was found in.
                EXPECT_TRUE(QFileInfo::exists(folder + '/' + target)) << target.toStdString();
            }
        }
    }
}

} // namespace
