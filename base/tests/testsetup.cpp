// The base's tests need nothing beyond what every test process pins (the
// offscreen platform: the colour references read the desktop palette).
#include "testrun.h"

void testsupport::setUpTestRun(const QString &) {}
