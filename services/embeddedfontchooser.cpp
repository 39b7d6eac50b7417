#include "embeddedfontchooser.h"

#include <QKeyEvent>

namespace ql {

EmbeddedFontChooser::EmbeddedFontChooser(const QFont &initial, QDialog &outer)
    : QFontDialog(initial, &outer), m_outer(outer)
{
    setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Shown as a part of the outer dialog, not as a window of its own.
    setWindowFlags(Qt::Widget);
}

void EmbeddedFontChooser::done(int result)
{
    // Not QFontDialog::done, which hides the chooser.
    m_outer.done(result);
}

void EmbeddedFontChooser::keyPressEvent(QKeyEvent *event)
{
    // A dialog takes Enter even when it has no default button to click (the
    // chooser's own are hidden); passed on, it reaches the outer dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QFontDialog::keyPressEvent(event);
}

} // namespace ql
