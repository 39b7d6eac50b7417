#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace ql {

// The notes box. It refuses typing, pasting and dropping that would make
// the note larger than the note store can keep, so that every note it holds
// can be saved and opened again; and it can be locked (read-only, drawn grey
// with the reason as its tooltip) for a note it cannot hold whole.
//
// Tab types a tab here, as in any text box; Ctrl+Tab and Ctrl+Shift+Tab move
// the focus on to the next or previous control instead.
class TNotesMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    // Whether a whole note text still fits.
    using FitsCheck = std::function<bool(const QString &text)>;

    explicit TNotesMemo(QWidget *parent = nullptr);

    void setFitsCheck(FitsCheck fits) { m_fits = std::move(fits); }
    // Read-only with a visible cue, or editable again (why empty).
    void setLocked(bool locked, const QString &why = QString());
    bool isLocked() const { return m_locked; }

    // The text with '\n' line breaks, exactly as it is stored.
    QString noteText() const;
    // The text the note would have if `inserted` replaced the selection.
    QString textWithInsertion(const QString &inserted) const;

signals:
    // An insertion was refused because the note would not fit.
    void refused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool accepts(const QString &inserted);

    FitsCheck m_fits;
    bool m_locked = false;
};

} // namespace ql
