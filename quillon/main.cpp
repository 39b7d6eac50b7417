// The designer program: one running copy, the main window with the real
// dialogs, the message loop.
#include "buttonpictures.h"
#include "calendarmain.h"
#include "centerform.h"
#include "commandline.h"
#include "messageboxes.h"
#include "programfolders.h"
#include "propertiesdialogs.h"
#include "singleinstance.h"
#include "systemprinters.h"
#include "tooltipdelaystyle.h"

#include <QApplication>

int main(int argc, char **argv)
{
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
    // Chooses the folders and moves an earlier version's settings file; a
    // move that failed is told once, the old file staying in use.
    if (const QString problem = ql::CurrentProgramFolders().migrationProblem(); !problem.isEmpty())
        ql::InformationBox(problem);
    ql::SetMainWindowClassName(QStringLiteral("TCalendarMain"));

    // The designer's dialogs with the properties library's dialogs filled in.
    ql::PropertiesDialogs dialogs;
    ql::SystemPrinters printers;
    ql::TCalendarMain window(dialogs, printers);
    QObject::connect(&guard, &ql::SingleInstance::activationRequested, &window,
                     [&window] { ql::SingleInstance::bringToFront(&window); });
    window.FormActivate();
    return app.exec();
}
