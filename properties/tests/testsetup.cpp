// The properties dialog's tests run at 96 pixels per inch, with a fixed
// "today" (December 10, 1997), the designer's names and a data folder of
// their own.
#include "calendarpanel.h"
#include "centerform.h"
#include "clock.h"
#include "programfolders.h"
#include "testrun.h"

#include <QApplication>

void testsupport::setUpTestRun(const QString &dataFolder)
{
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    ql::SetScreenPixelsPerInch(96);
    ql::SetCurrentDate(QDate(1997, 12, 10));
    ql::SetSettingsFileBaseName(QStringLiteral("QL.ini"));
    ql::SetMainWindowClassName(QStringLiteral("TCalendarMain"));
    ql::SetProgramFolders(ql::ProgramFolders(dataFolder, dataFolder + QStringLiteral("/user")));
}
