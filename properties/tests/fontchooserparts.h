#pragma once

#include <Qt>

class QDialog;
class QFontDialog;
class QLineEdit;
class QString;
class QWidget;

namespace ql {

// The parts of the font chooser inside the font dialog a user types into:
// the face name field, the list of faces and the size field. The name field
// hands its focus on to the list, so a key typed there goes to the list.
// Each reports a test failure and answers null when the part is missing.
QLineEdit *fieldShowing(QFontDialog &chooser, const QString &text);
QWidget *faceNameField(QFontDialog &chooser);
QWidget *sizeField(QFontDialog &chooser);
QWidget *faceList(QFontDialog &chooser);

// A key pressed by the user after clicking into part of the dialog d: it
// goes to whichever widget then has the keyboard focus.
void typeInto(QDialog &d, QWidget *part, Qt::Key key);

} // namespace ql
