#pragma once

#include "designerdialogs.h"

namespace ql {

// The real dialogs: Qt's file dialogs, the program's message boxes and,
// until the full properties dialog lands, the stand-in one. The font dialog
// shows the font's colour with the properties dialog's colour button, so it
// comes with that library (PropertiesDialogs).
class WidgetDialogs : public DesignerDialogs
{
public:
    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                         const QString &filter, const QString &defaultSuffix) override;
    SaveChoice saveFileAndFilter(QWidget *parent, const QString &title, const QString &proposedPath,
                                 const QString &filter, const QString &defaultSuffix) override;
    void information(QWidget *parent, const QString &text) override;
    bool question(QWidget *parent, const QString &text, const QString &caption) override;
    Answer yesNoCancel(QWidget *parent, const QString &text, const QString &caption) override;
    bool runProperties(QWidget *parent, TCalendarPanel &example,
                       const PropertiesOptions &options) override;
    void about(QWidget *parent) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    bool printSetup(QWidget *parent, QPrinter &printer) override;
};

} // namespace ql
