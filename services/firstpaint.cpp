#include "firstpaint.h"

#include <QEvent>
#include <QExposeEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ql {

namespace {

// A widget window paints its frame while it handles its first expose event,
// so a zero timer started from there fires once that frame is on screen.
class FirstExposeWatch : public QObject
{
public:
    FirstExposeWatch(QWidget *window, std::function<void()> then)
        : QObject(window->windowHandle()), m_window(window), m_then(std::move(then))
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            if (m_window)
                QTimer::singleShot(0, m_window, [then = std::move(m_then)] { then(); });
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_then;
};

} // namespace

void AfterFirstPaint(QWidget *window, std::function<void()> then)
{
    // A window that is already exposed has painted its first frame.
    if (window->windowHandle() && window->windowHandle()->isExposed()) {
        QTimer::singleShot(0, window, std::move(then));
        return;
    }
    window->winId(); // makes the native window the watch sits on
    new FirstExposeWatch(window, std::move(then));
}

void AfterFirstPaintSettles(QWidget *window, std::function<void()> then)
{
    // A zero timer started while the queued calls of one turn are delivered
    // waits for the next turn, behind everything queued with the first frame.
    AfterFirstPaint(window, [window, then = std::move(then)]() mutable {
        QTimer::singleShot(0, window, std::move(then));
    });
}

} // namespace ql
