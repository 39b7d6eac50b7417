#include "printerservices.h"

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
    if (!currentPrinter.isEmpty() && installed.contains(currentPrinter))
        return currentPrinter;
    QString fallback = system.defaultPrinter();
    if (!fallback.isEmpty() && installed.contains(fallback))
        return fallback;
    return QString();
}

bool DefaultPrinterCheck(QPrinter &printer, const PrinterSystem &system)
{
    const QString usable = UsablePrinter(system, printer.printerName());
    if (usable.isEmpty())
        return false;
    if (usable != printer.printerName())
        printer.setPrinterName(usable);
    return true;
}

bool DefaultPrinterCheck(QPrinter &printer)
{
    return DefaultPrinterCheck(printer, SystemPrinters());
}

bool ChoosePrinter(QPrinter &printer, const PrinterSystem &system)
{
    if (DefaultPrinterCheck(printer, system))
        return true;
    if (printer.outputFormat() != QPrinter::PdfFormat)
        printer.setOutputFormat(QPrinter::PdfFormat);
    return false;
}

int PaperSizeCode(int pagePaperSize)
{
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
        return false;
    }
    return printer.setPageSize(QPageSize(id));
}

void PrinterFontResolution(QPainter &painter)
{
    const QFont current = painter.font();
    QFont resolved(current, painter.device());
    if (current.pointSizeF() > 0)
        resolved.setPointSizeF(current.pointSizeF());
    painter.setFont(resolved);
}

} // namespace ql
