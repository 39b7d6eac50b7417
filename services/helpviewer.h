#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

namespace ql {

// The programs' help is a set of HTML pages named after the program and the
// topic: "quillon-contents.html", "quillon-2100.html" for help context 2100,
// "osprel-1000.html". They are looked for next to the executable first
// (build/bin/help/), then in the installed share folder
// (<prefix>/share/<program>/help/, found from the executable's folder and
// through the XDG data folders), and opened in the user's browser. A page
// that cannot be found, and one the desktop could not open (no browser), is
// reported in an information box naming it.
class HelpViewer
{
public:
    // Opens a URL; calls done with whether it was opened, now or later.
    using Opener = std::function<void(const QUrl &, std::function<void(bool opened)> done)>;
    using Reporter = std::function<void(const QString &)>;

    // helpName: the program's help set ("quillon", "osprel").
    HelpViewer(const QString &helpName, const QStringList &folders);
    static QStringList defaultFolders(const QString &helpName);

    static QString contentsPage(const QString &helpName);
    static QString contextPage(const QString &helpName, int context);
    // The first existing file of that name in the folders, or empty.
    QString findPage(const QString &pageFileName) const;

    // True when the page was found and handed to the opener; a failure to
    // open it is reported when the opener answers.
    bool showContents() const;
    bool showContext(int context) const;

    // UrlOpener and the information box unless replaced.
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    static QString missingPageMessage(const QString &pageFileName);
    static QString unableToOpenMessage(const QString &pagePath);

private:
    bool show(const QString &pageFileName) const;

    QString m_helpName;
    QStringList m_folders;
    Opener m_opener;
    Reporter m_reporter;
};

// The program's help set, chosen once at start-up ("quillon", "osprel").
void SetHelpFile(const QString &helpName);
QString HelpFile();
// Opens the page of a help context (2100 to 2108: the properties dialog's
// pages; 1000: the tray window).
void ContextHelp(int context);
void HelpContents();

} // namespace ql
