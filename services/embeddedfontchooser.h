#pragma once

#include <QFontDialog>

namespace ql {

// Qt's font chooser laid out inside a dialog of the program's own, which adds
// what Qt's lacks (a colour). The chooser is a dialog too: Enter in its list
// of faces and Esc anywhere in it would accept or reject the chooser alone,
// hiding it and leaving the outer dialog blank, and Enter in its size field
// would be swallowed. Here they answer the outer dialog instead, as the user
// means them to; Enter reaches it as a key, for its default button.
class EmbeddedFontChooser : public QFontDialog
{
public:
    EmbeddedFontChooser(const QFont &initial, QDialog &outer);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QDialog &m_outer;
};

} // namespace ql
