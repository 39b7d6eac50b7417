#pragma once

#include <QString>

class QWidget;

namespace ql {

// The file dialogs both programs' windows use: the chosen file, or an empty
// string when the user cancels. A name typed without an extension gets
// defaultSuffix; saving asks before overwriting.
QString AskOpenFileName(QWidget *parent, const QString &title, const QString &folder,
                        const QString &filter, const QString &defaultSuffix = QString());
// The extension of a file dialog's filter entry ("PNG" for "PNG File
// (*.PNG)"); empty when it names none.
QString FilterExtension(const QString &filterEntry);

// selectedFilter, when given, receives the filter entry the user left
// selected; picking an entry makes its extension the one added to a name
// typed without one.
QString AskSaveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                        const QString &filter, const QString &defaultSuffix,
                        QString *selectedFilter = nullptr);

} // namespace ql
