#include "notesmemo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ql {

namespace {

QString withNewlines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// What a key press inserts into a plain text box, as the box itself decides
// it: Return and Enter a line break, a printable character or a tab itself.
// Shortcuts (paste among them) insert through insertFromMimeData instead.
QString insertedByKey(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QString();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = event->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t'))
        return text;
    return QString();
}

} // namespace

TNotesMemo::TNotesMemo(QWidget *parent) : QPlainTextEdit(parent) {}

void TNotesMemo::setLocked(bool locked, const QString &why)
{
    m_locked = locked;
    setReadOnly(locked);
    // A read-only box looks like any other here; grey tells it apart.
    QPalette shown = parentWidget() ? parentWidget()->palette() : QPalette();
    if (locked)
        shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    setPalette(shown);
    setToolTip(locked ? why : QString());
    setPlaceholderText(locked ? why : QString());
}

QString TNotesMemo::noteText() const
{
    // toPlainText would also turn non-breaking spaces into spaces.
    return withNewlines(document()->toRawText());
}

QString TNotesMemo::textWithInsertion(const QString &inserted) const
{
    const QTextCursor cursor = textCursor();
    // Document positions count a line break as one character, as the raw
    // text does.
    const QString text = noteText();
    return text.left(cursor.selectionStart()) + withNewlines(inserted) +
           text.mid(cursor.selectionEnd());
}

bool TNotesMemo::accepts(const QString &inserted)
{
    if (inserted.isEmpty() || !m_fits || isReadOnly() || m_fits(textWithInsertion(inserted)))
        return true;
    emit refused();
    return false;
}

void TNotesMemo::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The box's own focusNextPrevChild refuses while Tab types tabs.
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    if (!accepts(insertedByKey(event))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TNotesMemo::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText() && !accepts(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TNotesMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!accepts(event->commitString())) {
        // Drop the committed text, keep the rest of the composition going.
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&rest);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace ql
