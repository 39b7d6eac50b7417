#pragma once

#include "prompts.h"

class QDialog;

namespace ql {

// The real prompts: Qt's file and colour dialogs, the message boxes, the
// font-and-colour dialog and the help pages.
class WidgetPrompts : public virtual Prompts
{
public:
    enum class Modality
    {
        // Modal to the whole program (the designer).
        Program,
        // Modal to the window that asks only, so that the tray icon's menu
        // (Show Calendar, Exit) keeps working while one is open.
        Window,
    };
    explicit WidgetPrompts(Modality modality = Modality::Program) : m_modality(modality) {}

    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter, const QString &defaultSuffix = QString()) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                         const QString &filter, const QString &defaultSuffix) override;
    SaveChoice saveFileAndFilter(QWidget *parent, const QString &title, const QString &proposedPath,
                                 const QString &filter, const QString &defaultSuffix) override;
    void information(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text, const QString &caption) override;
    bool question(QWidget *parent, const QString &text, const QString &caption) override;
    Answer yesNoCancel(QWidget *parent, const QString &text, const QString &caption) override;
    std::optional<FontAndColor> chooseFontAndColor(QWidget *parent, const FontAndColor &initial,
                                                   const QString &title) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial,
                                      const QString &title = QString(),
                                      bool customColors = true) override;
    void help(QWidget *parent, int context) override;
    void helpContents(QWidget *parent) override;

protected:
    // The window a message box is modal to; none for the whole program.
    QWidget *boxWindow(QWidget *parent) const;
    // Runs a dialog with this object's modality.
    int run(QDialog &dialog) const;

private:
    Modality m_modality;
};

} // namespace ql
