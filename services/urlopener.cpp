#include "urlopener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ql {

UrlOpener::UrlOpener(QString program) : m_program(std::move(program)) {}

void UrlOpener::open(const QUrl &url, Done done) const
{
    const QString program = m_program.isEmpty()
                                ? QStandardPaths::findExecutable(QStringLiteral("xdg-open"))
                                : m_program;
    if (program.isEmpty()) {
        done(QDesktopServices::openUrl(url));
        return;
    }
    // Owned by the application: the help command that started it is long
    // over when the opener ends.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    // The opener's own messages would only reach a terminal nobody reads.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto answered = std::make_shared<bool>(false);
    auto answer = [process, answered, done = std::move(done)](bool opened) {
        // An opener still waiting for its browser when the program ends is
        // stopped by the program, which is no failure to report.
        if (*answered || QCoreApplication::closingDown())
            return;
        *answered = true;
        process->deleteLater();
        done(opened);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [answer](int exitCode, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [answer](QProcess::ProcessError e) {
                         // A crash or a read error is followed by finished(); only a failed
                         // start ends here for good.
                         if (e == QProcess::FailedToStart)
                             answer(false);
                     });
    process->start();
}

} // namespace ql
