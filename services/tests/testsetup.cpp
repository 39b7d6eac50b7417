// Screen sizes and pixels per inch are passed to the functions under test, so
// nothing in the services' tests depends on the screen the offscreen platform
// pretends to have; they need nothing beyond what every test run pins.
#include "testrun.h"

void testsupport::setUpTestRun(const QString &) {}
