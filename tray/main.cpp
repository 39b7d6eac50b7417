// osprel: the tray month calendar. Wires the services and the main window
// together; everything else lives in the tray library.
#include "canvaspanel.h"
#include "centerform.h"
#include "commandline.h"
#include "deferredpicturesstyle.h"
#include "helpviewer.h"
#include "mainform.h"
#include "messageboxes.h"
#include "programfolders.h"
#include "singleinstance.h"
#include "startoptions.h"
#include "terminationsignals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    // --help, --version and an unknown option answer before the application
    // object, without a display; --minimized itself is read below.
    const ql::CommandLineOutcome commandLine = ql::ReadCommandLine(
        {QStringLiteral("osprel"),
         QStringLiteral(OSPREL_VERSION),
         QStringLiteral("A month calendar in the system tray with a note for every date."),
         {QCommandLineOption(QStringLiteral("minimized"),
                             QStringLiteral("Start with only the tray icon shown."))}},
        ql::ArgumentList(argc, argv));
    if (!ql::ReportCommandLine(commandLine))
        return commandLine.ExitCode;

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("osprel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("osprel"));
    // Hiding into the tray leaves no window shown, and a message box closed
    // then must not end the program: only closing the main window does.
    app.setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new ql::DeferredPicturesStyle);

    const ql::StartOptions options =
        ql::ParseStartOptions(app.arguments().mid(1), ql::ProcessEnvironment);
    for (const QString &argument : options.UnknownArguments)
        std::fprintf(stderr, "osprel: ignoring \"%s\"; osprel opens no files\n",
                     qPrintable(argument));

    if (!options.DataFolder.isEmpty())
        ql::SetProgramFolders(ql::ProgramFolders(options.DataFolder, options.DataFolder));
    ql::SetSettingsFileBaseName(QStringLiteral("OSPRL.INI"));
    ql::SetMainWindowClassName(QStringLiteral("TMainForm"));
    ql::SetHelpFile(QStringLiteral("osprel"));

    ql::SingleInstance guard(options.InstanceKey.isEmpty() ? ql::SingleInstance::defaultKey()
                                                           : options.InstanceKey);
    switch (guard.start()) {
    case ql::SingleInstance::Start::Forwarded:
        return 0; // the running copy has been asked to come forward
    case ql::SingleInstance::Start::Unresponsive:
        ql::SingleInstance::reportUnresponsive(QStringLiteral("osprel"));
        return 1;
    case ql::SingleInstance::Start::Primary:
        break;
    }

    // Chooses the folders and moves an earlier version's settings file; a
    // move that failed is told once, the old file staying in use.
    if (const QString problem = ql::CurrentProgramFolders().migrationProblem(); !problem.isEmpty())
        ql::InformationBox(problem);

    ql::TMainForm window;
    QObject::connect(&guard, &ql::SingleInstance::activationRequested, &window,
                     &ql::TMainForm::TrayIconDblClick);
    QObject::connect(&window, &ql::TMainForm::closed, &app, &QCoreApplication::quit);

    // Ending by a signal (the session manager, a closed terminal, Ctrl+C)
    // saves the note being typed and the placement first.
    ql::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &ql::TerminationSignals::received, &window,
                     &ql::TMainForm::endBySignal);

#ifndef QT_NO_SESSIONMANAGER
    // A session that ends through the session manager's protocol asks for
    // the data first.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.AutosaveTimerTimer(); });
    // A session saved while the calendar sits in the tray brings it back
    // there at the next login.
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &window,
                     [&window](QSessionManager &manager) {
                         QStringList command{QCoreApplication::applicationFilePath()};
                         if (window.isInTray())
                             command << QStringLiteral("--minimized");
                         manager.setRestartCommand(command);
                     });
#endif

    if (options.StartupProbe != ql::StartOptions::Probe::None) {
        const bool quit = options.StartupProbe == ql::StartOptions::Probe::Quit;
        QObject::connect(
            window.canvasPanel(), &ql::TCanvasPanel::painted, &window,
            [quit, &sinceStart] {
                static bool reported = false;
                if (reported)
                    return;
                reported = true;
                std::printf("osprel: first paint after %lld ms\n",
                            static_cast<long long>(sinceStart.elapsed()));
                std::fflush(stdout);
                if (quit)
                    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            },
            Qt::DirectConnection);
    }

    if (options.Minimized)
        window.startMinimized();
    else
        window.show();
    return app.exec();
}
