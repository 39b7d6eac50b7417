// The designer program: one running copy, the main window with the real
// dialogs, the message loop.
#include "buttonpictures.h"
#include "calendarmain.h"
#include "calendarpanelwidget.h"
#include "centerform.h"
#include "commandline.h"
#include "firstpageahead.h"
#include "firstpaint.h"
#include "messageboxes.h"
#include "programfolders.h"
#include "propertiesdialogs.h"
#include "singleinstance.h"
#include "systemprinters.h"
#include "tooltipdelaystyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Read before the application object, so that --help answers without a display.
    ql::CommandLineSpec spec{QStringLiteral("quillon"),
                             QStringLiteral(QL_DESIGNER_VERSION),
                             QStringLiteral("Designs calendar pages and prints or exports them."),
                             {}};
    spec.Positional = {QStringLiteral("file"),
                       QStringLiteral("A calendar file (*.QLF) to open, or a style sheet (*.QLS) "
                                      "to start a new calendar in. A copy already running opens "
                                      "it instead."),
                       QStringLiteral("[file]")};
    const ql::CommandLineOutcome commandLine =
        ql::ReadCommandLine(spec, ql::ArgumentList(argc, argv));
    if (!ql::ReportCommandLine(commandLine))
        return commandLine.ExitCode;
    // Made absolute now: a running copy that opens it has a working folder of its own.
    const QString file = commandLine.Positionals.isEmpty()
                             ? QString()
                             : QFileInfo(commandLine.Positionals.constFirst()).absoluteFilePath();

    QApplication app(argc, argv);
    // The application title; it also names the per-user data folder.
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setDesktopFileName(QStringLiteral("quillon"));

    ql::SingleInstance guard;
    switch (guard.start(file)) {
    case ql::SingleInstance::Start::Forwarded:
        return 0; // the running copy opens the file or comes forward
    case ql::SingleInstance::Start::Unresponsive:
        ql::SingleInstance::reportUnresponsive(QStringLiteral("Quillon"));
        return 1;
    case ql::SingleInstance::Start::Primary:
        break;
    }

    QApplication::setWindowIcon(ql::ApplicationIcon());
    QApplication::setStyle(new ql::TooltipDelayStyle(1200));
    ql::SetSettingsFileBaseName(QStringLiteral("QL.ini"));
    // Chooses the folders and moves an earlier version's settings file; a
    // move that failed is told once, the old file staying in use.
    if (const QString problem = ql::CurrentProgramFolders().migrationProblem(); !problem.isEmpty())
        ql::InformationBox(problem);
    ql::SetMainWindowClassName(QStringLiteral("TCalendarMain"));

    // The designer's dialogs with the properties library's dialogs filled in.
    ql::PropertiesDialogs dialogs;
    ql::SystemPrinters printers;
    // The first page is composed on another thread while the window is built.
    const QScreen *screen = QGuiApplication::primaryScreen();
    std::future<ql::PageDrawnAhead> firstPage =
        ql::DrawFirstPageAhead(file, screen ? screen->devicePixelRatio() : 1.0);
    ql::TCalendarMain window(dialogs, printers);
    if (firstPage.valid())
        window.pageWidget()->offerDrawnAhead(std::move(firstPage));
    QObject::connect(&guard, &ql::SingleInstance::activationRequested, &window,
                     [&window] { ql::SingleInstance::bringToFront(&window); });
    // Forward first, so that a "Save changes?" question is seen.
    QObject::connect(&guard, &ql::SingleInstance::openRequested, &window,
                     [&window](const QString &path) {
                         ql::SingleInstance::bringToFront(&window);
                         window.openFromOutside(path);
                     });
    window.FormActivate(file);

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
