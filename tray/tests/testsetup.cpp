// The tray's tests keep their data folder in a temporary folder of their own;
// the tests that need today's date hand the window a clock of their own.
#include "centerform.h"
#include "programfolders.h"
#include "testrun.h"

#include <QApplication>

void testsupport::setUpTestRun(const QString &dataFolder)
{
    // The window hides to the tray instead of ending the program.
    QApplication::setQuitOnLastWindowClosed(false);
    ql::SetProgramFolders(ql::ProgramFolders(dataFolder, dataFolder));
    ql::SetSettingsFileBaseName(QStringLiteral("OSPRL.INI"));
    ql::SetMainWindowClassName(QStringLiteral("TMainForm"));
}
