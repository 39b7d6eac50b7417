/*
 * Wraps QFileDialog for opening and saving, and keeps one last-used folder per FileKind in the
 * settings file's "Folders" section. A caller starts a dialog at LastFolder(kind) and hands the
 * chosen path to RememberFolder; the Ask functions themselves neither read nor write settings. run
 * reduces a finished dialog to its first selected file or an empty string.
 */
#include "filedialogs.h"

#include "error.h"
#include "programfolders.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

namespace ql {

namespace {

// Empty both when the user cancels and when an accepted dialog reports no selection.
QString run(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

const QString kFoldersSection = QStringLiteral("Folders");

QString folderKey(FileKind kind)
{
    switch (kind) {
    case FileKind::Calendar:
        return QStringLiteral("Calendar");
    case FileKind::StyleSheet:
        return QStringLiteral("StyleSheet");
    case FileKind::Bitmap:
        return QStringLiteral("Bitmap");
    case FileKind::Pdf:
        return QStringLiteral("PDF");
    case FileKind::Events:
        return QStringLiteral("Events");
    }
    // Reached only for a value outside the enum; it shares the Calendar key.
    return QStringLiteral("Calendar");
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString LastFolder(FileKind kind)
{
    const QString remembered =
        SettingsFile().readString(kFoldersSection, folderKey(kind), QString());
    // A remembered folder is used only while it still exists; otherwise Documents, otherwise home,
    // each returned with a trailing '/'.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return withSlash(remembered);
    const QString documents = CurrentProgramFolders().documentsFolder();
    if (QFileInfo(documents).isDir())
        return withSlash(documents);
    return withSlash(QDir::homePath());
}

void RememberFolder(FileKind kind, const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    const QString folder = QFileInfo(chosenFile).absolutePath();
    IniFile settings = SettingsFile();
    // An unchanged folder is not rewritten, so the file is written only when the user actually
    // moved elsewhere.
    if (settings.readString(kFoldersSection, folderKey(kind), QString()) == folder)
        return;
    try {
        settings.writeString(kFoldersSection, folderKey(kind), folder);
    } catch (const Error &) {
        // The next dialog starts in the previous folder; nothing else is lost.
    }
}

QString FilterExtension(const QString &filterEntry)
{
    // "PNG File (*.PNG)" captures "PNG"; only the first pattern counts, so "(*.ics *.csv)" gives
    // "ics", and "All Files (*)" gives an empty string.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch m = pattern.match(filterEntry);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString AskOpenFileName(QWidget *parent, const QString &title, const QString &folder,
                        const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return run(dialog);
}

QString AskSaveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                        const QString &filter, const QString &defaultSuffix,
                        QString *selectedFilter)
{
    QFileDialog dialog(parent, title, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedPath);
    // An entry naming no extension leaves the suffix set before, so the default or the last picked
    // entry's extension still applies.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &entry) {
                         const QString extension = FilterExtension(entry);
                         if (!extension.isEmpty())
                             dialog.setDefaultSuffix(extension);
                     });
    QString path = run(dialog);
    // Cleared on cancel, so a caller never sees a filter without a file.
    if (selectedFilter)
        *selectedFilter = path.isEmpty() ? QString() : dialog.selectedNameFilter();
    return path;
}

} // namespace ql
