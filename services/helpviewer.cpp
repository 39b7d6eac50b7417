/*
 * Finds a help page by name in a list of folders and hands its file URL to an opener, reporting
 * through a reporter when the page is missing or could not be opened. The help set name lives in
 * one function-local static shared by SetHelpFile, HelpFile and currentViewer. ContextHelp and
 * HelpContents build a fresh viewer from that name on each call, so pages are named after whatever
 * SetHelpFile last set. The search is synchronous; the opener's verdict arrives later through a
 * callback.
 */
#include "helpviewer.h"

#include "messageboxes.h"
#include "urlopener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace ql {

namespace {

QString &helpFile()
{
    static QString name;
    return name;
}

HelpViewer currentViewer()
{
    return HelpViewer(helpFile(), HelpViewer::defaultFolders(helpFile()));
}

} // namespace

HelpViewer::HelpViewer(const QString &helpName, const QStringList &folders)
    : m_helpName(helpName), m_folders(folders),
      m_opener([](const QUrl &url, std::function<void(bool)> done) {
          UrlOpener().open(url, std::move(done));
      }),
      m_reporter([](const QString &text) { InformationBox(text); })
{
}

QStringList HelpViewer::defaultFolders(const QString &helpName)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    // Search order: the executable's help folder, then ../share/<name>/help beside it, then each
    // XDG data folder. Duplicates are skipped, so with the executable in /usr/bin and /usr/share
    // as a data folder, /usr/share/quillon/help is searched once.
    QStringList folders{exeDir + QStringLiteral("/help"),
                        QDir::cleanPath(exeDir + QStringLiteral("/../share/") + helpName +
                                        QStringLiteral("/help"))};
    const QStringList shared =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &data : shared) {
        const QString folder = data + u'/' + helpName + QStringLiteral("/help");
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

QString HelpViewer::contentsPage(const QString &helpName)
{
    return helpName + QStringLiteral("-contents.html");
}

QString HelpViewer::contextPage(const QString &helpName, int context)
{
    // For "osprel" and context 1000 this gives "osprel-1000.html".
    return helpName + u'-' + QString::number(context) + QStringLiteral(".html");
}

QString HelpViewer::findPage(const QString &pageFileName) const
{
    for (const QString &folder : m_folders) {
        // isFile rejects a folder of the page's name; the first folder holding the page wins.
        const QFileInfo page(QDir(folder), pageFileName);
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return QString();
}

QString HelpViewer::missingPageMessage(const QString &pageFileName)
{
    return QStringLiteral("The help page %1 could not be found.\r\nHelp is looked for in the "
                          "\"help\" folder next to the program.")
        .arg(pageFileName);
}

QString HelpViewer::unableToOpenMessage(const QString &pagePath)
{
    return QStringLiteral("Unable to open the help page %1 in a web browser.")
        .arg(QDir::toNativeSeparators(pagePath));
}

bool HelpViewer::showContents() const
{
    return show(contentsPage(m_helpName));
}

bool HelpViewer::showContext(int context) const
{
    return show(contextPage(m_helpName, context));
}

bool HelpViewer::show(const QString &pageFileName) const
{
    const QString path = findPage(pageFileName);
    // A missing page is reported at once and the opener is never called.
    if (path.isEmpty()) {
        m_reporter(missingPageMessage(pageFileName));
        return false;
    }
    // The viewer may be gone when the opener answers: the answer keeps its
    // own copies.
    m_opener(QUrl::fromLocalFile(path), [reporter = m_reporter, path](bool opened) {
        if (!opened)
            reporter(unableToOpenMessage(path));
    });
    return true;
}

void SetHelpFile(const QString &helpName)
{
    helpFile() = helpName;
}

QString HelpFile()
{
    return helpFile();
}

void ContextHelp(int context)
{
    // A temporary viewer; its result is dropped, since failures already reach the information box.
    currentViewer().showContext(context);
}

void HelpContents()
{
    currentViewer().showContents();
}

} // namespace ql
