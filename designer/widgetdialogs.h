#pragma once

#include "designerdialogs.h"

namespace ql {

// The real dialogs the designer owns: Qt's file dialogs, the program's
// message boxes and the print dialogs. The properties dialog, the About box
// and the font dialog (which shows the font's colour with the properties
// dialog's colour button) come from the properties library; the program
// fills them in (PropertiesDialogs), so this class stays abstract.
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
    bool print(QWidget *parent, QPrinter &printer) override;
    bool printSetup(QWidget *parent, QPrinter &printer) override;
};

} // namespace ql
