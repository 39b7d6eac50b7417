#pragma once

#include <QString>

class QWidget;

namespace ql {

// Message boxes. Without a window they are modal to the whole program and
// shown over its active window; with one, modal to that window only (the tray
// program's tray menu keeps working while one is open). A "\r\n" or lone "\r"
// in the text (the way the program's texts mark line breaks) is shown as a
// line break.

// Text, caption "Information", the information icon and an OK button.
void InformationBox(const QString &text, QWidget *window = nullptr);
// A command's failure: text and caption, the warning icon and an OK button.
void ErrorBox(const QString &text, const QString &caption, QWidget *window = nullptr);
// Text and caption, the question icon, Yes and No; true for Yes. Esc and the
// window's close button answer No.
bool YesNoQuestion(const QString &text, const QString &caption, QWidget *window = nullptr);

enum class Answer
{
    Yes,
    No,
    Cancel
};

// Text and caption, the question icon, Yes, No and Cancel. For questions
// whose No goes on with something that loses work ("Save changes?" before a
// command replaces the document): Esc and the window's close button answer
// Cancel, so a user who backs out of the box also backs out of the command.
Answer YesNoCancelQuestion(const QString &text, const QString &caption, QWidget *window = nullptr);

} // namespace ql
