#include "firstpaint.h"

#include <QEventLoop>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace ql;

namespace {

// A window that notes each paint, so a callback can tell whether the first
// frame was painted before it ran.
class PaintedWindow : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

// Work that waits for the first frame to settle runs after the first frame,
// after the callbacks at the first frame whatever the order they were asked
// for in, and not at all when one of those ends the event loop: a program
// that quits at its first frame does not do it.
TEST(FirstPaint, SettledWorkWaitsBehindTheFirstFrameCallbacks)
{
    PaintedWindow window;
    window.resize(200, 100);
    window.show();
    QStringList ran;
    int paintsWhenSettled = 0;
    AfterFirstPaintSettles(&window, [&] {
        ran << QStringLiteral("settled");
        paintsWhenSettled = window.paints;
    });
    QEventLoop loop;
    AfterFirstPaint(&window, [&] {
        ran << QStringLiteral("first");
        EXPECT_GT(window.paints, 0) << "ran before the first frame";
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(ran.join(u',').toStdString(), "first");

    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran.join(u',').toStdString(), "first,settled");
    EXPECT_GT(paintsWhenSettled, 0);
}

// A window closed and gone before its first frame settles takes the work
// with it; a window that was already on the screen runs it as well.
TEST(FirstPaint, SettledWorkFollowsItsWindow)
{
    bool ran = false;
    {
        auto gone = std::make_unique<QWidget>();
        gone->show();
        AfterFirstPaintSettles(gone.get(), [&] { ran = true; });
    }
    QWidget shown;
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    bool ranForShown = false;
    AfterFirstPaintSettles(&shown, [&] { ranForShown = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranForShown; }));
    EXPECT_FALSE(ran);
}
