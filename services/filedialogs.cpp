#include "filedialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace ql {

namespace {

QString run(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString FilterExtension(const QString &filterEntry)
{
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
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &entry) {
                         const QString extension = FilterExtension(entry);
                         if (!extension.isEmpty())
                             dialog.setDefaultSuffix(extension);
                     });
    QString path = run(dialog);
    if (selectedFilter)
        *selectedFilter = path.isEmpty() ? QString() : dialog.selectedNameFilter();
    return path;
}

} // namespace ql
