#pragma once

#include <QString>

namespace ql {

// Message boxes modal to the whole program. A "\r\n" or lone "\r" in the text
// (the way the program's texts mark line breaks) is shown as a line break.

// Text, caption "Information", the information icon and an OK button.
void InformationBox(const QString &text);
// Text and caption, the question icon, Yes and No; true for Yes. Esc and the
// window's close button answer No.
bool YesNoQuestion(const QString &text, const QString &caption);

enum class Answer { Yes, No, Cancel };

// Text and caption, the question icon, Yes, No and Cancel. For questions
// whose No goes on with something that loses work ("Save changes?" before a
// command replaces the document): Esc and the window's close button answer
// Cancel, so a user who backs out of the box also backs out of the command.
Answer YesNoCancelQuestion(const QString &text, const QString &caption);

} // namespace ql
