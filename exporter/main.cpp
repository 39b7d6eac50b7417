#include "calendarpanel.h"
#include "exportjob.h"
#include "exportoptions.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// The exporter speaks only for itself on stderr: Qt's own notes (a missing
// runtime folder in a batch job, font fallbacks) are not the user's business.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(ql::ExportErrorText({ql::esCannotReadOrWrite, message})), stderr);
}

int report(const ql::ExportResult &result)
{
    if (result.ExitCode != ql::esWritten)
        std::fputs(qPrintable(ql::ExportErrorText(result)), stderr);
    return result.ExitCode;
}

} // namespace

int main(int argc, char **argv)
{
    // Read the arguments before Qt sees them: the application object takes
    // some for itself (--style among them).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // The command line is read before the application object exists, so
    // that --help, --version and a bad option answer without Qt starting up.
    QString error;
    const auto options = ql::ParseExportOptions(args, error);
    if (!options)
        return report({ql::esBadCommandLine, error});
    if (options->Help) {
        std::fputs(qPrintable(ql::ExportHelp()), stdout);
        return 0;
    }
    if (options->Version) {
        std::printf("quillon-export %s\n", QL_EXPORT_VERSION);
        return 0;
    }

    qInstallMessageHandler(quietMessages);
    // Pages are drawn off-screen; no window system is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // The page image is the screen page at 96 pixels per inch, whatever the machine.
    ql::SetScreenPixelsPerInch(96);

    return report(ql::RunExport(*options));
}
