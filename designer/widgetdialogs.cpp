#include "widgetdialogs.h"

#include "centerform.h"
#include "printsetupdialog.h"
#include "systemprinters.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ql {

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
    PrintSetupDialog dialog(
        SystemPrinters().installedPrinters(), printer.printerName(),
        PrintSetupDialog::paperText(paper, page.orientation() == QPageLayout::Landscape), parent);
    CenterForm(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.setPrinterName(dialog.selectedPrinter());
    return true;
}

} // namespace ql
