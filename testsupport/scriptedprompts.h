#pragma once

#include "prompts.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// Answers the shared prompts from a script and records what was asked. An
// unscripted file, font or colour dialog is cancelled, an unscripted Yes/No
// question answered No and an unscripted Yes/No/Cancel question cancelled,
// so a test that forgets an answer sees a cancelled command, not a hang.
// A program's own fake derives from this and from its program's interface.
class ScriptedPrompts : public virtual ql::Prompts
{
public:
    QStringList openAnswers;
    QStringList saveAnswers;
    // The file type filter left selected with each save answer; the first
    // entry of the dialog's list when none is scripted.
    QStringList saveFilterAnswers;
    QList<bool> questionAnswers;
    QList<ql::Answer> choiceAnswers; // Yes/No/Cancel questions
    QList<ql::FontAndColor> fontAnswers;
    QList<QColor> colorAnswers;

    // "title | folder or proposed path | filter", with " | suffix" when the
    // dialog adds a default suffix.
    QStringList fileDialogs;
    QStringList informations;
    QStringList errors;
    QStringList questions; // "caption: text", of both kinds of question
    QList<ql::FontAndColor> fontsOffered;
    QStringList fontTitles;
    QList<QColor> colorsOffered;
    QStringList colorTitles;
    QList<bool> customColorsOffered;
    QList<int> helpContexts;
    int helpContentsShown = 0;

    QString openFileName(QWidget *, const QString &title, const QString &folder,
                         const QString &filter, const QString &defaultSuffix = QString()) override;
    QString saveFileName(QWidget *, const QString &title, const QString &proposedPath,
                         const QString &filter, const QString &defaultSuffix) override;
    SaveChoice saveFileAndFilter(QWidget *parent, const QString &title, const QString &proposedPath,
                                 const QString &filter, const QString &defaultSuffix) override;
    void information(QWidget *, const QString &text) override;
    void error(QWidget *, const QString &text, const QString &caption) override;
    bool question(QWidget *, const QString &text, const QString &caption) override;
    ql::Answer yesNoCancel(QWidget *, const QString &text, const QString &caption) override;
    std::optional<ql::FontAndColor> chooseFontAndColor(QWidget *, const ql::FontAndColor &initial,
                                                       const QString &title) override;
    std::optional<QColor> chooseColor(QWidget *, const QColor &initial,
                                      const QString &title = QString(),
                                      bool customColors = true) override;
    void help(QWidget *, int context) override;
    void helpContents(QWidget *) override;
};

} // namespace testsupport
