// The one main of every test executable. The widget libraries' tests need a
// QApplication; the engine's tests run on QtGui alone and get a
// QGuiApplication, so they never link QtWidgets.
#include "testrun.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef QL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qputenv("QT_FONT_DPI", "96");
    TestApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QTemporaryDir data;
    testsupport::setUpTestRun(data.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
