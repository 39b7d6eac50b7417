#pragma once

#include <QString>

namespace testsupport {

// What every test process pins before its first test, whatever the machine
// says: the offscreen platform, 96 pixels per inch, UTC and US English names.
// Each test library adds its own settings (a fixed "today", the settings file
// name, the window class name) in setUpTestRun, which the one test main calls
// after the application object exists. dataFolder is an empty temporary
// folder that lives as long as the tests run.
void setUpTestRun(const QString &dataFolder);

} // namespace testsupport
