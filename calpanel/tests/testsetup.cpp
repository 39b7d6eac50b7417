// The engine's tests draw at 96 pixels per inch with a fixed "today".
#include "calendarpanel.h"
#include "clock.h"
#include "testrun.h"

void testsupport::setUpTestRun(const QString &)
{
    ql::SetScreenPixelsPerInch(96);
    ql::SetCurrentDate(QDate(1997, 1, 15));
}
