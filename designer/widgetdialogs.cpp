#include "widgetdialogs.h"

#include "centerform.h"
#include "pdfexportcommand.h"
#include "pdfexportdialog.h"
#include "printsetupdialog.h"
#include "systemprinters.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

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

std::optional<PdfExportChoice> WidgetDialogs::exportPdf(QWidget *parent, int layout)
{
    PdfExportDialog dialog(layout, PdfExportCommand::embedFontsChosen(), parent);
    CenterForm(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

PdfPageProgress WidgetDialogs::exportProgress(QWidget *parent, int pages)
{
    auto dialog =
        std::make_shared<QProgressDialog>(QStringLiteral("Writing page 1 of %1").arg(pages),
                                          QStringLiteral("Cancel"), 0, pages, parent);
    dialog->setWindowTitle(QStringLiteral("Export PDF"));
    // Only the main window waits; the progress window must answer the
    // Cancel button, and it shows at once because the export is known to be long.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setValue(0);
    return [dialog, pages](int done) {
        if (done < pages)
            dialog->setLabelText(QStringLiteral("Writing page %1 of %2").arg(done + 1).arg(pages));
        // A window-modal progress window handles the events itself, Cancel
        // included, when its value changes.
        dialog->setValue(done);
        return !dialog->wasCanceled();
    };
}

} // namespace ql
