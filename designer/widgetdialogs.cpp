#include "widgetdialogs.h"

#include "centerform.h"
#include "filedialogs.h"
#include "messageboxes.h"
#include "printsetupdialog.h"
#include "systemprinters.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ql {

QString WidgetDialogs::openFileName(QWidget *parent, const QString &title, const QString &folder,
                                    const QString &filter)
{
    return AskOpenFileName(parent, title, folder, filter);
}

QString WidgetDialogs::saveFileName(QWidget *parent, const QString &title,
                                    const QString &proposedPath, const QString &filter,
                                    const QString &defaultSuffix)
{
    return AskSaveFileName(parent, title, proposedPath, filter, defaultSuffix);
}

DesignerDialogs::SaveChoice WidgetDialogs::saveFileAndFilter(QWidget *parent, const QString &title,
                                                             const QString &proposedPath,
                                                             const QString &filter,
                                                             const QString &defaultSuffix)
{
    SaveChoice choice;
    choice.path = AskSaveFileName(parent, title, proposedPath, filter, defaultSuffix, &choice.filter);
    return choice;
}

void WidgetDialogs::information(QWidget *, const QString &text)
{
    InformationBox(text);
}

bool WidgetDialogs::question(QWidget *, const QString &text, const QString &caption)
{
    return YesNoQuestion(text, caption);
}

Answer WidgetDialogs::yesNoCancel(QWidget *, const QString &text, const QString &caption)
{
    return YesNoCancelQuestion(text, caption);
}

bool WidgetDialogs::print(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // The calendar is one page: there is no range or selection to choose;
    // its paper comes from the calendar, so no page size is offered either.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetDialogs::printSetup(QWidget *parent, QPrinter &printer)
{
    const QPageLayout page = printer.pageLayout();
    // The calendar's two papers by their everyday names.
    const QString paper = page.pageSize().id() == QPageSize::A4       ? QStringLiteral("A4")
                          : page.pageSize().id() == QPageSize::Letter ? QStringLiteral("Letter")
                                                                      : page.pageSize().name();
    PrintSetupDialog dialog(SystemPrinters().installedPrinters(), printer.printerName(),
                            PrintSetupDialog::paperText(paper, page.orientation() == QPageLayout::Landscape),
                            parent);
    CenterForm(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.setPrinterName(dialog.selectedPrinter());
    return true;
}

} // namespace ql
