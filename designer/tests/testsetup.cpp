// The designer's tests run at 96 pixels per inch, with a fixed "today"
// (December 10, 1997) and the names the program uses; each test gives the
// program its own data folder.
#include "calendarpanel.h"
#include "centerform.h"
#include "clock.h"
#include "programfolders.h"
#include "testrun.h"

#include <QApplication>

void testsupport::setUpTestRun(const QString &)
{
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    ql::SetScreenPixelsPerInch(96);
    ql::SetCurrentDate(QDate(1997, 12, 10));
    ql::SetSettingsFileBaseName(QStringLiteral("QL.ini"));
    ql::SetMainWindowClassName(QStringLiteral("TCalendarMain"));
}
