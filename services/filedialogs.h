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

// The kinds of file whose dialogs each remember their own folder: calendars
// opened and saved in one place, pictures exported in another.
enum class FileKind
{
    Calendar,   // *.QLF: Open, Save As
    StyleSheet, // *.QLS: the style sheet dialogs
    Bitmap,     // Save As Bitmap
    Pdf,        // Export PDF
    Events      // *.ics, *.csv: Import Events
};

// The folder, ending in '/', a dialog for that kind of file starts in: the
// one last used for it, kept in the settings file (section "Folders"), or
// the user's Documents folder the first time and when the remembered folder
// is gone; home when even that is missing.
QString LastFolder(FileKind kind);
// Remembers the folder of a file the user chose in such a dialog. Only a
// folder that changed is written; a settings file that cannot be written
// costs the convenience, never the command that chose the file.
void RememberFolder(FileKind kind, const QString &chosenFile);

} // namespace ql
