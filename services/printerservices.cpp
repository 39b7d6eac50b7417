/*
 * Decides where printing can go by checking a printer name against a PrinterSystem's installed
 * printers and its default, then prepares a QPrinter and its painter. UsablePrinter does the
 * choosing: CheckPrinters turns its result into a status, PrinterStatusMessage turns that into
 * text for the user, and the check overloads apply it to a QPrinter. The overloads that take no
 * system use SystemPrinters, and report problems through an information box.
 */
#include "printerservices.h"

#include "messageboxes.h"
#include "printersystem.h"
#include "systemprinters.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace ql {

QString UsablePrinter(const PrinterSystem &system, const QString &currentPrinter)
{
    const QStringList installed = system.installedPrinters();
    // A current name that is no longer installed falls through to the default.
    if (!currentPrinter.isEmpty() && installed.contains(currentPrinter))
        return currentPrinter;
    QString fallback = system.defaultPrinter();
    // The default must also be in the installed list, so an unlisted default yields empty.
    if (!fallback.isEmpty() && installed.contains(fallback))
        return fallback;
    return QString();
}

PrinterStatus CheckPrinters(const PrinterSystem &system, const QString &currentPrinter)
{
    // An empty list is tested first, so it reports NoPrinters rather than NoDefault.
    if (system.installedPrinters().isEmpty())
        return PrinterStatus::NoPrinters;
    if (UsablePrinter(system, currentPrinter).isEmpty())
        return PrinterStatus::NoDefault;
    return PrinterStatus::Ready;
}

QString PrinterStatusMessage(PrinterStatus status)
{
    switch (status) {
    case PrinterStatus::NoPrinters:
        return QStringLiteral(
            "There are no installed printers.\r\nUnable to perform printer related operations");
    case PrinterStatus::NoDefault:
        return QStringLiteral("There is no default printer selected.\r\nUnable to perform printer "
                              "related operations");
    case PrinterStatus::Ready:
        break;
    }
    return QString();
}

bool DefaultPrinterCheck(QPrinter &printer, const PrinterSystem &system)
{
    const QString usable = UsablePrinter(system, printer.printerName());
    if (usable.isEmpty())
        return false;
    // The printer is renamed only when the usable printer differs from its current one.
    if (usable != printer.printerName())
        printer.setPrinterName(usable);
    return true;
}

bool DefaultPrinterCheck(QPrinter &printer)
{
    return DefaultPrinterCheck(printer, SystemPrinters());
}

bool PrinterPresentCheck(QPrinter &printer, const PrinterSystem &system,
                         const std::function<void(const QString &)> &inform)
{
    const PrinterStatus status = CheckPrinters(system, printer.printerName());
    if (status != PrinterStatus::Ready) {
        inform(PrinterStatusMessage(status));
        return false;
    }
    // Even when the status is Ready, this call may still switch the printer to the default.
    return DefaultPrinterCheck(printer, system);
}

bool PrinterPresentCheck(QPrinter &printer)
{
    return PrinterPresentCheck(printer, SystemPrinters(),
                               [](const QString &text) { InformationBox(text); });
}

int PaperSizeCode(int pagePaperSize)
{
    // For example, 0 gives 1 (Letter), while 1 or 2 give 9 (A4).
    return pagePaperSize == 0 ? dmPaperLetter : dmPaperA4;
}

bool SetPrinterPaperSize(QPrinter &printer, int paperSizeCode)
{
    QPageSize::PageSizeId id;
    switch (paperSizeCode) {
    case dmPaperLetter:
        id = QPageSize::Letter;
        break;
    case dmPaperA4:
        id = QPageSize::A4;
        break;
    default:
        // This return comes before the printer is touched.
        return false;
    }
    return printer.setPageSize(QPageSize(id));
}

void PrinterFontResolution(QPainter &painter)
{
    const QFont current = painter.font();
    QFont resolved(current, painter.device());
    // A font sized in pixels reports a point size of -1, so it keeps the size from the device
    // copy.
    if (current.pointSizeF() > 0)
        resolved.setPointSizeF(current.pointSizeF());
    painter.setFont(resolved);
}

} // namespace ql
