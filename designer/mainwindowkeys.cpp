#include "mainwindowkeys.h"

#include "celleditor.h"
#include "designerpreferences.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace ql {

MainWindowKeys::MainWindowKeys(QWidget &window, QWidget &scrollBox, const CellEditor &editor,
                               const DesignerPreferences &prefs)
    : m_window(window), m_scrollBox(scrollBox), m_editor(editor), m_prefs(prefs)
{
    qApp->installEventFilter(this);
}

MainWindowKeys::~MainWindowKeys()
{
    qApp->removeEventFilter(this);
}

bool MainWindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_prefs.ShowHints)
        return true;
    if (event->type() == QEvent::KeyPress)
        return keyPressed(watched, static_cast<const QKeyEvent &>(*event));
    if (event->type() == QEvent::Wheel)
        return wheelTurned(watched, static_cast<const QWheelEvent &>(*event));
    return false;
}

bool MainWindowKeys::wheelTurned(QObject *watched, const QWheelEvent &wheel)
{
    auto *target = qobject_cast<QWidget *>(watched);
    if (!wheel.modifiers().testFlag(Qt::ControlModifier) || !target ||
        !m_scrollBox.isAncestorOf(target)) {
        return false;
    }
    // One step a notch (120); a fine wheel or a touchpad adds up to one.
    // Consumed at its first delivery, so the editor under the mouse does not
    // zoom its own text and the scroll box does not scroll.
    m_wheelZoom += wheel.angleDelta().y();
    while (m_wheelZoom >= 120) {
        m_wheelZoom -= 120;
        emit zoomIn();
    }
    while (m_wheelZoom <= -120) {
        m_wheelZoom += 120;
        emit zoomOut();
    }
    return true;
}

bool MainWindowKeys::keyPressed(QObject *watched, const QKeyEvent &key)
{
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != &m_window)
        return false;
    // A key event is offered to the focus widget first and then to its
    // parents; react to the first delivery only, so one key is one command.
    QWidget *focus = QApplication::focusWidget();
    if (focus ? target != focus : target != &m_window)
        return false;
    // Ctrl+plus is Ctrl+= unshifted on most keyboards; the keypad's keys too.
    if (key.modifiers().testFlag(Qt::ControlModifier) &&
        !key.modifiers().testFlag(Qt::AltModifier)) {
        switch (key.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            emit zoomIn();
            return true;
        case Qt::Key_Minus:
            emit zoomOut();
            return true;
        default:
            break;
        }
    }
    // Page Down and Page Up zoom and still reach the focus widget.
    switch (key.key()) {
    case Qt::Key_PageDown:
        emit zoomIn();
        return false;
    case Qt::Key_PageUp:
        emit zoomOut();
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!m_editor.hasEditorFocus())
            return false;
        if (key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier))
            emit previousCell();
        else
            emit nextCell();
        return true;
    default:
        return false;
    }
}

} // namespace ql
