#include "busycursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace ql {

namespace {

// One entry per on not yet matched by an off: whether that on pushed Qt's
// override cursor.
std::vector<bool> &pushes()
{
    static std::vector<bool> ons;
    return ons;
}

bool anyWindowOnScreen()
{
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWindow *w) { return w->isExposed(); });
}

} // namespace

void BusyCursorOn()
{
    // With no window on the screen yet (the program starting, its first
    // window not drawn) there is nothing to show the cursor over; setting it
    // then would only load the cursor theme's animated watch, a few
    // milliseconds of every start.
    const bool push = anyWindowOnScreen();
    if (push)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    pushes().push_back(push);
}

void BusyCursorOff()
{
    if (pushes().empty())
        return;
    const bool pushed = pushes().back();
    pushes().pop_back();
    if (pushed)
        QGuiApplication::restoreOverrideCursor();
}

int BusyCursorDepth()
{
    return static_cast<int>(pushes().size());
}

} // namespace ql
