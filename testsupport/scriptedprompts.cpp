/*
 * Each prompt records what it was asked in a public list and answers with the oldest scripted
 * reply of its kind, removing that reply. When that list is empty it gives the cancelling default
 * instead. saveFileAndFilter builds on saveFileName, so one save with a filter records one file
 * dialog and uses one save answer and one filter answer.
 */
#include "scriptedprompts.h"

namespace testsupport {

namespace {

// "title | folder or proposed path | filter", and "| suffix" when there is one.
QString fileDialog(const QString &title, const QString &path, const QString &filter,
                   const QString &suffix)
{
    QStringList parts{title, path, filter};
    // For example, ("Open", "/tmp", "*.txt", "") gives "Open | /tmp | *.txt", and a suffix "txt"
    // adds " | txt".
    if (!suffix.isEmpty())
        parts << suffix;
    return parts.join(QStringLiteral(" | "));
}

template <typename T> std::optional<T> takeAnswer(QList<T> &answers)
{
    // Answers are used first in, first out; an empty script gives nullopt, which each caller turns
    // into its own default.
    if (answers.isEmpty())
        return std::nullopt;
    return answers.takeFirst();
}

} // namespace

QString ScriptedPrompts::openFileName(QWidget *, const QString &title, const QString &folder,
                                      const QString &filter, const QString &defaultSuffix)
{
    fileDialogs << fileDialog(title, folder, filter, defaultSuffix);
    return takeAnswer(openAnswers).value_or(QString());
}

QString ScriptedPrompts::saveFileName(QWidget *, const QString &title, const QString &proposedPath,
                                      const QString &filter, const QString &defaultSuffix)
{
    fileDialogs << fileDialog(title, proposedPath, filter, defaultSuffix);
    return takeAnswer(saveAnswers).value_or(QString());
}

ql::Prompts::SaveChoice ScriptedPrompts::saveFileAndFilter(QWidget *parent, const QString &title,
                                                           const QString &proposedPath,
                                                           const QString &filter,
                                                           const QString &defaultSuffix)
{
    SaveChoice choice;
    choice.path = saveFileName(parent, title, proposedPath, filter, defaultSuffix);
    choice.filter =
        takeAnswer(saveFilterAnswers).value_or(filter.section(QStringLiteral(";;"), 0, 0));
    return choice;
}

void ScriptedPrompts::information(QWidget *, const QString &text)
{
    informations << text;
}

void ScriptedPrompts::error(QWidget *, const QString &text, const QString &)
{
    // Only the text is recorded; the caption is dropped.
    errors << text;
}

bool ScriptedPrompts::question(QWidget *, const QString &text, const QString &caption)
{
    // Both kinds of question share one log, so a test sees them in the order they were asked.
    questions << caption + QStringLiteral(": ") + text;
    return takeAnswer(questionAnswers).value_or(false);
}

ql::Answer ScriptedPrompts::yesNoCancel(QWidget *, const QString &text, const QString &caption)
{
    questions << caption + QStringLiteral(": ") + text;
    return takeAnswer(choiceAnswers).value_or(ql::Answer::Cancel);
}

std::optional<ql::FontAndColor> ScriptedPrompts::chooseFontAndColor(QWidget *,
                                                                    const ql::FontAndColor &initial,
                                                                    const QString &title)
{
    fontsOffered << initial;
    fontTitles << title;
    // The optional is returned as it is, so an empty script means the dialog was cancelled.
    return takeAnswer(fontAnswers);
}

std::optional<QColor> ScriptedPrompts::chooseColor(QWidget *, const QColor &initial,
                                                   const QString &title, bool customColors)
{
    colorsOffered << initial;
    colorTitles << title;
    customColorsOffered << customColors;
    return takeAnswer(colorAnswers);
}

void ScriptedPrompts::help(QWidget *, int context)
{
    helpContexts << context;
}

void ScriptedPrompts::helpContents(QWidget *)
{
    // Only counted, since the contents page takes no context.
    ++helpContentsShown;
}

} // namespace testsupport
