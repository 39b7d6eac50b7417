// The designer program: one running copy, the main window with the real
// dialogs, the message loop.
#include "buttonpictures.h"
#include "calendarmain.h"
#include "centerform.h"
#include "commandline.h"
#include "firstpaint.h"
#include "programfolders.h"
#include "propertiesdialogs.h"
#include "singleinstance.h"
#include "systemprinters.h"
#include "tooltipdelaystyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Read before the application object, so that --help answers without a display.
    const ql::CommandLineOutcome commandLine =
        ql::ReadCommandLine({QStringLiteral("quillon"),
                             QStringLiteral(QL_DESIGNER_VERSION),
                             QStringLiteral("Designs calendar pages and prints or exports them."),
                             {}},
                            ql::ArgumentList(argc, argv));
    if (!ql::ReportCommandLine(commandLine))
        return commandLine.ExitCode;

    QApplication app(argc, argv);
    // The application title; it also names the per-user data folder.
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setDesktopFileName(QStringLiteral("quillon"));

    ql::SingleInstance guard;
    if (!guard.start())
        return 0;

    QApplication::setWindowIcon(ql::ApplicationIcon());
    QApplication::setStyle(new ql::TooltipDelayStyle(1200));
    ql::SetSettingsFileBaseName(QStringLiteral("QL.ini"));
    ql::SetMainWindowClassName(QStringLiteral("TCalendarMain"));

    // The designer's dialogs with the properties library's dialogs filled in.
    ql::PropertiesDialogs dialogs;
    ql::SystemPrinters printers;
    ql::TCalendarMain window(dialogs, printers);
    QObject::connect(&guard, &ql::SingleInstance::activationRequested, &window,
                     [&window] { ql::SingleInstance::bringToFront(&window); });
    window.FormActivate();

    // QUILLON_STARTUP_PROBE=report prints how long the first frame took,
    // =quit also ends the program there: what scripts/compare-speed.sh times.
    const QString probe = qEnvironmentVariable("QUILLON_STARTUP_PROBE");
    if (probe == QLatin1String("report") || probe == QLatin1String("quit")) {
        ql::AfterFirstPaint(&window, [&sinceStart, quit = probe == QLatin1String("quit")] {
            std::printf("quillon: first paint after %lld ms\n",
                        static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            if (quit)
                QCoreApplication::quit();
        });
    }
    return app.exec();
}
